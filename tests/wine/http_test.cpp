// http_get against the test server of tests/counter_server.py on port 80.
#include "platform/http.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <windows.h>
#include <wininet.h>

#include <string>
#include <vector>

#include "platform/thread.h"

namespace {

// The body is copied by its size rather than as a C string, so NUL bytes inside an answer survive
// for the comparison.
std::string get(const std::string& url) {
  Bytes body = http_get(Text(url.c_str()));
  return std::string((const char*)body.data(), body.size());
}

// The array length n counts the terminating NUL, so n - 1 keeps NULs written inside the literal.
// "12\00034" is an array of 6, since an octal escape takes at most three digits, and gives the 5
// bytes 1, 2, NUL, 3, 4.
template <size_t n>
std::string bytes(const char (&literal)[n]) {
  return std::string(literal, n - 1);
}

// Tests count requests by path in a log that earlier requests also stay in, so a path must not
// have been asked for before. Process id and tick count make it new; two calls in the same tick
// need different prefixes.
std::string unique(const char* prefix) {
  return prefix + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
}

// A file that cannot be opened reads as "", so requests_for then finds no requests. Binary mode
// keeps the "\r\n" pairs by which the log is split.
std::string read_file(const std::string& path) {
  std::string content;
  if (FILE* f = fopen(path.c_str(), "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, n);
    fclose(f);
  }
  return content;
}

// The requests the server received for this path, request line and headers.
std::vector<std::string> requests_for(const std::string& path) {
  std::string log = read_file(COUNTER_DIR "/requests.log");
  // The space after the path makes the match exact: "GET /a " does not match a request for /ab.
  std::string start = "GET " + path + " ";
  std::vector<std::string> found;
  // Each request ends at its blank line, and end + 4 steps past those four bytes. A tail without a
  // blank line counts as the last request.
  for (size_t at = 0; at < log.size();) {
    size_t end = log.find("\r\n\r\n", at);
    end = end == std::string::npos ? log.size() : end + 4;
    std::string request = log.substr(at, end - at);
    if (request.compare(0, start.size(), start) == 0) found.push_back(request);
    at = end;
  }
  return found;
}

TEST(Http, ReturnsTheBodyAsReadWhateverTheStatus) {
  const struct {
    const char* path;
    std::string body;
  } cases[] = {
      {"/answer/200/305", "305"},
      {"/answer/200/", ""},
      {"/answer/404/%3Ch1%3Egone%3C/h1%3E", "<h1>gone</h1>"},
      {"/answer/500/%3Ch1%3Eerror%3C/h1%3E", "<h1>error</h1>"},
      {"/answer/200/12%0034", bytes("12\00034")},
      {"/answer/200/%0012", bytes("\00012")},
      {"/answer/200/%B0%B2%D7%B0305%0D%0A", "安装305\r\n"},
      {"/answer/cut/12345", "12345"},
      {"/answer/redirect/answer/200/moved", "moved"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.body, get(std::string("http://" COUNTER_HOST) + c.path)) << c.path;
}

// The server's long answer: "0,1,2,3,..." cut to n bytes.
std::string counting_text(size_t n) {
  std::string text;
  // Numbers are added whole and the surplus is cut. For n = 5 the text grows to "0,1,2," and is
  // cut to "0,1,2".
  for (int i = 0; text.size() < n; i++) text += std::to_string(i) + ",";
  text.resize(n);
  return text;
}

// Wine's WinINet, closing the request, still reads and drops whatever of the
// rest is there at once: on this loopback all of it, so the largest is small.
TEST(Http, ReadsAtMostTheFirst64KiBOfTheBody) {
  const struct {
    // The sizes lie on both sides of 65536: one byte less and the exact size come back whole,
    // while 65537 loses its last byte.
    size_t served, read;
  } cases[] = {
      {4097, 4097},   {65535, 65535},  {65536, 65536},
      {65537, 65536}, {100000, 65536}, {1 << 20, 65536},
  };
  for (const auto& c : cases) {
    std::string got = get("http://" COUNTER_HOST "/answer/long/" + std::to_string(c.served));
    EXPECT_EQ(c.read, got.size()) << c.served;
    // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of up to 64 KiB.
    EXPECT_TRUE(counting_text(c.read) == got) << c.served;
  }
}

TEST(Http, RefusedConnectionGivesNothing) {
  EXPECT_EQ("", get("http://" COUNTER_HOST ":1/answer/200/305"));
}

TEST(Http, UnusableUrlGivesNothing) {
  EXPECT_EQ("", get(""));
  EXPECT_EQ("", get("not a url"));
}

TEST(Http, SendsAPlainHttp10GetToPort80) {
  std::string path = unique("/answer/200/headers-");
  // "/answer/200/" is 12 characters long, so substr(12) is the text that the server sends back as
  // the body.
  ASSERT_EQ(path.substr(12), get("http://" COUNTER_HOST + path));
  std::vector<std::string> seen = requests_for(path);
  // This has to stop the test, because seen[0] below needs an element.
  ASSERT_EQ(1u, seen.size());
  const std::string& request = seen[0];
  EXPECT_EQ(0u, request.find("GET " + path + " HTTP/1.0\r\n")) << request;
  EXPECT_NE(std::string::npos, request.find("\r\nHost: " COUNTER_HOST "\r\n")) << request;
  EXPECT_NE(std::string::npos,
            request.find("\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n"))
      << request;
  EXPECT_NE(std::string::npos, request.find("\r\nAccept: */*\r\n")) << request;
}

TEST(Http, FollowsARedirectWithASecondGet) {
  std::string target = unique("/answer/200/target-");
  // The target begins with a slash, so it is simply appended to /answer/redirect. The body can
  // only match if the second address was fetched.
  ASSERT_EQ(target.substr(12), get("http://" COUNTER_HOST "/answer/redirect" + target));
  EXPECT_EQ(1u, requests_for("/answer/redirect" + target).size());
  // The path is compared from the start of the request line, so the redirect request, which has
  // the target in its middle, is not counted here.
  EXPECT_EQ(1u, requests_for(target).size());
}

TEST(Http, TheAnswerIsNotKeptInTheCache) {
  std::string url = "http://" COUNTER_HOST + unique("/answer/200/cached-");
  // Without an answer there would be nothing to cache, and the check below would prove nothing.
  ASSERT_NE("", get(url));
  // Asked without a buffer, a cached entry fails with ERROR_INSUFFICIENT_BUFFER.
  DWORD size = 0;
  // The call fails whether or not an entry exists, so only the error code tells the two apart.
  GetUrlCacheEntryInfoA(url.c_str(), nullptr, &size);
  EXPECT_EQ((DWORD)ERROR_FILE_NOT_FOUND, GetLastError());
}

TEST(Http, EveryGetReachesTheServer) {
  std::string path = unique("/answer/200/again-");
  EXPECT_EQ(path.substr(12), get("http://" COUNTER_HOST + path));
  EXPECT_EQ(path.substr(12), get("http://" COUNTER_HOST + path));
  EXPECT_EQ(2u, requests_for(path).size());
}

struct PendingGet {
  std::string url;
  volatile LONG returned;
};

void get_on_worker(void* parameter) {
  PendingGet* pending = (PendingGet*)parameter;
  http_get(Text(pending->url.c_str()));
  InterlockedExchange(&pending->returned, 1);
}

// The server takes the request and never answers: the call waits. The worker
// is left waiting; the end of the test program ends it.
TEST(Http, WaitsForAServerThatNeverAnswers) {
  std::string path = unique("/answer/hold/");
  // The worker still uses this object after the test has returned, so it cannot be a local
  // variable.
  PendingGet* pending = new PendingGet{"http://" COUNTER_HOST + path, 0};
  ASSERT_TRUE(start_thread(get_on_worker, pending));
  DWORD start = GetTickCount();
  while (requests_for(path).empty() && GetTickCount() - start < 20000) Sleep(20);
  ASSERT_EQ(1u, requests_for(path).size());
  // Exchanging 0 for 0 is an atomic read that changes nothing. The log already shows the request,
  // so a 0 here means the call is waiting for the answer.
  EXPECT_EQ(0, InterlockedCompareExchange(&pending->returned, 0, 0));
}

}  // namespace
