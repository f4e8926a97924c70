// The registry, in the view of a 32-bit program. A path is the key path and
// the value name joined by a backslash.
#pragma once
#include "text.h"

// The roots a path is taken under.
enum RegistryRoot : int { registry_local_machine = 4 };

// Sets the value as REG_SZ (its bytes and a NUL), opening the key or creating
// it. 1 when written, else 0.
int write_registry_value(RegistryRoot root, const Text& path, const Text& value);
// REG_SZ up to its first NUL, REG_EXPAND_SZ expanded; anything else, or no
// such key or value, gives the default.
Text read_registry_text(RegistryRoot root, const Text& path, const Text& default_text = Text());
