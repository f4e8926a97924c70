// Texts and byte sequences: GBK bytes, lengths and positions in bytes.
#pragma once
#include <stddef.h>

// A NUL-terminated GBK text that owns its bytes; an absent text and "" are
// the same. Copies are deep. Allocation failure leaves the text empty.
class Text {
 public:
  Text() {}
  Text(const char* s);  // NOLINT: texts are built from literals everywhere
  Text(const char* s, size_t n);
  Text(const Text& o);
  Text(Text&& o) noexcept;
  Text& operator=(const Text& o);
  Text& operator=(Text&& o) noexcept;
  ~Text();

  const char* c_str() const { return p_ ? p_ : ""; }
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  unsigned char byte(size_t i) const { return (unsigned char)p_[i]; }
  Text& operator+=(const Text& o);

 private:
  char* p_ = nullptr;
  size_t n_ = 0;
};

Text operator+(const Text& a, const Text& b);
bool operator==(const Text& a, const Text& b);
inline bool operator!=(const Text& a, const Text& b) { return !(a == b); }

// Bytes that lie elsewhere, such as the embedded constants; never released.
struct ByteView {
  const void* data;
  size_t size;
};

// A counted byte sequence that owns its bytes.
class Bytes {
 public:
  Bytes() {}
  Bytes(const void* data, size_t n);
  Bytes(const Bytes&) = delete;
  Bytes& operator=(const Bytes&) = delete;
  Bytes(Bytes&& o) noexcept;
  Bytes& operator=(Bytes&& o) noexcept;
  ~Bytes();

  const unsigned char* data() const { return p_; }
  size_t size() const { return n_; }
  ByteView view() const { return ByteView{p_, n_}; }
  bool append(const void* data, size_t n);  // false when out of memory

 private:
  unsigned char* p_ = nullptr;
  size_t n_ = 0, cap_ = 0;
};

// The first min(n, length) bytes; n <= 0 gives "". May split a GBK pair.
Text text_left(const Text& t, long n);
// The last min(n, length) bytes; n <= 0 gives "".
Text text_right(const Text& t, long n);
size_t text_length_command(const Text& t);

// Without leading and trailing spaces: 0x20 and the full-width A1 A1. Bytes
// of 0x80 and above lead a double-byte pair; every other byte stays.
Text trim_spaces(const Text& t);
// ASCII letters lowered; GBK double-byte pairs copied unchanged.
Text to_lower(const Text& t);

Text to_text(long number);
// The bytes before the first NUL, never reading past n.
Text to_text(const char* bytes, size_t n);
Text to_text(const Bytes& bytes);
Bytes to_bytes(const Text& t);

// True when the bytes at i and i + 1 are one GBK double-byte character: a
// lead byte 81..FE and a trail byte 40..FE other than 7F. A backslash or a
// slash that is such a trail byte separates nothing. 0x80 is a character of
// its own.
bool text_pair_at(const Text& t, size_t i);

// Index of the last backslash that is not the second byte of a GBK pair, or
// text_npos when there is none.
const size_t text_npos = (size_t)-1;
size_t text_last_separator(const Text& t);
