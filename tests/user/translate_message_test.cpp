// TranslateMessage: a key press that makes a character posts it; every key message, pressed or
// released, counts as translated; anything else does not.
#include <gtest/gtest.h>

#include "recording_window.h"

namespace user_tests {
namespace {

// Each row gives one message and two separate expectations: what TranslateMessage returns, and
// which character message, if any, it leaves in the queue. A pressed Shift shows why they are
// separate, being translated yet posting nothing.
struct TranslationCase {
  const char* name;
  UINT message;
  WPARAM key;
  bool translated;
  UINT posted;  // 0: nothing
  WPARAM character;
};

void PrintTo(const TranslationCase& test, std::ostream* out) { *out << test.name; }

class TranslateMessageTest : public WindowTest, public ::testing::WithParamInterface<TranslationCase> {};

TEST_P(TranslateMessageTest, AnswersAndPostsTheCharacter) {
  const TranslationCase& test = GetParam();
  HWND window = MakeWindow(u"keys");
  // Passed straight to TranslateMessage and never queued, so a character message found below can
  // only come from that call.
  MSG message{window, test.message, test.key, 1, 0, {0, 0}};
  EXPECT_EQ(TranslateMessage(&message) != FALSE, test.translated);
  MSG posted;
  // The range takes in both WM_CHAR and WM_SYSCHAR, so a character posted as the wrong kind is
  // still found and fails the comparison below.
  const bool any = PeekMessageW(&posted, window, WM_CHAR, WM_SYSCHAR, PM_REMOVE) != FALSE;
  ASSERT_EQ(any, test.posted != 0);
  // Without a message, posted was never filled in.
  if (!any) return;
  EXPECT_EQ(posted.message, test.posted);
  EXPECT_EQ(posted.wParam, test.character);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, TranslateMessageTest,
    ::testing::Values(TranslationCase{"ALetterPressed", WM_KEYDOWN, 'A', true, WM_CHAR, u'a'},
                      TranslationCase{"AKeyWithoutACharacterPressed", WM_KEYDOWN, VK_SHIFT, true, 0, 0},
                      TranslationCase{"AKeyReleased", WM_KEYUP, 'A', true, 0, 0},
                      TranslationCase{"ASystemKeyPressed", WM_SYSKEYDOWN, '7', true, WM_SYSCHAR, u'7'},
                      TranslationCase{"ASystemKeyReleased", WM_SYSKEYUP, '7', true, 0, 0},
                      TranslationCase{"NotAKey", WM_LBUTTONDOWN, 0, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace user_tests
