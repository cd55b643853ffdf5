// Drawing the floor scene: the scrolling map with its belts and materials,
// the worker, the pots and control units, the frame with the carried items,
// and the panels on top.
#pragma once

// Draws the whole floor scene for this frame.
int DrawFloorScene();
