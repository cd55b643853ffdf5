// The day clock from 8:00 to 17:00.
#pragma once

// Advances game time while the floor is free, with its announcements and the end of the day.
int AdvanceDayClock();
