/*
 * Fetches a URL with one WinINet GET and returns the start of its body. The URL is split into
 * host, port and path, then session, connection and request are opened in that order, each from
 * the one before. A failure at any of these steps returns the body while it is still empty.
 */
#include "../http.h"

#include <windows.h>
#include <wininet.h>

#include "owned.h"

static const char user_agent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
static const size_t body_limit = 64 * 1024;

// Reads the response of a sent request to its end, to the first error or to
// the limit, whichever comes first.
static void read_body(HINTERNET request, Bytes* body) {
  char buffer[4096];
  DWORD got = 0;
  // No read asks for more than is left, so the subtraction cannot wrap below zero and the body
  // stops exactly at the limit.
  for (size_t left = body_limit; left > 0; left -= got) {
    DWORD want = left < sizeof buffer ? (DWORD)left : (DWORD)sizeof buffer;
    // A successful read of 0 bytes marks the end of the response.
    if (!InternetReadFile(request, buffer, want, &got) || got == 0) return;
    if (!body->append(buffer, got)) return;
  }
}

static void close_internet(HINTERNET h) { InternetCloseHandle(h); }
using InternetHandle = Owned<HINTERNET, close_internet>;

Bytes http_get(const Text& url) {
  Bytes body;
  char host[INTERNET_MAX_HOST_NAME_LENGTH + 1];
  char path[INTERNET_MAX_PATH_LENGTH + 1];
  URL_COMPONENTSA parts = {};
  parts.dwStructSize = sizeof parts;
  // With buffers and their sizes given, InternetCrackUrlA copies each part out with a closing NUL,
  // and fails if one does not fit.
  parts.lpszHostName = host;
  parts.dwHostNameLength = sizeof host;
  parts.lpszUrlPath = path;
  parts.dwUrlPathLength = sizeof path;
  if (!InternetCrackUrlA(url.c_str(), 0, 0, &parts)) return body;
  InternetHandle session(
      InternetOpenA(user_agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session) return body;
  InternetHandle connection(InternetConnectA(session.get(), host, parts.nPort, nullptr, nullptr,
                                             INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return body;
  // Without accept types WinINet sends no Accept header at all.
  const char* accept[] = {"*/*", nullptr};
  InternetHandle request(HttpOpenRequestA(connection.get(), "GET", path, "HTTP/1.0", nullptr,
                                          accept,
                                          INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0));
  if (!request || !HttpSendRequestA(request.get(), nullptr, 0, nullptr, 0)) return body;
  read_body(request.get(), &body);
  return body;
}
