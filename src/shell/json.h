// A small JSON value for the probe's dump and --set.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct Json {
  enum Kind { NUL, BOOL, NUMBER, STRING, ARRAY, OBJECT } kind = NUL;
  bool boolean = false;
  double number = 0;
  std::string text;  // UTF-8
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> fields;

  static Json Number(double v) {
    Json j;
    j.kind = NUMBER;
    j.number = v;
    return j;
  }
  static Json String(std::string v) {
    Json j;
    j.kind = STRING;
    j.text = std::move(v);
    return j;
  }
  static Json Array() {
    Json j;
    j.kind = ARRAY;
    return j;
  }
  static Json Object() {
    Json j;
    j.kind = OBJECT;
    return j;
  }
};

// Parses one JSON value (the whole text); false with a reason on error.
bool ParseJson(const std::string& text, Json* out, std::string* error);
// Writes a value: an object at the top a field a line, everything nested
// within it on one line.
std::string WriteJson(const Json& value, int indent = 0);
