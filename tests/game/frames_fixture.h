#pragma once
// Scripts played through the real frame loop: a few lines compiled into a
// small scene (SC009) of the test installation, the engine's own wiring, the
// virtual clock, and the player's input as a journal replayed by the message
// loop. Each run is judged by the state dump of its last frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/figures/hero.h"
#include "game/script/interpreter.h"
#include "game/limits.h"
#include "platform/input.h"
#include "platform/journal.h"
#include "platform/names.h"
#include "platform/pak_directory.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "shell/scene_loop_wiring.h"
#include "game/session_fixture.h"
#include "game/session/session_loop.h"
#include "shell/state_dump.h"
#include "shell/winloop.h"
#include "game/host.h"

namespace frames_test {

using session_test::Entry;

// The scene the scripts play in: a wide floor for the hero, no perspective.
inline constexpr const char* kSceneConfig =
    "[grafiki]\nBG.BM\n"
    "[obszar_chodu]\n2\n20 470 620 470 620 230\n20 470 620 230 20 230\n";
// The variables the scripts set, beside the installation's own.
inline constexpr std::string_view kScriptVariables = "FIRED 0\nAFTER 0\nSTOPPED 0\n";

// The scene's entry fade, before its first frame.
inline constexpr uint32_t kEntryFadeMs = kTransitionSteps * kTransitionStepMs;

// What a run ends in: its state dump, and what the dump does not show.
struct Played {
  nlohmann::json dump;
  int step_delay = 0;  // the hero's
};

inline Bytes Scrambled(std::string_view text) {
  Bytes bytes(text.begin(), text.end());
  Encode(bytes.data(), bytes.size());
  return bytes;
}

class ScriptFrames : public session_test::Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    std::vector<Entry> resources = session_test::ResourceEntries();
    for (Entry& e : resources)
      if (e.name == "VARIABLE.ALL") e.data.insert(e.data.end(), kScriptVariables.begin(), kScriptVariables.end());
    WriteResources(resources);
    SelectClock(ClockKind::Virtual);
    ASSERT_EQ(InitTimers(WinLoop), 0);
    ASSERT_EQ(InitInput(nullptr, nullptr, WinLoop), 0);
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
    std::vector<PakItem> items = {{"BG.BM", RawPictureFile(640, 1, 0x1234)},
                                  {"SC009.CCG", Scrambled(kSceneConfig)},
                                  {"SC009.MCC", Scrambled(script)}};
    items.insert(items.end(), scene_files_.begin(), scene_files_.end());
    std::sort(items.begin(), items.end(), [](const PakItem& x, const PakItem& y) { return x.name < y.name; });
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
    setup.music = SoundPresent();  // as the shell sets it
    EXPECT_EQ(StartSession(setup), "");
    ResetSceneLoop();
    SceneLoop().frame_limit = frames;
  }

  // Plays `script` for `frames` frames (see Start) and gives the state dump
  // of the last frame.
  Played Play(const std::string& script, int frames, const std::string& journal = "") {
    Start(script, frames, journal);
    Played played;
    SceneLoop().on_stop = [&] {
      played.dump = nlohmann::json::parse(StateDumpText(SceneLoop().frame_counter, LoopTimeMs()));
      played.step_delay = Hero().step_delay;
    };
    maintest();
    EXPECT_EQ(played.dump["frame"], frames) << "the run ended early";
    return played;
  }

  // More files for the scene's archive (sounds, talks, films), scene texts
  // already scrambled.
  std::vector<PakItem> scene_files_;
};

}  // namespace frames_test
