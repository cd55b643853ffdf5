/*
 * Checks how the game finds its data files. A path whose first folder has a matching .DXA archive
 * in the working directory is read only from that archive, other paths come from plain files, and
 * the font, save and settings files never come from an archive. Each DataFolderTest builds a fresh
 * data folder, makes it the working directory and sets the game's key, so relative paths such as
 * text/story.txt resolve there; TearDown puts the directory and key back. Reads capture standard
 * error, so the tests can match the messages a failed read prints, and further cases cover where
 * the key comes from, damaged archives, pattern reads and the path-to-archive mapping.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "archive_test_support.h"
#include "core/settings.h"
#include "platform/data_files.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "platform/text_file.h"

namespace {

namespace fs = std::filesystem;

// A data folder of its own as the working directory, the game's key set,
// both put back afterwards.
class DataFolderTest : public ::testing::Test {
 protected:
  // The old key is copied before SetArchiveKey replaces it, so TearDown can hand it back.
  // remove_all runs first so that files left by an earlier run of the same test cannot answer a
  // read.
  void SetUp() override {
    previousKey_ = ArchiveKey();
    previousDir_ = fs::current_path();
    dir_ = ScratchFolder() / "data";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Data paths are relative, so ReadDataFile finds this folder's archives only once it is the
    // working directory.
    fs::current_path(dir_);
    SetArchiveKey(kGameKey.c_str());
  }
  void TearDown() override {
    // Both the directory and the key are restored even after a failed assertion, because gtest
    // runs TearDown in either case.
    fs::current_path(previousDir_);
    SetArchiveKey(previousKey_.c_str());
  }
  void Pack(const std::string& archive, const std::vector<ArchiveInput>& files) {
    WriteFile(dir_ / archive, Packed(files, GameKeyOptions()));
  }
  // ReadDataFile, with what it said on standard error.
  std::optional<ByteVector> Read(const std::string& path, std::string* said) {
    ::testing::internal::CaptureStderr();
    // Capture starts just before this call and ends just after it, so said holds only what this
    // one read printed; an empty string means it printed nothing.
    std::optional<ByteVector> data = ReadDataFile(path);
    *said = ::testing::internal::GetCapturedStderr();
    return data;
  }

  fs::path dir_;

 private:
  std::string previousKey_;
  fs::path previousDir_;
};

TEST_F(DataFolderTest, AFolderWithAnArchiveIsReadFromItAndOnlyFromIt) {
  // text.DXA holds a story.txt and so does the plain text folder, so the cases can tell which copy
  // was read: "packed story" means the archive won.
  Pack("text.DXA", {{"story.txt", BytesOf("packed story")}, {"sub/a.csv", BytesOf("1,2")}});
  WriteFile(dir_ / "text/story.txt", BytesOf("plain story"));
  WriteFile(dir_ / "text/plain_only.txt", BytesOf("plain"));
  Pack("picture.DXA", {{SJ("制御機まる.png"), BytesOf("dots")}});
  WriteFile(dir_ / "music/a.mp3", BytesOf("plain music"));
  // The font and the save file are never taken from an archive.
  Pack("font.DXA", {{"rimofont.ttf", BytesOf("packed font")}});
  WriteFile(dir_ / "font/rimofont.ttf", BytesOf("plain font"));
  WriteFile(dir_ / "savedata.dat", BytesOf("save"));

  struct Case {
    std::string path;
    std::optional<std::string> data;
    std::string says;
  };
  // text/SUB/A.CSV finds the member packed as sub/a.csv, so case does not matter inside the
  // archive. music/a.mp3 falls back to the plain file only because no music.DXA exists.
  const Case cases[] = {
      {"text/story.txt", "packed story", ""},
      {"text/SUB/A.CSV", "1,2", ""},
      {SJ("picture/制御機まる.png"), "dots", ""},
      {"music/a.mp3", "plain music", ""},  // no music archive
      {"font/rimofont.ttf", "plain font", ""},
      {"savedata.dat", "save", ""},
      // The plain file is not tried for a name the archive lacks.
      {"text/plain_only.txt", std::nullopt, "polmeria: text/plain_only.txt: not in the archive text.DXA\n"},
      {"music/none.mp3", std::nullopt, "polmeria: music/none.mp3: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    std::string said;
    std::optional<ByteVector> data = Read(c.path, &said);
    EXPECT_EQ(data.has_value(), c.data.has_value()) << c.path;
    if (data && c.data) {
      EXPECT_EQ(*data, BytesOf(*c.data)) << c.path;
    }
    EXPECT_EQ(said, c.says) << c.path;
  }
}

TEST_F(DataFolderTest, ADamagedArchiveOrAWrongKeyFailsTheReadNamingTheArchive) {
  Pack("text.DXA", {{"story.txt", BytesOf("packed story")}});
  // picture.DXA exists but holds no archive, and picture/title.png sits beside it as a plain file.
  // The read still fails, since an archive named for the folder, usable or not, rules out the
  // plain file.
  WriteFile(dir_ / "picture.DXA", BytesOf("not an archive at all"));
  WriteFile(dir_ / "picture/title.png", BytesOf("plain"));
  std::string said;
  EXPECT_FALSE(Read("picture/title.png", &said));
  EXPECT_EQ(said,
            "polmeria: picture.DXA: cannot use the archive (not an archive, or packed with another "
            "key), so picture/title.png cannot be read\n");

  // Changing the key alone makes the good text.DXA unusable. find is used here rather than
  // equality, so the rest of the message is not pinned.
  SetArchiveKey("anotherkeyentirely");
  EXPECT_FALSE(Read("text/story.txt", &said));
  EXPECT_NE(said.find("polmeria: text.DXA: cannot use the archive (not an archive, or packed with another key)"),
            std::string::npos)
      << said;
}

// The key comes from the data folder's settings.ini; a folder that does not
// name one is packed with the game's own, and an empty value is no key.
TEST_F(DataFolderTest, TheSettingsGiveTheKeyAndTheGamesOwnIsTheDefault) {
  EXPECT_EQ(std::string(GAME_ARCHIVE_KEY), kGameKey);
  // The variable is saved and then removed because, while set, it overrides settings.ini (as the
  // end of the test shows). At the end it is put back, or removed again.
  const char* environment = std::getenv("POLMERIA_ARCHIVE_KEY");
  const std::optional<std::string> previous = environment ? std::optional<std::string>(environment) : std::nullopt;
  unsetenv("POLMERIA_ARCHIVE_KEY");
  struct Case {
    const char* what;
    std::optional<std::string> settings;  // none: no settings.ini
    std::string key;
    std::string says;  // on standard error
  };
  const Case cases[] = {
      {"the shipped line", "archive_key=" + kGameKey + "\r\n", kGameKey, ""},
      {"a key of the folder's own", "# packed by me\narchive_key=mine\n", "mine", ""},
      {"no line", "# nothing about the key\n", kGameKey,
       "polmeria: settings.ini: has no archive_key= line; the game's own archive key is used\n"},
      {"no settings.ini", std::nullopt, kGameKey, "the game's own archive key is used"},
      {"an empty value: no key", "archive_key=\n", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir_ / "settings.ini");
    if (c.settings) WriteFile(dir_ / "settings.ini", BytesOf(*c.settings));
    ArchiveOptions options = GameKeyOptions();
    options.keyString = c.key;
    // Each case packs text.DXA with the key it expects, so the read below succeeds only when
    // ArchiveKeySetting produced exactly that key; for an empty value the archive is packed with
    // an empty key string and must still read back.
    WriteFile(dir_ / "text.DXA", Packed({{"story.txt", BytesOf("packed story")}}, options));
    ::testing::internal::CaptureStderr();
    // ArchiveKeySetting reports a missing line or a missing file on standard error, and its result
    // is installed so that the read below uses it.
    SetArchiveKey(ArchiveKeySetting().c_str());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ArchiveKey(), c.key);
    // A case with a message only needs that text somewhere in the output, so the no-settings case
    // matches just the last words of its line.
    if (c.says.empty())
      EXPECT_EQ(said, "");
    else
      EXPECT_NE(said.find(c.says), std::string::npos) << said;
    std::string readSaid;
    EXPECT_EQ(Read("text/story.txt", &readSaid), BytesOf("packed story")) << readSaid;
  }
  // The environment wins over the folder.
  setenv("POLMERIA_ARCHIVE_KEY", "fromtheshell", 1);
  EXPECT_EQ(ArchiveKeySetting(), "fromtheshell");
  if (previous)
    setenv("POLMERIA_ARCHIVE_KEY", previous->c_str(), 1);
  else
    unsetenv("POLMERIA_ARCHIVE_KEY");
}

TEST_F(DataFolderTest, TextFilesAreReadByPatternFromTheArchive) {
  Pack("text.DXA", {{"menu.txt", BytesOf("first second\r\n42")}});
  // OpenTextFile returns 0 for a file it could not open, and the ASSERT stops the test before that
  // handle is used.
  int handle = OpenTextFile("text/menu.txt", 0);
  ASSERT_NE(handle, 0);
  char word[512];
  int number = 0;
  // The width 511 leaves room for the terminator in the 512-byte buffer. The second %511s consumes
  // "second", then %d skips the CR LF to read 42.
  EXPECT_EQ(ReadFormatted(handle, "%511s", word), 1);
  EXPECT_STREQ(word, "first");
  EXPECT_EQ(ReadFormatted(handle, "%511s", word), 1);
  EXPECT_EQ(ReadFormatted(handle, "%d", &number), 1);
  EXPECT_EQ(number, 42);
  CloseTextFile(handle);
}

TEST(ArchiveOfTest, EachFolderHasItsArchiveButTheFontAndTheSaveNone) {
  struct Case {
    std::string path;
    std::optional<std::string> archive;
  };
  const Case cases[] = {
      {"picture/title.png", "picture.DXA"},
      {"text/sub/a.csv", "text.DXA"},
      {SJ("picture/ティラミス_50%.png"), "picture.DXA"},
      {"font/rimofont.ttf", std::nullopt},
      {"savedata.dat", std::nullopt},
      {"settings.ini", std::nullopt},
      {"./text/story.txt", std::nullopt},
  };
  // A path maps to the archive of its first component only when it has no leading "./", and the
  // font, save and settings files map to none.
  for (const Case& c : cases) EXPECT_EQ(ArchiveOf(c.path), c.archive) << c.path;
}

}  // namespace
