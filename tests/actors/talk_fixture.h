#pragma once
// A scene for dialogue tests: text measured at 10 pixels a character, a
// recording speech layer, a pointer the test moves, talks and faces made
// in memory.
#include <cstring>
#include <string>
#include <vector>

#include "builders.h"
#include "actors/talk.h"
#include "graphics/sprite.h"
#include "script_fixture.h"

namespace talk_test {

inline int TenPerChar(int, const char* text) { return 10 * static_cast<int>(std::strlen(text)); }

// The speech calls made, in order.
struct RecordingSpeech : TalkSound {
  std::vector<std::string> log;
  uint32_t bytes = 0;  // data length of every speech; 0: no file plays
  bool PlaySpeech(const char* file, int channel, int volume, uint32_t& out) override {
    log.push_back(std::string("play ") + file + " " + std::to_string(channel) + " " + std::to_string(volume));
    out = bytes;
    return bytes > 0;
  }
  void FreeSpeech(int channel) override { log.push_back("free " + std::to_string(channel)); }
};

// The pointer as the tests set it.
struct Pointer {
  int x = 0, y = 0;
  bool down = false;
  bool latch = false;
  int under = -1;  // the sprite under the pointer
};
inline Pointer& Mouse() {
  static Pointer p;
  return p;
}

class TalkTest : public script_test::ScriptTest {
 public:
  void SetUp() override {
    ScriptTest::SetUp();
    ClearSprites();
    ResetTalk(false);
    ResetStockRemark();
    SetTextMeasure(&TenPerChar);
    Mouse() = Pointer{};
    TalkHooks h;
    h.mouse_x = [] { return Mouse().x; };
    h.mouse_y = [] { return Mouse().y; };
    h.left_button = [] { return Mouse().down; };
    h.take_click_latch = [] {
      bool l = Mouse().latch;
      Mouse().latch = false;
      return l;
    };
    h.sprite_under_pointer = [](int id) { return id == Mouse().under; };
    InstallTalkHooks(h);
    InstallTalkSound(&speech);
    ScriptHooks sh;
    sh.last_answer = &LastAnswer;
    InstallScriptHooks(sh);
  }
  void TearDown() override {
    InstallTalkSound(nullptr);
    InstallTalkHooks({});
    SetTextMeasure(nullptr);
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

  RecordingSpeech speech;
};

}  // namespace talk_test
