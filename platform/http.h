// HTTP through WinINet.
#pragma once
#include "text.h"

// GET of the URL, HTTP/1.0, never from or into a cache. The body as read,
// whatever the status, up to its first 64 KiB (65536 bytes): the rest is
// left unread. What arrived before a read error; empty on failure.
Bytes http_get(const Text& url);
