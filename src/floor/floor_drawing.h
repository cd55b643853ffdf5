// Drawing the floor scene and its status bar.
#pragma once

// Draws the whole floor scene for this frame.
int DrawFloorScene();
