/*
 * Tests how the user folder functions choose their paths from XDG variables, HOME and the password
 * database, and how MakeFolders creates nested folders. ScopedEnv sets or unsets one environment
 * variable and restores it when destroyed, so that each case runs in a known environment. Objects
 * declared later are destroyed first, so overrides stacked within one test unwind in reverse
 * order.
 */
#include "platform/user_folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Sets (or with nullptr unsets) an environment variable for one test and
// puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The pointer from getenv may not stay valid after the setenv below, so the old value is
    // copied into old_ first.
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  // name_ points at the caller's string, which must outlive this object; the tests pass literals,
  // which do.
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  // Separates an unset variable from an empty one, so that an empty old value is restored as empty
  // rather than removed.
  bool had_;
  std::string old_;
};

TEST(UserFoldersTest, EachFolderFollowsItsVariableOrItsDefault) {
  ScopedEnv home("HOME", "/home/player");
  struct Case {
    const char* variable;
    const char* value;
    std::string (*folder)();
    std::string expected;
  } cases[] = {
      {"XDG_CONFIG_HOME", "/cfg", UserConfigFolder, "/cfg/polmeria"},
      {"XDG_CONFIG_HOME", nullptr, UserConfigFolder, "/home/player/.config/polmeria"},
      {"XDG_CONFIG_HOME", "", UserConfigFolder, "/home/player/.config/polmeria"},
      // A relative value is not a base directory: the default holds.
      {"XDG_CONFIG_HOME", "cfg", UserConfigFolder, "/home/player/.config/polmeria"},
      {"XDG_DATA_HOME", "/data", UserDataFolder, "/data/polmeria"},
      {"XDG_DATA_HOME", nullptr, UserDataFolder, "/home/player/.local/share/polmeria"},
      {"XDG_STATE_HOME", "/state", UserStateFolder, "/state/polmeria"},
      {"XDG_STATE_HOME", nullptr, UserStateFolder, "/home/player/.local/state/polmeria"},
      {"XDG_PICTURES_DIR", "/pics", UserPicturesFolder, "/pics"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, each case's override is undone before the next case sets its own.
    ScopedEnv variable(c.variable, c.value);
    EXPECT_EQ(c.folder(), c.expected) << c.variable << "=" << (c.value ? c.value : "(unset)");
  }
}

// Without HOME (a service, a cron job, env -i) the system's own record of
// the user's home stands in: never the working folder, which is by then the
// data folder.
TEST(UserFoldersTest, WithoutHomeThePasswordDatabasesHomeIsUsed) {
  ScopedEnv home("HOME", nullptr);
  ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  const passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(UserConfigFolder(), std::string(entry->pw_dir) + "/.config/polmeria");
  // An empty HOME, like a missing one, falls back to the home directory in the password database.
  ScopedEnv relative("HOME", "");
  EXPECT_EQ(UserConfigFolder(), std::string(entry->pw_dir) + "/.config/polmeria");
}

TEST(UserFoldersTest, PicturesGoToTheDataFolderWithoutAPicturesFolder) {
  std::filesystem::path home = std::filesystem::temp_directory_path() / "polmeria-user-folders";
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  ScopedEnv homeVar("HOME", home.c_str());
  ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
  ScopedEnv data("XDG_DATA_HOME", nullptr);
  // With no Pictures folder under HOME the data folder is returned; creating the folder changes
  // the answer, so the folder is looked for at the time of the call.
  EXPECT_EQ(UserPicturesFolder(), home.string() + "/.local/share/polmeria");
  std::filesystem::create_directories(home / "Pictures");
  EXPECT_EQ(UserPicturesFolder(), home.string() + "/Pictures");
  std::filesystem::remove_all(home);
}

TEST(UserFoldersTest, MakeFoldersMakesEveryLevelAndSaysWhyItCannot) {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "polmeria-make-folders";
  std::filesystem::remove_all(root);
  std::string why;
  EXPECT_TRUE(MakeFolders((root / "a/b/c").string(), &why)) << why;
  EXPECT_TRUE(std::filesystem::is_directory(root / "a/b/c"));
  EXPECT_TRUE(MakeFolders((root / "a/b/c").string(), &why)) << "an existing folder is fine";
  std::filesystem::create_directories(root);
  { FILE* f = std::fopen((root / "file").c_str(), "w"); std::fclose(f); }
  EXPECT_FALSE(MakeFolders((root / "file").string(), &why));
  EXPECT_NE(why.find("file"), std::string::npos) << why;
  EXPECT_FALSE(MakeFolders((root / "file/below").string(), &why));
  EXPECT_FALSE(MakeFolders("", &why));
  std::filesystem::remove_all(root);
}

}  // namespace
