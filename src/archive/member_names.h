// Member names as an archive stores and compares them: upper-cased in ASCII
// only (a double-byte character of the archive's code page keeps both of its
// bytes, even a trail byte that looks like a letter), counted in 4-byte
// units with at least one zero byte after the name, and summed as a quick
// first check.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// True for the code pages whose names an archive may hold.
bool KnownCodePage(uint32_t codePage);

// True when `b` starts a double-byte character in the code page.
bool IsLeadByte(uint32_t codePage, uint8_t b);

std::string UpperCaseName(const std::string& name, uint32_t codePage);

// A name of n bytes takes n / 4 + 1 units.
uint16_t NameUnits(size_t nameBytes);

// The sum of the bytes of the upper-case name, modulo 65536.
uint16_t NameParity(const std::string& upperName);

// The parts of a path between its separators ('/' or '\', never the second
// byte of a double-byte character); empty parts are dropped.
std::vector<std::string> SplitPath(const std::string& path, uint32_t codePage);

// The folder whose archive holds a path and the path within that archive:
// "picture/title.png" gives "picture" and "title.png". Nothing for a path
// without a folder.
struct ArchivedPath {
  std::string folder;
  std::string member;
};
std::optional<ArchivedPath> SplitArchivedPath(const std::string& path, uint32_t codePage);
