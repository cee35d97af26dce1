// rdkit talk: what the engine makes of a speech.
//   talk lipsync IN.wav [--text TEXT] [--random]: the lip-sync record and the
//   talking steps' timing the engine builds for a speech of that length.
#include <cstdio>
#include <string>

#include "game/talk/talk.h"
#include "command.h"
#include "sound_audio.h"

namespace {

constexpr double kGameTickMs = 13.75;  // one game tick, about

void PrintLipSync(const std::string& path, const std::string& text, bool random) {
  rdkit::Audio audio = rdkit::ConvertAudio(rdkit::ReadAudio(path), 22050, 1, path);
  uint32_t bytes = static_cast<uint32_t>(audio.Frames() * 2);  // 16-bit mono at 22050 Hz
  if (bytes == 0) throw rdkit::ToolError(path + ": the sound holds no samples");
  float rate = BuildTalkRecord(text.c_str(), bytes, random ? RateFactor::kRandom : RateFactor::kTalk);
  const LipSync& record = LipSyncRecord();
  std::printf("sound %s: %u data bytes, %.3f s\n", path.c_str(), bytes, static_cast<double>(TalkLength()));
  std::printf("text \"%s\": %d steps, one every %.3f game ticks (about %.1f ms)\n", text.c_str(), record.length,
              static_cast<double>(rate), rate * kGameTickMs);
  std::printf("record:");
  for (int i = 0; i < record.length; ++i) std::printf(" %d", record.shape[static_cast<size_t>(i)]);
  std::printf("\nsteps (tick: mouth):");
  for (int i = 0; i < record.length; ++i)
    std::printf(" %.0f:%d", static_cast<double>(rate) * (i + 1), record.shape[static_cast<size_t>(i)] % 5);
  std::printf("\n");
}

void AddTalkCommands(CLI::App& app) {
  CLI::App* talk = app.add_subcommand("talk", "What the engine makes of a speech");
  talk->require_subcommand(1);
  CLI::App* lipsync = talk->add_subcommand("lipsync", "Print the lip-sync record and step timing of a speech");
  static std::string path, text;
  static bool random = false;
  lipsync->add_option("IN", path, "speech sound (any format libsndfile reads)")->required();
  lipsync->add_option("--text", text, "the talk's text (the mouth follows its letters)");
  lipsync->add_flag("--random", random, "the rate of random talks, answers and remarks (0.013 in place of 0.014)");
  lipsync->callback([] { PrintLipSync(path, text, random); });
}

}  // namespace

RDKIT_COMMAND(AddTalkCommands);
