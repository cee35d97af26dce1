#pragma once
// The screens' test bench: the virtual clock, the headless input layer, a
// pointer set loaded from a small archive, pictures served by name, and a
// composition of the view into a picture for golden comparisons.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/script/interpreter.h"
#include "game/screens/pointing.h"
#include "graphics/screenshot.h"
#include "graphics/sprite.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/options.h"
#include "platform/paths.h"
#include "platform/timer.h"
#include "scene/scene.h"
#include "scene/scene_files.h"
#include "served_files.h"
#include "game/session/game_clock.h"
#include "game/screens/menubar.h"
#include "game/screens/screens.h"
#include "game/session/session.h"
#include "game/session_fixture.h"
#include "game/session/session_loop.h"
#include "game/figures/hero.h"
#include "game/host.h"
#include "shell/scene_loop_wiring.h"
#include "shell/winloop.h"
#include "golden_png.h"
#include "builders.h"

namespace screens_test {

namespace fs = std::filesystem;

// A w x h raw picture: a diagonal gradient of `tint`, with a transparent
// round hole in the middle when `hole`.
inline std::vector<uint16_t> Raw(int w, int h, uint16_t tint, bool hole = false) {
  std::vector<uint16_t> pic(2 + static_cast<size_t>(w) * h);
  pic[0] = static_cast<uint16_t>(w);
  pic[1] = static_cast<uint16_t>(h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = 2 * x - w, dy = 2 * y - h;
      const bool in_hole = hole && dx * dx + dy * dy < (w * w) / 16;
      const uint16_t shade = static_cast<uint16_t>(((x + y) * 15 / (w + h)) & 15);
      pic[2 + static_cast<size_t>(y) * w + x] = in_hole ? 0 : static_cast<uint16_t>(tint | shade | 0x0020);
    }
  return pic;
}

// The pictures the screens load, by name (any archive).
inline std::map<std::string, Bytes>& Served() {
  static std::map<std::string, Bytes> served;
  return served;
}
inline std::optional<Bytes> Serve(Archive, std::string_view name) {
  auto it = Served().find(std::string(name));
  if (it == Served().end()) return std::nullopt;
  return it->second;
}

// Composes every sprite under the pointer over black and cuts the rectangle
// (x, y, w, h) of the work surface out of it.
inline std::vector<uint16_t> Compose(int x, int y, int w, int h) {
  std::vector<uint16_t> surface(static_cast<size_t>(kSurfaceWidth) * kSurfaceHeight, 0);
  SetOffscreenPicture(surface.data(), kSurfaceWidth, kSurfaceHeight);
  ShowScreen(0);
  SetOffscreenPicture(nullptr, 0, 0);
  std::vector<uint16_t> out(2 + static_cast<size_t>(w) * h);
  out[0] = static_cast<uint16_t>(w);
  out[1] = static_cast<uint16_t>(h);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) out[2 + static_cast<size_t>(r) * w + c] = surface[static_cast<size_t>(y + r) * kSurfaceWidth + x + c];
  return out;
}

inline void ExpectGolden(const std::vector<uint16_t>& raw, const std::string& name) {
  ExpectGoldenPicture(raw, "shell", name);
}

inline void AddVariable(const char* name, int16_t value) {
  VariableTable& v = Variables();
  Variable& var = v.var[static_cast<size_t>(v.count++)];
  std::snprintf(var.name, sizeof var.name, "%s", name);
  var.value = value;
}

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectClock(ClockKind::Virtual);
    ASSERT_EQ(InitTimers(nullptr), 0);
    ASSERT_EQ(InitInput(nullptr), 0);
    ASSERT_EQ(InitKeyboard(), 0);
    ASSERT_EQ(InitMouse(0, 0, 0, 0, 0, 0), 0);
    std::string error;
    ASSERT_TRUE(StartWindowLoop(nullptr, {}, error)) << error;  // a loop of its own: not closing
    InstallEngineSceneLoop();  // the game's host is that loop
    ResetHero();
    Hero().placed = 1;  // the hero stands in the scene: the keys that need him act
    ClearSprites();
    Scene() = *std::make_unique<SceneTables>();
    Variables() = VariableTable{};
    for (const char* name : {"GUN", "LAST", "MARZECZY", "RUSKISMENU"}) AddVariable(name, 0);
    ResetSession();
    ResetSceneLoop();
    ResetCursor();
    ResetPointing();
    ResetGameClock();
    ResetMenubar();
    Options() = DefaultOptions();
    Served().clear();
    ServeSceneFiles(&Serve);
    LoadPointerSet();
    ResetScreens();
  }
  void TearDown() override {
    ResetScreens();
    SelectSceneFiles(nullptr);
    if (SessionArchives().resource >= 0) ClosePak(SessionArchives().resource);
    SessionArchives().resource = -1;
    SetDataRoots({});
    fs::remove_all(folder_);
    std::string error;
    InstallHost(nullptr);
    StopWindowLoop(error);
    StopInput();
    DoneTimers();
    ClearSprites();
  }

  // The plain and armed sets: a 176 x 152 ring with a hole, 16 x 16 pointers.
  void LoadPointerSet() {
    char pattern[] = "/tmp/rd_screens_XXXXXX";
    folder_ = mkdtemp(pattern);
    std::vector<session_test::Entry> entries;
    for (const char* n : {"POCISK.BM", "POCISK2.BM"}) entries.push_back({n, PictureFileBytes(Raw(176, 152, 0x8000, true))});
    for (const char* n : {"STRZA_1.BM", "REKA_1.BM", "PIESC_1.BM", "LUPA_1.BM", "STRZA_2.BM", "REKA_2.BM",
                          "PIESC_2.BM", "LUPA_2.BM"})
      entries.push_back({n, PictureFileBytes(Raw(16, 16, 0xF800))});
    SetDataRoots({folder_.string() + "/"});
    const fs::path pak = folder_ / "RESOURCE.PAK";
    session_test::WriteAll(pak, BuildPakArchive(entries));
    SessionArchives().resource = OpenPak(pak.c_str(), nullptr);
    ASSERT_GE(SessionArchives().resource, 0);
    ASSERT_EQ(LoadPlainPointers(), "");
  }

  // Input as the player gives it; the update applies it at once.
  static void Key(int scancode, bool down) {
    InputEvent e;
    e.kind = down ? InputEventKind::KeyDown : InputEventKind::KeyUp;
    e.a = UsageOfScanCode(scancode);
    PostInputEvent(e);
  }
  static void Press(int scancode) {
    Key(scancode, true);
    Key(scancode, false);
    UpdateInputDevices();
  }
  static void MoveTo(int x, int y) {
    InputEvent e;
    e.kind = InputEventKind::MouseMove;
    e.a = x;
    e.b = y;
    PostInputEvent(e);
  }
  static void Click(int button, int x, int y) {
    MoveTo(x, y);
    InputEvent down, up;
    down.kind = InputEventKind::MouseDown;
    up.kind = InputEventKind::MouseUp;
    down.a = up.a = button;
    PostInputEvent(down);
    PostInputEvent(up);
    UpdateInputDevices();
  }

  fs::path folder_;
};

}  // namespace screens_test
