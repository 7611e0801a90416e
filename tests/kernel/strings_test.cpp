// The wide-string runtime: C library semantics and the safe functions' cutting and results.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>

#include "platform/strings.h"

namespace {

// Runs the wide-string calls, mostly on buffers pre-filled with a sentinel, and checks the
// returned result, the text left behind, and that nothing past the permitted size was written.
// GuardedBuffer supplies the buffer and the means for the last two checks; tables of cases pair
// each size with the text that should survive. Sizes count characters, not bytes, and for the safe
// functions include the terminator.
constexpr WCHAR kSentinel = 0xAAAA;

// A buffer larger than the size a call is given, so that a write past that size shows.
struct GuardedBuffer {
  // The initial text may have at most 63 characters, as its terminator needs a slot too.
  // u16string::copy adds no terminator, hence the last line.
  explicit GuardedBuffer(const std::u16string& initial = u"") {
    for (auto& character : characters) character = kSentinel;
    initial.copy(characters, initial.size());
    characters[initial.size()] = 0;
  }
  std::u16string Text() const { return std::u16string(characters); }
  // True when every slot from index to the end still holds the sentinel; an index of 64 leaves
  // nothing to check and gives true.
  bool UntouchedFrom(std::size_t index) const {
    for (; index < std::size(characters); ++index) {
      if (characters[index] != kSentinel) return false;
    }
    return true;
  }
  WCHAR characters[64];
};

TEST(WideRuntime, LengthCountsUpToTheTerminator) {
  EXPECT_EQ(wcslen(u""), 0u);
  EXPECT_EQ(wcslen(u"skin.png"), 8u);
  EXPECT_EQ(wcslen(u"ab\0cd"), 2u);
}

TEST(WideRuntime, LastOccurrenceSearch) {
  WCHAR path[] = u"\\usr\\games\\trellin";
  WCHAR* last = wcsrchr(path, '\\');
  // The backslashes stand at 0, 4 and 10.
  ASSERT_EQ(last, path + 10);
  last[1] = 0;  // the result points into the caller's own buffer
  EXPECT_EQ(std::u16string(path), u"\\usr\\games\\");

  const WCHAR* noSeparator = u"trellin";
  EXPECT_EQ(wcsrchr(noSeparator, u'\\'), nullptr);
  // The terminator counts as part of the searched string, so looking for it finds the end.
  EXPECT_EQ(wcsrchr(noSeparator, u'\0'), noSeparator + 7);
  EXPECT_EQ(wcsrchr(u"", u'a'), nullptr);
}

TEST(WideRuntime, CountedCopyPadsOrLeavesUnterminated) {
  struct Case {
    const WCHAR* source;
    std::size_t count;
    std::u16string written;  // exactly `count` characters
  };
  const Case cases[] = {
      {u"Tahoma", 8, std::u16string(u"Tahoma\0\0", 8)},
      {u"Tahoma", 6, u"Tahoma"},
      {u"Tahoma", 3, u"Tah"},
      {u"", 2, std::u16string(2, u'\0')},
      {u"Tahoma", 0, u""},
  };
  for (const auto& c : cases) {
    GuardedBuffer buffer;
    // The constructor put a terminator in slot 0; the count 0 case needs the sentinel there to
    // show that nothing was written.
    buffer.characters[0] = kSentinel;
    EXPECT_EQ(wcsncpy(buffer.characters, c.source, c.count), buffer.characters);
    // Reads by count, because a copy that fills its count has no terminator and Text would run on
    // into the sentinels.
    EXPECT_EQ(std::u16string(buffer.characters, c.count), c.written) << "count " << c.count;
    EXPECT_TRUE(buffer.UntouchedFrom(c.count)) << "count " << c.count;
  }
}

struct SafeCase {
  const char* name;
  std::u16string initial;
  std::size_t size;
  const WCHAR* source;
  std::u16string expected;
  HRESULT result;
};

TEST(SafeStrings, CopyCutsToTheBufferAndTerminates) {
  // skin.png has 8 characters and needs 9 slots: size 9 holds it whole, size 8 keeps 7 and the
  // terminator.
  const SafeCase cases[] = {
      {"fits", u"old", 10, u"skin.png", u"skin.png", S_OK},
      {"fills exactly", u"", 9, u"skin.png", u"skin.png", S_OK},
      {"one too long", u"", 8, u"skin.png", u"skin.pn", STRSAFE_E_INSUFFICIENT_BUFFER},
      {"only the terminator fits", u"old", 1, u"skin.png", u"", STRSAFE_E_INSUFFICIENT_BUFFER},
      {"empty source", u"old", 4, u"", u"", S_OK},
  };
  for (const auto& c : cases) {
    GuardedBuffer buffer(c.initial);
    EXPECT_EQ(StringCchCopyW(buffer.characters, c.size, c.source), c.result) << c.name;
    EXPECT_EQ(buffer.Text(), c.expected) << c.name;
    // The initial text may itself reach past size: with "old" and size 1 the constructor filled
    // slots 0 to 3, so checking starts at max(1, 4) = 4.
    EXPECT_TRUE(buffer.UntouchedFrom(std::max(c.size, c.initial.size() + 1))) << c.name;
  }
}

TEST(SafeStrings, CatAppendsWithinTheBuffer) {
  // The room left is size less the present text and the terminator: for "cut", 10 - 7 - 1 = 2, so
  // only "sk" is added. A full buffer is an error only when there is something to add.
  const SafeCase cases[] = {
      {"fits", u"\\games\\", 20, u"skin.png", u"\\games\\skin.png", S_OK},
      {"fills exactly", u"\\g\\", 12, u"skin.png", u"\\g\\skin.png", S_OK},
      {"cut", u"\\games\\", 10, u"skin.png", u"\\games\\sk", STRSAFE_E_INSUFFICIENT_BUFFER},
      {"already full", u"abc", 4, u"d", u"abc", STRSAFE_E_INSUFFICIENT_BUFFER},
      {"already full, nothing to add", u"abc", 4, u"", u"abc", S_OK},
      {"onto empty", u"", 4, u"skin", u"ski", STRSAFE_E_INSUFFICIENT_BUFFER},
  };
  for (const auto& c : cases) {
    GuardedBuffer buffer(c.initial);
    EXPECT_EQ(StringCchCatW(buffer.characters, c.size, c.source), c.result) << c.name;
    EXPECT_EQ(buffer.Text(), c.expected) << c.name;
    EXPECT_TRUE(buffer.UntouchedFrom(std::max(c.size, c.initial.size() + 1))) << c.name;
  }
}

TEST(SafeStrings, CatRefusesADestinationWithoutTerminatorInItsSize) {
  GuardedBuffer buffer(u"abcdef");
  // The first 4 slots hold "abcd" and no terminator, so there is no end to append at.
  EXPECT_EQ(StringCchCatW(buffer.characters, 4, u"x"), STRSAFE_E_INVALID_PARAMETER);
  EXPECT_EQ(buffer.Text(), u"abcdef");
}

TEST(SafeStrings, ZeroOrHugeSizeIsRefusedAndWritesNothing) {
  for (const std::size_t size : {std::size_t{0}, STRSAFE_MAX_CCH + 1}) {
    GuardedBuffer copy(u"keep");
    EXPECT_EQ(StringCchCopyW(copy.characters, size, u"x"), STRSAFE_E_INVALID_PARAMETER);
    EXPECT_EQ(copy.Text(), u"keep");

    GuardedBuffer cat(u"keep");
    EXPECT_EQ(StringCchCatW(cat.characters, size, u"x"), STRSAFE_E_INVALID_PARAMETER);
    EXPECT_EQ(cat.Text(), u"keep");

    GuardedBuffer printed(u"keep");
    EXPECT_EQ(StringCchPrintfW(printed.characters, size, u"%d", 5), STRSAFE_E_INVALID_PARAMETER);
    EXPECT_EQ(printed.Text(), u"keep");
  }
}

TEST(SafeStrings, PrintfFormatsNumbers) {
  struct Case {
    const WCHAR* format;
    int value;
    std::size_t size;
    std::u16string expected;
    HRESULT result;
  };
  // A cut result keeps size - 1 characters: "score 12345" at size 9 gives 8. An unknown specifier
  // and a lone % at the end stay as text.
  const Case cases[] = {
      {u"%d", 0, 64, u"0", S_OK},
      {u"%d", 8, 64, u"8", S_OK},
      {u"%d", -2, 64, u"-2", S_OK},
      {u"%d", INT_MAX, 64, u"2147483647", S_OK},
      {u"%d", INT_MIN, 64, u"-2147483648", S_OK},
      {u"Left:\r\n %d", 12, 64, u"Left:\r\n 12", S_OK},
      {u"Right:\r\n%d ", 3, 64, u"Right:\r\n3 ", S_OK},
      {u"100%% %d", 7, 64, u"100% 7", S_OK},
      {u"%x%d%", 4, 64, u"%x4%", S_OK},
      {u"score %d", 12345, 9, u"score 12", STRSAFE_E_INSUFFICIENT_BUFFER},
      {u"%d", -5, 2, u"-", STRSAFE_E_INSUFFICIENT_BUFFER},
      {u"%d", 42, 3, u"42", S_OK},
  };
  for (const auto& c : cases) {
    GuardedBuffer buffer(u"old text");
    EXPECT_EQ(StringCchPrintfW(buffer.characters, c.size, c.format, c.value), c.result)
        << "value " << c.value << " size " << c.size;
    EXPECT_EQ(buffer.Text(), c.expected) << "value " << c.value << " size " << c.size;
    EXPECT_TRUE(buffer.UntouchedFrom(std::max<std::size_t>(c.size, 9)));
  }
}

TEST(SafeStrings, PrintfFormatsSeveralArgumentsAndText) {
  WCHAR version[64];
  EXPECT_EQ(StringCchPrintfW(version, 64, u"OS: %d.%d Build %d\r\n", 5, 2, 21234), S_OK);
  EXPECT_EQ(std::u16string(version), u"OS: 5.2 Build 21234\r\n");

  WCHAR named[64];
  EXPECT_EQ(StringCchPrintfW(named, 64, u"[%s] %d [%s]", u"skin", 3, u""), S_OK);
  EXPECT_EQ(std::u16string(named), u"[skin] 3 []");

  const WCHAR* missing = nullptr;
  EXPECT_EQ(StringCchPrintfW(named, 64, u"%s", missing), S_OK);
  EXPECT_EQ(std::u16string(named), u"(null)");
}

TEST(SafeStrings, PrintfCutsALongTextToOneLessThanTheSize) {
  const std::u16string line = u"A line of the about text\r\n";
  std::u16string format;
  while (format.size() < 300) format += line;
  WCHAR about[200];
  // The line has 26 characters, so the format grows to 12 lines, 312 characters. The sentinel in
  // the last slot makes sure that the terminator found there comes from the call.
  about[199] = kSentinel;
  EXPECT_EQ(StringCchPrintfW(about, 200, format.c_str()), STRSAFE_E_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::u16string(about), format.substr(0, 199));
}

}  // namespace
