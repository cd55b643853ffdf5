/*
 * Tests that turn settings text into PlayerSettings, report each bad line on stderr with the file
 * name and line number, write the commented defaults on a first run, and rewrite only the mute
 * line when M's mute is remembered. Parse captures stderr around ParsePlayerSettings, so every
 * case can check both the values it got and the words it printed. ScratchFolder hands each disk
 * test a folder that starts out missing. Slurp reads back what LoadPlayerSettings and RememberMute
 * wrote, so whole files can be compared byte for byte.
 */
#include "app/player_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace {

namespace fs = std::filesystem;

// Parses a text and keeps what was reported.
PlayerSettings Parse(const std::string& text, std::string* report) {
  ::testing::internal::CaptureStderr();
  // The path is only the name the reports carry; the check at 416 expects every report to start
  // with "polmeria: " and then this name.
  PlayerSettings s = ParsePlayerSettings(text, "/cfg/settings.ini");
  *report = ::testing::internal::GetCapturedStderr();
  return s;
}

fs::path ScratchFolder(const std::string& name) {
  fs::path dir = fs::path(::testing::TempDir()) / "polmeria_player_settings" / name;
  // Clearing leftovers without creating the folder means each disk test starts with no settings
  // file and no folder, so the loader and RememberMute must make whatever they need.
  fs::remove_all(dir);
  return dir;
}

std::string Slurp(const fs::path& path) {
  // Binary mode keeps carriage returns as they are, so files with CRLF or CR line ends compare
  // byte for byte.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PlayerSettingsTest, EverySettingIsReadWithItsSpellings) {
  std::string report;
  PlayerSettings s = Parse(
      "# notes and blank lines are skipped\n"
      "\n"
      "; this too\n"
      "  Effects_Volume = 40  \r\n"
      "music_volume=0\n"
      "mute = yes\n"
      "window_scale = 3x\n"
      "full_screen = ON\n"
      "integer_scaling = false\n"
      "keys_decide = Space, return\n"
      "keys_up = w up\n",
      &report);
  // An empty report means the notes, blank lines, padding, mixed case in the name and the CRLF
  // line end were all accepted.
  EXPECT_EQ(report, "");
  EXPECT_EQ(s.effectsVolume, 40);
  EXPECT_EQ(s.musicVolume, 0);
  EXPECT_TRUE(s.muted);
  EXPECT_EQ(s.windowScale, 3);
  EXPECT_TRUE(s.fullScreen);
  // "false" reads as Off; the checks at 384 and 385 show that "always" gives a third value and
  // "yes" gives On.
  EXPECT_EQ(s.integerScaling, IntegerScaling::Off);
  // A key list may be split by a comma or by spaces, key names ignore case, and the order written
  // is the order kept.
  EXPECT_EQ(s.keys.keys[BUTTON_DECIDE], (std::vector<int>{KEY_SPACE, KEY_RETURN}));
  EXPECT_EQ(s.keys.keys[BUTTON_UP], (std::vector<int>{KEY_W, KEY_UP}));
  EXPECT_EQ(s.keys.keys[BUTTON_CANCEL], std::vector<int>{KEY_X});  // untouched
  // "fit" is stored as scale 0, which no whole-number scale can produce, since 1 to 8 are the only
  // whole scales allowed.
  EXPECT_EQ(Parse("window_scale = fit\n", &report).windowScale, 0);
  EXPECT_EQ(Parse("integer_scaling = Always\n", &report).integerScaling, IntegerScaling::Always);
  EXPECT_EQ(Parse("integer_scaling = yes\n", &report).integerScaling, IntegerScaling::On);
}

