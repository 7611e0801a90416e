// UTF-16 <-> UTF-8 conversions, including the invalid input a hive file or a path can carry.
#include <gtest/gtest.h>

#include "os/utf.h"

namespace {

struct RoundTrip {
  std::u16string wide;
  std::string narrow;
};

TEST(Utf, ConvertsBothWaysForEveryEncodedLength) {
  const RoundTrip cases[] = {
      {u"", ""},
      {u"Trellin", "Trellin"},
      {u"caf\u00e9", "caf\xc3\xa9"},
      {u"\u20ac", "\xe2\x82\xac"},
      {u"\U0001F600", "\xf0\x9f\x98\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::os::ToUtf8(c.wide), c.narrow);
    EXPECT_EQ(platform::os::ToUtf16(c.narrow), c.wide);
  }
}

TEST(Utf, ReplacesWhatCannotBeConverted) {
  EXPECT_EQ(platform::os::ToUtf8(std::u16string(1, u'\xD800')), "\xef\xbf\xbd");
  EXPECT_EQ(platform::os::ToUtf16("a\xff" "b"), u"a\uFFFDb");
  EXPECT_EQ(platform::os::ToUtf16("\xe2\x82"), u"\uFFFD\uFFFD");  // cut short at the end
  EXPECT_EQ(platform::os::ToUtf16("\xc0\x80"), u"\uFFFD\uFFFD");  // overlong encoding of zero
}

}  // namespace
