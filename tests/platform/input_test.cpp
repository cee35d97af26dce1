// The input layer: key codes, edge flags, characters, the mouse's rules and
// the waiting readers, fed through the event queue as the message loop does.
#include <gtest/gtest.h>

#include <thread>

#include "platform/codepage.h"
#include "platform/input.h"

namespace {

constexpr int kUsageA = 4, kUsageReturn = 40, kUsageF5 = 62, kUsageKeypad7 = 95,
              kUsageNumlock = 83, kUsageLeftShift = 225, kUsageRightShift = 229,
              kUsageLeftCtrl = 224, kUsageRightCtrl = 228, kUsageLeftAlt = 226,
              kUsageRightAlt = 230;

class InputLayer : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitInput(nullptr), 0);
    ASSERT_EQ(InitKeyboard(), 0);
    ASSERT_EQ(InitMouse(0, 0, 0, 0, 0, 0), 0);
  }
  void TearDown() override { StopInput(); }

  static void Post(InputEventKind kind, int a = 0, int b = 0, int c = 0) {
    PostInputEvent(InputEvent{0, kind, a, b, c, {}});
  }
  static void Key(int usage, bool down) {
    Post(down ? InputEventKind::KeyDown : InputEventKind::KeyUp, usage);
  }
  static void Text(const std::string& utf8) {
    PostInputEvent(InputEvent{0, InputEventKind::Text, 0, 0, 0, utf8});
  }
};

