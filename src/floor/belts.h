// The material belts, their feeders and the control units.
#pragma once

// Interval of the feeders at the factor 1.0, in frames of floor time.
constexpr int FEEDER_INTERVAL = 120;
// Frames of running floor time a material rides before it is gone.
constexpr int MATERIAL_LIFETIME = 900;
// Reach of the worker in pixels, times reachFactor (3 with the long-reach skill).
constexpr int REACH = 48;

// Feeders, belts and picking up, then the counter and the delivery box, then
// the control units.
int UpdateFloorInteraction();
// Draws every material riding on the belts (part of the floor drawing).
int DrawMaterials();
