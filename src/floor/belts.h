// The material belts, their feeders and the control units.
#pragma once

// Feeders, belts and picking up, then the counter and the delivery box, then the control units.
int UpdateFloorInteraction();
