#include "shell/data_check.h"

#include <optional>

#include "days/story.h"
#include "platform/data_files.h"
#include "platform/sound_store.h"
#include "shell/sound.h"

void LookOverLaterFiles() {
  // The story files are small: read whole, they only have to hold something.
  auto lookAtText = [](const char* path) {
    std::optional<Bytes> bytes = ReadDataFile(path);
    if (bytes && bytes->empty()) ReportDataProblem(path, "holds nothing");
  };
  for (int number = 0; number < 64; ++number)
    if (const char* path = StoryFile(number)) lookAtText(path);
  lookAtText(OVERLAY_FILE);
  // The music is large: its first bytes tell whether it is a sound at all.
  for (const char* path : kMusicFiles) {
    std::optional<Bytes> start = ReadDataFileStart(path, 16);
    if (!start) continue;
    if (std::string why = SoundFileProblem(*start); !why.empty()) ReportDataProblem(path, why);
  }
}
