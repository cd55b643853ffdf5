// The lines of the game's small "name=value" files (the data folder's
// settings.ini, the player's settings, the window's remembered place).
#pragma once
#include <string>
#include <vector>

struct SettingLine {
  int number;          // counted from 1, as an editor shows it
  std::string name;    // everything before the first '=' (the whole line without one)
  std::string value;   // everything after it, untouched
  bool hasEquals;
};

// Every line that says something: blank lines and notes (starting with '#'
// or ';') are left out, and a line ending in a carriage return (a file
// written on Windows) loses it. Names and values are not trimmed: what a
// value holds, spaces included, is the file's business.
std::vector<SettingLine> SettingLines(const std::string& text);
