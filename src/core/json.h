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

  // Declared here and defaulted below, where Json is complete: a member
  // pair<string, Json> cannot be made or destroyed before that.
  Json();
  ~Json();
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(const Json&);
  Json& operator=(Json&&) noexcept;

  static Json Number(double v);
  static Json String(std::string v);
  static Json Array();
  static Json Object();
};

inline Json::Json() = default;
inline Json::~Json() = default;
inline Json::Json(const Json&) = default;
inline Json::Json(Json&&) noexcept = default;
inline Json& Json::operator=(const Json&) = default;
inline Json& Json::operator=(Json&&) noexcept = default;

inline Json Json::Number(double v) {
  Json j;
  j.kind = NUMBER;
  j.number = v;
  return j;
}
inline Json Json::String(std::string v) {
  Json j;
  j.kind = STRING;
  j.text = std::move(v);
  return j;
}
inline Json Json::Array() {
  Json j;
  j.kind = ARRAY;
  return j;
}
inline Json Json::Object() {
  Json j;
  j.kind = OBJECT;
  return j;
}

// Parses one JSON value (the whole text); false with a reason on error.
bool ParseJson(const std::string& text, Json* out, std::string* error);
// Writes a value: an object at the top a field a line, everything nested
// within it on one line.
std::string WriteJson(const Json& value, int indent = 0);
