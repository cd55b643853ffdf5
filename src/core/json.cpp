/*
 * Parses JSON text into Json values with a recursive-descent parser, and writes Json values back
 * out as text. Parser moves one shared offset through the input, keeps only the first error
 * together with its offset, and stops at the first failure. ParseJson then requires that nothing
 * but whitespace follows the value. Write recurses over the value kinds, Escape quotes strings,
 * and the indent argument decides whether an object is spread over lines.
 */
#include "core/json.h"

#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

struct Parser {
  const std::string& s;
  size_t i = 0;
  std::string error;

  void Space() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
  }
  bool Fail(const std::string& why) {
    // Every enclosing call fails again on the way out, so only the innermost, most specific reason
    // is kept.
    if (error.empty()) error = why + " at offset " + std::to_string(i);
    return false;
  }
  bool Literal(const char* word) {
    size_t n = std::char_traits<char>::length(word);
    // compare clamps the length to what remains, so a truncated word such as "tru" at the end of
    // the text also fails.
    if (s.compare(i, n, word) != 0) return Fail("unexpected text");
    i += n;
    return true;
  }
  bool Hex4(unsigned* out) {
    if (i + 4 > s.size()) return Fail("short \\u escape");
    *out = 0;
    for (int k = 0; k < 4; ++k) {
      char c = s[i++];
      *out <<= 4;
      if (c >= '0' && c <= '9') *out |= c - '0';
      else if (c >= 'a' && c <= 'f') *out |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') *out |= c - 'A' + 10;
      else return Fail("bad \\u escape");
    }
    return true;
  }
  static void PutUtf8(std::string& o, unsigned cp) {
    if (cp < 0x80) {
      o += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // Code points U+0080 to U+07FF take two bytes: 0xE9 gives C3 A9.
      o += static_cast<char>(0xC0 | cp >> 6);
      o += static_cast<char>(0x80 | (cp & 63));
    } else if (cp < 0x10000) {
      o += static_cast<char>(0xE0 | cp >> 12);
      o += static_cast<char>(0x80 | (cp >> 6 & 63));
      o += static_cast<char>(0x80 | (cp & 63));
    } else {
      o += static_cast<char>(0xF0 | cp >> 18);
      o += static_cast<char>(0x80 | (cp >> 12 & 63));
      o += static_cast<char>(0x80 | (cp >> 6 & 63));
      o += static_cast<char>(0x80 | (cp & 63));
    }
  }
  bool String(std::string* out) {
    ++i;  // opening quote
    while (i < s.size() && s[i] != '"') {
      char c = s[i++];
      if (c != '\\') {
        *out += c;
        continue;
      }
      if (i >= s.size()) break;
      char e = s[i++];
      switch (e) {
        case 'n': *out += '\n'; break;
        case 't': *out += '\t'; break;
        case 'r': *out += '\r'; break;
        case 'b': *out += '\b'; break;
        case 'f': *out += '\f'; break;
        case 'u': {
          unsigned cp = 0;
          if (!Hex4(&cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00 && s.compare(i, 2, "\\u") == 0) {
            i += 2;
            unsigned low = 0;
            if (!Hex4(&low)) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          PutUtf8(*out, cp);
          break;
        }
        default: *out += e;
      }
    }
    // Also reached when a backslash is the last byte, through the break above.
    if (i >= s.size()) return Fail("unterminated string");
    ++i;
    return true;
  }
  bool Value(Json* v, int depth) {
    // Capping the depth at 64 makes deeply nested input fail instead of exhausting the stack.
    if (depth > 64) return Fail("nested too deeply");
    Space();
    if (i >= s.size()) return Fail("missing value");
    char c = s[i];
    if (c == '{') {
      *v = Json::Object();
      ++i;
      Space();
      // The empty object is handled before the loop, so a trailing comma such as {"a":1,} still
      // fails at the field-name check.
      if (i < s.size() && s[i] == '}') return ++i, true;
      while (true) {
        Space();
        if (i >= s.size() || s[i] != '"') return Fail("expected a field name");
        std::string name;
        if (!String(&name)) return false;
        Space();
        if (i >= s.size() || s[i] != ':') return Fail("expected ':'");
        ++i;
        Json item;
        if (!Value(&item, depth + 1)) return false;
        // Fields keep their document order, and a repeated name is kept each time it appears.
        v->fields.emplace_back(std::move(name), std::move(item));
        Space();
        if (i < s.size() && s[i] == ',') { ++i; continue; }
        if (i < s.size() && s[i] == '}') return ++i, true;
        return Fail("expected ',' or '}'");
      }
    }
    if (c == '[') {
      *v = Json::Array();
      ++i;
      Space();
      // A trailing comma such as [1,] fails: the ']' reaches the number scan and is reported as an
      // unexpected character.
      if (i < s.size() && s[i] == ']') return ++i, true;
      while (true) {
        Json item;
        if (!Value(&item, depth + 1)) return false;
        v->items.push_back(std::move(item));
        Space();
        if (i < s.size() && s[i] == ',') { ++i; continue; }
        if (i < s.size() && s[i] == ']') return ++i, true;
        return Fail("expected ',' or ']'");
      }
    }
    if (c == '"') {
      *v = Json::String("");
      return String(&v->text);
    }
    // Only the first letter chooses the literal, and Literal then checks the whole word, so "nul"
    // fails.
    if (c == 't') { v->kind = Json::BOOL; v->boolean = true; return Literal("true"); }
    if (c == 'f') { v->kind = Json::BOOL; v->boolean = false; return Literal("false"); }
    if (c == 'n') { v->kind = Json::NUL; return Literal("null"); }
    size_t start = i;
    // The scan is loose and lets through "+5" or "1-2". strtod accepts "+5" as 5; for "1-2" it
    // stops at '-', so the check below fails.
    if (s[i] == '-' || s[i] == '+') ++i;
    while (i < s.size() && (isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.' || s[i] == 'e' ||
                            s[i] == 'E' || s[i] == '-' || s[i] == '+'))
      ++i;
    if (i == start) return Fail("unexpected character");
    char* end = nullptr;
    std::string num = s.substr(start, i - start);
    double d = std::strtod(num.c_str(), &end);
    // A partial read leaves end on a non-zero byte: "1.2.3" reads 1.2 and stops at the second dot.
    if (!end || *end) return Fail("bad number");
    // JSON has no infinities: a number beyond a double (1e999) is refused,
    // or it would be set, then dumped as "inf", which nothing reads back.
    if (!std::isfinite(d)) return Fail("number out of range");
    *v = Json::Number(d);
    return true;
  }
};

void Escape(std::string& o, const std::string& t) {
  o += '"';
  for (unsigned char c : t) {
    if (c == '"') o += "\\\"";
    else if (c == '\\') o += "\\\\";
    else if (c == '\n') o += "\\n";
    else if (c == '\r') o += "\\r";
    else if (c == '\t') o += "\\t";
    else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      o += buf;
    } else {
      o += static_cast<char>(c);
    }
  }
  o += '"';
}

