#include "zip.h"

// A GBK double-byte character: a lead byte 81..FE and a trail byte 40..FE
// other than 7F. Only such a pair hides a 0x5C from the separators.
static bool gbk_pair(const unsigned char* s, size_t i, size_t n) {
  return s[i] >= 0x81 && s[i] <= 0xFE && i + 1 < n && s[i + 1] >= 0x40 && s[i + 1] <= 0xFE &&
         s[i + 1] != 0x7F;
}

bool zip_entry_name_is_safe(const Text& name) {
  const unsigned char* s = (const unsigned char*)name.c_str();
  size_t n = name.size();
  if (n == 0 || s[0] == '\\' || s[0] == '/') return false;
  size_t start = 0;  // of the current component
  for (size_t i = 0; i <= n; i++) {
    if (i < n && gbk_pair(s, i, n)) {
      i++;
    } else if (i < n && s[i] == ':') {
      return false;
    } else if (i == n || s[i] == '\\' || s[i] == '/') {
      if (i - start == 2 && s[start] == '.' && s[start + 1] == '.') return false;
      start = i + 1;
    }
  }
  return true;
}
