// A scratch data folder for the table tests: each test gets its own folder
// (tests may run side by side as separate processes), works inside it, and
// returns to where it was.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_support.h"

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("tables_" + std::to_string(getpid()) + "_" + std::to_string(serial++) + "_" +
            info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "text");
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    FreshGameOnFake();
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  // Writes `bytes` (Shift-JIS, as the game reads them) as text/`name`.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / "text" / name, std::ios::binary) << bytes;
  }
  void Remove(const std::string& name) { std::filesystem::remove(dir_ / "text" / name); }

  std::filesystem::path dir_, old_;
};
