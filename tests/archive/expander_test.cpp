/*
 * Tests the expander of compressed archive members, both on code streams built by hand and on the
 * compressor's own output. Stream lays a member out as the expander reads it: a head holding the
 * expanded size at offset 0, the total size including the head at offset 4 and the escape byte at
 * offset 8, followed by the codes. The first test pins how each code shape expands, the second
 * checks that each malformed stream is refused with a message naming the fault, and the third
 * checks that compressing then expanding gives the data back.
 */
#include <gtest/gtest.h>

#include <random>

#include "archive/compressor.h"
#include "archive/expander.h"
#include "archive_test_support.h"

namespace {

// A compressed member by hand: the head, then the code stream.
ByteVector Stream(uint32_t expanded, uint8_t escape, const ByteVector& codes) {
  ByteVector packed(PACKED_HEAD_SIZE);
  WriteU32(&packed[0], expanded);
  // The total counts the head too. For Stream(1, 0xFF, {'A'}) the member is the head plus one
  // byte, which is why wrongTotal reports 10 bytes once the field is overwritten with 11.
  WriteU32(&packed[4], static_cast<uint32_t>(PACKED_HEAD_SIZE + codes.size()));
  packed[8] = escape;
  packed.insert(packed.end(), codes.begin(), codes.end());
  return packed;
}

ByteVector Cat(ByteVector a, const ByteVector& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Values i*7 % modulo stay below modulo, so with modulo 200 or 250 no byte of a block equals the
// 0xFF escape, and each byte is a plain literal.
ByteVector Counting(size_t n, int modulo) {
  ByteVector v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 % modulo);
  return v;
}

TEST(ExpanderTest, CodesExpandAsTheyAreWritten) {
  const ByteVector block300 = Counting(300, 200), block70000 = Counting(70000, 250);
  struct Case {
    const char* what;
    ByteVector packed;
    ByteVector expected;
  };
  const Case cases[] = {
      // e = 6 << 3: length 6 + 4, one distance byte 0: distance 1.
      {"distance 1, length 10, code below the escape", Stream(11, 0xF0, {'A', 0xF0, 48, 0}),
       BytesOf("AAAAAAAAAAA")},
      {"distance 1, length 10, code above the escape", Stream(11, 0x00, {'A', 0x00, 49, 0}),
       BytesOf("AAAAAAAAAAA")},
      {"the escape twice is the escape", Stream(3, 'A', {'B', 'A', 'A', 'C'}), BytesOf("BAC")},
      // Bit 2: the next byte holds the length's high bits: (0 | 3 << 5) + 4.
      {"a length with its extra byte", Stream(101, 0xFF, {'x', 0xFF, 4, 3, 0}), ByteVector(101, 'x')},
      // e = 1 << 3 | 1: length 5, two distance bytes 299: 300 back.
      {"a two-byte distance", Stream(305, 0xFF, Cat(block300, {0xFF, 9, 0x2B, 0x01})),
       Cat(block300, ByteVector(block300.begin(), block300.begin() + 5))},
      // e = 2: length 4, three distance bytes 69999: 70000 back.
      {"a three-byte distance", Stream(70004, 0xFF, Cat(block70000, {0xFF, 2, 0x6F, 0x11, 0x01})),
       Cat(block70000, ByteVector(block70000.begin(), block70000.begin() + 4))},
      {"an empty member", Stream(0, 0, {}), {}},
  };
  // ASSERT rather than EXPECT, since dereferencing a failed result below would be undefined.
  for (const Case& c : cases) {
    std::string why;
    std::optional<ByteVector> out = Expand(c.packed, &why);
    ASSERT_TRUE(out) << c.what << ": " << why;
    EXPECT_EQ(*out, c.expected) << c.what;
  }
}

TEST(ExpanderTest, EveryCodeIsCheckedAgainstTheOutputAndTheStream) {
  // wrongTotal keeps a valid code stream and changes only the head's total, so the size check is
  // the only one that can fail.
  ByteVector wrongTotal = Stream(1, 0xFF, {'A'});
  WriteU32(&wrongTotal[4], 11);
  struct Case {
    const char* what;
    ByteVector packed;
    const char* says;
  };
  const Case cases[] = {
      {"a distance before the start", Stream(5, 0xFF, {'A', 0xFF, 0, 1}), "back-reference 2 bytes back from byte 1"},
      {"a distance with nothing written yet", Stream(5, 0xFF, {0xFF, 0, 0}), "back-reference 1 bytes back from byte 0"},
      {"a copy beyond the expanded size", Stream(5, 0xFF, {'A', 0xFF, 48, 0}), "expands beyond its size 5"},
      {"a byte beyond the expanded size", Stream(2, 0xFF, {'A', 'B', 'C'}), "expands beyond its size 2"},
      {"an escape beyond the expanded size", Stream(1, 0xFF, {'A', 0xFF, 0xFF}), "expands beyond its size 1"},
      {"the stream ends after the escape", Stream(5, 0xFF, {'A', 0xFF}), "code stream ends inside a code"},
      {"the stream ends before the distance", Stream(5, 0xFF, {'A', 0xFF, 0}), "code stream ends inside a code"},
      {"the stream ends before the length byte", Stream(5, 0xFF, {'A', 0xFF, 4}), "code stream ends inside a code"},
      {"the stream ends inside the distance", Stream(500, 0xFF, {'A', 0xFF, 2, 0}), "code stream ends inside a code"},
      {"a 4-byte distance", Stream(5, 0xFF, {'A', 0xFF, 3, 0, 0, 0, 0}), "back-reference with a 4-byte distance"},
      {"the stream stops short", Stream(5, 0xFF, {'A'}), "expands to 1 bytes instead of 5"},
      {"a head whose size is not the data's", wrongTotal, "its head gives a compressed size of 11 for 10 bytes"},
      {"shorter than the head", ByteVector(5, 0), "compressed data shorter than its head"},
  };
  // Each case trips one check. The message is matched as a substring, so any text around the
  // pinned part is free.
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(Expand(c.packed, &why)) << c.what;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
  }
  // A head that promises gigabytes is not taken at its word.
  std::string why;
  // The expected message gives the size the codes reached, not the size the head claims; that is
  // all this case pins.
  EXPECT_FALSE(Expand(Stream(0xFFFFFFF0, 0xFF, {'A', 0xFF, 0xFC, 0xFF, 0}), &why));
  EXPECT_NE(why.find("expands to 8196 bytes"), std::string::npos) << why;
}

