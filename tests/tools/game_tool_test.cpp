// rdkit game build, check and sheet, run as the real executable (RD_RDKIT)
// over small source folders written here, and over the sample adventure the
// build makes (build/<preset>/game).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "builders.h"
#include "graphics/screenshot.h"
#include "platform/names.h"
#include "platform/pak_directory.h"
#include "tools/rdkit_runner.h"

namespace {

namespace fs = std::filesystem;

const std::string kFonts = std::string(RD_BINARY_DIR) + "/fonts";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A 16-bit mono WAV file of a quiet tone.
void WriteWav(const fs::path& path, int frames, int rate) {
  auto le = [](std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s += char(v >> (8 * i));
  };
  std::string data;
  for (int i = 0; i < frames; ++i) le(data, uint16_t(int16_t(2000 * std::sin(i * 0.1))), 2);
  std::string wav = "RIFF";
  le(wav, uint32_t(36 + data.size()), 4);
  wav += "WAVEfmt ";
  le(wav, 16, 4), le(wav, 1, 2), le(wav, 1, 2), le(wav, rate, 4), le(wav, rate * 2, 4), le(wav, 2, 2), le(wav, 16, 2);
  wav += "data";
  le(wav, uint32_t(data.size()), 4);
  WriteText(path, wav + data);
}

// A PNG of random colours (noise packs badly) or of one colour.
void WritePicture(const fs::path& path, int w, int h, bool noise) {
  std::vector<uint16_t> pixels(size_t(w) * h, 0x7BEF);
  std::mt19937 random(7);
  if (noise)
    for (uint16_t& p : pixels) p = uint16_t(random() | 1);
  PngPixels png;
  png.pixels = pixels.data();
  png.width = png.pitch = w;
  png.height = h;
  std::string error;
  fs::create_directories(path.parent_path());
  ASSERT_TRUE(WritePng(path.string(), png, error)) << error;
}

// The entries of an archive, name -> bytes.
std::map<std::string, std::string> Entries(const fs::path& archive) {
  const std::string text = ReadText(archive);
  std::vector<uint8_t> bytes(text.begin(), text.end());
  PakDirParse parse = ParsePakDirectory(bytes, bytes.size());
  std::map<std::string, std::string> out;
  for (const PakDirEntry& e : parse.entries) out[e.name] = text.substr(e.offset, e.length);
  return out;
}

class GameTool : public testing::Test {
 public:
  void SetUp() override {
    if (!std::getenv("RD_RDKIT")) GTEST_SKIP() << "RD_RDKIT is not set";
    dir_ = fs::temp_directory_path() / ("rd_game_tool_" + std::to_string(getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    WriteSources();
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Src() const { return dir_ / "src"; }
  fs::path Out() const { return dir_ / "out"; }

  // A game of one scene that needs placeholders for everything else.
  void WriteSources() {
    WriteText(Src() / "manifest.txt",
              "# a test game\n"
              "pak RESOURCE\\RESOURCE.PAK resource\n"
              "pak GLOBAL.PAK global\n"
              "pak ACTION\\SC001.PHK scenes/SC001\n"
              "music MUSIC\\TR02-22.PMS music/theme.wav 0.5\n"
              "folder SAVEGAME\n");
    WriteText(Src() / "resource/VARIABLE.ALL",
              "GUN 0 LAST 0 RAND 0 MOUSEX 0 MOUSEY 0 RUSKX 0 RUSKY 0 MENU 0 SHOOT 0 SLAP 0 SHIFTX 0 "
              "MARZECZY 1 RUSKISWOJ 0 RUSKISMENU 0\n");
    WriteText(Src() / "resource/ELEM.LST", "1 A_key. KEY.BM\n");
    WriteText(Src() / "resource/tekst.cod.txt", "About this game\n");
    WritePicture(Src() / "resource/wsk.bm.png", 24, 24, false);
    WriteText(Src() / "resource/fron.sfb.txt", "# walking anchors\n" + Repeat("60 60 270\n", 12));
    WriteWav(Src() / "resource/sfx.s16.wav", 500, 22050);
    WriteText(Src() / "global/.hidden", "not stored");
    WritePicture(Src() / "global/map2.bm.png", 60, 20, false);
    WritePicture(Src() / "scenes/SC001/bg.bm.png", 32, 24, false);
    WriteWav(Src() / "scenes/SC001/krok1.psd.wav", 2000, 22050);
    WriteWav(Src() / "scenes/SC001/r10.s22.wav", 2000, 22050);
    WriteScene("[INIT]\nMUSIC TR02-22.PMS 1 2\n");
    WriteWav(Src() / "music/theme.wav", 44100, 44100);
  }
  void WriteScene(const std::string& macros, const std::string& elements = "") {
    WriteText(Src() / "scenes/SC001/SC001.CCG", "[grafiki]\nBG.BM\n" + elements + "[obszar_chodu]\n1\n0 0 30 0 0 20\n");
    WriteText(Src() / "scenes/SC001/SC001.MCC", macros);
    WriteText(Src() / "scenes/SC001/SC001.SSD", "KROK1.SND\n");
  }

  RdkitRun Build(const std::string& options = "--placeholders") {
    return RunRdkit("game build " + Src().string() + " " + Out().string() + " --fonts " + kFonts + " " + options);
  }
  RdkitRun Check() { return RunRdkit("game check " + Out().string(), RdkitOutput::kStdoutOnly); }

  fs::path dir_;
};

TEST_F(GameTool, BuildMakesEveryFolderAndConvertsBySourceName) {
  RdkitRun run = Build();
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("placeholders"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(Out() / "SAVEGAME"));
  EXPECT_TRUE(fs::is_regular_file(Out() / "MUSIC" / "TR02-22.PMS"));
  auto resource = Entries(Out() / "RESOURCE" / "RESOURCE.PAK");
  ASSERT_TRUE(resource.count("WSK.BM"));
  EXPECT_EQ(resource["WSK.BM"].substr(0, 4), std::string("\x18\0\x18\0", 4));  // the PNG's own size
  EXPECT_EQ(resource["FRON.SFB"].size(), 12u * 6u);
  EXPECT_EQ(resource["FRON.SFB"].substr(0, 2), std::string("\x3c\0", 2));
  for (const char* name : {"FRON1.PBM", "FACER.PBM", "CD38.BM", "SHROT17.PBM", "ROTW.SFB", "FONT0.FNT", "CM316.BIN"})
    EXPECT_TRUE(resource.count(name)) << name;
  std::string about = resource["TEKST.COD"];
  Decode(about.data(), about.size());
  EXPECT_EQ(about, "About this game\n");
  EXPECT_EQ(resource["VARIABLE.ALL"].substr(0, 5), "GUN 0");  // not scrambled
  auto global = Entries(Out() / "GLOBAL.PAK");
  EXPECT_TRUE(global.count("MAP2.BM") && global.count("FIR31.BM") && global.count("INV_M.BM"));
  EXPECT_FALSE(global.count(".HIDDEN"));
  auto scene = Entries(Out() / "ACTION" / "SC001.PHK");
  EXPECT_TRUE(scene.count("KROK1.PSD") && scene.count("BG.BM") && scene.count("SC001.CCG"));
  EXPECT_EQ(scene["KROK1.PSD"][0], '2');  // packed effects are ADPCM, speech GSM
  EXPECT_EQ(scene["R10.S22"][0], '5');
  EXPECT_EQ(Check().status, 0) << Check().output;
}

TEST_F(GameTool, BuildingTwiceGivesTheSameBytes) {
  ASSERT_EQ(Build().status, 0);
  const std::string first = ReadText(Out() / "RESOURCE" / "RESOURCE.PAK") + ReadText(Out() / "GLOBAL.PAK") +
                            ReadText(Out() / "ACTION" / "SC001.PHK") + ReadText(Out() / "MUSIC" / "TR02-22.PMS");
  fs::remove_all(Out());
  ASSERT_EQ(Build().status, 0);
  EXPECT_EQ(first, ReadText(Out() / "RESOURCE" / "RESOURCE.PAK") + ReadText(Out() / "GLOBAL.PAK") +
                       ReadText(Out() / "ACTION" / "SC001.PHK") + ReadText(Out() / "MUSIC" / "TR02-22.PMS"));
}

TEST_F(GameTool, BuildRefusesBadSourcesNamingTheFile) {
  struct Case {
    const char* file;
    const char* text;
    const char* expect;
  } cases[] = {
      {"manifest.txt", "archive X.PAK resource\n", "manifest.txt:1: unknown line \"archive\""},
      {"manifest.txt", "pak X.PAK\n", "manifest.txt:1: pak needs a target and a source"},
      {"manifest.txt", "pak X.PAK nowhere\n", "nowhere: not a folder"},
      {"resource/x.bm.png", "", "x.bm.png: cannot read PNG"},
      {"resource/x.wav.png", "", "x.wav.png: a PNG becomes a .BM or .PBM picture, not .WAV"},
      {"resource/x.bm.flac", "", "x.bm.flac: a sound becomes a .S16 sample record, a .PSD packed effect or .S22 packed speech"},
      {"resource/fron.sfb.txt", "60 sixty\n", "fron.sfb.txt: \"sixty\" is not a 16-bit number"},
  };
  for (const Case& c : cases) {
    WriteSources();
    WriteText(Src() / c.file, c.text);
    RdkitRun run = Build();
    EXPECT_EQ(run.status, 1) << c.file;
    EXPECT_NE(run.output.find(c.expect), std::string::npos) << run.output;
    fs::remove(Src() / c.file);
  }
}

// Each kind of mistake a game maker can make, by what it does to the sources.
TEST_F(GameTool, CheckReportsEachKindOfMistake) {
  struct Case {
    const char* what;
    std::function<void(GameTool&)> change;
    int status;
    const char* expect;
  } cases[] = {
      {"no placeholders", [](GameTool&) {}, 1, "RESOURCE\\RESOURCE.PAK\\FRON1.PBM: error: missing (hero walking)"},
      {"broken picture", [](GameTool& t) { WriteText(t.Src() / "resource/POCISK.BM", "xyz"); }, 1,
       "RESOURCE\\RESOURCE.PAK\\POCISK.BM: error:"},
      {"too few anchors", [](GameTool& t) { WriteText(t.Src() / "resource/back.sfb.txt", "1 2 3\n"); }, 1,
       "BACK.SFB: error: holds 1 anchor records for 12 frames"},
      {"standing picture too large", [](GameTool& t) { WritePicture(t.Src() / "resource/ssfr2.pbm.png", 100, 270, true); },
       1, "SSFR2.PBM: error:"},
      {"broken sample record", [](GameTool& t) { WriteText(t.Src() / "resource/TALK.S16", "abcde"); }, 1,
       "TALK.S16: error:"},
      {"variable without value", [](GameTool& t) { WriteText(t.Src() / "resource/VARIABLE.ALL", "GUN 0 LAST\n"); }, 1,
       "VARIABLE.ALL: error: the last name has no value"},
      {"built-in variable missing", [](GameTool& t) { WriteText(t.Src() / "resource/VARIABLE.ALL", "GUN 0\n"); }, 2,
       "VARIABLE.ALL: warning: the built-in variable RUSKX is missing"},
      {"stray item token", [](GameTool& t) { WriteText(t.Src() / "resource/ELEM.LST", "1 A_key. KEY.BM 2\n"); }, 2,
       "ELEM.LST: warning:"},
      {"scene change to nowhere", [](GameTool& t) { t.WriteScene("[INIT]\nGOTOSCENE SC404\n"); }, 1,
       "SC001.CCG: error: GOTOSCENE SC404 leads to no scene"},
      {"music name to nowhere", [](GameTool& t) { t.WriteScene("[INIT]\nMUSIC TR09-01.PMS 1 2\n"); }, 1,
       "SC001.CCG: error: MUSIC TR09-22.PMS names no track"},
      {"scene the engine stops on", [](GameTool& t) { t.WriteScene("[INIT]\nENDIF\n"); }, 1, "SC001.CCG: error:"},
      {"too many sprites",
       [](GameTool& t) { t.WriteScene("[INIT]\n", Repeat("BG.BM 16 0 0 1.0 0 0 0 1 0 1 1 0 1\n", 90)); }, 1,
       "sprites with the session's, more than the list's 100"},
      {"no first scene",
       [](GameTool& t) { WriteText(t.Src() / "manifest.txt",
                                   ReadText(t.Src() / "manifest.txt").replace(
                                       ReadText(t.Src() / "manifest.txt").find("SC001.PHK"), 9, "SC002.PHK")); },
       1, "ACTION\\SC001.PHK: error: missing"},
      {"no music track",
       [](GameTool& t) { WriteText(t.Src() / "manifest.txt",
                                   "pak RESOURCE\\RESOURCE.PAK resource\npak GLOBAL.PAK global\n"
                                   "pak ACTION\\SC001.PHK scenes/SC001\nfolder SAVEGAME\n"); },
       1, "MUSIC\\TR02-22.PMS: error: missing"},
  };
  for (const Case& c : cases) {
    WriteSources();
    c.change(*this);
    fs::remove_all(Out());
    RdkitRun built = Build(std::string(c.what) == "no placeholders" ? "" : "--placeholders");
    ASSERT_EQ(built.status, 0) << c.what << "\n" << built.output;
    RdkitRun run = Check();
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.output;
    EXPECT_NE(run.output.find(c.expect), std::string::npos) << c.what << "\n" << run.output;
    fs::remove_all(Src());
  }
}

TEST_F(GameTool, SheetShowsTheInstallationsPictures) {
  ASSERT_EQ(Build().status, 0);
  ASSERT_EQ(RunRdkit("game sheet " + Out().string() + " " + (dir_ / "sheet.png").string()).status, 0);
  EXPECT_EQ(ReadText(dir_ / "sheet.png").substr(1, 3), "PNG");
  EXPECT_EQ(RunRdkit("game sheet " + (dir_ / "none").string() + " " + (dir_ / "x.png").string()).status, 1);
}

TEST(SampleGame, PassesTheCheckWithNothingToReport) {
  if (!std::getenv("RD_RDKIT")) GTEST_SKIP() << "RD_RDKIT is not set";
  RdkitRun run = RunRdkit("game check " + std::string(RD_BINARY_DIR) + "/game", RdkitOutput::kStdoutOnly);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("0 error(s), 0 warning(s)"), std::string::npos) << run.output;
}

}  // namespace
