// The one door through which the game reads its data files. Paths are the
// game's own Shift-JIS strings relative to the working directory (the data
// folder); they are turned into the machine's UTF-8 names here.
//
// A file below a folder is looked for first in the packed archive of that
// folder ("picture/title.png" in picture.DXA beside the picture folder),
// unscrambled with the archive key; only when there is no such archive is
// the plain file read. An archive that is there but damaged, or lacks the
// name, fails the read: the plain file is not tried then. The font folder
// and the save file are always plain files.
//
// In a language other than the base, a file is read from the language's
// folder when it has one there (text/en/story1.csv for text/story1.csv, see
// data_language.h), and its problems are told with that path.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The whole file, or nothing when it cannot be read; a failure is reported
// on standard error with the path and the reason.
std::optional<Bytes> ReadDataFile(const std::string& sjisPath);

// The first `count` bytes of a data file (fewer when it is shorter), for a
// look at what kind of file it is; failures are reported as ReadDataFile's.
std::optional<Bytes> ReadDataFileStart(const std::string& sjisPath, size_t count);

// The archive that would hold a game path ("picture.DXA" for
// "picture/title.png"), or nothing for a path that is always a plain file.
std::optional<std::string> ArchiveOf(const std::string& sjisPath);

// The file-system name of a game path (UTF-8).
std::string LocalPath(const std::string& sjisPath);

// The key of packed data archives, as start-up handed it over.
const std::string& ArchiveKey();

// Reports a problem with a data file on standard error: "polmeria: PATH: WHY",
// each distinct line once a run.
void ReportDataProblem(const std::string& sjisPath, const std::string& why);
// The same for a problem on line `line` (from 1) of a text file:
// "polmeria: PATH:LINE: WHY", the form editors jump to.
void ReportDataProblemAt(const std::string& sjisPath, int line, const std::string& why);
// While a listener is set, problems go to it (with the file-system path, the
// line or 0, and the reason) instead of standard error; an empty one puts
// them back. The data checker collects a folder's problems this way.
using DataProblemListener = std::function<void(const std::string& path, int line, const std::string& why)>;
void SetDataProblemListener(DataProblemListener listener);
// Once a table is known to be shifted from line `line` on (a separator
// missing or extra), what its later lines and the file as a whole show next
// mostly follows from that: such problems of the file are held back and
// counted, until EndHoldingBackDataProblems, which returns how many distinct
// ones there were, to be told with the shift itself.
void HoldBackDataProblemsAfter(const std::string& sjisPath, int line);
int EndHoldingBackDataProblems(const std::string& sjisPath);
// The line from which a file was found shifted this run (0 for none), for
// checks across files that would only repeat what the shift causes.
int ShiftedFromLine(const std::string& sjisPath);
// "; N further problems of the file follow from it ...", to end the report
// of a shift that held `held` problems back ("" for none).
std::string HeldBackNote(int held);
// Lets every problem be reported again (a new game in tests).
void ForgetReportedDataProblems();
