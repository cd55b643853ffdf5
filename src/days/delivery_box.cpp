#include "days/delivery_box.h"

// Comes with the rest of this part of the game; until then it does nothing.
int UpdateDeliveryBox() { return 0; }
int DrawDeliveryBox() { return 0; }
