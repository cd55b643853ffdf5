// polmeria_pack: packs a data folder into the archive the game reads in its
// place (picture/ into picture.DXA beside it, and so on).
//
//   polmeria_pack [--key KEY | --settings FILE] [--no-compress] [--version N]
//                 [--depfile FILE] FOLDER ARCHIVE
//
// Every file below FOLDER becomes a member, named by its path below FOLDER
// in Shift-JIS (the game's own names are Shift-JIS), with its modification
// time. Members are compressed where that makes them smaller, unless
// --no-compress. The key is KEY, or the archive_key= line of a settings.ini,
// or without either (or without that line) the game's own key, as the game
// itself takes it; an empty KEY or line packs with no key. The archive is
// read back with it and compared member by member before it replaces an
// older one. --depfile
// writes the files and folders the archive was made from, for the build.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/archive_reader.h"
#include "archive/archive_writer.h"
#include "core/settings.h"
#include "platform/sjis.h"

namespace fs = std::filesystem;

namespace {

int Usage(const std::string& problem) {
  std::fprintf(stderr,
               "polmeria_pack: %s\n"
               "usage: polmeria_pack [--key KEY | --settings FILE] [--no-compress] [--version N]\n"
               "                     [--depfile FILE] FOLDER ARCHIVE\n",
               problem.c_str());
  return 2;
}

int Fail(const std::string& problem) {
  std::fprintf(stderr, "polmeria_pack: %s\n", problem.c_str());
  return 1;
}

bool ReadWhole(const fs::path& path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The archive_key= line of a settings file; without one, the game's key.
bool KeyOfSettings(const fs::path& path, std::string* key) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("archive_key=", 0) == 0) {
      *key = line.substr(std::strlen("archive_key="));
      return true;
    }
  }
  *key = GAME_ARCHIVE_KEY;
  return true;
}

int64_t UnixSeconds(fs::file_time_type t) {
  auto system = std::chrono::file_clock::to_sys(t);
  return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

// A path as a Makefile-style dependency list holds it.
std::string DepfileEscaped(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#' || c == '\\') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  ArchiveOptions options;
  options.keyString = GAME_ARCHIVE_KEY;
  std::string depfile;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--key") {
      if (!value(&options.keyString)) return Usage("--key takes the key");
    } else if (arg == "--settings") {
      if (!value(&v)) return Usage("--settings takes a file");
      if (!KeyOfSettings(v, &options.keyString)) return Fail(v + ": cannot read it");
    } else if (arg == "--no-compress") {
      options.compress = false;
    } else if (arg == "--version") {
      if (!value(&v) || v.size() != 1 || v[0] < '1' || v[0] > '4') return Usage("--version takes 1..4");
      options.version = static_cast<uint16_t>(v[0] - '0');
    } else if (arg == "--depfile") {
      if (!value(&depfile)) return Usage("--depfile takes a file");
    } else if (arg.rfind("--", 0) == 0) {
      return Usage("unknown option \"" + arg + "\"");
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return Usage("a folder and an archive, please");
  const fs::path folder = positional[0], archive = positional[1];
  std::error_code error;
  if (!fs::is_directory(folder, error)) return Fail(folder.string() + ": not a folder");

  std::vector<fs::path> sources{folder};
  std::vector<ArchiveInput> inputs;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    sources.push_back(path);
    if (it->is_directory()) continue;
    std::string name = path.lexically_relative(folder).generic_string();
    ArchiveInput input;
    input.path = Utf8ToShiftJis(name);
    // A name the game's code page cannot spell could never be asked for.
    if (ShiftJisToUtf8(input.path) != name) return Fail(path.string() + ": name not in Shift-JIS");
    if (!ReadWhole(path, &input.data)) return Fail(path.string() + ": cannot read it");
    input.changed = input.created = WindowsFileTime(UnixSeconds(it->last_write_time()));
    inputs.push_back(std::move(input));
  }
  if (error) return Fail(folder.string() + ": " + error.message());

  std::string why;
  std::optional<std::vector<uint8_t>> bytes = WriteArchive(inputs, options, &why);
  if (!bytes) return Fail(folder.string() + ": " + why);

  fs::path temporary = archive;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    if (!out.flush()) return Fail(temporary.string() + ": cannot write it");
  }
  // Read back with the same key, member by member, before it counts.
  auto discard = [&](const std::string& problem) {
    fs::remove(temporary, error);
    return Fail(temporary.string() + ": " + problem);
  };
  std::optional<ArchiveReader> check = ArchiveReader::Open(temporary.string(), options.keyString, &why);
  if (!check) return discard("does not read back: " + why);
  for (const ArchiveInput& input : inputs) {
    std::optional<ArchiveMember> member = check->Find(input.path);
    std::optional<std::vector<uint8_t>> data;
    if (member) data = check->Read(*member, &why);
    if (!data || *data != input.data) return discard(ShiftJisToUtf8(input.path) + " does not read back");
  }
  fs::rename(temporary, archive, error);
  if (error) return Fail(archive.string() + ": " + error.message());

  if (!depfile.empty()) {
    std::ofstream dep(depfile, std::ios::trunc);
    dep << DepfileEscaped(archive.string()) << ":";
    for (const fs::path& p : sources) dep << " \\\n  " << DepfileEscaped(p.string());
    dep << "\n";
    if (!dep.flush()) return Fail(depfile + ": cannot write it");
  }
  return 0;
}
