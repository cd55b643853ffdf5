// The worker walking the floor and the camera that follows her.
#pragma once

// Moves the worker by the arrow keys, stopped by walls, then runs the command inputs.
int UpdateWorker();

// Draws the worker in the middle of the floor view, where the camera keeps her.
int DrawWorker();
