// A session that ends badly (a fatal error the game reports itself, or a
// crash) leaves a replay file in the save folder: the version, the seed and
// the input of every frame so far, an input script with a header, which
// `polmeria --replay FILE` plays again to the same point. A bug report is
// that file and the data set it ran on.
#pragma once
#include <cstdint>
#include <string>

// Prepares this session's replay file: its path, in `localFolder` (made when
// the file is written), and the handlers that write it when the game
// crashes (SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL). `dataFolder`, the
// data folder's absolute path, is noted in the file for whoever replays it,
// and holds the file when `localFolder` is "" (saves beside the data). Until this is called nothing is ever
// written.
void ArmReplayReports(const std::string& localFolder, const std::string& dataFolder);

// The language the session plays in, written into its replay file: the
// rules play the same in every language, but a fault in a text (one that
// runs over, one the font cannot draw) shows only in its own.
void NoteReplayLanguage(const std::string& code);

// For a fatal error: writes the replay file now and says on standard error
// where it is. Returns its path, or "" when none was written (not armed, or
// the write failed; standard error then says so).
std::string WriteReplayReport(const char* what);

// The format of replay files, raised whenever a change makes a recorded
// session play differently from the same input and seed (the course of the
// random numbers, above all). A file of another format cannot reach the
// point it was made for and is refused. Files made before the format was
// written down have no "# replay format" line and are format 1.
constexpr int REPLAY_FORMAT = 2;

// What a replay file's header gives back.
struct ReplayHeader {
  std::string version;
  int format = 1;
  uint32_t seed = 0;
  int64_t frames = 0;
  std::string language;  // "" in files made before it was written down
};
// Reads the header lines of a replay file; false with a reason when the seed
// or the number of frames is missing, malformed or 0, or the format or the
// language line is malformed.
bool ReadReplayHeader(const std::string& text, ReplayHeader* header, std::string* error);
