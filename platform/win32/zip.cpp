#include "../zip.h"

#include <windows.h>

#include "owned.h"
#include "unzip.h"
// after unzip.h, which it builds on
#include "iowin32.h"

// Writes the current entry to its file under the folder.
static bool extract_entry(unzFile zip, const Text& folder) {
  unz_file_info info;
  char name[MAX_PATH];
  if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
      info.size_filename >= sizeof name)
    return false;
  Text entry = to_text(name, info.size_filename);
  if (!zip_entry_name_is_safe(entry)) return false;
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  Text path = folder + "\\" + entry;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  bool ok = h != INVALID_HANDLE_VALUE;
  uLong total = 0;
  char buffer[65536];  // fewer, larger writes
  while (ok) {
    int got = unzReadCurrentFile(zip, buffer, sizeof buffer);
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    DWORD written = 0;
    ok = WriteFile(h, buffer, (DWORD)got, &written, nullptr) && written == (DWORD)got;
    total += (uLong)got;
  }
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  // A data stream that ends early reads as the end of the entry, and then
  // minizip checks no CRC: closing the entry shows a wrong CRC only when all
  // of it was read.
  if (total != info.uncompressed_size) ok = false;
  if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
  return ok;
}

static void close_archive(unzFile zip) { unzClose(zip); }
using OwnedArchive = Owned<unzFile, close_archive>;

static void report(ZipProgress progress, int percent) {
  if (progress) progress(percent);
}

int zip_extract(const Text& archive, const Text& folder, ZipProgress progress) {
  DWORD attributes = GetFileAttributesA(archive.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    report(progress, 0);
    return -1;
  }
  // The Win32 file functions take the GBK path as it is.
  zlib_filefunc_def io;
  fill_win32_filefunc(&io);
  OwnedArchive zip(unzOpen2(archive.c_str(), &io));
  unz_global_info global;
  if (!zip || unzGetGlobalInfo(zip.get(), &global) != UNZ_OK) {
    report(progress, 0);
    return 0;
  }
  uLong n = global.number_entry;
  bool ok = true;
  for (uLong i = 0; i < n && ok; i++) {
    ok = (i == 0 ? unzGoToFirstFile(zip.get()) : unzGoToNextFile(zip.get())) == UNZ_OK &&
         extract_entry(zip.get(), folder);
    if (ok) report(progress, (int)((double)i / n * 100));
  }
  report(progress, 100);
  return ok ? 1 : 0;
}
