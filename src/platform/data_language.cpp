#include "platform/data_language.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "archive/archive_format.h"
#include "archive/archive_reader.h"
#include "archive/member_names.h"
#include "platform/data_files.h"
#include "platform/sjis.h"

namespace {

std::string language = BASE_LANGUAGE;

// The folders whose files a language may have its own of.
constexpr const char* kLanguageFolders[] = {"text", "picture", "font", "sound", "music"};

// Anything at the name counts, not only a regular file: a language's file
// that is a folder or a pipe is told when it is read, never passed over in
// silence for the base's.
bool IsThere(const std::string& localPath) {
  struct stat st;
  return lstat(localPath.c_str(), &st) == 0;
}

bool IsPlainFolder(const std::string& localPath) {
  struct stat st;
  return stat(localPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The archive of a folder when there is one: it stands for its whole folder,
// the language's files included. Opened quietly: whatever is wrong with it
// is told when a file is read from it.
std::optional<ArchiveReader> OpenArchiveOf(const std::string& folder) {
  const std::string archive = folder + "." + ARCHIVE_EXTENSION;
  std::error_code error;
  if (!std::filesystem::exists(LocalPath(archive), error)) return std::nullopt;
  std::string why;
  return ArchiveReader::Open(LocalPath(archive), ArchiveKey(), &why);
}

bool ArchiveExists(const std::string& folder) {
  std::error_code error;
  return std::filesystem::exists(LocalPath(folder + "." + ARCHIVE_EXTENSION), error);
}

}  // namespace

const std::string& DataLanguage() { return language; }

void SetDataLanguage(const std::string& code) { language = code.empty() ? BASE_LANGUAGE : code; }

bool IsLanguageCode(const std::string& text) {
  return (text.size() == 2 || text.size() == 3) &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool HasLanguageFile(const std::string& code, const std::string& sjisPath) {
  if (code == BASE_LANGUAGE || !IsLanguageCode(code)) return false;
  const size_t slash = sjisPath.find('/');
  if (slash == std::string::npos || slash == 0) return false;
  const std::string folder = sjisPath.substr(0, slash);
  const std::string own = folder + "/" + code + sjisPath.substr(slash);
  // The font folder is never packed; the others are looked for in their
  // archive when it is there, as every read of theirs is.
  if (folder != "font" && ArchiveExists(folder)) {
    std::optional<ArchiveReader> archive = OpenArchiveOf(folder);
    if (!archive) return false;
    std::optional<ArchiveMember> member = archive->Find(code + sjisPath.substr(slash));
    return member && !member->directory;
  }
  return IsThere(LocalPath(own));
}

std::string LanguagePathIn(const std::string& code, const std::string& sjisPath) {
  if (!HasLanguageFile(code, sjisPath)) return sjisPath;
  const size_t slash = sjisPath.find('/');
  return sjisPath.substr(0, slash) + "/" + code + sjisPath.substr(slash);
}

std::string LanguagePath(const std::string& sjisPath) { return LanguagePathIn(language, sjisPath); }

std::vector<std::string> DataSetLanguages() {
  std::set<std::string> found;
  for (const char* folder : kLanguageFolders) {
    if (std::string(folder) != "font" && ArchiveExists(folder)) {
      if (std::optional<ArchiveReader> archive = OpenArchiveOf(folder))
        for (const ArchiveMember& m : archive->Members()) {
          const std::string lower = ShiftJisToUtf8(m.path);
          std::string code;
          for (char c : lower) code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
          if (m.directory && code.find('/') == std::string::npos && IsLanguageCode(code)) found.insert(code);
        }
      continue;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      if (IsLanguageCode(name) && IsPlainFolder(entry.path().string())) found.insert(name);
    }
  }
  found.erase(BASE_LANGUAGE);
  return {found.begin(), found.end()};
}

bool DataSetHasLanguage(const std::string& code) {
  if (code == BASE_LANGUAGE) return true;
  const std::vector<std::string> all = DataSetLanguages();
  return std::find(all.begin(), all.end(), code) != all.end();
}

std::optional<std::string> LocaleLanguage(const std::string& locale) {
  const std::string code = locale.substr(0, locale.find_first_of("_.@"));
  std::string lower;
  for (char c : code) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (!IsLanguageCode(lower)) return std::nullopt;  // "C", "POSIX", ""
  return lower;
}

std::string ChooseLanguage(const std::optional<LanguageChoice>& commandLine,
                           const std::optional<LanguageChoice>& setting, bool headless,
                           std::optional<std::string> (*environment)(const char* name)) {
  const std::optional<LanguageChoice>* choices[] = {&commandLine, &setting};
  for (int i = 0; i < 2; ++i) {
    const std::optional<LanguageChoice>& choice = *choices[i];
    if (!choice) continue;
    if (DataSetHasLanguage(choice->code)) return choice->code;
    const char* instead = i == 0 && setting ? "the setting is used instead"
                          : headless        ? "playing in Japanese"
                                            : "the locale chooses instead";
    std::fprintf(stderr, "polmeria: %s: the data set has no language \"%s\" (no %s/ folder in text/, picture/ or font/); %s\n",
                 choice->from.c_str(), choice->code.c_str(), choice->code.c_str(), instead);
  }
  if (headless) return BASE_LANGUAGE;
  // POSIX: LC_ALL overrides LC_MESSAGES, which overrides LANG; an empty
  // variable counts as not set.
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::optional<std::string> value = environment(name);
    if (value && !value->empty()) {
      locale = *value;
      break;
    }
  }
  const std::optional<std::string> code = LocaleLanguage(locale);
  if (code == BASE_LANGUAGE) return BASE_LANGUAGE;
  if (code && DataSetHasLanguage(*code)) return *code;
  // Anyone else reads English best, when the data set has it.
  return DataSetHasLanguage("en") ? "en" : BASE_LANGUAGE;
}
