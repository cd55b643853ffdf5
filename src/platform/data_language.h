// The language the game is played in. Japanese is the base: its files are
// the data folder's own (text/story1.csv, picture/title.png,
// font/rimofont.ttf). Any other language is a folder of its code beside them
// (text/en/story1.csv, picture/en/title.png, font/en/rimofont.ttf), and a
// file the language lacks is read from the base: a partial translation
// plays, and a modder translates file by file. A language is any such
// folder the data set holds, plain or in a packed archive; nothing in the
// code lists them.
#pragma once
#include <optional>
#include <string>
#include <vector>

// The base language's code: its files need no folder of their own.
inline constexpr const char* BASE_LANGUAGE = "ja";

// The language the data files are read in (BASE_LANGUAGE until set).
const std::string& DataLanguage();
void SetDataLanguage(const std::string& code);

// The game path a file is read from in the data language: the language's
// own file ("text/en/story1.csv" for "text/story1.csv") when the data set
// has it, in the plain folder or in the folder's archive, else the path as
// given. Paths outside a folder (the save file) are always the given one.
std::string LanguagePath(const std::string& sjisPath);
// The same for a language other than the current one.
std::string LanguagePathIn(const std::string& code, const std::string& sjisPath);
// Whether the language's own file for `sjisPath` is there.
bool HasLanguageFile(const std::string& code, const std::string& sjisPath);

// Whether a text can be a language code: two or three lower-case letters.
bool IsLanguageCode(const std::string& text);
// Whether the data folder (the working directory) has the language: the base
// always, another when text/, picture/ or font/ holds a folder of its code.
bool DataSetHasLanguage(const std::string& code);
// Every language the data folder holds besides the base, in name order.
std::vector<std::string> DataSetLanguages();

// The language a locale name stands for ("ja_JP.UTF-8" gives ja,
// "fr_CA" fr, "C" and "POSIX" nothing): its part before '_', '.' or '@'.
std::optional<std::string> LocaleLanguage(const std::string& locale);

// Where a language choice came from, for the message when it cannot be kept.
struct LanguageChoice {
  std::string code;
  std::string from;  // "--lang", "settings.ini line 3", "LANG=fr_FR.UTF-8"
};

// The language to play in. The first choice that names a language counts:
// the command line, then the player's setting, then (in a window only) the
// locale as POSIX orders its variables (LC_ALL, then LC_MESSAGES, then
// LANG, the first one set and not empty). A locale of Japanese plays in
// Japanese, one whose language the data set holds in it, and any other in
// English. A headless run without --lang plays in Japanese, the same on
// every machine. A choice the data set does not hold is reported on
// standard error with where it came from, and the next one is taken.
// `environment` gives a variable's value or nothing (getenv in the game).
std::string ChooseLanguage(const std::optional<LanguageChoice>& commandLine,
                           const std::optional<LanguageChoice>& setting, bool headless,
                           std::optional<std::string> (*environment)(const char* name));
