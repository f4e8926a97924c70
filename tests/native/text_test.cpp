/*
 * Checks the text functions on their own, without the window fixture, mostly through tables of
 * input and expected bytes. The cases centre on GBK, where a character may take two bytes and the
 * second may look like a letter, a space or a backslash. Functions that search or change text
 * therefore have to step through it by character from the start, while the cutting and length
 * functions count plain bytes.
 */
#include "platform/text.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <string.h>

#include <string>

// Copies by size, not up to a NUL, so a NUL wrongly kept inside a Text makes the comparison fail.
static std::string s(const Text& t) { return std::string(t.c_str(), t.size()); }

// Literals are compiled to GBK; these bytes pin that.
TEST(Literals, AreGbk) {
  // The other tables mix Chinese literals with byte escapes and hold only under this encoding.
  struct {
    const char* text;
    const char* bytes;
  } cases[] = {
      {"安装中…", "\xB0\xB2\xD7\xB0\xD6\xD0\xA1\xAD"},
      {"安装量：", "\xB0\xB2\xD7\xB0\xC1\xBF\xA3\xBA"},
      {"卸载.exe", "\xD0\xB6\xD4\xD8.exe"},
  };
  for (auto& c : cases) EXPECT_STREQ(c.text, c.bytes);
}

// Left and right parts and lengths count bytes and may split a GBK pair.
TEST(Text, LeftRightAndLengthCountBytes) {
  // A count beyond the length gives the whole text, and zero or a negative count gives an empty
  // one. 安装 is B0 B2 D7 B0, so three bytes from the left end in half of 装.
  struct {
    const char* text;
    long n;
    const char* left;
    const char* right;
  } cases[] = {
      {"D:\\VeltraneSorvik版", 3, "D:\\", "k\xB0\xE6"},
      {"安装", 1, "\xB0", "\xB0"},
      {"安装", 3, "\xB0\xB2\xD7", "\xB2\xD7\xB0"},
      {"ab", 5, "ab", "ab"},
      {"ab", 0, "", ""},
      {"ab", -1, "", ""},
      {"", 3, "", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(s(text_left(c.text, c.n)), c.left);
    EXPECT_EQ(s(text_right(c.text, c.n)), c.right);
  }
  // Four characters of two bytes each.
  EXPECT_EQ(text_length_command("安装中…"), 8u);
  EXPECT_EQ(text_length_command(""), 0u);
}

TEST(Text, TrimTakesAsciiAndFullWidthSpaces) {
  // Only the two kinds of space go; tabs and line ends stay. The right end cannot be judged from
  // the last bytes alone: B0 A1 A1 A1 reads as the pair B0 A1 followed by a full-width space,
  // which is cut.
  struct {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {"  D:\\  ", "D:\\"},
      {"\xA1\xA1"
       "D:"
       "\xA1\xA1",
       "D:"},
      {" \xA1\xA1 ", ""},
      {"", ""},
      {"\t D: \r\n", "\t D: \r\n"},
      {"a b", "a b"},
      // 啊 is B0 A1: its trail byte and the next byte are no full-width space.
      {"\xB0\xA1\xA1", "\xB0\xA1\xA1"},
      {"\xB0\xA1\xA1\xA1", "\xB0\xA1"},
      // A space taken as the trail byte of a pair stays.
      {"x\x81 ", "x\x81 "},
  };
  for (auto& c : cases) EXPECT_EQ(s(trim_spaces(c.text)), c.trimmed) << c.text;
}

TEST(Text, ToLowerLeavesDoubleBytePairs) {
  // In 81 41 5A the 41 is a trail byte and stays, while the Z after it is lowered. A lead byte at
  // the very end has no partner and is kept. The signs @ [ ` { lie just outside the letter ranges.
  struct {
    const char* text;
    const char* lowered;
  } cases[] = {
      {"Veltrane.EXE", "veltrane.exe"},
      {"\x81\x41", "\x81\x41"},
      {"\x81\x41Z", "\x81\x41z"},
      {"Z\x81", "z\x81"},
      {"\xA3\xC1", "\xA3\xC1"},  // full-width A
      {"@[`{", "@[`{"},
      {"", ""},
  };
  for (auto& c : cases) EXPECT_EQ(s(to_lower(c.text)), c.lowered) << c.text;
}

TEST(Text, NumbersInDecimal) {
  struct {
    long n;
    const char* text;
  } cases[] = {{0, "0"},
               {20, "20"},
               {100, "100"},
               {-1, "-1"},
               {2147483647, "2147483647"},
               {-2147483647 - 1, "-2147483648"}};
  for (auto& c : cases) EXPECT_EQ(s(to_text(c.n)), c.text);
  // The lowest long has no positive counterpart, so a conversion that first negates the number
  // would overflow. Where long has 64 bits this goes beyond the table.
  EXPECT_EQ(s(to_text(LONG_MIN)), std::to_string(LONG_MIN));
}

TEST(Text, BytesEndAtTheFirstNul) {
  const char field[3] = {'a', 'b', 'c'};  // no NUL: read no further
  EXPECT_EQ(s(to_text(field, sizeof field)), "abc");
  // The literal is split because \034 would be read as one octal escape.
  EXPECT_EQ(s(to_text("12\0"
                      "34",
                      5)),
            "12");
  EXPECT_EQ(s(to_text("\0"
                      "12",
                      3)),
            "");
  EXPECT_EQ(s(to_text(nullptr, 4)), "");
  Bytes body("305\r\n\0x", 7);
  EXPECT_EQ(s(to_text(body)), "305\r\n");
  EXPECT_EQ(s(to_text(Bytes())), "");
  Bytes round = to_bytes("安装");
  EXPECT_EQ(round.size(), 4u);
  EXPECT_EQ(memcmp(round.data(), "安装", 4), 0);
  EXPECT_EQ(to_bytes("").size(), 0u);
}

TEST(Text, LastSeparatorSkipsTrailBytes) {
  // A backslash counts only where it is not a trail byte: in 61 5C 81 5C the one at 3 belongs to a
  // pair, so the answer is 1. 80 and FF are single bytes and leave a following 5C as a separator.
  struct {
    const char* text;
    size_t index;
  } cases[] = {
      {"D:\\a\\b", 4},
      {"\x81\x5C", text_npos},
      {"a\\\x81\x5C", 1},
      {"\x81\x5C\\", 2},
      {"\\", 0},
      {"", text_npos},
      {"SOFTWARE\\x\\版\\softURL", 13},
      {"C:\\\x80\\setup.exe", 4},  // C:\€\setup.exe: the euro sign is one byte
      {"\x80\x5C", 1},
      {"\xFE\x5C", text_npos},
      {"\xFF\x5C", 1},
      {"\xFF\x81\x5C", text_npos},
      {"\x81\xFE\x5C", 2},
  };
  for (auto& c : cases) EXPECT_EQ(text_last_separator(c.text), c.index) << c.text;
}

// A lead byte 81..FE, then a trail byte 40..FE other than 7F.
TEST(Text, DoubleByteCharacterAtTheEdgesOfGbk) {
  // A lead byte at the end of the text and an index at the end both give false.
  struct {
    const char* text;
    size_t at;
    bool pair;
  } cases[] = {
      {"\x80\x41", 0, false}, {"\x81\x41", 0, true}, {"\xFE\x41", 0, true},  {"\xFF\x41", 0, false},
      {"\x81\x3F", 0, false}, {"\x81\x40", 0, true}, {"\x81\x7E", 0, true},  {"\x81\x7F", 0, false},
      {"\x81\x80", 0, true},  {"\x81\xFE", 0, true}, {"\x81\xFF", 0, false}, {"\x81\x5C", 0, true},
      {"a\x81", 1, false},    {"a\x81", 2, false},   {"", 0, false},
  };
  for (auto& c : cases)
    EXPECT_EQ(text_pair_at(c.text, c.at), c.pair)
        << testing::PrintToString(std::string(c.text)) << " at " << c.at;
}
