// The probe's --set NAME=VALUE. The first two bytes pick one of the
// registered names (the rest of the input is then the path after the name
// and the value, "[3].known=1"); with both bytes 0xFF the whole rest is the
// assignment as typed. Every value that is set must dump again, and what
// the dump writes must set back to the same value: a dump is a file the
// probe reads back.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/registry/registry.h"
#include "app/registry/state_registry.h"
#include "core/json.h"
#include "fuzz_support.h"

namespace {

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    state::Clear();
    RegisterAllState();
    for (const auto& [name, value] : state::DumpAll().fields) all.push_back(name);
    return all;
  }();
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string>& names = Names();
  if (size < 2 || names.empty()) return 0;
  const unsigned pick = data[0] << 8 | data[1];
  const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::string assignment = pick == 0xFFFF ? rest : names[pick % names.size()] + rest;
  fuzz::FreshGame();
  std::string error;
  if (!state::Set(assignment, &error)) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  const std::string path = assignment.substr(0, assignment.find('='));
  Json value;
  if (!state::Dump(path, &value, &error)) __builtin_trap();
  const std::string written = WriteJson(value);
  Json reread;
  if (!ParseJson(written, &reread, &error)) {
    std::fprintf(stderr, "%s dumps as %s, which does not read back: %s\n", path.c_str(),
                 written.c_str(), error.c_str());
    __builtin_trap();
  }
  // Texts the game points at (titleItems) dump but are never set.
  if (!state::Set(path + "=" + written, &error) && error.find("cannot be set") == std::string::npos) {
    std::fprintf(stderr, "%s dumps as %s, which does not set back: %s\n", path.c_str(),
                 written.c_str(), error.c_str());
    __builtin_trap();
  }
  Json again;
  if (!state::Dump(path, &again, &error) || WriteJson(again) != written) __builtin_trap();
  return 0;
}
