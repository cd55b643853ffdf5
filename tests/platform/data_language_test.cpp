// Which language a run plays in, and the texts the code draws in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/data_files.h"
#include "platform/data_language.h"
#include "platform/game_texts.h"
#include "platform/sjis.h"

namespace {

namespace fs = std::filesystem;

// A data folder holding the base and the languages named, as the working
// directory; the base language again afterwards.
class LanguageFolder : public ::testing::Test {
 protected:
  // Each test gets its own folder under the test temporary directory, named after the test and
  // emptied first so files from an earlier run cannot count. The working directory moves there
  // because the paths the tests check, such as text/en/program.txt in the warnings, are relative.
  void SetUp() override {
    previous_ = fs::current_path();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(::testing::TempDir()) / "polmeria_language" / test->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "text");
    fs::current_path(dir_);
  }
  // The base language is set and its texts reloaded before the directory is left, so a later test
  // starts from the code's Japanese texts. Reported problems are forgotten so a warning printed
  // once here is not held back in the next test.
  void TearDown() override {
    SetDataLanguage(BASE_LANGUAGE);
    LoadGameTexts();
    ForgetReportedDataProblems();
    fs::current_path(previous_);
  }
  // Parent folders are made as needed, and binary mode keeps newlines as written. The temporary
  // stream is destroyed, and so flushed and closed, at the end of the statement, before the code
  // under test reads the file.
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((dir_ / path).parent_path());
    std::ofstream(dir_ / path, std::ios::binary) << text;
  }
  fs::path dir_, previous_;
};

// ChooseLanguage reads variables from this map through FromEnvironment. Each case assigns it
// whole, so a variable from one case never reaches the next.
std::map<std::string, std::string> environment;
// A name that is absent gives nullopt, but a name set to "" comes back as an empty string.
// ChooseLanguage must itself treat an empty LC_ALL as unset.
std::optional<std::string> FromEnvironment(const char* name) {
  auto found = environment.find(name);
  return found == environment.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// The result is lowercased ("JA_jp" gives "ja"). "C", "POSIX", "C.UTF-8" and "" name no language,
// so they give nullopt.
TEST(LocaleLanguage, IsTheLocalesPartBeforeItsTerritoryCodeSetOrModifier) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"ja_JP.UTF-8", "ja"}, {"ja", "ja"}, {"en_GB.UTF-8", "en"}, {"fr_CA@euro", "fr"},
      {"de.UTF-8", "de"},    {"C", std::nullopt}, {"POSIX", std::nullopt}, {"C.UTF-8", std::nullopt},
      {"", std::nullopt},     {"JA_jp", "ja"},
  };
  for (const auto& [locale, code] : cases) EXPECT_EQ(LocaleLanguage(locale), code) << locale;
}

