// The constants the build joins into the program: the archive it installs
// and the two documents it shows. They are never copied or released.
#pragma once

extern "C" {
extern const unsigned char embedded_archive[];
extern const unsigned char embedded_archive_end[];
extern const char license_text[];  // NUL-terminated GBK
extern const char update_notes[];  // NUL-terminated GBK
}
