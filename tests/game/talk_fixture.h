#pragma once
// A scene for dialogue tests: text measured at 10 pixels a character, the
// game's sound layer on the headless device with speech in the archives, a
// pointer the test moves, talks and faces made in memory.
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/anima/film.h"
#include "game/host.h"
#include "game/session/session_loop.h"
#include "game/talk/talk.h"
#include "graphics/text.h"
#include "platform/input.h"
#include "platform/options.h"
#include "platform/timer.h"
#include "builders.h"
#include "game/talk/talk.h"
#include "graphics/sprite.h"
#include "script_fixture.h"
#include "sound_fixture.h"
#include "toolkit/packsound_encode.h"

namespace talk_test {

// A font whose every glyph is 9 pixels wide and draws nothing: with the pixel
// between glyphs, every character of a text measures 10.
inline std::vector<uint8_t> TenPerCharFont() {
  std::vector<uint8_t> font(kFontIndexBytes + 1);
  for (int c = 0; c < 256; ++c) {
    font[static_cast<size_t>(c) * 4] = static_cast<uint8_t>(kFontIndexBytes & 0xFF);
    font[static_cast<size_t>(c) * 4 + 1] = static_cast<uint8_t>(kFontIndexBytes >> 8);
    font[static_cast<size_t>(c) * 4 + 2] = 9;
  }
  return font;
}

// The pointer on the work surface, as the frame loop reads it.
inline void PointerAt(int x, int y) {
  SceneLoop().pointer_x = x;
  SceneLoop().pointer_y = y;
}
// The left button held (or let go) without a fresh click.
inline void HoldLeft(bool down) { SetMouseData(0, 0, 0, down ? kMouseLeft : 0); }
// A fresh left click (pressed and still held), as the input update applies it.
inline void ClickLeft() {
  InputEvent e;
  e.kind = InputEventKind::MouseDown;
  e.a = kMouseLeft;
  PostInputEvent(e);
  UpdateInputDevices();
}

// The pictures the archives hold for a test (films, faces), by name.
inline std::map<std::string, Bytes, std::less<>>& ArchivePictures() {
  static std::map<std::string, Bytes, std::less<>> pictures;
  return pictures;
}
inline std::optional<Bytes> ServeArchivePicture(Archive, std::string_view name) {
  auto it = ArchivePictures().find(name);
  if (it == ArchivePictures().end()) return std::nullopt;
  return it->second;
}

// The host of the dialogue tests: counts its pumps and keeps the film box's
// picture as each pump would show it.
struct RecordingHost final : GameHost {
  int pumps = 0;
  std::vector<uint16_t> film_box;
  bool Pump() override {
    ++pumps;
    for (int i = 0; i < SpriteCount(); ++i) {
      const SpriteRecord* r = SpriteAt(i);
      if (r->depth != kFilmDepth || !r->image) continue;
      const auto* img = static_cast<const uint16_t*>(r->image);
      film_box.assign(img, img + 2 + static_cast<size_t>(img[0]) * img[1]);
    }
    return false;
  }
  void Present() override {}
};

class TalkTest : public script_test::ScriptTest {
 public:
  void SetUp() override {
    ScriptTest::SetUp();
    ClearSprites();
    ResetTalk(false);
    ResetStockRemark();
    for (int font : {0, 1}) ASSERT_EQ(LoadFont(font, TenPerCharFont()), 0);
    SelectClock(ClockKind::Virtual);
    ASSERT_EQ(InitTimers(nullptr), 0);
    ASSERT_EQ(InitInput(nullptr), 0);
    ASSERT_EQ(InitMouse(0, 0, 0, 0, 0, 0), 0);
    Options() = DefaultOptions();
    sound_fixture::StartHeadlessSound();
    PointerAt(0, 0);
    ArchivePictures().clear();
    SetSceneDiagnostics({&script_test::DropReport});
    ServeSceneFiles(&ServeArchivePicture);
    InstallHost(&host);
  }
  void TearDown() override {
    sound_fixture::StopHeadlessSound();
    InstallHost(nullptr);
    StopInput();
    DoneTimers();
    UnloadFonts();
    ResetTalk(false);
    ClearSprites();
    ScriptTest::TearDown();
  }

  // Adds a talk; returns its index.
  static int AddTalk(int number, const char* text, const char* sound = "") {
    SceneTables& s = Scene();
    Talk& t = s.talk[static_cast<size_t>(s.talk_count)];
    t = Talk{};
    std::strncpy(t.text, text, sizeof t.text - 1);
    std::strncpy(t.sound, sound, sizeof t.sound - 1);
    t.number = static_cast<int16_t>(number);
    return s.talk_count++;
  }
  // Adds a dialogue of the given lines; returns its index.
  static int AddDialogue(int number, std::vector<const char*> lines) {
    SceneTables& s = Scene();
    Dialogue& d = s.dialogue[static_cast<size_t>(s.dialogue_count)];
    d.number = number;
    d.first_talk = s.talk_count;
    d.line_count = static_cast<int16_t>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) AddTalk(number + static_cast<int>(i), lines[i]);
    return s.dialogue_count++;
  }
  // Game ticks with the frame loop's dialogue step after each; returns the
  // ticks taken until nobody talks (or `limit`).
  static int TicksUntilSilent(int limit) {
    for (int tick = 1; tick <= limit; ++tick) {
      AdvanceTalkClock(1);
      DialogueFrame();
      if (!TalkState().talking) return tick;
    }
    return limit + 1;
  }

  // Packed speech of `ms` milliseconds for the speech file `file` (a talk's
  // "D001" is "D001.SND", its block "D001.SNDS22").
  static void AddSpeech(const std::string& file, int ms) {
    ArchivePictures()[file + "S22"] = PackSound(kPackAdpcmMono, sound_fixture::Tone(ms), std::nullopt);
  }

  RecordingHost host;
};

}  // namespace talk_test