// The data set has en through a text folder and fr through a picture folder only, and has no de.
// The expected order is --lang, then the setting, then LC_ALL, LC_MESSAGES and LANG. A locale
// language the set lacks plays in English. Headless play skips the locale and falls to Japanese.
TEST_F(LanguageFolder, TheCommandLineThenTheSettingThenTheLocaleChoose) {
  Write("text/en/story1.csv", "0,0,hello\n");
  Write("picture/fr/title.png", "");  // a language of pictures alone counts as well
  const std::optional<LanguageChoice> none;
  // The second field names where the choice came from, and a warning about an unknown language
  // starts with it.
  const LanguageChoice langEn{"en", "--lang en"}, langJa{"ja", "--lang ja"}, langDe{"de", "--lang de"};
  const LanguageChoice settingJa{"ja", "settings.ini: line 4"}, settingEn{"en", "settings.ini: line 4"},
      settingXx{"xx", "settings.ini: line 4"};
  struct Case {
    const char* what;
    std::optional<LanguageChoice> commandLine, setting;
    bool headless;
    std::map<std::string, std::string> env;
    std::string expected;
    std::string says;  // a part of what standard error says, or "" for nothing
  };
  const Case cases[] = {
      {"--lang over the setting", langEn, settingJa, false, {{"LANG", "ja_JP.UTF-8"}}, "en", ""},
      {"--lang ja over an English locale", langJa, none, false, {{"LANG", "en_US.UTF-8"}}, "ja", ""},
      {"the setting over the locale", none, settingEn, false, {{"LANG", "ja_JP.UTF-8"}}, "en", ""},
      {"LC_ALL over the others", none, none, false,
       {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US"}, {"LANG", "en_US"}}, "ja", ""},
      {"LC_MESSAGES over LANG", none, none, false, {{"LC_MESSAGES", "ja_JP"}, {"LANG", "en_US"}}, "ja", ""},
      {"an empty LC_ALL counts as unset", none, none, false, {{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, "ja", ""},
      {"an English locale", none, none, false, {{"LANG", "en_GB.UTF-8"}}, "en", ""},
      {"a locale of a language the set has", none, none, false, {{"LANG", "fr_FR.UTF-8"}}, "fr", ""},
      {"any other locale plays in English", none, none, false, {{"LANG", "de_DE.UTF-8"}}, "en", ""},
      {"no locale at all", none, none, false, {}, "en", ""},
      {"the C locale", none, none, false, {{"LANG", "C"}}, "en", ""},
      {"headless ignores the locale", none, none, true, {{"LANG", "en_US.UTF-8"}}, "ja", ""},
      {"headless follows --lang", langEn, none, true, {}, "en", ""},
      {"an unknown --lang falls to the setting", langDe, settingEn, false, {{"LANG", "ja_JP"}}, "en",
       "--lang de: the data set has no language \"de\" (no de/ folder in text/, picture/ or font/); the setting "
       "is used instead"},
      {"an unknown setting falls to the locale", none, settingXx, false, {{"LANG", "ja_JP"}}, "ja",
       "settings.ini: line 4: the data set has no language \"xx\""},
      {"an unknown --lang plays headless in Japanese", langDe, none, true, {}, "ja", "; playing in Japanese"},
  };
  // Standard error is captured for every case, so a case that expects no message also fails if
  // anything at all is printed.
  for (const Case& c : cases) {
    environment = c.env;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ChooseLanguage(c.commandLine, c.setting, c.headless, FromEnvironment), c.expected) << c.what;
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (c.says.empty())
      EXPECT_EQ(said, "") << c.what;
    else
      EXPECT_NE(said.find(c.says), std::string::npos) << c.what << ": " << said;
  }
  // English is chosen only when the data set has it.
  fs::remove_all(dir_ / "text/en");
  // With text/en removed and no other English folder, a German locale can no longer fall back to
  // English, so Japanese is chosen.
  environment = {{"LANG", "de_DE"}};
  EXPECT_EQ(ChooseLanguage(none, none, false, FromEnvironment), "ja");
}

// Per these cases, width, precision and flags may differ, and %% is no conversion. %d and %i count
// as the same kind, but a length modifier changes the kind. A * width, an unknown %q, or a count
// or order that differs rejects the text.
TEST(GameTexts, ConversionsMustMatchInKindAndOrderNotInWidth) {
  const struct {
    const char* base;
    const char* text;
    bool same;
  } cases[] = {
      {"%d/%d", "Day %d of %d", true},
      {"%5d yen", "%-8d yen", true},
      {"%2d:%02d NP%5dP", "%d:%d NP %dP", true},
      {"%.32s %d", "\"%.10s\" for %d", true},
      {"%lld", "%lld short", true},
      {"%d", "100%% %d", true},
      {"%d", "%i", true},
      {"%d/%d", "%d", false},       // a value left over
      {"%d:%s", "%s:%d", false},    // swapped: a number read as a text
      {"%lld", "%d", false},        // a 64-bit value read as 32
      {"%d", "%d%%%s", false},
      {"%d", "%*d", false},          // a width taken from the values
      {"%d", "%q", false},          // no conversion at all
      {"no values", "none here either", true},
  };
  for (const auto& c : cases) EXPECT_EQ(SameConversions(c.base, c.text), c.same) << c.base << " / " << c.text;
}

// The base folder's program.txt is never read. In the English file, # lines are skipped and quotes
// keep spaces. A text with other conversions, a second entry for a name, an unknown name and a
// line without = are each reported with the file's line number.
TEST_F(LanguageFolder, ALanguagesProgramTextsReplaceTheJapaneseOnesTheyMatch) {
  Write("text/program.txt", "title.new_game = not read: the base's texts are the code's\n");
  Write("text/en/program.txt",
        "# a note\n"
        "title.new_game = New Game\n"
        "prompt.gap = \"   \"\n"
        "status.day = Day %d of %d\n"
        "status.money = Money %s\n"          // the wrong kind of value
        "title.new_game = Again\n"           // given twice
        "no.such_text = Hello\n"
        "just words\n");
  SetDataLanguage(BASE_LANGUAGE);
  LoadGameTexts();
  // The base texts are Shift JIS, so they are converted before being compared with UTF-8 literals.
  EXPECT_EQ(ShiftJisToUtf8(GameText(GT_TITLE_NEW_GAME)), "はじめから");

  SetDataLanguage("en");
  ::testing::internal::CaptureStderr();
  LoadGameTexts();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_STREQ(GameText(GT_TITLE_NEW_GAME), "New Game");
  EXPECT_STREQ(GameText(GT_PROMPT_GAP), "   ");
  EXPECT_STREQ(GameText(GT_STATUS_DAY), "Day %d of %d");
  EXPECT_EQ(ShiftJisToUtf8(GameText(GT_STATUS_MONEY)), "所持金%5d\\");  // its values would not fit
  EXPECT_EQ(ShiftJisToUtf8(GameText(GT_TITLE_QUIT)), "ゲームの終了");    // not given
  EXPECT_EQ(said,
            "polmeria: text/en/program.txt:5: status.money must take the same % conversions, in the same order, "
            "as \"所持金%5d\\\"; the Japanese text is shown\n"
            "polmeria: text/en/program.txt:6: title.new_game is given already on line 2; ignored\n"
            "polmeria: text/en/program.txt:7: \"no.such_text\" is not a text the game draws; ignored\n"
            "polmeria: text/en/program.txt:8: is not of the form name = text; ignored\n");
  // Only new_game, prompt.gap and status.day are accepted, so GT_COUNT - 3 names remain. The
  // rejected status.money is among them exactly once.
  const std::vector<std::string> missing = MissingGameTexts();
  EXPECT_EQ(missing.size(), static_cast<size_t>(GT_COUNT) - 3);
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "status.money"), 1);

  // Back in the base, every text is the code's again.
  SetDataLanguage(BASE_LANGUAGE);
  LoadGameTexts();
  // Reloading in the base drops the English overrides, so status.day shows the code's Japanese
  // format again.
  EXPECT_EQ(ShiftJisToUtf8(GameText(GT_STATUS_DAY)), "%d/%d日目");
}

}  // namespace
