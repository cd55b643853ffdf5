/*
 * Encodes a character into code page 932 by binary search of the encoding table, which is sorted
 * by Unicode.
 */
#include "platform/cp932.h"

#include <algorithm>

int Cp932Encode(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);  // ASCII is itself, and most of every text
  // Table characters are 16-bit, so nothing above 0xFFFF can match.
  if (c > 0xFFFF) return -1;
  const std::span<const Cp932Encoding> all = Cp932Encodings();
  const auto found = std::lower_bound(all.begin(), all.end(), c,
                                      [](const Cp932Encoding& e, char32_t u) { return e.unicode < u; });
  if (found == all.end() || found->unicode != c) return -1;
  return found->code;
}
