// What the player program sees of the game: the named values the probe
// dumps, found once by name in the state registry and then read in place.
// Every read checks the kind of value the name holds, so a renamed or
// retyped value stops the program with its name instead of misreading it.
//
// The program looks at the same few dozen names on every one of a million
// and more frames, so each name is looked up in the registry once and kept
// (and again when the registry's names change), and a field of a record is
// found by its name once. Names are written in the program's text, which
// never changes, so what was found is kept by the place of the name's
// text: a lookup is mostly a comparison of pointers.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "app/registry/state_registry.h"

namespace bot {

[[noreturn]] void Fail(const std::string& what);

// A name written in the program: "pots", "stages[3].questCleared", "price".
// Only text fixed when the program is built makes one (consteval), so the
// place of the text stands for the name for as long as the program runs.
struct Name {
  consteval Name(const char* t) : text(t) {}
  const char* text;
};

// A value of the game state: a number, a table or a record.
class Value {
 public:
  Value() = default;
  Value(const char* where, const state::Type* type, const char* name)
      : where_(where), type_(type), name_(name) {}

  // The registered value `path`.
  static Value Named(Name path) {
    // The last place found for each name, in a small table by the place of
    // its text; the registry is asked on a miss.
    struct Memo {
      const char* text;
      uint64_t generation;
      const void* where;
      const state::Type* type;
    };
    static Memo memo[256] = {};
    const uintptr_t h = reinterpret_cast<uintptr_t>(path.text);
    Memo& m = memo[(h ^ (h >> 8)) % 256];
    if (m.text != path.text || m.generation != state::Generation()) {
      std::string error;
      m.text = nullptr;
      if (!state::Locate(path.text, &m.where, &m.type, &error)) Fail(error);
      m.text = path.text;
      m.generation = state::Generation();
    }
    return Value(static_cast<const char*>(m.where), m.type, path.text);
  }

  Value operator[](size_t i) const {
    if (type_->kind != state::Type::ARRAY || i >= type_->count) NotThere(i);
    return Value(where_ + i * type_->element->size, type_->element, name_);
  }
  Value operator()(Name field) const {
    const state::Field* f = FindField(type_, field.text);
    if (!f) NoField(field.text);
    return Value(where_ + f->offset, f->type, name_);
  }
  size_t Count() const { return type_->kind == state::Type::ARRAY ? type_->count : 0; }

  double Number() const {
    switch (type_->kind) {
      case state::Type::INT32: {
        int32_t v;
        std::memcpy(&v, where_, 4);
        return v;
      }
      case state::Type::INT8: return *reinterpret_cast<const int8_t*>(where_);
      case state::Type::UINT8: return *reinterpret_cast<const uint8_t*>(where_);
      case state::Type::FLOAT64: {
        double v;
        std::memcpy(&v, where_, 8);
        return v;
      }
      default: NotNumber();
    }
  }
  int Int() const { return static_cast<int>(Number()); }

 private:
  // The faults, out of the way of the reads that are made all the time.
  [[noreturn, gnu::noinline, gnu::cold]] void NotThere(size_t i) const {
    Fail(std::string(name_) + "[" + std::to_string(i) + "]: not there");
  }
  [[noreturn, gnu::noinline, gnu::cold]] void NoField(const char* field) const {
    Fail(std::string(name_) + "." + field + ": no such field");
  }
  [[noreturn, gnu::noinline, gnu::cold]] void NotNumber() const { Fail(std::string(name_) + ": not a number"); }

  // The field `name` of a record type, or null, kept by the type and the
  // place of the name's text. The table is small: a place shared by two
  // lookups holds the last one and the other is looked up afresh.
  static const state::Field* FindField(const state::Type* type, const char* name) {
    if (type->kind != state::Type::RECORD) return nullptr;
    struct Memo {
      const state::Type* type;
      const char* name;
      const state::Field* field;
    };
    static Memo memo[512] = {};
    const uintptr_t h = reinterpret_cast<uintptr_t>(type) * 31 + reinterpret_cast<uintptr_t>(name);
    Memo& m = memo[(h ^ (h >> 9)) % 512];
    if (m.type == type && m.name == name) return m.field;
    for (const state::Field& f : type->fields)
      if (f.name == name) {
        m = Memo{type, name, &f};
        return &f;
      }
    return nullptr;
  }

  const char* where_ = nullptr;
  const state::Type* type_ = nullptr;
  const char* name_ = "";
};

// Shorthands for whole values read often.
inline int Int(Name path) { return Value::Named(path).Int(); }

}  // namespace bot
