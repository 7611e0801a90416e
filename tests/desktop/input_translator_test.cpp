// The desktop window's events as what a person did to the phone: one press at a time from the
// mouse or a finger, mapped to screen pixels, that always ends with a release; keys as virtual
// keys; the wheel, the middle button and the tilt key working the phone itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/sdl/input_translator.h"
#include "input_description.h"
#include "platform/user.h"

namespace desktop_tests {
namespace {

using platform::hosts::InputEvent;
using platform::hosts::sdl::Extent;
using platform::hosts::sdl::InputTranslator;
using platform::hosts::sdl::PhoneAction;
using platform::hosts::sdl::ScreenView;
using platform::hosts::sdl::Translation;

// A window at zoom 2: each screen pixel is two window points each way.
const ScreenView ZOOM_TWO(Extent{480, 640}, Extent{960, 1280}, Extent{960, 1280});

// All members of the SDL_Event union begin with the type, so setting it through `button` also sets
// `event.type`. `which` names the mouse: 0 stands for an ordinary one here, while
// SDL_TOUCH_MOUSEID marks the mouse events SDL makes out of touches, which the translator has to
// drop.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.button.type = type;
  event.button.button = button;
  event.button.which = which;
  event.button.x = x;
  event.button.y = y;
  return event;
}
// Points are in window units, and ZOOM_TWO halves them by whole-number division: a press at (101,
// 201) is expected as "down 50 100".
SDL_Event Press(int x, int y) { return MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y); }
// A release counts only for the press it belongs to. It ends a left-button press where it happens,
// but yields nothing while a finger holds the press, or after a lost focus has already ended it.
SDL_Event Release(int x, int y) { return MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y); }

// `leftHeld` fills the mask of buttons that are down during the move. False after a Press plays
// the case of a release that never arrived: the move to (40, 40) must then give "up 20 20", and
// the next move nothing. Moves are compared in screen pixels, so after a press at 10 a move to 11
// is silent (both are 5), 12 gives "move 6 6", and 13 is silent again.
SDL_Event Motion(int x, int y, bool leftHeld, Uint32 which = 0) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.tfinger.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// SDL reports a turn twice, as whole steps in `y` and with its fraction in `preciseY`. For 0.4 the
// cast leaves `y` at 0, so only `preciseY` shows the movement. Three such turns add up to 1.2 and
// must give one step; the 0.2 left over, less 0.1 for the turn back, gives no other. A flipped
// wheel has its sign reversed, so -1 flipped is expected as 1.
SDL_Event Wheel(float away, bool flipped = false) {
  SDL_Event event{};
  event.wheel.type = SDL_MOUSEWHEEL;
  event.wheel.preciseY = away;
  event.wheel.y = static_cast<Sint32>(away);
  event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return event;
}

// `repeat` is not 0 for the key-down events that come from holding a key. A letter passes its
// repeats on as further key downs, while the tilt key must act on the first alone.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.key.type = type;
  event.key.keysym.sym = key;
  event.key.repeat = repeat;
  return event;
}

// Window events share one SDL type and differ in this second code. When leaving, losing focus or
// closing interrupts a press, the expected release comes first, at the last known point, and
// "focus lost" or "close" follows it.
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// One sequence of events and all that must come of it. Input for the program and actions on the
// phone itself are checked as separate lists, so a case says nothing of the order between the two.
struct TranslationCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> input;
  std::vector<std::string> phone;
  bool heldAfter = false;
};

// googletest finds this overload by the type's namespace and prints the case's name in place of
// the struct's raw bytes.
void PrintTo(const TranslationCase& translation, std::ostream* out) { *out << translation.name; }

class InputTranslatorTest : public ::testing::TestWithParam<TranslationCase> {};

// One translator sees the whole sequence, because a held press and fractions of a wheel step carry
// over from event to event. The one Translation gathers the results of every call, so the lists
// compared below cover the sequence from its first event.
TEST_P(InputTranslatorTest, MakesPhoneInput) {
  InputTranslator translator;
  Translation translation;
  for (const SDL_Event& event : GetParam().events) translator.Translate(event, ZOOM_TWO, translation);
  std::vector<std::string> input, phone;
  for (const InputEvent& event : translation.input) input.push_back(Describe(event));
  for (const PhoneAction& action : translation.phone) phone.push_back(Describe(action));
  EXPECT_EQ(input, GetParam().input);
  EXPECT_EQ(phone, GetParam().phone);
  // Cases that leave `heldAfter` at its default also check that no press is left hanging after
  // their last event.
  EXPECT_EQ(translator.PressHeld(), GetParam().heldAfter);
}

