// Code page 932 (Windows-31J), the Shift-JIS of Japanese Windows that the
// game's texts and data files are written in, carried in the game itself so
// every build reads and writes it alike, whatever its C library knows.
//
// The tables are made at build time from the WINDOWS-31J charmap of the
// locales package by tools/cp932/make_cp932_table.py, which explains which
// code a character held twice is written as.
#pragma once
#include <span>

// A character code page 932 has: one byte 0x00-0xFF, or lead << 8 | trail.
// Unicode side: a character of the Basic Multilingual Plane.
struct Cp932Encoding {
  char16_t unicode;
  unsigned short code;
};

inline constexpr char16_t kCp932None = 0xFFFF;  // no character
inline constexpr int kCp932TrailFirst = 0x40;
inline constexpr int kCp932TrailCount = 0xFC - 0x40 + 1;

// The generated tables: what each single byte is; for each byte that leads
// a double-byte character the index of its row (0xFF for none), and the rows
// of 189 trail bytes 0x40-0xFC; every encoding, sorted by Unicode.
extern const char16_t kCp932SingleByte[256];
extern const unsigned char kCp932RowOfLead[256];
extern const char16_t kCp932Rows[][kCp932TrailCount];
extern const Cp932Encoding kCp932Encodings[];
extern const int kCp932EncodingCount;

// The character of a single byte, or kCp932None.
inline char16_t Cp932DecodeByte(unsigned char b) { return kCp932SingleByte[b]; }

// The character of a lead and a trail byte, or kCp932None.
inline char16_t Cp932DecodePair(unsigned char lead, unsigned char trail) {
  const unsigned char row = kCp932RowOfLead[lead];
  const int t = trail - kCp932TrailFirst;
  if (row == 0xFF || t < 0 || t >= kCp932TrailCount) return kCp932None;
  return kCp932Rows[row][t];
}

// The code Windows writes for a character (one byte, or lead << 8 | trail),
// or -1 when code page 932 lacks it.
int Cp932Encode(char32_t c);

// Every character the game can write, with its code, sorted by character.
inline std::span<const Cp932Encoding> Cp932Encodings() {
  return {kCp932Encodings, static_cast<size_t>(kCp932EncodingCount)};
}
