// The conversions between the game's Shift-JIS and the machine's UTF-8, the
// names made of them (file names, archive member names) and the helpers
// that cut texts at whole characters; and the width and the rendering of
// the text with the shipped font. The input is the text, taken both as
// Shift-JIS and as UTF-8.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/member_names.h"
#include "core/tables/field_reader.h"
#include "fuzz_support.h"
#include "platform/data_files.h"
#include "platform/font_store.h"
#include "platform/sjis.h"

namespace {

void Check(bool sound) {
  if (!sound) __builtin_trap();
}

// Whether a text is well-formed UTF-8 (what the dump and the machine's
// file names must be).
bool IsUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = s[i];
    int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (more < 0 || (more == 1 && c < 0xC2) || i + more >= s.size()) return false;
    for (int k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += more + 1;
  }
  return true;
}

FontStore& Fonts() {
  static FontStore* fonts = [] {
    fuzz::EnterScratchFolder();
    std::filesystem::create_directories("font");
    fuzz::Bytes face;
    if (fuzz::ReadShipped("font/rimofont.ttf", &face)) fuzz::WriteFile("font/rimofont.ttf", face);
    return new FontStore();
  }();
  return *fonts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::string utf8 = ShiftJisToUtf8(text);
  Check(IsUtf8(utf8));
  Check(IsUtf8(ShiftJisToUtf8(text, YenSign::Yen)));
  Check(IsUtf8(LocalPath(text)));
  // Back to Shift-JIS: every character it gives is one the game can draw.
  const std::string back = Utf8ToShiftJis(utf8);
  Check(IsUtf8(ShiftJisToUtf8(back)));
  Utf8ToShiftJis(text);

  // Names as an archive stores and looks them up.
  for (uint32_t codePage : {CODE_PAGE_JAPANESE, 65001u, 1252u}) {
    if (!KnownCodePage(codePage)) continue;
    const std::string upper = UpperCaseName(text, codePage);
    Check(upper.size() == text.size());
    NameParity(upper);
    NameUnits(upper.size());
    for (const std::string& part : SplitPath(text, codePage)) Check(!part.empty());
    SplitArchivedPath(text, codePage);
  }
  ArchiveOf(text);

  // Cutting at whole characters, as the tables and the message lines do.
  const int length = static_cast<int>(std::strlen(text.c_str()));
  for (int limit : {0, 1, 31, 32, 63, 127, 255}) {
    const int kept = WholeCharacterLength(text.c_str(), length, limit);
    Check(kept >= 0 && kept <= limit && kept <= length);
    std::vector<char> out(static_cast<size_t>(limit) + 1, '\x7F');
    const bool whole = CopyFieldText(out.data(), limit + 1, text.c_str());
    Check(out[limit] == '\0' && (whole == (length <= limit)));
  }
  FieldNumber(text.c_str());
  IsNumberText(text.c_str());

  // Its width and rendering with the shipped font (the first 200 bytes: the
  // game never draws a longer line).
  FontStore& fonts = Fonts();
  const std::string line = text.substr(0, 200);
  static int frame = 0;
  fonts.Width(-1, line);
  fonts.Render(-1, line, ++frame);
  return 0;
}