// A captured window keeps the press when the pointer leaves it.
TEST(CapturedPointer, KeepsThePressBeyondTheWindow) {
  // The counterpart of the uncaptured case in the table below. Points outside the window are
  // halved like others and not clamped to the 480 x 640 screen: (-30, 3000) becomes (-15, 1500).
  InputTranslator translator;
  Translation translation;
  translator.Translate(Press(10, 10), ZOOM_TWO, translation);
  // Has to come before the leave event. Uncaptured, that event would end the press at once with
  // "up 5 5", and the move and release after it would give nothing.
  translator.SetCaptured(true);
  for (const SDL_Event& event : {WindowEvent(SDL_WINDOWEVENT_LEAVE), Motion(-30, 3000, true), Release(-30, 3000)})
    translator.Translate(event, ZOOM_TWO, translation);
  std::vector<std::string> input;
  for (const InputEvent& event : translation.input) input.push_back(Describe(event));
  EXPECT_EQ(input, (std::vector<std::string>{"down 5 5", "move -15 1500", "up -15 1500"}));
}

// Left and right Ctrl are both expected as this one code, the 17 that the Ctrl+Q case spells out.
const WORD CTRL = VK_CONTROL;

// Each row gives a name, the events, the expected input, the expected phone actions and, if a
// press is still down at the end, true. The names become part of the test names through the
// function at the end, so they must be unique and made of letters and digits. An empty list is a
// check too: those events must produce nothing of that sort.
INSTANTIATE_TEST_SUITE_P(
    Sequences, InputTranslatorTest,
    ::testing::Values(
        TranslationCase{"ATapInScreenPixels", {Press(101, 201), Release(101, 201)}, {"down 50 100", "up 50 100"}, {}},
        TranslationCase{"ADragThatLeavesTheWindowGoesOnAndEnds",
                        {Press(10, 10), Motion(500, 10, true), Motion(1000, -40, true), Release(1100, -40)},
                        {"down 5 5", "move 250 5", "move 500 -20", "up 550 -20"}, {}},
        TranslationCase{"AMoveWithinOneScreenPixelIsNoMove",
                        {Press(10, 10), Motion(11, 11, true), Motion(12, 12, true), Motion(13, 13, true), Release(13, 13)},
                        {"down 5 5", "move 6 6", "up 6 6"}, {}},
        TranslationCase{"AHeldPressIsStillHeld", {Press(10, 10), Motion(12, 12, true)}, {"down 5 5", "move 6 6"}, {}, true},
        // A finger cannot hover: moves without a press reach nothing.
        TranslationCase{"MovesWithoutAPressAreNotInput", {Motion(10, 10, false), Motion(20, 20, false)}, {}, {}},
        TranslationCase{"AReleaseTheDesktopSwallowedEndsThePressAtTheNextMove",
                        {Press(10, 10), Motion(40, 40, false), Motion(60, 60, false)}, {"down 5 5", "up 20 20"}, {}},
        TranslationCase{"LosingFocusMidDragEndsThePressWhereItWas",
                        {Press(10, 10), Motion(30, 30, true), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Release(90, 90)},
                        {"down 5 5", "move 15 15", "up 15 15", "focus lost"}, {}},
        TranslationCase{"FocusGainedAndLost",
                        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
                        {"focus gained", "focus lost"}, {}},
        // The window's events stop at its edge when it does not hold the pointer captured.
        TranslationCase{"LeavingTheWindowUncapturedEndsThePressAtItsEdge",
                        {Press(10, 10), Motion(959, 30, true), WindowEvent(SDL_WINDOWEVENT_LEAVE), Release(959, 30)},
                        {"down 5 5", "move 479 15", "up 479 15"}, {}},
        TranslationCase{"TheCloseButtonEndsAPressFirst", {Press(10, 10), WindowEvent(SDL_WINDOWEVENT_CLOSE)},
                        {"down 5 5", "up 5 5", "close"}, {}},
        TranslationCase{"ASecondPressWhileHeldIsIgnored", {Press(10, 10), Press(50, 50), Release(60, 60)},
                        {"down 5 5", "up 30 30"}, {}},
        TranslationCase{"RightButtonIsNotThePointer",
                        {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10),
                         MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10)},
                        {}, {}},
        // Fingers are in fractions of the window.
        TranslationCase{"AFingerPressesMovesAndLifts",
                        {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f),
                         Finger(SDL_FINGERUP, 7, 1.0f, 0.5f)},
                        {"down 240 160", "move 360 320", "up 480 320"}, {}},
        TranslationCase{"ASecondFingerIsIgnored",
                        {Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
                         Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), Finger(SDL_FINGERUP, 2, 0.8f, 0.8f),
                         Finger(SDL_FINGERUP, 1, 0.2f, 0.2f)},
                        {"down 48 64", "up 96 128"}, {}},
        TranslationCase{"MouseCopiesOfTouchesAreIgnored",
                        {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID),
                         Motion(20, 20, true, SDL_TOUCH_MOUSEID),
                         MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 20, SDL_TOUCH_MOUSEID)},
                        {}, {}},
        TranslationCase{"AMouseReleaseDoesNotEndAFingersPress",
                        {Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Release(10, 10), Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)},
                        {"down 240 320", "up 240 320"}, {}},
        TranslationCase{"CtrlQAsVirtualKeys",
                        {Key(SDL_KEYDOWN, SDLK_LCTRL), Key(SDL_KEYDOWN, SDLK_q), Key(SDL_KEYUP, SDLK_q),
                         Key(SDL_KEYUP, SDLK_LCTRL)},
                        {"key down 17", "key down 81", "key up 81", "key up 17"}, {}},
        TranslationCase{"BothCtrlKeysAreOneVirtualKey", {Key(SDL_KEYDOWN, SDLK_RCTRL), Key(SDL_KEYUP, SDLK_RCTRL)},
                        {"key down " + std::to_string(CTRL), "key up " + std::to_string(CTRL)}, {}},
        TranslationCase{"DigitsEnterAndArrows",
                        {Key(SDL_KEYDOWN, SDLK_7), Key(SDL_KEYDOWN, SDLK_KP_ENTER), Key(SDL_KEYDOWN, SDLK_RETURN),
                         Key(SDL_KEYDOWN, SDLK_LEFT), Key(SDL_KEYDOWN, SDLK_ESCAPE)},
                        {"key down 55", "key down 13", "key down 13", "key down 37", "key down 27"}, {}},
        TranslationCase{"AHeldKeyRepeats", {Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYDOWN, SDLK_a, 1)},
                        {"key down 65", "key down 65"}, {}},
        TranslationCase{"KeysThePhoneHasNoCodeForAreDropped",
                        {Key(SDL_KEYDOWN, SDLK_F1), Key(SDL_KEYDOWN, SDLK_CAPSLOCK), Key(SDL_KEYDOWN, SDLK_PRINTSCREEN)},
                        {}, {}},
        // The tilt key tilts once per press and never reaches the program.
        TranslationCase{"TheTiltKeyTiltsThePhone",
                        {Key(SDL_KEYDOWN, SDLK_F5), Key(SDL_KEYDOWN, SDLK_F5, 1), Key(SDL_KEYUP, SDLK_F5)}, {}, {"tilt"}},
        TranslationCase{"TheWheelTurnsThePhonesWheel", {Wheel(1), Wheel(-1), Wheel(3)}, {},
                        {"turn wheel 1", "turn wheel -1", "turn wheel 3"}},
        TranslationCase{"AFlippedWheelIsTurnedTheWayThePersonTurnedIt", {Wheel(-1, true)}, {}, {"turn wheel 1"}},
        TranslationCase{"SmoothScrollingAddsUpToWholeSteps", {Wheel(0.4f), Wheel(0.4f), Wheel(0.4f), Wheel(-0.1f)}, {},
                        {"turn wheel 1"}},
        TranslationCase{"TheMiddleButtonPressesThePhonesWheel",
                        {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 10),
                         MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 10, 10)},
                        {}, {"press wheel"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop_tests
