// Unpacking a ZIP archive file into a folder.
#pragma once
#include "text.h"

// Told the percentage done; the ZIP unit of the window units passes its
// progress handler (window_units.h).
typedef void (*ZipProgress)(int percent);

// Writes every entry under the folder, reporting progress, when there is a
// callback: after entry i of n trunc(i / n * 100), then 100; once on a
// failure, 100 when the entries were counted, else 0. 1 when all were
// written, 0 on a failure, -1 when the archive file does not exist. An entry
// whose name would leave the folder is a failure.
int zip_extract(const Text& archive, const Text& folder, ZipProgress progress);

// True when an entry of this name stays under the folder it is unpacked in.
bool zip_entry_name_is_safe(const Text& name);
