#include "../zip.h"

#include <windows.h>

int zip_extract(Unit, const Text&, const Text&) { return 0; }
