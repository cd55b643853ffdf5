/*
 * Upper-cases, sizes, sums and splits member names byte by byte, stepping over the double-byte
 * characters of the archive's code page. IsLeadByte marks where a character takes two bytes, so a
 * trail byte is never read as a letter or a separator. SplitArchivedPath builds on SplitPath.
 */
#include "archive/member_names.h"

bool KnownCodePage(uint32_t codePage) {
  return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

bool IsLeadByte(uint32_t codePage, uint8_t b) {
  if (codePage == 932) return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  return b >= 0x81 && b <= 0xFE;  // the Chinese and Korean code pages
}

std::string UpperCaseName(const std::string& name, uint32_t codePage) {
  std::string upper = name;
  for (size_t i = 0; i < upper.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(upper[i]);
    if (IsLeadByte(codePage, b)) {
      // Skipping the trail byte keeps a letter-like second byte unchanged; a lead byte in the last
      // position simply ends the loop.
      ++i;  // the trail byte stays as it is
    } else if (b >= 'a' && b <= 'z') {
      upper[i] = static_cast<char>(b - 'a' + 'A');
    }
  }
  return upper;
}

// Integer division, then one more unit: 3 bytes give 1 unit, 4 bytes give 2, so a name filling
// whole units still gets a unit for its zero.
uint16_t NameUnits(size_t nameBytes) { return static_cast<uint16_t>(nameBytes / 4 + 1); }

uint16_t NameParity(const std::string& upperName) {
  uint32_t sum = 0;
  for (char c : upperName) sum += static_cast<uint8_t>(c);
  return static_cast<uint16_t>(sum);
}

std::vector<std::string> SplitPath(const std::string& path, uint32_t codePage) {
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = 0; i < path.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(path[i]);
    // A lead byte in the last position has no trail, so it falls through and is appended alone by
    // the last branch.
    if (IsLeadByte(codePage, b) && i + 1 < path.size()) {
      part += path.substr(i, 2);
      ++i;
    } else if (b == '/' || b == '\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += path[i];
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

std::optional<ArchivedPath> SplitArchivedPath(const std::string& path, uint32_t codePage) {
  std::vector<std::string> parts = SplitPath(path, codePage);
  // A first part of "." or ".." is refused as a folder, and a bare "title.png" gives nothing.
  if (parts.size() < 2 || parts[0] == "." || parts[0] == "..") return std::nullopt;
  ArchivedPath split{parts[0], parts[1]};
  // The rest is rejoined with '/' whatever separators the path used: "picture\a\b.png" gives
  // member "a/b.png".
  for (size_t i = 2; i < parts.size(); ++i) split.member += "/" + parts[i];
  return split;
}
