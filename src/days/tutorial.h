// The tutorial of the first quest.
#pragma once

// Runs the tutorial for one frame while it is active.
int RunTutorial();