// Each wrong line is told with its number and left out; the lines around
// it still count.
TEST(PlayerSettingsTest, AMalformedLineIsReportedWithItsNumberAndTheRestApplies) {
  struct Case {
    std::string line, says;
  };
  const Case cases[] = {
      {"effects_volume 50", "is not of the form name = value"},
      {"effects_volume = 101", "takes a number from 0 to 100, not 101"},
      {"effects_volume = -5", "takes a number from 0 to 100"},
      {"effects_volume = loud", "takes a number from 0 to 100, not \"loud\""},
      {"effects_volume =", "takes a number from 0 to 100"},
      {"mute = maybe", "takes on or off, not \"maybe\""},
      {"integer_scaling = sometimes", "takes on, off or always, not \"sometimes\""},
      {"window_scale = 0", "takes a whole scale from 1 to 8 or fit"},
      {"window_scale = 2.5", "takes a whole scale from 1 to 8 or fit"},
      {"brightness = 3", "\"brightness\" is not a setting the game knows"},
      {"keys_jump = space", "\"keys_jump\" is not a button"},
      {"keys_up = spcae", "names no key the game knows: \"spcae\""},
      {"keys_up = ,", "names no key: a button needs at least one"},
      {"keys_up = w, m", "names m, which the window keeps for itself"},
      {"keys_cancel = f12", "names f12, which the window keeps for itself"},
      {"keys_cancel = s", "s already presses decide (line 2)"},
      {"music_volume = 10", "music_volume is already set on line 1"},
  };
  for (const Case& c : cases) {
    std::string report;
    PlayerSettings s = Parse("music_volume = 70\nkeys_decide = s\n" + c.line + "\nmute = on\n", &report);
    // rfind with a start position of 0 only matches at the very beginning, so this is a check on
    // the prefix.
    EXPECT_EQ(report.rfind("polmeria: /cfg/settings.ini: line 3: ", 0), 0u)
        << "the report names the file and the line: " << report;
    EXPECT_NE(report.find(c.says), std::string::npos) << c.line << " -> " << report;
    EXPECT_NE(report.find("; ignored\n"), std::string::npos) << report;
    // The wrong line changed nothing; the good ones before and after hold.
    EXPECT_EQ(s.musicVolume, 70) << c.line;
    // 100 for the effects volume and 1 for the window scale are the defaults, so the bad line set
    // neither of them.
    EXPECT_EQ(s.effectsVolume, 100) << c.line;
    EXPECT_EQ(s.windowScale, 1) << c.line;
    EXPECT_TRUE(s.muted) << c.line;
    EXPECT_EQ(s.keys.keys[BUTTON_DECIDE], std::vector<int>{KEY_S}) << c.line;
    EXPECT_EQ(s.keys.keys[BUTTON_CANCEL], std::vector<int>{KEY_X}) << c.line;
  }
}

// Whatever editor wrote the file: a byte-order mark before the first line,
// and lines ending in a line feed, a carriage return and line feed, or a
// carriage return alone, all read alike.
TEST(PlayerSettingsTest, EveryEditorsLineEndsAndAByteOrderMarkRead) {
  for (const char* end : {"\n", "\r\n", "\r"}) {
    for (const char* mark : {"", "\xEF\xBB\xBF"}) {
      // The label reads LF when the line end starts with a line feed, CRLF when it has a second
      // character, and CR otherwise.
      SCOPED_TRACE(std::string(*mark ? "mark, " : "") + (end[0] == '\n' ? "LF" : end[1] ? "CRLF" : "CR"));
      std::string report;
      const std::string text = std::string(mark) + "music_volume = 30" + end + "# note" + end + "mute = on" + end;
      PlayerSettings s = Parse(text, &report);
      EXPECT_EQ(report, "");
      EXPECT_EQ(s.musicVolume, 30);
      EXPECT_TRUE(s.muted);
      // Rewriting the mute value keeps the byte-order mark, the note and each line end exactly as
      // they were.
      EXPECT_EQ(TextWithMute(text, false), std::string(mark) + "music_volume = 30" + end + "# note" + end + "mute = off" + end);
    }
  }
}

// A value of a megabyte, or of binary bytes, is not echoed whole to the
// terminal: its start, control bytes written out, and its length.
TEST(PlayerSettingsTest, AHugeOrBinaryValueIsQuotedShort) {
  std::string report;
  Parse("effects_volume = " + std::string(100000, '9') + "\n", &report);
  // A value of 100000 nines still gives a short report: only its start is quoted, followed by
  // "..." and its length in bytes.
  EXPECT_LT(report.size(), 300u) << report;
  EXPECT_NE(report.find("not \"9999999999999999999999999999999999999999... (100000 bytes)\""), std::string::npos)
      << report;
  Parse(std::string("mute = \x01\x1b[2J\x7f\n"), &report);
  // Control bytes are quoted as \x and two uppercase hex digits, while the printable "[2J" between
  // them stays as it is.
  EXPECT_NE(report.find("not \"\\x01\\x1B[2J\\x7F\""), std::string::npos) << report;
}

