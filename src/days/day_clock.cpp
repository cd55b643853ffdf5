#include "days/day_clock.h"

int AdvanceDayClock() { return 0; }
int AdvanceReportStep() { return 0; }
int UpdateFloorAnnouncements() { return 0; }
int PrepareNewDay() { return 0; }
