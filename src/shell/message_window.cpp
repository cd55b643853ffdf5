/*
 * Each message-window routine here returns 0 without drawing anything or changing any state.
 */
#include "shell/message_window.h"

int ShowMessage(int /*firstRow*/, int /*count*/) { return 0; }
int ClearMessageLines() { return 0; }
int LoadOverlayLines() { return 0; }
int DrawMessageWindow() { return 0; }