TEST(InputKeys, UsagesMapToTheGamesScanCodes) {
  const struct {
    int usage, scancode;
  } cases[] = {
      {kUsageA, 0x1E}, {kUsageReturn, 0x1C}, {41, 0x01} /* Escape */, {42, 0x0E} /* Backspace */,
      {43, 0x0F} /* Tab */, {58, 0x3B} /* F1 */, {67, 0x44} /* F10 */, {kUsageKeypad7, 0x47},
      {88, 0x9C} /* keypad Enter */, {84, 0xB5} /* keypad / */, {kUsageLeftCtrl, 0x1D},
      {kUsageRightCtrl, 0x9D}, {kUsageLeftShift, 0x2A}, {kUsageRightShift, 0x36},
      {kUsageLeftAlt, 0x38}, {kUsageRightAlt, 0xB8}, {82, 0xC8} /* Up */, {500, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ScanCodeOfUsage(c.usage), c.scancode) << c.usage;
}

TEST(InputKeys, EveryNamedKeyReadsBackByItsName) {
  int named = 0;
  for (int usage = 0; usage < 256; ++usage) {
    if (UsageName(usage).empty()) continue;
    ++named;
    EXPECT_EQ(UsageOfName(UsageName(usage)), usage) << UsageName(usage);
  }
  EXPECT_GT(named, 100);
  EXPECT_EQ(UsageOfName("Keypad 7"), kUsageKeypad7);
  EXPECT_EQ(UsageOfName("keypad 7"), 0);  // names match exactly
}

TEST(InputKeys, KeypadGivesDigitsOnlyWithNumLock) {
  SetNumLock(true);
  EXPECT_EQ(Scan2Ascii(0x47), '7');
  EXPECT_EQ(Scan2Ascii(0x52), '0');
  EXPECT_EQ(Scan2Ascii(0x53), '.');
  EXPECT_EQ(Scan2Ascii(0xB5), '/');
  EXPECT_EQ(Scan2Ascii(0x9C), 13);
  SetNumLock(false);
  EXPECT_EQ(Scan2Ascii(0x47), 0);
  EXPECT_EQ(Scan2Ascii(0xB5), '/');
  EXPECT_EQ(Scan2Ascii(0x9C), 13);
  EXPECT_EQ(Scan2Ascii(0x1E), 0);  // letters come from text input
  SetNumLock(true);
}

TEST_F(InputLayer, CombinedCodesTakeEitherSide) {
  const struct {
    int usage, combined;
  } cases[] = {{kUsageLeftShift, kAnyShift}, {kUsageRightShift, kAnyShift},
               {kUsageLeftCtrl, kAnyCtrl},   {kUsageRightCtrl, kAnyCtrl},
               {kUsageLeftAlt, kAnyAlt},     {kUsageRightAlt, kAnyAlt}};
  for (const auto& c : cases) {
    Key(c.usage, true);
    UpdateInputDevices();
    EXPECT_NE(ScanKey(c.combined), 0) << c.usage;
    for (int other : {kAnyAlt, kAnyShift, kAnyCtrl}) {
      if (other != c.combined) {
        EXPECT_EQ(ScanKey(other), 0) << c.usage << " " << other;
      }
    }
    Key(c.usage, false);
    UpdateInputDevices();
    EXPECT_EQ(ScanKey(c.combined), 0);
  }
}

TEST_F(InputLayer, AHeldKeyCountsOnce) {
  Key(kUsageF5, true);
  for (int i = 0; i < 5; ++i) {
    UpdateInputDevices();
    EXPECT_EQ(DwScanKey(0x3F), i == 0 ? 0x80 : 0) << i;
    EXPECT_EQ(ScanKey(0x3F), 0x80);
  }
}

TEST_F(InputLayer, APressAndReleaseInsideOneUpdateStillCountsOnce) {
  Key(kUsageF5, true);
  Key(kUsageF5, false);
  Post(InputEventKind::MouseDown, kMouseLeft);
  Post(InputEventKind::MouseUp, kMouseLeft);
  UpdateInputDevices();
  EXPECT_EQ(ScanKey(0x3F), 0);
  EXPECT_NE(DwScanKey(0x3F), 0);
  EXPECT_EQ(DwScanKey(0x3F), 0);
  EXPECT_EQ(DwGetMouseKey(kMouseLeft), 1);
  EXPECT_EQ(DwGetMouseKey(kMouseLeft), 0);
}

TEST_F(InputLayer, CharactersComeFromTextInputInTheGamesCodePage) {
  Key(kUsageA, true);
  Text("a");
  UpdateInputDevices();
  EXPECT_EQ(InKey(), 'a');
  EXPECT_EQ(DwInKey(), 'a');
  EXPECT_EQ(DwInKey(), 0);
  Key(kUsageA, false);
  Text("ą");
  UpdateInputDevices();
  EXPECT_EQ(DwInKey(), UnicodeToMazovia(U'ą'));
  EXPECT_EQ(UnicodeToMazovia(U'ą'), 0x86);
}

TEST_F(InputLayer, ACharacterTypedAndReleasedInsideOneUpdateIsNotLost) {
  Key(kUsageA, true);
  Text("a");
  Key(kUsageA, false);
  UpdateInputDevices();
  EXPECT_EQ(InKey(), 0);  // the latest event was a release
  EXPECT_EQ(DwInKey(), 'a');
  EXPECT_EQ(DwInKey(), 0);
}

TEST_F(InputLayer, TheSameLetterTypedTwiceCountsTwice) {
  for (int i = 0; i < 2; ++i) {
    Key(kUsageA, true);
    Text("a");
    UpdateInputDevices();
    EXPECT_EQ(DwInKey(), 'a') << i;
    Key(kUsageA, false);
    UpdateInputDevices();
  }
}

TEST_F(InputLayer, KeypadDigitWithItsTextCountsOnce) {
  SetNumLock(true);
  Key(kUsageKeypad7, true);
  Text("7");
  UpdateInputDevices();
  EXPECT_EQ(DwInKey(), '7');
  EXPECT_EQ(DwInKey(), 0);
}

TEST_F(InputLayer, NumLockKeyTogglesTheKeypadRule) {
  SetNumLock(true);
  Key(kUsageNumlock, true);
  Key(kUsageNumlock, false);
  Key(kUsageKeypad7, true);
  UpdateInputDevices();
  EXPECT_FALSE(NumLockOn());
  EXPECT_EQ(InKey(), 0);
  SetNumLock(true);
}

TEST_F(InputLayer, TakingTheDevicesBackClearsEverythingPressed) {
  Key(kUsageF5, true);
  Key(kUsageA, true);
  Text("a");
  Post(InputEventKind::MouseDown, kMouseRight);
  UpdateInputDevices();
  AcquireInputDevices(0);
  Key(kUsageReturn, true);  // while given up: dropped
  UpdateInputDevices();
  EXPECT_EQ(ScanKey(0x1C), 0);
  AcquireInputDevices(1);
  EXPECT_EQ(ScanKey(0x3F), 0);
  EXPECT_EQ(DwScanKey(0x3F), 0);
  EXPECT_EQ(InKey(), 0);
  EXPECT_EQ(DwInKey(), 0);
  EXPECT_EQ(MouseButtons(), 0);
  EXPECT_EQ(DwGetMouseKey(kMouseRight), 0);
}

TEST(InputMouse, MotionRules) {
  const struct {
    int counts, threshold;
    float factor, speed, moved;
  } cases[] = {
      {3, 4, 2.0f, 1.0f, 3},    {10, 4, 2.0f, 1.0f, 20},  {-10, 4, 2.0f, 1.0f, -20},
      {4, 4, 2.0f, 1.0f, 8},    {-3, 4, 2.0f, 1.0f, -3},  {10, 4, 2.0f, 0.5f, 10},
      {10, 4, 0.0f, 1.0f, 0},   {1, 2, 3.0f, 2.0f, 2},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(MouseMotionStep(c.counts, c.threshold, c.factor, c.speed), c.moved) << c.counts;
  }
}

TEST_F(InputLayer, PointerMovesByTheRulesAndStaysInItsRange) {
  EXPECT_EQ(MouseXPos(), 319);  // the middle of 0..639
  Post(InputEventKind::MouseMotion, 10, 3);
  UpdateInputDevices();
  EXPECT_EQ(MouseXPos(), 339);
  EXPECT_EQ(MouseYPos(), 242);
  Post(InputEventKind::MouseMotion, -5000, 5000);
  UpdateInputDevices();
  EXPECT_EQ(MouseXPos(), 0);
  EXPECT_EQ(MouseYPos(), 479);
  Post(InputEventKind::MouseMove, 700, -3);
  UpdateInputDevices();
  EXPECT_EQ(MouseXPos(), 639);
  EXPECT_EQ(MouseYPos(), 0);
  SetMouseSpeed(1, 9.0f);  // out of range: ignored
  SetMouseSpeed(1, 0.5f);
  Post(InputEventKind::MouseMotion, -2, 0);
  UpdateInputDevices();
  EXPECT_EQ(MouseXPos(), 638);
}

TEST(InputMouseRange, ZeroHorizontalRangeTakesTheWholePicture) {
  ASSERT_EQ(InitInput(nullptr), 0);
  ASSERT_EQ(InitMouse(0, 0, 50, 60, 70, 80), 0);
  PostInputEvent(InputEvent{0, InputEventKind::MouseMove, 639, 479, 0, {}});
  UpdateInputDevices();
  EXPECT_EQ(MouseXPos(), 639);
  EXPECT_EQ(MouseYPos(), 479);
  StopInput();
}

TEST_F(InputLayer, JoystickButtonsCountOncePerPress) {
  ASSERT_EQ(InitJoystick(1), 0);
  EXPECT_EQ(InitJoystick(1), 1);
  EXPECT_EQ(InitJoystick(5), 1);
  Post(InputEventKind::JoyDown, 0, 3);
  Post(InputEventKind::JoyAxis, 0, 1, 9999);
  UpdateInputDevices();
  EXPECT_EQ(JoyButton(1, 3), 1);
  EXPECT_EQ(JoyAxis(1, 1), 2000);
  EXPECT_EQ(DwGetJoyKey(0, 3), 1);  // 0 means joystick 1
  EXPECT_EQ(DwGetJoyKey(1, 3), 0);
  EXPECT_EQ(DwGetJoyKey(1, 99), 0);
}

// ---- Waiting readers ----

int pump_calls = 0;
int StopAtOnce() { return 1; }
int TypeOnThirdCall() {
  if (++pump_calls == 3) {
    PostInputEvent(InputEvent{0, InputEventKind::KeyDown, kUsageA, 0, 0, {}});
    PostInputEvent(InputEvent{0, InputEventKind::Text, 0, 0, 0, "x"});
    PostInputEvent(InputEvent{0, InputEventKind::KeyUp, kUsageA, 0, 0, {}});
  }
  return pump_calls > 10 ? 1 : 0;
}

TEST(InputWaits, GetKeyEndsWhenThePumpAsksToStop) {
  ASSERT_EQ(InitInput(StopAtOnce), 0);
  InitKeyboard();
  EXPECT_EQ(GetKey(), 0);
  EXPECT_EQ(DwGetKey(), 0);
  StopInput();
}

TEST(InputWaits, GetKeyEndsWithoutAPumpWhenNothingCanArrive) {
  ASSERT_EQ(InitInput(nullptr), 0);
  InitKeyboard();
  EXPECT_EQ(GetKey(), 0);
  StopInput();
}

TEST(InputWaits, GetKeyReturnsACharacterTypedWhileItWaits) {
  pump_calls = 0;
  ASSERT_EQ(InitInput(TypeOnThirdCall), 0);
  InitKeyboard();
  EXPECT_EQ(GetKey(), 'x');  // even though the key went up in the same update
  StopInput();
}

TEST(ThreadsInput, PostingAndReadingFromOtherThreadsIsSafe) {
  ASSERT_EQ(InitInput(nullptr), 0);
  InitKeyboard();
  std::thread poster([] {
    for (int i = 0; i < 2000; ++i) {
      PostInputEvent(InputEvent{0, i % 2 ? InputEventKind::KeyUp : InputEventKind::KeyDown,
                                kUsageF5, 0, 0, {}});
    }
  });
  std::thread updater([] {
    for (int i = 0; i < 200; ++i) UpdateInputDevices();
  });
  int seen = 0;
  for (int i = 0; i < 2000; ++i) seen += DwScanKey(0x3F) != 0;
  poster.join();
  updater.join();
  UpdateInputDevices();
  EXPECT_EQ(ScanKey(0x3F), 0);
  EXPECT_GE(seen, 0);
  StopInput();
}

}  // namespace
