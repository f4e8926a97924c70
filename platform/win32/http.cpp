#include "../http.h"

#include <windows.h>

Bytes http_get(const Text&) { return Bytes(); }
