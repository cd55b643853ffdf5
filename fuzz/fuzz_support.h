// Shared by the fuzz targets: a scratch data folder to play in, the shipped
// files to fill it with, and a fresh game on the recording back end.
//
// Every target feeds one input to the game's own readers. The game reads its
// files relative to the working directory (the data folder), so each target
// makes a scratch folder once, moves into it and writes the input there
// under the name the reader looks for; the other files a reader needs are
// the shipped ones, put back before every input so that one input never
// sees what the one before left behind.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "test_support.h"

namespace fuzz {

using Bytes = std::vector<uint8_t>;

// The scratch folder of this run (made on the first call, removed at exit).
inline const std::string& EnterScratchFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "polmeria-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("polmeria fuzz: cannot make a scratch folder");
      std::abort();
    }
    std::filesystem::create_directories(pattern + "/text");
    if (chdir(pattern.c_str()) != 0) {
      std::perror("polmeria fuzz: cannot enter the scratch folder");
      std::abort();
    }
    static std::string removeAtExit;
    removeAtExit = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removeAtExit, ignored);
    });
    return pattern;
  }();
  return folder;
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) {
    std::fprintf(stderr, "polmeria fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
}

inline void WriteFile(const std::string& path, const Bytes& data) { WriteFile(path, data.data(), data.size()); }

// A file of the shipped data set, or nothing: from the folder named by the
// environment variable POLMERIA_FUZZ_DATA, else the build's data folder.
inline bool ReadShipped(const std::string& path, Bytes* out) {
  std::string folder;
  if (const char* chosen = std::getenv("POLMERIA_FUZZ_DATA")) folder = chosen;
#ifdef POLMERIA_FUZZ_DATA_DIR
  else folder = POLMERIA_FUZZ_DATA_DIR;
#endif
  if (folder.empty()) return false;
  std::ifstream in(folder + "/" + path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The files a target's readers look at besides its input: each is the
// shipped file (or absent, when the data set lacks it) at the start of every
// input, whatever the input before wrote over it.
class ShippedFiles {
 public:
  explicit ShippedFiles(const std::vector<std::string>& paths) {
    EnterScratchFolder();
    for (const std::string& p : paths) {
      Bytes b;
      shipped_[p] = ReadShipped(p, &b) ? std::optional<Bytes>(std::move(b)) : std::nullopt;
      PutBack(p);
    }
  }
  // Writes the input over one of the files (or any other path).
  void Put(const std::string& path, const uint8_t* data, size_t size) {
    WriteFile(path, data, size);
    changed_.push_back(path);
  }
  // Puts back every file an input changed.
  void Restore() {
    for (const std::string& p : changed_) PutBack(p);
    changed_.clear();
  }

 private:
  void PutBack(const std::string& path) {
    auto it = shipped_.find(path);
    std::error_code ignored;
    if (it == shipped_.end() || !it->second) std::filesystem::remove(path, ignored);
    else WriteFile(path, *it->second);
  }
  std::map<std::string, std::optional<Bytes>> shipped_;
  std::vector<std::string> changed_;
};

// The scratch folder becomes the working directory on the first input, but
// libFuzzer reads its corpus folders and writes its findings by the paths
// it was given. Before it looks at them, those paths are made absolute from
// where it was started, and findings go there (not into the scratch folder,
// which is removed at exit) unless a place was named.
inline std::vector<std::string>& AbsoluteArguments() {
  static std::vector<std::string> kept;
  return kept;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  namespace fs = std::filesystem;
  std::vector<std::string>& args = fuzz::AbsoluteArguments();
  const std::string here = fs::current_path().string() + "/";
  bool artifactPlace = false;
  for (int i = 0; i < *argc; ++i) {
    std::string a = (*argv)[i];
    if (i > 0 && !a.empty() && a[0] != '-' && a[0] != '/') {
      a = here + a;
    } else {
      for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                               "-merge_control_file=", "-features_dir="}) {
        const std::string f = flag;
        if (a.rfind(f, 0) == 0 && a.size() > f.size() && a[f.size()] != '/') a = f + here + a.substr(f.size());
        if (a.rfind(f, 0) == 0 && (f == "-artifact_prefix=" || f == "-exact_artifact_path="))
          artifactPlace = true;
      }
    }
    args.push_back(a);
  }
  if (!artifactPlace) args.push_back("-artifact_prefix=" + here);
  static std::vector<char*> pointers;
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
  return 0;
}

namespace fuzz {

// A new game on the recording back end, as the unit tests start. Problems
// with data files are reported once a run; a fuzzer sees millions of inputs,
// so the lines said are forgotten with every one (the set would otherwise
// only grow).
inline RecordingBackend& FreshGame() { return FreshGameOnFake(); }

}  // namespace fuzz
