/*
 * A shared fixture for script tests that rebuilds the engine's global state before each test and
 * gives short helpers over it. SetUp replaces the scene tables and variables, declares variables A
 * to D, resets the interpreter, play state, session and sound, then routes every script trace line
 * into one collected list. Tests then compile macro text into the scene with Load, advance frames,
 * and inspect macro runs, variables and the collected trace.
 */
#pragma once
// A fresh scene for script tests: scripts compiled from text, named
// variables, reports collected from the script trace.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/anima/anima_player.h"
#include "game/script/interpreter.h"
#include "game/script/play_state.h"
#include "game/script/script_trace.h"
#include "game/sound/sound_game.h"
#include "scene/lexer.h"
#include "scene/scene_local.h"
#include "builders.h"
#include "scene/scene_diagnostics.h"
#include "served_files.h"

namespace script_test {

// The list is static and outlives each test, so SetUp clears it before hooking the sink; otherwise
// earlier tests' lines would match Traces.
inline std::vector<std::string>& Traced() {
  static std::vector<std::string> lines;
  return lines;
}
inline void Collect(const char* line) { Traced().push_back(line); }
inline void DropReport(Severity, std::string_view, const std::string&) {}

class ScriptTest : public testing::Test {
 public:
  void SetUp() override {
    SetSceneDiagnostics({&DropReport});
    ServeSceneFiles(&NoFiles);
    Scene() = *std::make_unique<SceneTables>();
    Variables() = VariableTable{};
    // Declared in this order, A to D take variable slots 0 to 3.
    for (const char* name : {"A", "B", "C", "D"}) AddVariable(name);
    ResetInterpreter();
    ResetPlayState();
    ResetScriptSession(1);
    ResetGameSound();
    Traced().clear();
    // TearDown unhooks this sink so later code does not keep appending to the list.
    SetScriptTraceSink(&Collect);
    SetLineTrace(false);
  }
  void TearDown() override { SetScriptTraceSink(nullptr); }

  static void AddVariable(const char* name) {
    VariableTable& v = Variables();
    // Appends at slot `count`; a name added twice gets two slots, and Var finds the first.
    CopyText(v.var[static_cast<size_t>(v.count)].name, name);
    ++v.count;
  }
  static int16_t& Var(const char* name) {
    for (int i = 0; i < Variables().count; ++i)
      if (std::strcmp(Variables().var[static_cast<size_t>(i)].name, name) == 0)
        return Variables().var[static_cast<size_t>(i)].value;
    ADD_FAILURE() << "no variable " << name;
    // A missing name still yields a writable reference, but writes land in this one shared static.
    static int16_t none = 0;
    return none;
  }
  static void Load(const std::string& script) {
    scene_internal::CompileMacros(Scene(), SceneText(script), "T.MCC");
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) RunScriptsFrame();
  }
  static MacroRun& Run(const char* name) {
    int16_t index = MacroIndex(name);
    EXPECT_GE(index, 0) << "no macro " << name;
    // A missing macro falls back to run slot 0 so the reference stays valid while EXPECT_GE
    // records the failure.
    return Interp().run[static_cast<size_t>(index < 0 ? 0 : index)];
  }
  static bool Traces(const std::string& part) {
    for (const std::string& line : Traced())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  static int CountTraces(const std::string& part) {
    int n = 0;
    // Each matching line adds one, so lines "x ab ab" and "ab" count 2 for "ab".
    for (const std::string& line : Traced()) n += line.find(part) != std::string::npos;
    return n;
  }
  // An anima named `name` with `frames` frames and the given sequences.
  static int AddAnima(const char* name, int frames, std::vector<std::vector<int16_t>> sequences = {}) {
    SceneTables& s = Scene();
    int index = s.anima_count++;
    Anima& a = s.anima[static_cast<size_t>(index)];
    CopyText(a.name, name);
    a.frame_count = static_cast<int16_t>(frames);
    a.frames.resize(static_cast<size_t>(frames));
    for (const auto& seq : sequences) {
      // Each sequence fills the next row: {{0,1,2},{3}} leaves sequence_count 2 with lengths 3 and
      // 1.
      for (size_t k = 0; k < seq.size(); ++k) a.sequence[static_cast<size_t>(a.sequence_count)][k] = seq[k];
      a.sequence_length[static_cast<size_t>(a.sequence_count++)] = static_cast<int16_t>(seq.size());
    }
    return index;
  }
  // One game tick and one pass of the anima player, `n` times.
  static void AnimaSteps(int n) {
    // Every step counts the animas down by one tick before the player runs.
    for (int i = 0; i < n; ++i) CountDownAnimas(1), RunAnimaPlayer();
  }
};

}  // namespace script_test
