// rdkit save info / make: a saved game's every field and problem, and a save
// made from JSON (test fixtures, fuzz seeds, damaged files on purpose).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "command.h"
#include "file_io.h"
#include "game/save/save_file.h"
#include "platform/bytes.h"

namespace rdkit {
namespace {

using nlohmann::ordered_json;

struct SaveArgs {
  std::string input, output;
  bool json = false;
};

ordered_json ObjectJson(const SavedObject& o) {
  return {{"number", o.number}, {"name", o.name}, {"width", LoadLe16(o.picture.data())},
          {"height", LoadLe16(o.picture.data() + 2)}};
}

ordered_json GameJson(const SavedGame& g) {
  ordered_json objects = ordered_json::array();
  for (const SavedObject& o : g.objects) objects.push_back(ObjectJson(o));
  return {{"variant", std::string(1, g.variant)},
          {"music", g.music},
          {"scene", g.scene},
          {"variable_count", g.variable_count},
          {"variables", g.variables},
          {"objects", objects},
          {"timed", {{"reset", g.timed_reset}, {"period", g.timed_period}, {"person", g.timed_person}}},
          {"position", g.position},
          {"hero",
           {{"x", g.hero_x}, {"y", g.hero_y}, {"scale", g.hero_scale}, {"view", g.hero_view}, {"side", g.hero_side}}}};
}

void PrintText(const SaveReading& r, size_t size) {
  const SavedGame& g = r.game;
  std::printf("length     %zu bytes\nvariant    %c\nmusic      %s\nscene      %s\nvariables  %u in use\n", size,
              g.variant ? g.variant : '?', g.music.c_str(), g.scene.c_str(), g.variable_count);
  std::printf("objects    %zu\n", g.objects.size());
  for (const SavedObject& o : g.objects)
    std::printf("  %2u %-13s %u x %u\n", o.number, o.name.c_str(), LoadLe16(o.picture.data()),
                LoadLe16(o.picture.data() + 2));
  std::printf("timed      reset %d, period %d, person %d\nposition   %u (%s)\n", g.timed_reset, g.timed_period,
              g.timed_person, g.position, g.position ? "taken during play" : "a scene start");
  std::printf("hero       x %g, y %g, scale %g, view %d, side %d\n", static_cast<double>(g.hero_x),
              static_cast<double>(g.hero_y), static_cast<double>(g.hero_scale), g.hero_view, g.hero_side);
  for (const SaveProblem& p : r.problems) std::printf("problem    %s\n", DescribeSaveProblem(p).c_str());
}

void Info(const SaveArgs& args) {
  const std::vector<uint8_t> bytes = ReadWholeFile(args.input);
  const SaveReading reading = DecodeSave(bytes);
  if (args.json) {
    ordered_json out = GameJson(reading.game);
    out["length"] = bytes.size();
    ordered_json problems = ordered_json::array();
    for (const SaveProblem& p : reading.problems) problems.push_back({{"offset", p.offset}, {"what", p.what}});
    out["problems"] = problems;
    std::printf("%s\n", out.dump(2).c_str());
  } else {
    PrintText(reading, bytes.size());
  }
  if (!reading.ok()) throw ToolError(args.input + ": " + std::to_string(reading.problems.size()) + " problem(s)");
}

SavedObject ObjectFrom(const nlohmann::json& j, const std::filesystem::path& base) {
  SavedObject o;
  o.number = j.value("number", uint16_t{0});
  o.name = j.value("name", std::string());
  if (j.contains("picture")) {
    // A raw picture file (.BM): width, height, pixels; what does not fit is cut.
    const std::vector<uint8_t> pic = ReadWholeFile(base / j["picture"].get<std::string>());
    std::copy_n(pic.begin(), std::min(pic.size(), o.picture.size()), o.picture.begin());
    return o;
  }
  const int w = j.value("width", 0), h = j.value("height", 0);
  const uint16_t colour = j.value("colour", uint16_t{0xFFFF});
  StoreLe16(o.picture.data(), static_cast<uint16_t>(w));
  StoreLe16(o.picture.data() + 2, static_cast<uint16_t>(h));
  for (size_t i = 0; i < static_cast<size_t>(w * h) && 4 + 2 * i + 1 < o.picture.size(); ++i)
    StoreLe16(o.picture.data() + 4 + 2 * i, colour);
  return o;
}

SavedGame GameFrom(const nlohmann::json& j, const std::filesystem::path& base) {
  SavedGame g;
  g.variant = j.value("variant", std::string("n")).c_str()[0];
  g.music = j.value("music", std::string("TR17-22.PMS"));
  g.scene = j.value("scene", std::string("SC001.CCG"));
  g.variable_count = j.value("variable_count", uint16_t{0});
  if (j.contains("variables"))
    for (size_t i = 0; i < j["variables"].size() && i < g.variables.size(); ++i) g.variables[i] = j["variables"][i];
  if (j.contains("objects"))
    for (const auto& o : j["objects"]) g.objects.push_back(ObjectFrom(o, base));
  const nlohmann::json timed = j.value("timed", nlohmann::json::object());
  g.timed_reset = timed.value("reset", int16_t{0});
  g.timed_period = timed.value("period", int16_t{60});
  g.timed_person = timed.value("person", int16_t{-1});
  g.position = j.value("position", uint8_t{0});
  const nlohmann::json hero = j.value("hero", nlohmann::json::object());
  g.hero_x = hero.value("x", 320.0f);
  g.hero_y = hero.value("y", 400.0f);
  g.hero_scale = hero.value("scale", 1.0f);
  g.hero_view = hero.value("view", int16_t{0});
  g.hero_side = hero.value("side", int16_t{1});
  return g;
}

void Make(const SaveArgs& args) {
  const std::vector<uint8_t> text = ReadWholeFile(args.input);
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw ToolError(args.input + ": not a JSON object");
  try {
    std::vector<uint8_t> bytes = EncodeSave(GameFrom(j, std::filesystem::path(args.input).parent_path()));
    // Damage on purpose: "patch" writes bytes at offsets, "length" cuts or pads the file.
    if (j.contains("patch"))
      for (const auto& p : j["patch"]) {
        const size_t at = p["offset"];
        const std::vector<uint8_t> put = p["bytes"];
        if (at + put.size() > bytes.size()) bytes.resize(at + put.size());
        std::copy(put.begin(), put.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
      }
    if (j.contains("length")) bytes.resize(j["length"].get<size_t>());
    WriteFileReplacing(args.output, bytes);
  } catch (const nlohmann::json::exception& e) {
    throw ToolError(args.input + ": " + e.what());
  }
}

void AddSaveCommands(CLI::App& app) {
  CLI::App* save = app.add_subcommand("save", "saved games: inspect one, make one from JSON");
  save->require_subcommand(1);
  auto info = std::make_shared<SaveArgs>();
  CLI::App* i = save->add_subcommand("info", "every field of a saved game and every problem with its offset (exit 1 on problems)");
  i->add_option("FILE", info->input, "the save")->required();
  i->add_flag("--json", info->json, "as JSON");
  i->callback([info] { Info(*info); });
  auto make = std::make_shared<SaveArgs>();
  CLI::App* m = save->add_subcommand("make", "a saved game from JSON (the fields of save info --json; \"patch\" and \"length\" damage it)");
  m->add_option("JSON", make->input, "the description")->required()->check(CLI::ExistingFile);
  m->add_option("OUT", make->output, "the save to write")->required();
  m->callback([make] { Make(*make); });
}

}  // namespace

RDKIT_COMMAND(AddSaveCommands);

}  // namespace rdkit
