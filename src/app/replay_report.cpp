#include "app/replay_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>

#include "app/version.h"
#include "platform/backend.h"
#include "platform/data_language.h"
#include "platform/input_script.h"

namespace {

// Everything the crash handler needs is laid out here before any crash: it
// may not allocate, use stdio or touch the game's containers, so it only
// copies these bytes and the input record (which was built for that) to the
// file with plain system calls.
constexpr size_t kPathBytes = 4096;
bool armed = false;
char folder[kPathBytes];
char path[kPathBytes];
char dataNote[kPathBytes];
char languageNote[64];  // "# language en\n", or empty before the language is chosen
// Unused in the browser, where no crash raises a signal.
[[maybe_unused]] alignas(16) char alternateStack[64 * 1024];  // a crash by stack overflow has no stack left

[[maybe_unused]] constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "a crash (SIGSEGV)";
    case SIGABRT: return "a crash (SIGABRT)";
    case SIGFPE: return "a crash (SIGFPE)";
    case SIGBUS: return "a crash (SIGBUS)";
    case SIGILL: return "a crash (SIGILL)";
  }
  return "a crash";
}

bool Put(int fd, const char* text, size_t n) {
  while (n > 0) {
    const ssize_t written = ::write(fd, text, n);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text += written;
    n -= static_cast<size_t>(written);
  }
  return true;
}
bool Put(int fd, const char* text) { return Put(fd, text, std::strlen(text)); }

bool PutNumber(int fd, int64_t n) {
  char digits[24];
  size_t count = 0;
  do {
    digits[sizeof digits - 1 - count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  return Put(fd, digits + sizeof digits - count, count);
}

// Makes the folder and those above it, each as mkdir(2) can.
void MakeFolder() {
  char part[kPathBytes];
  std::memcpy(part, folder, kPathBytes);
  for (size_t i = 1; part[i - 1] != '\0'; ++i) {
    if (part[i] != '/' && part[i] != '\0') continue;
    const char kept = part[i];
    part[i] = '\0';
    ::mkdir(part, 0755);
    part[i] = kept;
    if (kept == '\0') break;
  }
}

// The whole file; only async-signal-safe calls.
bool WriteReplayFile(const char* what) {
  if (folder[0] != '\0') MakeFolder();
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return false;
  bool ok = Put(fd, "# polmeria replay: a session that ended in ") && Put(fd, what) && Put(fd, "\n") &&
            Put(fd, "# version ") && Put(fd, kGameVersion) && Put(fd, "\n") &&
            Put(fd, "# replay format ") && PutNumber(fd, REPLAY_FORMAT) && Put(fd, "\n") &&
            Put(fd, "# seed ") && PutNumber(fd, RandomSeedInUse()) && Put(fd, "\n") &&
            Put(fd, "# frames ") && PutNumber(fd, RecordedPasses()) && Put(fd, "\n") &&
            Put(fd, languageNote) && Put(fd, dataNote) &&
            Put(fd, "# play it again with: polmeria --replay FILE [--data DIR] [--headless]\n") &&
            WriteRecordedInput(fd);
  if (::close(fd) != 0) ok = false;
  return ok;
}

[[maybe_unused]] void OnCrash(int signal) {
  const char* what = SignalName(signal);
  const bool written = WriteReplayFile(what);
  Put(2, "polmeria: the game ended in ");
  Put(2, what);
  Put(2, written ? "; a replay of this session is in " : "; its replay file could not be written to ");
  Put(2, path);
  Put(2, "\n");
  // The handler was reset on entry: the signal now ends the program as it
  // would have without it (a core dump where the system keeps them).
  ::raise(signal);
}

bool Copy(char* to, const std::string& from) {
  if (from.size() >= kPathBytes) return false;
  std::memcpy(to, from.c_str(), from.size() + 1);
  return true;
}

}  // namespace

void ArmReplayReports(const std::string& localFolder, const std::string& dataFolder) {
  // One file per session: the start time and the process keep apart two
  // sessions of the same second.
  char stamp[64];
  const time_t now = std::time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string name = "replay-" + std::string(stamp) + "-" + std::to_string(getpid()) + ".input";
  // Named in full: the player is told where it is.
  const std::string file = (localFolder.empty() ? dataFolder : localFolder) + "/" + name;
  if (!Copy(folder, localFolder) || !Copy(path, file) ||
      !Copy(dataNote, "# data " + dataFolder + "\n")) {
    std::fprintf(stderr, "polmeria: %s: too long a path for a replay file; none will be written\n",
                 file.c_str());
    armed = false;
    return;
  }
  armed = true;

#ifndef __EMSCRIPTEN__  // a fault in a page's WebAssembly raises no signal to catch
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = OnCrash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
  for (int signal : kCrashSignals) sigaction(signal, &action, nullptr);
#endif
}

void NoteReplayLanguage(const std::string& code) {
  languageNote[0] = '\0';
  if (IsLanguageCode(code))
    std::snprintf(languageNote, sizeof languageNote, "# language %s\n", code.c_str());
}

std::string WriteReplayReport(const char* what) {
  if (!armed) return std::string();
  if (!WriteReplayFile(what)) {
    std::fprintf(stderr, "polmeria: %s: the replay file of this session could not be written: %s\n", path,
                 std::strerror(errno));
    return std::string();
  }
  std::fprintf(stderr, "polmeria: a replay of this session is in %s\n", path);
  return path;
}

bool ReadReplayHeader(const std::string& text, ReplayHeader* header, std::string* error) {
  std::istringstream in(text);
  std::string line;
  bool seed = false, frames = false;
  auto number = [](const std::string& digits, uint64_t max, uint64_t* out) {
    if (digits.empty() || digits.size() > 19 || digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    *out = std::stoull(digits);
    return *out <= max;
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("#", 0) != 0) continue;
    uint64_t n = 0;
    if (line.rfind("# version ", 0) == 0) {
      header->version = line.substr(10);
    } else if (line.rfind("# replay format ", 0) == 0) {
      if (!number(line.substr(16), 1000000, &n) || n == 0)
        return *error = "malformed format line \"" + line + "\"", false;
      header->format = static_cast<int>(n);
    } else if (line.rfind("# seed ", 0) == 0) {
      if (!number(line.substr(7), UINT32_MAX, &n)) return *error = "malformed seed line \"" + line + "\"", false;
      header->seed = static_cast<uint32_t>(n);
      seed = true;
    } else if (line.rfind("# language ", 0) == 0) {
      header->language = line.substr(11);
      if (!IsLanguageCode(header->language)) return *error = "malformed language line \"" + line + "\"", false;
    } else if (line.rfind("# frames ", 0) == 0) {
      if (!number(line.substr(9), INT64_MAX / 2, &n)) return *error = "malformed frames line \"" + line + "\"", false;
      // Played to the end of 0 frames would be played for ever: a run that
      // ended before its first frame has nothing to play again.
      if (n == 0) return *error = "\"# frames 0\": the session ended before its first frame; nothing to play", false;
      header->frames = static_cast<int64_t>(n);
      frames = true;
    }
  }
  if (!seed) return *error = "no \"# seed N\" line: not a replay file", false;
  if (!frames) return *error = "no \"# frames N\" line: not a replay file", false;
  return true;
}
