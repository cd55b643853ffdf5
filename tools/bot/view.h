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
// text: a lookup is a comparison of two pointers.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "shell/state_registry.h"

namespace bot {

[[noreturn]] void Fail(const std::string& what);

// A name written in the program: "pots", "stages[3].questCleared", "price".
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
    struct Place {
      const void* where;
      const state::Type* type;
    };
    static std::unordered_map<const char*, Place> known;
    static uint64_t generation = 0;
    if (generation != state::Generation()) {
      known.clear();
      generation = state::Generation();
    }
    auto it = known.find(path.text);
    if (it == known.end()) {
      Place place{};
      std::string error;
      if (!state::Locate(path.text, &place.where, &place.type, &error)) Fail(error);
      it = known.emplace(path.text, place).first;
    }
    return Value(static_cast<const char*>(it->second.where), it->second.type, path.text);
  }

  Value operator[](size_t i) const {
    if (type_->kind != state::Type::ARRAY || i >= type_->count)
      Fail(std::string(name_) + "[" + std::to_string(i) + "]: not there");
    return Value(where_ + i * type_->element->size, type_->element, name_);
  }
  Value operator()(Name field) const {
    const state::Field* f = FindField(type_, field.text);
    if (!f) Fail(std::string(name_) + "." + field.text + ": no such field");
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
      default: Fail(std::string(name_) + ": not a number");
    }
  }
  int Int() const { return static_cast<int>(Number()); }

 private:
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
