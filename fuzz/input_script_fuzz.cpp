// Input scripts (--input): the input is the script. A script that parses is
// asked for its keys on the passes it names (and around them), and those
// passes are written back as a recorded script; that recording must parse
// to the very same keys on every pass.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input_script.h"

namespace {

// Passes looked at: enough to see every span of a short script whole.
constexpr int64_t kPassesChecked = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<InputSpan> spans;
  std::string error;
  if (!ParseInputScript(text, &spans, &error)) {
    if (error.empty()) __builtin_trap();  // a refused script always says why
    return 0;
  }
  int64_t last = 1;
  for (const InputSpan& s : spans) {
    last = std::max(last, std::min(s.to, kPassesChecked));
    ScriptKeysOn(spans, s.from - 1);
    ScriptKeysOn(spans, s.from);
    ScriptKeysOn(spans, s.to);
    ScriptKeysOn(spans, s.to + 1);
  }
  std::vector<InputMask> perPass;
  for (int64_t pass = 1; pass <= last; ++pass) perPass.push_back(ScriptKeysOn(spans, pass));
  const std::string recorded = FormatInputScript(perPass);
  std::vector<InputSpan> again;
  if (!ParseInputScript(recorded, &again, &error)) __builtin_trap();
  for (int64_t pass = 1; pass <= last; ++pass)
    if (ScriptKeysOn(again, pass) != perPass[pass - 1]) __builtin_trap();
  return 0;
}
