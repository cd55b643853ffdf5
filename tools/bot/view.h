// What the player program sees of the game: the named values the probe
// dumps, found once by name in the state registry and then read in place.
// Every read checks the kind of value the name holds, so a renamed or
// retyped value stops the program with its name instead of misreading it.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "shell/state_registry.h"

namespace bot {

[[noreturn]] void Fail(const std::string& what);

// A value of the game state: a number, a table or a record.
class Value {
 public:
  Value() = default;
  Value(const char* where, const state::Type* type, std::string name)
      : where_(where), type_(type), name_(std::move(name)) {}

  // The registered value `path` ("pots", "stages[3].questCleared", ...).
  static Value Named(const std::string& path) {
    const void* where = nullptr;
    const state::Type* type = nullptr;
    std::string error;
    if (!state::Locate(path, &where, &type, &error)) Fail(error);
    return Value(static_cast<const char*>(where), type, path);
  }

  Value operator[](size_t i) const {
    if (type_->kind != state::Type::ARRAY || i >= type_->count)
      Fail(name_ + "[" + std::to_string(i) + "]: not there");
    return Value(where_ + i * type_->element->size, type_->element, name_);
  }
  Value operator()(const char* field) const {
    if (type_->kind == state::Type::RECORD)
      for (const state::Field& f : type_->fields)
        if (f.name == field) return Value(where_ + f.offset, f.type, name_);
    Fail(name_ + "." + field + ": no such field");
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
      default: Fail(name_ + ": not a number");
    }
  }
  int Int() const { return static_cast<int>(Number()); }

 private:
  const char* where_ = nullptr;
  const state::Type* type_ = nullptr;
  std::string name_;
};

// Shorthands for whole values read often.
inline int Int(const std::string& path) { return Value::Named(path).Int(); }

}  // namespace bot
