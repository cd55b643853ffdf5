/*
 * Runs the pack program as a separate process and checks what it writes. Pack builds a shell
 * command from the arguments, merges standard error into the output, and returns the exit status
 * along with everything printed. SampleFolder builds an input folder whose own name has a space;
 * it holds a Japanese-named file, a sub-folder, a compressible text file and an empty file. The
 * tests read archives back member by member with ArchiveReader, parse the dependency file written
 * for the build, and match the status and message of each mistake.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "archive_test_support.h"
#include "platform/sjis_literal.h"

namespace {

namespace fs = std::filesystem;

struct PackRun {
  int status;
  std::string output;
};

PackRun Pack(const std::string& args) {
  // 2>&1 sends error messages into the same pipe, so the mistakes can be matched in run.output.
  std::string command = std::string(POLMERIA_PACK_BINARY) + " " + args + " 2>&1";
  PackRun run{-1, ""};
  FILE* p = popen(command.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
  int status = pclose(p);
  // A run ended by a signal has no exit code and is reported as -1, which no case expects.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A folder as the game's data folders look: Japanese and ASCII names, a
// sub-folder, text that compresses and bytes that do not.
fs::path SampleFolder() {
  fs::path folder = ScratchFile("folder with space");
  fs::remove_all(folder);
  // Two hundred copies of one line make story0.csv the member expected to be compressed; the PNG
  // bytes and the short files are expected to stay stored.
  std::string line = "1,0,こんにちは\r\n";
  std::string text;
  for (int i = 0; i < 200; ++i) text += line;
  WriteFile(folder / "story0.csv", BytesOf(text));
  WriteFile(folder / "制御機まる.png", ByteVector{0x89, 'P', 'N', 'G', 0, 1, 2, 3});
  WriteFile(folder / "sub" / "Yes or No.png", BytesOf("yes/no"));
  WriteFile(folder / "empty", {});
  return folder;
}

TEST(PackerTest, PacksAFolderThatReadsBackMemberByMember) {
  fs::path folder = SampleFolder();
  fs::path settings = ScratchFile("settings.ini");
  WriteFile(settings, BytesOf("other=1\r\narchive_key=" + kGameKey + "\r\n"));
  fs::path noKeyLine = ScratchFile("nokey.ini");
  WriteFile(noKeyLine, BytesOf("other=1\n"));
  struct Case {
    std::string options;
    bool compressed;
    std::string key = kGameKey;  // that reads it back
  };
  const Case cases[] = {
      {"--key " + kGameKey, true},
      {"--key " + kGameKey + " --no-compress", false},
      {"--settings " + settings.string(), true},
      {"--key " + kGameKey + " --version 1", false},
      // As the game takes it: without a key named, the game's own.
      {"", true},
      {"--settings " + noKeyLine.string(), true},
      {"--key ''", true, ""},
      {"--key other", true, "other"},
  };
  // Each pair gives the name looked up in the archive, turned into Shift-JIS by SJ, and the name
  // on disk; the two differ only for the Japanese file.
  const std::pair<std::string, std::string> members[] = {
      {"story0.csv", "story0.csv"},
      {SJ("制御機まる.png"), "制御機まる.png"},
      {"sub/Yes or No.png", "sub/Yes or No.png"},
      {"empty", "empty"},
  };
  for (const Case& c : cases) {
    fs::path archive = ScratchFile("packed.DXA");
    fs::remove(archive);
    // The folder path is single-quoted for the shell because its last part holds a space.
    PackRun run = Pack(c.options + " '" + folder.string() + "' " + archive.string());
    ASSERT_EQ(run.status, 0) << c.options << ": " << run.output;
    std::string why;
    std::optional<ArchiveReader> reader = ArchiveReader::Open(archive.string(), c.key, &why);
    ASSERT_TRUE(reader) << c.options << ": " << why;
    EXPECT_FALSE(reader->usesFallbackKey());
    EXPECT_EQ(reader->Members().size(), 5u);  // the sub-folder too
    for (const auto& [sjis, onDisk] : members) {
      std::optional<ArchiveMember> m = reader->Find(sjis);
      ASSERT_TRUE(m) << onDisk;
      EXPECT_EQ(reader->Read(*m, &why), ReadFile(folder / onDisk)) << onDisk;
      // Only story0.csv is compressed, and only when compression is on; the --version 1 case
      // expects it stored as well.
      EXPECT_EQ(m->compressed, c.compressed && onDisk == "story0.csv") << c.options << " " << onDisk;
      EXPECT_GT(m->changed, 116444736000000000u) << onDisk;  // a file time after 1970
    }
    EXPECT_FALSE(fs::exists(ScratchFile("packed.DXA.new")));
  }
}

TEST(PackerTest, WritesTheFilesTheArchiveWasMadeFromForTheBuild) {
  fs::path folder = SampleFolder();
  fs::path archive = ScratchFile("dep.DXA"), depfile = ScratchFile("dep.d");
  PackRun run = Pack("--key k --depfile " + depfile.string() + " '" + folder.string() + "' " + archive.string());
  ASSERT_EQ(run.status, 0) << run.output;
  // One path a line, spaces escaped, each line but the last continued.
  std::vector<std::string> lines;
  std::ifstream in(depfile);
  for (std::string line; std::getline(in, line);) {
    // A trailing space and backslash marks a continued line. Stripping them leaves each path as
    // written, including its two leading spaces.
    if (line.size() >= 2 && line.substr(line.size() - 2) == " \\") line.resize(line.size() - 2);
    lines.push_back(line);
  }
  // Seven lines: the archive as the target, then the folder, the sub-folder and the four files.
  // Each path is searched for, so their order is free.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], archive.string() + ":");
  std::string escapedFolder;
  for (char c : folder.string()) escapedFolder += c == ' ' ? std::string("\\ ") : std::string(1, c);
  for (const char* part : {"", "/story0.csv", "/sub", "/sub/Yes\\ or\\ No.png", "/制御機まる.png", "/empty"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  " + escapedFolder + part), lines.end()) << part;
}

TEST(PackerTest, MistakesAreReported) {
  fs::path folder = SampleFolder();
  // A name the game's code page cannot spell could never be asked for.
  fs::path unspellable = ScratchFile("unspellable");
  fs::remove_all(unspellable);
  WriteFile(unspellable / "\xF0\x9F\x8D\xB0.png", BytesOf("cake"));
  struct Case {
    std::string args;
    int status;
    std::string says;
  };
  // Status 2 marks bad usage of options and arguments, and status 1 marks a failure while working
  // on the files, as the cases split them.
  const Case cases[] = {
      {"--bogus a b", 2, "unknown option \"--bogus\""},
      {"--version 5 a b", 2, "--version takes 1..4"},
      {"onlyone", 2, "a folder and an archive, please"},
      {"/no/such/folder out.DXA", 1, "/no/such/folder: not a folder"},
      {"--settings /no/such.ini '" + folder.string() + "' x.DXA", 1, "/no/such.ini: cannot read it"},
      {"'" + folder.string() + "' /no/such/dir/x.DXA", 1, "cannot write it"},
      {unspellable.string() + " u.DXA", 1, ".png: name not in Shift-JIS"},
  };
  for (const Case& c : cases) {
    PackRun run = Pack(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << ": " << run.output;
  }
}

}  // namespace