TEST(PlayerSettingsTest, KeysCanBeSwappedAndAButtonLeftAtItsDefaultGivesUpATakenKey) {
  std::string report;
  // Decide and cancel can trade keys in one file with no clash reported, because each key is given
  // up and taken within the same file.
  PlayerSettings swapped = Parse("keys_decide = x\nkeys_cancel = z\n", &report);
  EXPECT_EQ(report, "");
  EXPECT_EQ(swapped.keys.keys[BUTTON_DECIDE], std::vector<int>{KEY_X});
  EXPECT_EQ(swapped.keys.keys[BUTTON_CANCEL], std::vector<int>{KEY_Z});

  PlayerSettings taken = Parse("keys_c_button = a, c\n", &report);
  EXPECT_EQ(report, "");
  EXPECT_EQ(taken.keys.keys[BUTTON_C], (std::vector<int>{KEY_A, KEY_C}));
  // C claims A's only default key, so button A is left with no key at all, and no report is made.
  EXPECT_TRUE(taken.keys.keys[BUTTON_A].empty());  // A now presses the C button only
}

TEST(PlayerSettingsTest, TheFirstRunWritesTheCommentedDefaultsWhichReadBackAsTheDefaults) {
  // Neither of the two nested folders exists yet, so loading has to create the whole chain before
  // it can write the file.
  fs::path folder = ScratchFolder("first_run") / "deeper" / "polmeria";
  ::testing::internal::CaptureStderr();
  PlayerSettings first = LoadPlayerSettings(folder.string());
  // Writing the defaults on a first run prints nothing.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  std::string written = Slurp(folder / "settings.ini");
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written, DefaultPlayerSettingsText());
  // Every setting is in it, under a note.
  for (const char* line : {"effects_volume = 100\n", "music_volume = 100\n", "mute = off\n",
                           "window_scale = 1\n", "full_screen = off\n", "integer_scaling = on\n",
                           "keys_down = down\n", "keys_left = left\n", "keys_right = right\n",
                           "keys_up = up\n", "keys_decide = z\n", "keys_cancel = x\n",
                           "keys_c_button = c\n", "keys_a_button = a\n"})
    EXPECT_NE(written.find(line), std::string::npos) << line;
  // The written file opens with a note, not a setting.
  EXPECT_EQ(written.find("#"), 0u);

  // The second run reads it: no complaint, the same settings, the file kept.
  std::ofstream(folder / "settings.ini", std::ios::app) << "effects_volume = 35\n";
  ::testing::internal::CaptureStderr();
  PlayerSettings second = LoadPlayerSettings(folder.string());
  std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("effects_volume is already set"), std::string::npos) << report;
  EXPECT_EQ(second.effectsVolume, first.effectsVolume);
  // After reading the written defaults back, each button holds only its single default key.
  for (int b = 0; b < BUTTON_COUNT; ++b) EXPECT_EQ(second.keys.keys[b], std::vector<int>{kButtonKeys[b]});
}

TEST(PlayerSettingsTest, AnUnusableFileOrFolderIsReportedAndTheGamePlaysWithTheDefaults) {
  fs::path base = ScratchFolder("unusable");
  // A folder stands where the settings file belongs.
  fs::create_directories(base / "folder_named_settings" / "settings.ini");  // a folder, not a file
  // A plain file takes the place a folder would need, so a_file/polmeria can never become a
  // folder.
  std::ofstream(base / "a_file") << "x";
  struct Case {
    fs::path folder;
    std::string says;
  };
  const Case cases[] = {
      {base / "folder_named_settings",
       (base / "folder_named_settings" / "settings.ini").string() + ": is a folder, not a file; "
                                                                   "playing with the default settings"},
      {base / "a_file" / "polmeria",
       (base / "a_file" / "polmeria" / "settings.ini").string() + ": Not a directory; playing with "
                                                                  "the default settings"},
      // Missing, and its folder cannot be made.
      {"/proc/polmeria_settings", "cannot write the default settings: /proc/polmeria_settings: "},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    PlayerSettings s = LoadPlayerSettings(c.folder.string());
    std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find(c.says), std::string::npos) << report;
    // Every failure still gives back the defaults, so the game can go on.
    EXPECT_EQ(s.effectsVolume, 100);
    EXPECT_EQ(s.keys.keys[BUTTON_DECIDE], std::vector<int>{KEY_Z});
  }
}

