// Story files and the overlay text of the special story. The first byte
// picks the file (and the kind of scene it is shown in), the rest is the
// file. Every block of three rows the file fills is then shown in the
// message window and drawn, as paging through the scene would; the overlay
// text is scrolled through line by line.
#include <cstdint>
#include <string>

#include "core/game.h"
#include "core/message_window.h"
#include "days/story.h"
#include "fuzz_support.h"
#include "platform/platform.h"

namespace {

struct StoryTarget {
  int number;  // LoadStory's number; -1 for the overlay text
  const char* file;
};

const StoryTarget kFiles[] = {
    {0, "text/story0.csv"},   {1, "text/story1.csv"},   {2, "text/story2.csv"},
    {3, "text/story3.csv"},   {10, "text/story10.csv"}, {11, "text/story11.csv"},
    {12, "text/story12.csv"}, {13, "text/story13.csv"}, {16, "text/story16.csv"},
    {17, "text/story17.csv"}, {18, "text/story18.csv"}, {19, "text/story19.csv"},
    {21, "text/staff.txt"},   {62, "text/story14.csv"}, {63, "text/story20.csv"},
    {-1, "text/story15.csv"},
};
constexpr int kFileCount = sizeof kFiles / sizeof kFiles[0];

void PageThroughStory(int eventMode, int storyEvent) {
  DaysState& d = game.days;
  d.eventMode = eventMode;
  d.storyEvent = storyEvent;
  for (int row = 0; row < STORY_ROWS; row += 3) {
    ShowMessage(row, 3);
    d.storyLine = row + 3;
    ClearScreen();
    DrawMessageWindow();
  }
}

void ScrollThroughOverlay() {
  DaysState& d = game.days;
  LoadOverlayText();
  d.eventMode = 2;
  d.storyEvent = 62;
  d.overlayActive = 1;
  game.shell.messageSpeaker[0] = 1;
  for (d.overlayPage = -1; d.overlayPage <= OVERLAY_ENTRIES; ++d.overlayPage) {
    LoadOverlayLines();
    ClearScreen();
    DrawMessageWindow();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ShippedFiles files({});
  if (size < 1) return 0;
  const StoryTarget& pick = kFiles[data[0] % kFileCount];
  // The scene the rows are shown in: on the floor (1) or full screen (2).
  const int eventMode = (data[0] / kFileCount) % 2 + 1;
  files.Restore();
  files.Put(pick.file, data + 1, size - 1);
  fuzz::FreshGame();
  if (pick.number < 0) {
    ScrollThroughOverlay();
  } else {
    LoadStory(pick.number);
    PageThroughStory(eventMode, pick.number);
  }
  return 0;
}
