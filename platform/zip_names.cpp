/*
 * Checks an entry name component by component, refusing absolute paths, colons and "..".
 */
#include "zip.h"

bool zip_entry_name_is_safe(const Text& name) {
  const unsigned char* s = (const unsigned char*)name.c_str();
  size_t n = name.size();
  if (n == 0 || s[0] == '\\' || s[0] == '/') return false;
  size_t start = 0;  // of the current component
  // Runs one step past the end so that the last component is checked too: in "a\.." it starts at 2
  // and ends at i = 4.
  for (size_t i = 0; i <= n; i++) {
    // The second byte of a pair can have the value of a backslash, so it is skipped.
    if (text_pair_at(name, i)) {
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
