#include "app/data_check.h"

#include <optional>
#include <string>

#include "core/sound.h"
#include "days/story.h"
#include "platform/data_files.h"
#include "platform/sound_store.h"

namespace {

// The offset of the first byte that cannot be Shift-JIS text (a control
// character, a lead byte without its trail, a byte no character starts
// with), or -1 for a text that can be.
long NotShiftJisAt(const Bytes& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t c = text[i];
    if (c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF)) continue;
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (lead && i + 1 < text.size()) {
      const uint8_t t = text[i + 1];
      if ((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC)) {
        ++i;
        continue;
      }
    }
    return static_cast<long>(i);
  }
  return -1;
}

// Whether a text that is not Shift-JIS is UTF-8 instead (what most editors
// save today): a byte-order mark, or only whole UTF-8 sequences and at
// least one of more than a byte.
bool LooksLikeUtf8(const Bytes& text) {
  if (text.size() >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF) return true;
  bool multibyte = false;
  for (size_t i = 0; i < text.size();) {
    const uint8_t c = text[i];
    const size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((text[i + k] & 0xC0) != 0x80) return false;
    multibyte |= length > 1;
    i += length;
  }
  return multibyte;
}

}  // namespace

void LookOverLaterFiles() {
  // The story files and tables are small: read whole, they must hold
  // something, and Shift-JIS text.
  auto lookAtText = [](const char* path) {
    std::optional<Bytes> bytes = ReadDataFile(path);
    if (!bytes) return;
    if (bytes->empty()) {
      ReportDataProblem(path, "holds nothing");
    } else if (long at = NotShiftJisAt(*bytes); at >= 0 && LooksLikeUtf8(*bytes)) {
      // The cause of whatever else the file shows (titles that run
      // together, rows that shift): told of the whole file, so it comes
      // first, with the way out.
      const std::string local = LocalPath(path);
      ReportDataProblem(path, "is UTF-8 text; the game reads Shift-JIS: convert it, for example with "
                              "iconv -f UTF-8 -t CP932 " + local + " > " + local + ".new && mv " + local +
                              ".new " + local);
    } else if (at >= 0) {
      // Told by line and field (counted from 0 on the line), as a modder
      // finds the place in an editor.
      int line = 1, field = 0;
      for (long i = 0; i < at; ++i) {
        const uint8_t c = (*bytes)[i];
        if (c == '\n') ++line, field = 0;
        else if (c == ',' || c == '&') ++field;
      }
      ReportDataProblemAt(path, line, "field " + std::to_string(field) + ": not Shift-JIS text (byte " +
                                          std::to_string(at) + " of the file)");
    }
  };
  for (int number = 0; number < 64; ++number)
    if (const char* path = StoryFile(number)) lookAtText(path);
  lookAtText(OVERLAY_FILE);
  // The six tables are read on a new game and in the menu's pages; how
  // their rows are laid out is told when they are read.
  for (const char* path : {"text/recipe.csv", "text/resource.csv", "text/shop0.txt", "text/skill.csv",
                           "text/work.csv", "text/memo.csv", "text/stagetitle.csv"})
    lookAtText(path);
  // The music is large: its first bytes tell whether it is a sound at all.
  for (const char* path : kMusicFiles) {
    std::optional<Bytes> start = ReadDataFileStart(path, 16);
    if (!start) continue;
    if (std::string why = SoundFileProblem(*start); !why.empty()) ReportDataProblem(path, why);
  }
}