TEST(ExpanderTest, CompressedDataExpandsToTheOriginal) {
  std::mt19937 rng(11);
  ByteVector random(50000);
  for (uint8_t& b : random) b = static_cast<uint8_t>(rng());
  ByteVector everyValue = Counting(256 * 40, 256);  // no byte is unused: the escape is repeated
  // Counting only sizes the vector. This loop then writes i, so each of the 256 values appears 40
  // times and the compressor has no unused byte for its escape.
  for (size_t i = 0; i < everyValue.size(); ++i) everyValue[i] = static_cast<uint8_t>(i);
  ByteVector farRepeat = Cat(random, random);  // repeats 50000 back: 2- and 3-byte distances
  ByteVector period(70000);  // repeats 70000 back
  for (uint8_t& b : period) b = static_cast<uint8_t>(rng());
  ByteVector bigRepeat(250000);
  // period is random, so bigRepeat's only redundancy is its repeat every 70000 bytes, which takes
  // a three-byte distance to reach.
  for (size_t i = 0; i < bigRepeat.size(); ++i) bigRepeat[i] = period[i % period.size()];
  struct Case {
    const char* what;
    ByteVector data;
    bool shrinks;
  };
  const Case cases[] = {
      {"nothing", {}, false},
      {"one byte", {7}, false},
      {"a long run (the longest copies)", ByteVector(30000, 0), true},
      {"text", BytesOf(std::string(400, 'a') + "stage.csv,1,2,3\r\nstage.csv,1,2,4\r\n"), true},
      {"noise", random, false},
      {"every byte value", everyValue, true},
      {"noise twice", farRepeat, true},
      {"a repeat 70000 back", bigRepeat, true},
  };
  for (const Case& c : cases) {
    ByteVector packed = Compress(c.data);
    // ExpandedSizeOf reads the size from the packed head alone, so this checks the head separately
    // from Expand.
    EXPECT_EQ(ExpandedSizeOf(packed), c.data.size()) << c.what;
    if (c.shrinks) {
      // Shrinking means under 60% of the input: for the 30000-byte run the packed form must be
      // below 18000 bytes. Noise and the one-byte case only have to round-trip.
      EXPECT_LT(packed.size(), c.data.size() * 6 / 10) << c.what;
    }
    std::string why;
    std::optional<ByteVector> out = Expand(packed, &why);
    ASSERT_TRUE(out) << c.what << ": " << why;
    EXPECT_EQ(*out, c.data) << c.what;
  }
}

}  // namespace
