#include "platform/window_place.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/present_rect.h"

void ScaledWindowSize(int scale, const ScreenArea& usable, const WindowFrame& frame, int* w, int* h) {
  if (scale >= 1) {
    *w = SCREEN_WIDTH * scale;
    *h = SCREEN_HEIGHT * scale;
    return;
  }
  const PresentRect r = FitPicture(usable.w - frame.Width(), usable.h - frame.Height(), false);
  *w = r.w > 0 ? r.w : SCREEN_WIDTH;
  *h = r.h > 0 ? r.h : SCREEN_HEIGHT;
}

WindowPlace BringOntoScreen(WindowPlace want, const ScreenArea& usable, const WindowFrame& frame) {
  if (usable.w <= 0 || usable.h <= 0) return want;
  const int roomW = usable.w - frame.Width(), roomH = usable.h - frame.Height();
  if (want.w > roomW || want.h > roomH) {
    const int whole = std::min(roomW / SCREEN_WIDTH, roomH / SCREEN_HEIGHT);
    if (whole >= 1) {
      want.w = SCREEN_WIDTH * whole;
      want.h = SCREEN_HEIGHT * whole;
    } else {
      const PresentRect r = FitPicture(std::max(roomW, 1), std::max(roomH, 1), false);
      want.w = r.w;
      want.h = r.h;
    }
  }
  const int outW = want.w + frame.Width(), outH = want.h + frame.Height();
  // Right and bottom edges first, then left and top: where the area is too
  // small for the frame the top-left corner, and so the title bar, stays on it.
  want.x = std::max(std::min(want.x, usable.x + usable.w - outW), usable.x);
  want.y = std::max(std::min(want.y, usable.y + usable.h - outH), usable.y);
  return want;
}
