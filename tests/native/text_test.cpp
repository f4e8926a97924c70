#include <gtest/gtest.h>

#include <string.h>

#include "platform/text.h"

// Literals are compiled to GBK; these bytes pin that.
TEST(Literals, AreGbk) {
  struct {
    const char* text;
    const char* bytes;
  } cases[] = {
      {"安装中…", "\xB0\xB2\xD7\xB0\xD6\xD0\xA1\xAD"},
      {"安装量：", "\xB0\xB2\xD7\xB0\xC1\xBF\xA3\xBA"},
      {"卸载.exe", "\xD0\xB6\xD4\xD8.exe"},
  };
  for (auto& c : cases) EXPECT_STREQ(c.text, c.bytes);
}
