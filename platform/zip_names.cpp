#include "zip.h"

bool zip_entry_name_is_safe(const Text&) { return false; }
