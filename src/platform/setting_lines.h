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
  size_t start, end;   // where the line lies in the text, its line end left out
};

// Every line that says something: blank lines and notes (starting with '#'
// or ';') are left out. Lines may end in a line feed, a carriage return and
// line feed (Windows) or a carriage return alone, and a byte-order mark
// before the first line is skipped. Names and values are not trimmed: what a
// value holds, spaces included, is the file's business.
std::vector<SettingLine> SettingLines(const std::string& text);

// A value as a message quotes it: its first 40 bytes, control bytes written
// as \xNN, and the whole length after them when it is longer; a value of a
// megabyte or of binary bytes is not echoed whole to the terminal.
std::string ShownValue(const std::string& value);
