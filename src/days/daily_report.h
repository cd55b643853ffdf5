// The report that pages in at the end of a day.
#pragma once

// Draws the page of the report on show.
int DrawDailyReport();
// From closing time until the day is judged, the key that shows the next
// page of the report (and, on the last, ends the day).
int DrawDayEndPrompt();
