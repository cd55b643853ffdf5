#include "days/story.h"

int LoadStory(int /*number*/) { return 0; }
int LoadOverlayText() { return 0; }
int RunStoryEvent() { return 0; }
int StartSpecialStory() { return 0; }
