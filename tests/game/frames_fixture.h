#pragma once
// Scripts played through the real frame loop: a few lines compiled into a
// small scene of the test installation, the engine's own wiring, the virtual
// clock, and the player's input as a journal replayed by the message loop.
// Each run is judged by the state dump of its last frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/figures/hero.h"
#include "game/host.h"
#include "game/limits.h"
#include "game/script/interpreter.h"
#include "game/session/session_loop.h"
#include "game/session_fixture.h"
#include "platform/input.h"
#include "platform/journal.h"
#include "platform/names.h"
#include "platform/pak_directory.h"
#include "platform/timer.h"
#include "shell/scene_loop_wiring.h"
#include "shell/state_dump.h"
#include "shell/winloop.h"

namespace frames_test {

// The scene the scripts play in: a wide floor for the hero, no perspective.
inline constexpr std::string_view kSceneBackground = "[grafiki]\nBG.BM\n";
inline constexpr std::string_view kSceneFloor = "[obszar_chodu]\n2\n20 470 620 470 620 230\n20 470 620 230 20 230\n";
// The scene description with `sections` (elements, perspective ...) between
// the background and the floor.
inline std::string SceneWith(std::string_view sections) {
  return std::string(kSceneBackground) + std::string(sections) + std::string(kSceneFloor);
}
inline const std::string kSceneConfig = SceneWith("");
// The variables the scripts set, beside the installation's own.
inline constexpr std::string_view kScriptVariables =
    "FIRED 0\nAFTER 0\nSTOPPED 0\nA 0\nB 0\nC 0\nD 0\nRUSKX 0\nRUSKY 0\n";

// The scene's entry fade, before its first frame.
inline constexpr uint32_t kEntryFadeMs = kTransitionSteps * kTransitionStepMs;

// What a run ends in: its state dump, and what the dump does not show.
struct Played {
  nlohmann::json dump;
  int step_delay = 0;  // the hero's
};

// A text file as the scene archive holds it: scrambled.
inline Bytes Scrambled(std::string_view text) {
  Bytes bytes(text.begin(), text.end());
  Encode(bytes.data(), bytes.size());
  return bytes;
}

// A variable's value at the end of a run: low .. high (the same: exactly).
struct Expected {
  const char* variable;
  int low, high;
};
inline Expected Is(const char* variable, int value) { return {variable, value, value}; }

inline void ExpectVariables(const nlohmann::json& dump, const std::vector<Expected>& expected) {
  for (const Expected& e : expected) {
    const nlohmann::json& v = dump["variables"][e.variable];
    ASSERT_TRUE(v.is_number()) << "no variable " << e.variable;
    EXPECT_GE(v.get<int>(), e.low) << e.variable;
    EXPECT_LE(v.get<int>(), e.high) << e.variable;
  }
}

// The dump's record of sprite `id` (null when the list has none).
inline nlohmann::json SpriteOf(const nlohmann::json& dump, int id) {
  for (const nlohmann::json& sprite : dump["sprites"])
    if (sprite["id"] == id) return sprite;
  return nullptr;
}

// The name of a parameterised case: its `name` field.
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};

class ScriptFrames : public session_test::Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    std::vector<session_test::Entry> resources = session_test::ResourceEntries();
    for (session_test::Entry& e : resources)
      if (e.name == "VARIABLE.ALL") e.data.insert(e.data.end(), kScriptVariables.begin(), kScriptVariables.end());
    WriteResources(resources);
    SelectClock(ClockKind::Virtual);
    ASSERT_EQ(InitTimers(WinLoop), 0);
    ASSERT_EQ(InitInput(WinLoop), 0);
    ASSERT_EQ(InitKeyboard(), 0);
    ASSERT_EQ(InitMouse(0, 0, 0, 0, 0, 0), 0);
    InstallEngineSceneLoop();
  }
  void TearDown() override {
    std::string error;
    StopWindowLoop(error);
    StopInput();
    DoneTimers();
    InstallHost(nullptr);
    Installation::TearDown();
  }

  // Makes `script` the macros of scene SC009 and starts a session there with
  // a frame limit of `frames`; the player gives `journal` (journal lines
  // after its header; none: no input), its times counted from the end of the
  // scene's entry fade.
  void Start(const std::string& script, int frames, const std::string& journal = "") {
    // In name order and with the texts scrambled, as the toolkit packs a scene.
    std::vector<PakItem> items = scene_files_;
    auto add = [&items](const char* name, Bytes data) {
      for (const PakItem& file : items)
        if (file.name == name) return;
      items.push_back({name, std::move(data)});
    };
    add("BG.BM", RawPictureFile(640, 1, 0x1234));
    add("SC009.CCG", Scrambled(scene_config_));
    add("SC009.MCC", Scrambled(script));
    std::sort(items.begin(), items.end(), [](const PakItem& a, const PakItem& b) { return a.name < b.name; });
    session_test::WriteAll(root_ / "ACTION" / "SC009.PHK", BuildPakArchive(items));
    WindowLoopOptions options;
    std::string error;
    if (!journal.empty()) {
      std::vector<InputEvent> events;
      EXPECT_TRUE(ParseJournal(std::string(kJournalHeader) + "\n" + journal, events, error)) << error;
      for (InputEvent& e : events) e.time_ms += kEntryFadeMs;
      options.replay = std::move(events);
    }
    EXPECT_TRUE(StartWindowLoop(nullptr, std::move(options), error)) << error;
    SessionSetup setup = InstallationSetup();
    setup.first_scene = "SC009";
    setup.music = music_;
    EXPECT_EQ(StartSession(setup), "");
    ResetSceneLoop();
    SceneLoop().frame_limit = frames;
  }

  // Plays `script` for `frames` frames (see Start) and gives the state dump
  // of the last frame. The scene's tables stay as the last frame left them
  // until the test ends.
  Played Play(const std::string& script, int frames, const std::string& journal = "") {
    Start(script, frames, journal);
    Played played;
    SceneLoop().on_stop = [&] {
      played.dump = nlohmann::json::parse(StateDumpText(SceneLoop().frame_counter, LoopTimeMs()));
      played.step_delay = Hero().step_delay;
      if (at_last_frame_) at_last_frame_();
    };
    PlayScenes();
    EXPECT_EQ(played.dump["frame"], frames) << "the run ended early";
    return played;
  }

  // A test's scene beside its macros: the scene description (SC009.CCG) and
  // more files of its archive (pictures, companion files as Scrambled texts;
  // a "BG.BM" here replaces the plain background).
  std::string scene_config_ = kSceneConfig;
  std::vector<PakItem> scene_files_;
  bool music_ = false;  // the session plays music (as the program sets it when a sound device is on)
  // Run by Play on the last frame, beside the dump: reads what the dump does
  // not show before the scene's state is emptied.
  std::function<void()> at_last_frame_;
};

}  // namespace frames_test
