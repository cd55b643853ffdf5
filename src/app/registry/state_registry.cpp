/*
 * Keeps a table of named places in the game's memory, each with a Type describing its bytes, and
 * converts between those bytes and JSON. Add fills the table and the name index. Resolve walks a
 * path from an entry down through array elements and record fields, adding offsets. Dump and
 * Locate return what Resolve finds, and Set parses a value and hands it to FromJson. Types are
 * kept for the program's life, so Type pointers stay valid.
 */
#include "app/registry/state_registry.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/sjis.h"

namespace state {
namespace {

struct Entry {
  std::string name;
  void* where;
  const Type* type;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

// Where each name stands in Entries(): names are looked up far more often
// than they are added.
std::unordered_map<std::string, size_t>& Index() {
  static std::unordered_map<std::string, size_t> index;
  return index;
}

// Raised by every Add and Clear, including a replacement of a name by the same place, and never
// reset.
uint64_t g_generation = 0;

// Types made at run time live as long as the program.
const Type* Keep(Type t) {
  // Each Type sits behind its own unique_ptr, so its address stays fixed when the vector grows and
  // moves its elements.
  static std::vector<std::unique_ptr<Type>> kept;
  kept.push_back(std::make_unique<Type>(std::move(t)));
  return kept.back().get();
}

const Type* Scalar(Type::Kind kind, size_t size) { return Keep(Type{kind, size, 0, nullptr, {}}); }

Json ToJson(const void* where, const Type* t) {
  const char* p = static_cast<const char*>(where);
  switch (t->kind) {
    case Type::INT32: {
      int32_t v;
      std::memcpy(&v, p, 4);
      return Json::Number(v);
    }
    case Type::INT8: return Json::Number(*reinterpret_cast<const int8_t*>(p));
    case Type::UINT8: return Json::Number(*reinterpret_cast<const uint8_t*>(p));
    case Type::FLOAT64: {
      double v;
      std::memcpy(&v, p, 8);
      return Json::Number(v);
    }
    // strnlen stops at the buffer size, so a buffer with no zero byte still ends at count bytes
    // instead of running on into the next field.
    case Type::TEXT: return Json::String(ShiftJisToUtf8(std::string(p, strnlen(p, t->count))));
    case Type::TEXT_POINTER: {
      const char* s = *reinterpret_cast<const char* const*>(p);
      return s ? Json::String(ShiftJisToUtf8(s)) : Json();
    }
    case Type::ARRAY: {
      Json a = Json::Array();
      // Element i starts at i times the element size: with 4-byte elements, entry 3 is read from
      // offset 12.
      for (size_t i = 0; i < t->count; ++i) a.items.push_back(ToJson(p + i * t->element->size, t->element));
      return a;
    }
    case Type::RECORD: {
      Json o = Json::Object();
      for (const Field& f : t->fields) o.fields.emplace_back(f.name, ToJson(p + f.offset, f.type));
      return o;
    }
  }
  return Json();
}

// Writes v into the bytes at where after checking it against t. On failure, error holds the name
// and a reason, and the name grows by [i] or .field as the call descends into arrays and records.
bool FromJson(void* where, const Type* t, const Json& v, const std::string& name, std::string* error) {
  char* p = static_cast<char*>(where);
  auto fail = [&](const std::string& why) {
    *error = name + ": " + why;
    return false;
  };
  switch (t->kind) {
    case Type::INT32:
    case Type::INT8:
    case Type::UINT8:
    case Type::FLOAT64: {
      if (v.kind != Json::NUMBER) return fail("expected a number");
      if (t->kind == Type::FLOAT64) {
        std::memcpy(p, &v.number, 8);
        return true;
      }
      // An integer must be whole and in range before the cast, because casting an out-of-range
      // double is undefined. For example, 2.5 fails as not whole, and 300 into UINT8 fails as out
      // of range.
      if (v.number != std::floor(v.number)) return fail("expected a whole number");
      double lo = t->kind == Type::INT32 ? -2147483648.0 : t->kind == Type::INT8 ? -128 : 0;
      double hi = t->kind == Type::INT32 ? 2147483647.0 : t->kind == Type::INT8 ? 127 : 255;
      if (v.number < lo || v.number > hi) return fail("out of range");
      if (t->kind == Type::INT32) {
        int32_t x = static_cast<int32_t>(v.number);
        std::memcpy(p, &x, 4);
      } else if (t->kind == Type::INT8) {
        *reinterpret_cast<int8_t*>(p) = static_cast<int8_t>(v.number);
      } else {
        *reinterpret_cast<uint8_t*>(p) = static_cast<uint8_t>(v.number);
      }
      return true;
    }
    case Type::TEXT: {
      if (v.kind != Json::STRING) return fail("expected text");
      std::string sjis = Utf8ToShiftJis(v.text);
      // One byte is kept for the terminating zero, so a 16-byte buffer takes at most 15 bytes,
      // counted after conversion to Shift-JIS rather than in UTF-8.
      if (sjis.size() >= t->count) return fail("text longer than " + std::to_string(t->count - 1) + " bytes");
      std::memset(p, 0, t->count);
      std::memcpy(p, sjis.data(), sjis.size());
      return true;
    }
    case Type::TEXT_POINTER: return fail("cannot be set");
    case Type::ARRAY: {
      if (v.kind != Json::ARRAY) return fail("expected an array");
      // Fewer items than count set only the leading entries and leave the rest as they were. If an
      // item fails, the entries before it have already been written.
      if (v.items.size() > t->count) return fail("more than " + std::to_string(t->count) + " entries");
      for (size_t i = 0; i < v.items.size(); ++i)
        if (!FromJson(p + i * t->element->size, t->element, v.items[i],
                      name + "[" + std::to_string(i) + "]", error))
          return false;
      return true;
    }
    case Type::RECORD: {
      if (v.kind != Json::OBJECT) return fail("expected an object");
      for (const auto& [field, value] : v.fields) {
        const Field* f = nullptr;
        for (const Field& c : t->fields)
          if (c.name == field) f = &c;
        if (!f) return fail("no field \"" + field + "\"");
        if (!FromJson(p + f->offset, f->type, value, name + "." + field, error)) return false;
      }
      return true;
    }
  }
  return fail("unknown type");
}

// Resolves "name[3].field" to a place and its type.
bool Resolve(const std::string& path, void** where, const Type** type, std::string* error) {
  // The name ends at the first '[' or '.'. For "recipeRows[3].known" the head is "recipeRows";
  // then [3] moves by three elements and .known by the field's offset.
  size_t end = path.find_first_of("[.");
  std::string head = path.substr(0, end);
  auto found = Index().find(head);
  const Entry* entry = found == Index().end() ? nullptr : &Entries()[found->second];
  if (!entry) {
    *error = "unknown name \"" + head + "\"";
    return false;
  }
  char* p = static_cast<char*>(entry->where);
  const Type* t = entry->type;
  size_t i = end;
  while (i != std::string::npos && i < path.size()) {
    if (path[i] == '[') {
      size_t close = path.find(']', i);
      if (t->kind != Type::ARRAY || close == std::string::npos) {
        *error = "\"" + path + "\": not an array here";
        return false;
      }
      std::string digits = path.substr(i + 1, close - i - 1);
      // Allowing at most nine digits keeps stoul far from overflow before the bound check. The
      // index must be below the count, so a 10-entry array takes 0 to 9.
      if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos ||
          std::stoul(digits) >= t->count) {
        *error = "\"" + path + "\": index out of range";
        return false;
      }
      p += std::stoul(digits) * t->element->size;
      t = t->element;
      i = close + 1;
    } else if (path[i] == '.') {
      size_t next = path.find_first_of("[.", i + 1);
      std::string field = path.substr(i + 1, next == std::string::npos ? std::string::npos : next - i - 1);
      const Field* f = nullptr;
      if (t->kind == Type::RECORD)
        for (const Field& c : t->fields)
          if (c.name == field) f = &c;
      if (!f) {
        *error = "\"" + path + "\": no field \"" + field + "\"";
        return false;
      }
      p += f->offset;
      t = f->type;
      i = next;
    } else {
      *error = "\"" + path + "\": cannot read the name";
      return false;
    }
  }
  *where = p;
  *type = t;
  return true;
}

}  // namespace

const Type* TypeOf<int32_t>::Get() {
  static const Type* t = Scalar(Type::INT32, 4);
  return t;
}
const Type* TypeOf<int8_t>::Get() {
  static const Type* t = Scalar(Type::INT8, 1);
  return t;
}
const Type* TypeOf<uint8_t>::Get() {
  static const Type* t = Scalar(Type::UINT8, 1);
  return t;
}
const Type* TypeOf<double>::Get() {
  static const Type* t = Scalar(Type::FLOAT64, 8);
  return t;
}
const Type* TypeOf<const char*>::Get() {
  static const Type* t = Scalar(Type::TEXT_POINTER, sizeof(const char*));
  return t;
}

const Type* TextType(size_t bytes) {
  static std::map<size_t, const Type*> made;
  const Type*& t = made[bytes];
  if (!t) t = Keep(Type{Type::TEXT, bytes, bytes, nullptr, {}});
  return t;
}

const Type* ArrayType(const Type* element, size_t count) {
  static std::map<std::pair<const Type*, size_t>, const Type*> made;
  const Type*& t = made[{element, count}];
  // The size is the element size times count: 256 INT32 entries make a 1024-byte Type, which is
  // reused for every array with that element and count.
  if (!t) t = Keep(Type{Type::ARRAY, element->size * count, count, element, {}});
  return t;
}

const Type* RecordType(size_t size, std::vector<Field> fields) {
  // Not cached: each call makes a new Type, so each record is built once by the static in its
  // TypeOf specialisation.
  return Keep(Type{Type::RECORD, size, 0, nullptr, std::move(fields)});
}

void Add(const std::string& name, void* where, const Type* type) {
  ++g_generation;
  // emplace inserts the name at the next position only if it is new. Otherwise it returns the
  // existing position, and the entry there is replaced in place, keeping its DumpAll position.
  auto [at, added] = Index().emplace(name, Entries().size());
  if (!added) {
    Entries()[at->second] = Entry{name, where, type};
    return;
  }
  Entries().push_back(Entry{name, where, type});
}

void Clear() {
  ++g_generation;
  Entries().clear();
  Index().clear();
}

uint64_t Generation() { return g_generation; }

Json DumpAll() {
  Json all = Json::Object();
  for (const Entry& e : Entries()) all.fields.emplace_back(e.name, ToJson(e.where, e.type));
  return all;
}

bool Dump(const std::string& path, Json* out, std::string* error) {
  void* where;
  const Type* type;
  if (!Resolve(path, &where, &type, error)) return false;
  *out = ToJson(where, type);
  return true;
}

bool Locate(const std::string& path, const void** where, const Type** type, std::string* error) {
  void* place;
  if (!Resolve(path, &place, type, error)) return false;
  *where = place;
  return true;
}

bool Set(const std::string& assignment, std::string* error) {
  size_t eq = assignment.find('=');
  if (eq == std::string::npos) {
    *error = "\"" + assignment + "\": expected NAME=VALUE";
    return false;
  }
  // The assignment is split at the first '=', so the value itself may contain '='.
  std::string path = assignment.substr(0, eq), text = assignment.substr(eq + 1);
  void* where;
  const Type* type;
  if (!Resolve(path, &where, &type, error)) return false;
  Json value;
  std::string parseError;
  // Only text accepts a value that is not JSON: "x=abc" stores abc. But "x=123" parses as a number
  // and then fails with "expected text", so digits meant as text need quotes.
  if (!ParseJson(text, &value, &parseError)) {
    // Bare words are accepted for text.
    if (type->kind != Type::TEXT) {
      *error = path + ": " + parseError;
      return false;
    }
    value = Json::String(text);
  }
  return FromJson(where, type, value, path, error);
}

}  // namespace state
