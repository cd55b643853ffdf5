#include "platform/input_script.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <sstream>

#include "platform/keys.h"

namespace {

struct KeyName {
  const char* name;
  int key;     // key code, or -1
  int padBit;  // pad bit, or -1
};

const KeyName kKeyNames[] = {
    {"up", KEY_UP, -1},       {"down", KEY_DOWN, -1},       {"left", KEY_LEFT, -1},
    {"right", KEY_RIGHT, -1}, {"z", KEY_Z, -1},             {"x", KEY_X, -1},
    {"c", KEY_C, -1},         {"a", KEY_A, -1},             {"q", KEY_Q, -1},
    {"pad1", -1, PAD_BUTTON1}, {"pad2", -1, PAD_BUTTON2},   {"pad3", -1, PAD_BUTTON3},
    {"pad4", -1, PAD_BUTTON4}, {"padup", -1, PAD_UP},        {"paddown", -1, PAD_DOWN},
    {"padleft", -1, PAD_LEFT}, {"padright", -1, PAD_RIGHT},
};
constexpr int kKeyCount = sizeof kKeyNames / sizeof kKeyNames[0];

bool ParseCount(const std::string& s, int64_t* out) {
  if (s.empty() || s.size() > 12) return false;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *out = v;
  return true;
}

// The script as steps: from each step's pass on (up to the next step) the
// keys of the step are held. A whole game's recording has a hundred
// thousand spans, so each pass looks its keys up instead of testing every
// span.
struct ScriptStep {
  int64_t from;
  InputMask keys;
};
std::vector<ScriptStep> scriptSteps;

std::vector<ScriptStep> StepsOf(const std::vector<InputSpan>& spans) {
  // Where each key goes down (+1) and up again (-1); overlapping spans of
  // one key count up, so the key stays down until the last of them ends.
  std::vector<std::pair<int64_t, std::pair<int, InputMask>>> edges;
  for (const InputSpan& s : spans) {
    if (s.to < s.from) continue;
    edges.push_back({s.from, {+1, s.keys}});
    edges.push_back({s.to + 1, {-1, s.keys}});
  }
  std::sort(edges.begin(), edges.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ScriptStep> steps;
  int held[32] = {};
  for (size_t i = 0; i < edges.size();) {
    const int64_t at = edges[i].first;
    for (; i < edges.size() && edges[i].first == at; ++i)
      for (int k = 0; k < 32; ++k)
        if (edges[i].second.second >> k & 1) held[k] += edges[i].second.first;
    InputMask keys = 0;
    for (int k = 0; k < 32; ++k)
      if (held[k] > 0) keys |= InputMask{1} << k;
    steps.push_back({at, keys});
  }
  return steps;
}

InputMask StepKeysOn(int64_t pass) {
  auto after = std::upper_bound(scriptSteps.begin(), scriptSteps.end(), pass,
                                [](int64_t p, const ScriptStep& s) { return p < s.from; });
  return after == scriptSteps.begin() ? 0 : std::prev(after)->keys;
}

bool recording = false;

// The record, pass by pass, in blocks that never move once made: a report
// written while the game goes down (a crash, platform/crash signals) reads
// them from a signal handler, where nothing may allocate or follow memory
// that a half-done reallocation could have freed. The count is published
// after the block it points into exists. 2^30 passes are some 200 days of
// play; passes beyond that are not kept.
constexpr int64_t kBlockPasses = int64_t{1} << 16;
constexpr int64_t kMaxBlocks = int64_t{1} << 14;
std::atomic<InputMask*> blocks[kMaxBlocks];
std::atomic<int64_t> recordedPasses{0};

// A block no pass reached yet holds no keys.
InputMask RecordedOn(int64_t index) {
  const InputMask* block = blocks[index / kBlockPasses].load(std::memory_order_relaxed);
  return block ? block[index % kBlockPasses] : 0;
}

// Appends decimal digits without the C library's formatting (which a
// signal handler may not call).
size_t PutNumber(char* out, int64_t n) {
  char digits[24];
  size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  for (size_t i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
  return count;
}

// Writes `count` passes (masks from `maskOf`) as script lines through `put`,
// one line at a time from a buffer on the stack.
template <class MaskOf, class Put>
void FormatSpans(int64_t count, MaskOf maskOf, Put put) {
  const char header[] = "# recorded input: passes and the keys held down on them\n";
  put(header, sizeof header - 1);
  int64_t i = 0;
  while (i < count) {
    const InputMask keys = maskOf(i);
    int64_t j = i;
    while (j + 1 < count && maskOf(j + 1) == keys) ++j;
    if (keys != 0) {
      char line[256];
      size_t n = PutNumber(line, i + 1);
      if (j > i) {
        line[n++] = '-';
        n += PutNumber(line + n, j + 1);
      }
      line[n++] = ' ';
      bool first = true;
      for (int k = 0; k < kKeyCount; ++k) {
        if (!(keys & (InputMask{1} << k))) continue;
        if (!first) line[n++] = '+';
        for (const char* c = kKeyNames[k].name; *c; ++c) line[n++] = *c;
        first = false;
      }
      line[n++] = '\n';
      put(line, n);
    }
    i = j + 1;
  }
}
LiveInputSource live;
// The keyboard and the pad are read one after the other on each pass; the
// live source answers once a pass and both reads see that answer.
int64_t livePass = -1;
InputMask liveKeys = 0;

}  // namespace

bool ParseInputScript(const std::string& text, std::vector<InputSpan>* spans, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream words(line.substr(start));
    std::string range, keys, extra;
    words >> range >> keys;
    auto fail = [&](const std::string& why) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    if (keys.empty()) return fail("expected FROM[-TO] KEY[+KEY...]");
    if (words >> extra) return fail("unexpected \"" + extra + "\"");
    InputSpan span;
    size_t dash = range.find('-');
    if (!ParseCount(range.substr(0, dash), &span.from)) return fail("bad pass \"" + range + "\"");
    span.to = span.from;
    if (dash != std::string::npos && !ParseCount(range.substr(dash + 1), &span.to))
      return fail("bad pass range \"" + range + "\"");
    if (span.from < 1 || span.to < span.from) return fail("bad pass range \"" + range + "\"");
    size_t pos = 0;
    while (pos <= keys.size()) {
      size_t plus = keys.find('+', pos);
      std::string name = keys.substr(pos, plus == std::string::npos ? std::string::npos : plus - pos);
      int found = -1;
      for (int i = 0; i < kKeyCount; ++i)
        if (name == kKeyNames[i].name) found = i;
      if (found < 0) return fail("unknown key \"" + name + "\"");
      span.keys |= InputMask{1} << found;
      if (plus == std::string::npos) break;
      pos = plus + 1;
    }
    spans->push_back(span);
  }
  return true;
}

InputMask ScriptKeysOn(const std::vector<InputSpan>& spans, int64_t pass) {
  InputMask mask = 0;
  for (const InputSpan& s : spans)
    if (pass >= s.from && pass <= s.to) mask |= s.keys;
  return mask;
}

std::string FormatInputScript(const std::vector<InputMask>& perPass) {
  std::string out;
  FormatSpans(
      static_cast<int64_t>(perPass.size()), [&](int64_t i) { return perPass[i]; },
      [&](const char* text, size_t n) { out.append(text, n); });
  return out;
}

void ApplyInputMask(InputMask mask, uint8_t keys[256], int* padBits) {
  for (int k = 0; k < kKeyCount; ++k) {
    if (!(mask & (InputMask{1} << k))) continue;
    if (kKeyNames[k].key >= 0) keys[kKeyNames[k].key] = 0x80;
    if (kKeyNames[k].padBit >= 0) *padBits |= 1 << kKeyNames[k].padBit;
  }
}

InputMask MaskOf(const uint8_t keys[256], int padBits) {
  InputMask mask = 0;
  for (int k = 0; k < kKeyCount; ++k) {
    bool down = kKeyNames[k].key >= 0 ? keys[kKeyNames[k].key] != 0
                                      : (padBits >> kKeyNames[k].padBit) & 1;
    if (down) mask |= InputMask{1} << k;
  }
  return mask;
}

void SetInputScript(std::vector<InputSpan> spans) { scriptSteps = StepsOf(spans); }
void SetInputRecording(bool on) { recording = on; }
void SetLiveInput(LiveInputSource source) {
  live = std::move(source);
  livePass = -1;
  liveKeys = 0;
}
std::vector<InputMask> RecordedInput() {
  const int64_t count = recordedPasses.load();
  std::vector<InputMask> out(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) out[i] = RecordedOn(i);
  return out;
}
int64_t RecordedPasses() { return recordedPasses.load(); }

void ForgetRecordedInput() {
  const int64_t count = recordedPasses.exchange(0);
  for (int64_t b = 0; b * kBlockPasses < count; ++b) delete[] blocks[b].exchange(nullptr);
}

bool WriteRecordedInput(int fd) {
  bool ok = true;
  const int64_t count = recordedPasses.load();
  FormatSpans(count, RecordedOn, [&](const char* text, size_t n) {
    while (ok && n > 0) {
      const ssize_t written = ::write(fd, text, n);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        ok = false;
        break;
      }
      text += written;
      n -= static_cast<size_t>(written);
    }
  });
  return ok;
}

// Used by the platform's input operations.
InputMask ScriptedKeysForPass(int64_t pass) {
  InputMask keys = StepKeysOn(pass);
  if (live) {
    if (pass != livePass) {
      livePass = pass;
      liveKeys = live(pass);
    }
    keys |= liveKeys;
  }
  return keys;
}
void RecordPassInput(int64_t pass, InputMask mask, bool fromPad) {
  if (!recording || pass < 1 || pass > kBlockPasses * kMaxBlocks) return;
  const int64_t index = pass - 1;
  std::atomic<InputMask*>& block = blocks[index / kBlockPasses];
  if (!block.load()) block.store(new InputMask[kBlockPasses]());
  InputMask& slot = block.load()[index % kBlockPasses];
  // Keyboard and pad are read separately; each adds its own keys.
  InputMask padKeys = 0;
  for (int k = 0; k < kKeyCount; ++k)
    if (kKeyNames[k].padBit >= 0) padKeys |= InputMask{1} << k;
  slot = fromPad ? ((slot & ~padKeys) | (mask & padKeys)) : ((slot & padKeys) | (mask & ~padKeys));
  if (recordedPasses.load() < pass) recordedPasses.store(pass);
}
