#include "days/customers.h"

int CheckCustomerArrival() { return 0; }
int SpawnCustomer() { return 0; }
int SpawnTutorialCustomers() { return 0; }
int UpdatePatience() { return 0; }
int CheckTroublemakerPenalty() { return 0; }
int DrawCustomerPanel() { return 0; }
