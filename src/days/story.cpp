#include "days/story.h"

// Comes with the rest of this part of the game; until then it does nothing.
int LoadStory(int /*number*/) { return 0; }

// Comes with the rest of this part of the game; until then it does nothing.
int RunStoryEvent() { return 0; }
