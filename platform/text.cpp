/*
 * Implements the owning text and byte types and the GBK scans built on them. A text with content
 * holds a malloc block with a closing NUL; an empty or failed copy leaves a null pointer and
 * length 0, so the two fields always agree. Moves hand the block over and reset the source, which
 * lets both destructors free without a check. Scans go forward from the start, because only from
 * there is it known whether a byte is the second half of a character.
 */
#include "text.h"

#include <stdlib.h>
#include <string.h>

// malloc, not new: with no exceptions, a failed allocation gives an empty text.
static char* copy_bytes(const char* s, size_t n) {
  char* p = (char*)malloc(n + 1);
  if (!p) return nullptr;
  memcpy(p, s, n);
  p[n] = 0;
  return p;
}

Text::Text(const char* s) : Text(s, s ? strlen(s) : 0) {}

Text::Text(const char* s, size_t n) {
  if (!s || n == 0) return;
  p_ = copy_bytes(s, n);
  n_ = p_ ? n : 0;
}

Text::Text(const Text& o) : Text(o.p_, o.n_) {}

Text::Text(Text&& o) noexcept : p_(o.p_), n_(o.n_) {
  o.p_ = nullptr;
  o.n_ = 0;
}

Text& Text::operator=(const Text& o) {
  // The copy is complete before the move assignment frees the old block. If its allocation fails,
  // this text becomes empty.
  if (this != &o) *this = Text(o);
  return *this;
}

Text& Text::operator=(Text&& o) noexcept {
  if (this != &o) {
    free(p_);
    p_ = o.p_;
    n_ = o.n_;
    o.p_ = nullptr;
    o.n_ = 0;
  }
  return *this;
}

Text::~Text() { free(p_); }

// The sum is a new text built before the old block is freed, so appending a text to itself works.
Text& Text::operator+=(const Text& o) { return *this = *this + o; }

Text operator+(const Text& a, const Text& b) {
  size_t n = a.size() + b.size();
  char* p = (char*)malloc(n + 1);
  if (!p) return Text();
  memcpy(p, a.c_str(), a.size());
  memcpy(p + a.size(), b.c_str(), b.size());
  // The constructor makes its own copy, so the joined block must still be freed here.
  Text t(p, n);
  free(p);
  return t;
}

bool operator==(const Text& a, const Text& b) {
  return a.size() == b.size() && memcmp(a.c_str(), b.c_str(), a.size()) == 0;
}

Bytes::Bytes(const void* data, size_t n) { append(data, n); }

Bytes::Bytes(Bytes&& o) noexcept : p_(o.p_), n_(o.n_), cap_(o.cap_) {
  o.p_ = nullptr;
  o.n_ = o.cap_ = 0;
}

Bytes& Bytes::operator=(Bytes&& o) noexcept {
  if (this != &o) {
    free(p_);
    p_ = o.p_;
    n_ = o.n_;
    cap_ = o.cap_;
    o.p_ = nullptr;
    o.n_ = o.cap_ = 0;
  }
  return *this;
}

Bytes::~Bytes() { free(p_); }

bool Bytes::append(const void* data, size_t n) {
  if (n == 0) return true;
  if (n_ + n > cap_) {
    // Capacity starts at 256 and doubles until the bytes fit: 200 held and 400 new need 600, so
    // 256 becomes 1024.
    size_t cap = cap_ ? cap_ : 256;
    while (cap < n_ + n) cap *= 2;
    unsigned char* p = (unsigned char*)realloc(p_, cap);
    // A failed realloc leaves the old block in place, so the bytes held so far stay valid.
    if (!p) return false;
    p_ = p;
    cap_ = cap;
  }
  memcpy(p_ + n_, data, n);
  n_ += n;
  return true;
}

Text text_left(const Text& t, long n) {
  if (n <= 0) return Text();
  return Text(t.c_str(), (size_t)n < t.size() ? (size_t)n : t.size());
}

Text text_right(const Text& t, long n) {
  if (n <= 0) return Text();
  size_t k = (size_t)n < t.size() ? (size_t)n : t.size();
  return Text(t.c_str() + t.size() - k, k);
}

size_t text_length_command(const Text& t) { return t.size(); }

Text trim_spaces(const Text& t) {
  const unsigned char* s = (const unsigned char*)t.c_str();
  size_t n = t.size(), i = 0, begin = 0, end = 0;
  bool leading = true;
  // Walk pair by pair so that a trail byte is never taken for a space.
  while (i < n) {
    size_t w = (s[i] >= 0x80 && i + 1 < n) ? 2 : 1;
    bool space = s[i] == 0x20 || (w == 2 && s[i] == 0xA1 && s[i + 1] == 0xA1);
    if (!space) {
      if (leading) begin = i;
      leading = false;
      // Moves past each character that is not a space, so inner spaces stay: " A B " ends with
      // begin 1 and end 4, giving "A B".
      end = i + w;
    }
    i += w;
  }
  if (leading) return Text();
  return Text(t.c_str() + begin, end - begin);
}

Text to_lower(const Text& t) {
  Text r = t;
  // Writes go into r's own deep copy. For an empty text this points at a literal, but the loop
  // then does not run.
  char* s = (char*)r.c_str();
  size_t n = r.size();
  for (size_t i = 0; i < n; i++) {
    unsigned char c = (unsigned char)s[i];
    if (c >= 0x80)
      i++;  // both bytes of a double-byte character stay
    else if (c >= 'A' && c <= 'Z')
      s[i] = (char)(c + 0x20);
  }
  return r;
}

Text to_text(long number) {
  char buf[24];
  // Digits are filled in from the end of the buffer backwards: -42 stores '2', '4', then '-'.
  char* p = buf + sizeof buf;
  // Negated as unsigned, so that the smallest long has its digits too.
  unsigned long v = number < 0 ? 0UL - (unsigned long)number : (unsigned long)number;
  do {
    *--p = (char)('0' + v % 10);
    v /= 10;
  } while (v);
  if (number < 0) *--p = '-';
  return Text(p, (size_t)(buf + sizeof buf - p));
}

Text to_text(const char* bytes, size_t n) {
  if (!bytes) return Text();
  const void* nul = memchr(bytes, 0, n);
  return Text(bytes, nul ? (size_t)((const char*)nul - bytes) : n);
}

Text to_text(const Bytes& bytes) { return to_text((const char*)bytes.data(), bytes.size()); }

Bytes to_bytes(const Text& t) { return Bytes(t.c_str(), t.size()); }

bool text_pair_at(const Text& t, size_t i) {
  // Comes first so that byte() is not reached for an empty text, whose pointer is null.
  if (i + 1 >= t.size()) return false;
  unsigned char lead = t.byte(i), trail = t.byte(i + 1);
  return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

// "D:\Soft\" gives 7, the index of its closing backslash.
size_t text_last_separator(const Text& t) {
  size_t found = text_npos;
  for (size_t i = 0; i < t.size(); i++) {
    if (text_pair_at(t, i))
      i++;
    else if (t.byte(i) == '\\')
      found = i;
  }
  return found;
}
