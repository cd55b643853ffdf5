// The day clock from 8:00 to 17:00, the announcements on the floor, the
// end of the day and the start of the next.
#pragma once

// Advances game time while the floor is free, with its announcements and the
// end of the day.
int AdvanceDayClock();
// A Decide press after closing time shows one more page of the report.
int AdvanceReportStep();
// The opening, closing and 16:00 notices and the assistants' chatter.
int UpdateFloorAnnouncements();
// Clears what lives for one day and moves the quest on to its next day.
int PrepareNewDay();
