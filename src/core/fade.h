// The screen fade, drawn last every frame. A scene change darkens the screen
// in steps every 30 frames (by 32, or by 128 while the door sound is the
// awaited effect), marks the dark point in fadePhase, and then lightens by
// itself in steps of 128.
#pragma once

void DrawFadeOverlay();
