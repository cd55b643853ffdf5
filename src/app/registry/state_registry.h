// Named game state for the probe: every registered value can be dumped as
// JSON and set from the command line, under the names the game uses.
//
// Names address parts of a value: "keyHold" (the whole table),
// "keyHold[200]" (one entry), "recipeRows[3].known" (a field of a record).
// Text is Shift-JIS in the game and UTF-8 in JSON.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/json.h"

namespace state {

struct Type;
struct Field {
  std::string name;
  size_t offset;
  const Type* type;
};

struct Type {
  enum Kind { INT32, INT8, UINT8, FLOAT64, TEXT, TEXT_POINTER, ARRAY, RECORD } kind;
  size_t size = 0;   // bytes of one value
  size_t count = 0;  // ARRAY: entries; TEXT: buffer bytes
  const Type* element = nullptr;
  std::vector<Field> fields;  // RECORD
};

// How a C++ type is described: numbers, char[N] as text, arrays, and records
// for which a TypeOf specialisation lists the fields.
template <class T> struct TypeOf;
template <> struct TypeOf<int32_t> { static const Type* Get(); };
template <> struct TypeOf<int8_t> { static const Type* Get(); };
template <> struct TypeOf<uint8_t> { static const Type* Get(); };
template <> struct TypeOf<double> { static const Type* Get(); };
template <> struct TypeOf<const char*> { static const Type* Get(); };
const Type* TextType(size_t bytes);
const Type* ArrayType(const Type* element, size_t count);
template <size_t N> struct TypeOf<char[N]> {
  static const Type* Get() { return TextType(N); }
};
template <class T, size_t N> struct TypeOf<T[N]> {
  static const Type* Get() { return ArrayType(TypeOf<T>::Get(), N); }
};

// A field of record R at member `m`.
template <class R, class M>
Field FieldOf(const char* name, M R::*m) {
  static_assert(std::is_standard_layout_v<R>);
  static const R probe{};
  size_t offset = reinterpret_cast<const char*>(&(probe.*m)) - reinterpret_cast<const char*>(&probe);
  return Field{name, offset, TypeOf<M>::Get()};
}
const Type* RecordType(size_t size, std::vector<Field> fields);

void Add(const std::string& name, void* where, const Type* type);
template <class T>
void Add(const std::string& name, T& where) {
  Add(name, &where, TypeOf<T>::Get());
}
// Forgets every registered name (tests).
void Clear();
// A count that changes whenever a name is added, replaced or forgotten: a
// reader that keeps what Locate found looks again when it changes.
uint64_t Generation();

// Every registered value, in registration order.
Json DumpAll();
// The value of one name (with an optional path); false when unknown.
bool Dump(const std::string& path, Json* out, std::string* error);
// Where the value of one name (with an optional path) lives and how it is
// laid out, for a reader that looks at the same values on every frame
// without making JSON of them; false when unknown.
bool Locate(const std::string& path, const void** where, const Type** type, std::string* error);
// Applies "NAME=VALUE": VALUE is JSON, or bare text for a text value.
bool Set(const std::string& assignment, std::string* error);

}  // namespace state