// M's mute goes back into the player's file: the mute line alone changes,
// as the player spelled and spaced it; everything else stays byte for byte.
TEST(PlayerSettingsTest, MIsRememberedByChangingTheMuteLineAlone) {
  struct Case {
    const char* what;
    std::string before;
    bool muted;
    std::string after;
  };
  const Case cases[] = {
      {"the written defaults", "# note\nmute = off\nwindow_scale = 2\n", true,
       "# note\nmute = on\nwindow_scale = 2\n"},
      {"back again", "mute = on\n", false, "mute = off\n"},
      {"its own spelling and spacing", "Mute=yes  \r\nfull_screen = on\r\n", false,
       "Mute=off  \r\nfull_screen = on\r\n"},
      {"a note that names it is not it", "# mute = off\n  ; mute = off\nmute   =   off\n", true,
       "# mute = off\n  ; mute = off\nmute   =   on\n"},
      {"an empty value", "mute =\n", true, "mute =on\n"},
      {"no mute line", "effects_volume = 20\n", true, "effects_volume = 20\nmute = on\n"},
      {"no last line end", "effects_volume = 20", true, "effects_volume = 20\nmute = on\n"},
      {"the last line", "a = 1\nmute = on", false, "a = 1\nmute = off"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextWithMute(c.before, c.muted), c.after) << c.what;
    std::string report;
    // Reading the rewritten text back must give the mute that was asked for.
    EXPECT_EQ(Parse(c.after, &report).muted, c.muted) << c.what;
  }

  // On disk: the player's file, or the defaults where there is none yet.
  fs::path folder = ScratchFolder("mute");
  ::testing::internal::CaptureStderr();
  // With no file yet, the defaults are written with only their mute line changed.
  RememberMute(folder.string(), true);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Slurp(folder / "settings.ini"), TextWithMute(DefaultPlayerSettingsText(), true));
  std::ofstream(folder / "settings.ini") << "music_volume = 30\nmute = on\n";
  RememberMute(folder.string(), false);
  EXPECT_EQ(Slurp(folder / "settings.ini"), "music_volume = 30\nmute = off\n");
  // No settings.ini.new file is left beside the settings file after the write.
  EXPECT_FALSE(fs::exists(folder / "settings.ini.new"));
  // A file that is not a file is told, and left.
  fs::remove(folder / "settings.ini");
  // A folder now stands at the file's name, so the mute cannot be written there.
  fs::create_directories(folder / "settings.ini");
  ::testing::internal::CaptureStderr();
  RememberMute(folder.string(), true);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find((folder / "settings.ini").string()), std::string::npos) << said;
  EXPECT_NE(said.find("not remembered"), std::string::npos) << said;

  // A link at the name may point at anything: it is neither written
  // through nor replaced, and the player is told.
  fs::remove_all(folder / "settings.ini");
  std::ofstream(folder / "elsewhere") << "mute = off\n";
  // The settings name is now a symbolic link that points at another file in the same folder.
  fs::create_symlink(folder / "elsewhere", folder / "settings.ini");
  ::testing::internal::CaptureStderr();
  RememberMute(folder.string(), true);
  const std::string linked = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(linked.find("settings.ini is a symbolic link"), std::string::npos) << linked;
  // The link's target keeps its old text, and the link itself is still a link rather than a new
  // file.
  EXPECT_EQ(Slurp(folder / "elsewhere"), "mute = off\n");
  EXPECT_TRUE(fs::is_symlink(folder / "settings.ini"));
}

}  // namespace
