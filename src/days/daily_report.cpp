#include "days/daily_report.h"

// Comes with the rest of this part of the game; until then it does nothing.
int DrawDailyReport() { return 0; }
