#include "../registry.h"

#include <windows.h>

int write_registry_value(int, const Text&, const Text&) { return 0; }
Text read_registry_text(int, const Text&, const Text& default_text) { return default_text; }
