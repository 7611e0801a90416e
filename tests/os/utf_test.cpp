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
  EXPECT_EQ(platform::os::ToUtf16("\xed\xa0\x80"), u"\uFFFD\uFFFD\uFFFD");  // a surrogate written as UTF-8
  EXPECT_EQ(platform::os::ToUtf16("\xf4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD");  // past U+10FFFF
  EXPECT_EQ(platform::os::ToUtf8(u"a\xDC00" u"b"), "a\xef\xbf\xbd" "b");  // a low surrogate alone
  EXPECT_EQ(platform::os::ToUtf8(u"\xD83D" u"a"), "\xef\xbf\xbd" "a");    // a high one not followed by a low
}

TEST(Utf, WideLengthCountsUpToTheTerminatorAndNullIsEmpty) {
  EXPECT_EQ(platform::os::WideLength(u"Trellin"), 7u);
  EXPECT_EQ(platform::os::WideLength(u""), 0u);
  EXPECT_EQ(platform::os::WideLength(nullptr), 0u);
}

}  // namespace
