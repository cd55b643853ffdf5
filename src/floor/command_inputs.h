// The command inputs: button sequences entered on the direction buttons
// while holding A, unlocked by their skills.
#pragma once

// One frame of the three commands (boost, call, supply): follows the presses
// and, when a sequence is complete, does what the command does. The last step
// of the worker's update, whoever holds the floor.
int RunCommandInputs();
