// Unpacking a ZIP archive file into a folder.
#pragma once
#include "text.h"
#include "window_units.h"

// Writes every entry under the folder, raising progress of the unit: after
// entry i of n trunc(i / n * 100), then 100; once on a failure, 100 when the
// entries were counted, else 0. 1 when all were written, 0 on a failure, -1
// when the archive file does not exist. An entry whose name would leave the
// folder is a failure.
int zip_extract(Unit zip_unit, const Text& archive, const Text& folder);

// True when an entry of this name stays under the folder it is unpacked in.
bool zip_entry_name_is_safe(const Text& name);
