// The report that pages in at the end of a day.
#pragma once

// Draws the page of the report on show.
int DrawDailyReport();
