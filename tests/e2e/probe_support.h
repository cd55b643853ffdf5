// Running the built game through its probe, for end-to-end tests.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct Result {
  int status = -1;
  std::string output;  // standard output and error
};

// Runs a shell command and waits for it, keeping what it printed.
inline Result RunShell(const std::string& command) {
  Result run;
  FILE* p = popen(command.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
  int status = pclose(p);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Runs the game with these arguments and waits for it.
inline Result Polmeria(const std::string& args) {
  return RunShell(std::string(POLMERIA_BINARY) + " " + args + " 2>&1");
}

inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::filesystem::path Scratch(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "polmeria_e2e";
  std::filesystem::create_directories(dir);
  return dir / name;
}

// The top-level line of a dump that holds `name` (one value a line).
inline std::string DumpLine(const std::string& dump, const std::string& name) {
  std::string key = "\n  \"" + name + "\": ";
  size_t at = dump.find(key);
  if (at == std::string::npos) return std::string();
  size_t end = dump.find('\n', at + 1);
  return dump.substr(at + key.size(), end - at - key.size());
}