void Write(std::string& o, const Json& v, int indent) {
  switch (v.kind) {
    case Json::NUL: o += "null"; break;
    case Json::BOOL: o += v.boolean ? "true" : "false"; break;
    case Json::NUMBER: {
      if (!std::isfinite(v.number)) {
        o += "null";  // JSON has no infinities; the dump stays readable
        break;
      }
      // Whole numbers below 1e15 print with no decimal point, so 3.0 gives "3". Others print with
      // 17 significant digits, enough to read back the same double.
      if (std::isfinite(v.number) && v.number == std::floor(v.number) && std::fabs(v.number) < 1e15) {
        o += std::to_string(static_cast<long long>(v.number));
      } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.17g", v.number);
        o += buf;
      }
      break;
    }
    case Json::STRING: Escape(o, v.text); break;
    case Json::ARRAY: {
      o += '[';
      for (size_t k = 0; k < v.items.size(); ++k) {
        if (k) o += ',';
        // Passing -1 keeps nested objects and arrays on one line.
        Write(o, v.items[k], -1);
      }
      o += ']';
      break;
    }
    case Json::OBJECT: {
      // The top level is written a field a line; everything below on one line.
      bool lines = indent >= 0;
      o += '{';
      for (size_t k = 0; k < v.fields.size(); ++k) {
        if (k) o += ',';
        if (lines) o += "\n  ";
        Escape(o, v.fields[k].first);
        o += lines ? ": " : ":";
        Write(o, v.fields[k].second, -1);
      }
      // An empty object stays "{}", even at the top level.
      if (lines && !v.fields.empty()) o += '\n';
      o += '}';
      break;
    }
  }
}

}  // namespace

bool ParseJson(const std::string& text, Json* out, std::string* error) {
  Parser p{text, 0, {}};
  if (!p.Value(out, 0)) {
    *error = p.error;
    return false;
  }
  p.Space();
  if (p.i != text.size()) {
    *error = "unexpected text after the value at offset " + std::to_string(p.i);
    return false;
  }
  return true;
}

// Only the sign of indent matters: 0 or more spreads the top object's fields over lines, and a
// negative value keeps everything on one line.
std::string WriteJson(const Json& value, int indent) {
  std::string o;
  Write(o, value, indent);
  return o;
}
