/*
 * Turns each distinct UTF-8 text into Shift-JIS once, under a lock, and returns a pointer into a
 * deque, which keeps every returned pointer valid for the run. A text whose round trip back to
 * UTF-8 differs is reported.
 */
#include "platform/sjis_literal.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/sjis.h"

const char* InternShiftJis(const char* utf8) {
  static std::mutex lock;
  static std::deque<std::string> texts;  // a deque never moves its strings
  static std::unordered_map<std::string, const char*> byUtf8;
  std::lock_guard<std::mutex> hold(lock);
  auto found = byUtf8.find(utf8);
  if (found != byUtf8.end()) return found->second;
  std::string sjis = Utf8ToShiftJis(utf8);
  if (ShiftJisToUtf8(sjis) != utf8)
    std::fprintf(stderr, "polmeria: the text \"%s\" has characters Shift-JIS cannot hold\n", utf8);
  const char* stored = texts.emplace_back(std::move(sjis)).c_str();
  byUtf8.emplace(utf8, stored);
  return stored;
}
