#pragma once
// A scene for figure tests: a small background composed into a picture the
// test reads, the hero's wardrobe and shadow files made in memory, and a
// sound layer that records what it plays.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/figures/figures.h"
#include "game/figures/figures_local.h"
#include "game/figures/hero.h"
#include "game/figures/person.h"
#include "game/session/game_clock.h"
#include "game/screens/pointing.h"
#include "graphics/sprite.h"
#include "platform/bytes.h"
#include "platform/names.h"
#include "script_fixture.h"
#include "sound_fixture.h"

namespace figures_test {

inline constexpr int kPicW = 64, kPicH = 64;
// The scene's effects in a figures test: "E0.SND" to "E9.SND", 100 ms each,
// played by the game's sound layer on the headless device.
inline constexpr int kFixtureEffects = 10;

inline std::map<std::string, Bytes, std::less<>>& Files() {
  static std::map<std::string, Bytes, std::less<>> files;
  return files;
}
// The archives as the figures read them: the files of Files().
inline std::optional<Bytes> ServeFile(Archive, std::string_view name) {
  auto it = Files().find(name);
  if (it == Files().end()) return std::nullopt;
  return it->second;
}

// An 8-bit picture w x h: a body of colour c1 with a stripe of c2, transparent
// in its left column so mirroring shows.
inline Bytes Figure8(int w, int h, uint16_t c1, uint16_t c2) {
  Bytes b(static_cast<size_t>(kImage8HeaderBytes + w * h), 0);
  StoreLe16(b.data(), static_cast<uint16_t>(w));
  StoreLe16(b.data() + 2, static_cast<uint16_t>(h));
  StoreLe16(b.data() + 4 + 2, c1);
  StoreLe16(b.data() + 4 + 4, c2);
  for (int y = 0; y < h; ++y)
    for (int x = 1; x < w; ++x) b[static_cast<size_t>(kImage8HeaderBytes + y * w + x)] = (y % 4 == 1) ? 4 : 2;
  return b;
}

// The packed form of an 8-bit picture: the header, then runs of equal pixel
// bytes as (byte + 1, count).
inline Bytes Packed(const Bytes& img8) {
  Bytes out(img8.begin(), img8.begin() + kImage8HeaderBytes);
  for (size_t i = kImage8HeaderBytes; i < img8.size();) {
    size_t n = 1;
    while (i + n < img8.size() && n < 255 && img8[i + n] == img8[i]) ++n;
    out.push_back(static_cast<uint8_t>(img8[i] + 1));
    out.push_back(static_cast<uint8_t>(n));
    i += n;
  }
  return out;
}

inline Bytes Anchors(int count, int ax, int axm, int ay) {
  Bytes b;
  for (int i = 0; i < count; ++i)
    for (int v : {ax, axm, ay}) PutLe16(b, static_cast<uint16_t>(v));
  return b;
}

// The civil wardrobe and the shadow sets: walking frames 8 x 16 with the
// feet at (4, 15); standing pictures whose colour tells the view.
inline void MakeHeroFiles() {
  Files().clear();
  const char* walk[] = {"FRON", "PROF", "BACK", "SKFR", "SKBA"};
  for (int v = 0; v < 5; ++v) {
    for (int i = 1; i <= kHeroWalkFrames; ++i)
      Files()[GenName(walk[v], i, ".PBM", 1)] = Figure8(8, 16, static_cast<uint16_t>(0x8000 + 0x100 * i), 0x07E0);
    Files()[std::string(walk[v]) + ".SFB"] = Anchors(kHeroWalkFrames, 4, 4, 15);
  }
  const char* stand[] = {"SSFR2.PBM", "SSPR2.PBM", "SSBA2.PBM", "SSSP2.PBM", "SSST2.PBM"};
  for (int v = 0; v < 5; ++v) Files()[stand[v]] = Packed(Figure8(100, 270, static_cast<uint16_t>(0xF800 | (v * 6)), 0xFFFF));
  for (int i = 1; i <= kHeroTurnFrames; ++i) Files()[GenName("ROTP", i, ".PBM", 2)] = Figure8(8, 16, 0x001F, 0xFFE0);
  Files()["ROTP.SFB"] = Anchors(kHeroTurnFrames, 4, 4, 15);
  // Walking turns: "OBPL" groups (blue-green) and the half turns (white), 8 x 16.
  for (int g = 0; g < kQuarterGroups; ++g) {
    for (int i = 1; i <= kQuarterPictures; ++i)
      Files()[GenName("OBPL", g * kQuarterPictures + i, ".PBM", 2)] = Figure8(8, 16, 0x07FF, 0xF81F);
    Files()[GenName("OBPL_", g, ".SFB", 1)] = Anchors(kQuarterPictures, 4, 4, 15);
  }
  for (const char* half : {"PROPRO", "OBPLBF", "OBPLFB"}) {
    for (int i = 1; i <= kHalfTurnPictures; ++i) Files()[GenName(half, i, ".PBM", 1)] = Figure8(8, 16, 0xFFFF, 0x0001);
    Files()[std::string(half) + ".SFB"] = Anchors(kHalfTurnPictures, 4, 4, 15);
  }
  const char* shadow[] = {"SH_FR", "SH_PR", "SH_BA", "SHSFR", "SHSBA"};
  for (const char* s : shadow)
    for (int i = 1; i <= kHeroWalkFrames; ++i) Files()[GenName(s, i, ".PBM", 2)] = Figure8(28, 8, 0x0001, 0x0001);
}

// A floor of even stripes, so shadows and shading show.
inline Bytes Floor() {
  Bytes b(4 + static_cast<size_t>(kPicW * kPicH) * 2);
  StoreLe16(b.data(), kPicW);
  StoreLe16(b.data() + 2, kPicH);
  for (int y = 0; y < kPicH; ++y)
    for (int x = 0; x < kPicW; ++x) StoreLe16(b.data() + 4 + 2 * (y * kPicW + x), (y / 4) % 2 ? 0xC618 : 0x9CD3);
  return b;
}

// The scene files of a figures test: files from Files(), reports dropped.
inline void ServeFigureFiles(void (*report)(Severity, std::string_view, const std::string&) = &script_test::DropReport) {
  SetSceneDiagnostics({report});
  ServeSceneFiles(&ServeFile);
}

// One frame of the figures after one game tick of the hero's countdown (the
// game clock's handler counts it down in a played run).
inline void FigureFrame(int walk_speed, bool tempo) {
  GameClock().hero_countdown.fetch_sub(1);
  RunFiguresFrame(walk_speed, tempo);
}

class FiguresTest : public script_test::ScriptTest {
 public:
  void SetUp() override {
    ScriptTest::SetUp();
    MakeHeroFiles();
    ServeFigureFiles();
    ResetWardrobes();
    ResetGameClock();
    ResetHero();
    ResetPersons();
    Scene().background = Floor();
    Scene().perspective = Perspective{0, 0, 300, 1.0f};  // scale 0.2 at y = 60, 0.15 at y = 45
    ClearSprites();
    picture_.assign(static_cast<size_t>(kPicW * kPicH), 0);
    for (size_t i = 0; i < picture_.size(); ++i) picture_[i] = LoadLe16(Scene().background.data() + 4 + 2 * i);
    SetSpriteBackground(Scene().background.data());
    SetOffscreenPicture(picture_.data(), kPicW, kPicH);
    sound_fixture::StartHeadlessSound();
    for (int i = 0; i < kFixtureEffects; ++i) sound_fixture::AddEffect(("E" + std::to_string(i) + ".SND").c_str(), 100);
  }
  void TearDown() override {
    HideFigures();
    SetOffscreenPicture(nullptr, 0, 0);
    SetSpriteBackground(nullptr);
    ClearSprites();
    sound_fixture::StopHeadlessSound();
    ScriptTest::TearDown();
  }
  // The hero placed and standing at (x, y) in view `view`.
  static void PlaceHero(float x, float y, int16_t view = kViewFront, int16_t facing = 1) {
    HeroState& h = Hero();
    h.x = x, h.y = y, h.view = view, h.facing = facing, h.placed = 1;
  }
  // Element 0 made a box whose outline runs from (10, 40) to (50, 50), shown
  // by a 40 x 60 picture at (10, 0); returns the element with its sprite.
  Element& AddOutlinedBox() {
    Element& e = Scene().element[0];
    e.x = 10, e.y = 40;
    e.corner[0] = {0, 0}, e.corner[1] = {40, 0}, e.corner[2] = {40, 10}, e.corner[3] = {0, 10};
    e.convex = 1;
    Scene().element_count = 1;
    box_.assign(4 + 40 * 60 * 2, 0x11);
    StoreLe16(box_.data(), 40), StoreLe16(box_.data() + 2, 60);
    e.main_sprite = static_cast<int16_t>(AddSprite(box_.data(), 0, kUnscaledMark, 0, 0, 1016, 480, 0));
    PutSprite(e.main_sprite, 10, 0, box_.data(), kUnscaledMark);
    return e;
  }
  // The session's frame and pointer sprites, which stay on top of the list.
  void AddSessionSprites() {
    AddSprite(box_.data(), 1999, kUnscaledMark, 0, 0, 1016, 480, 0);
    AddSprite(box_.data(), 2000, kUnscaledMark, 0, 0, 1016, 480, 0);
  }
  // The composed picture (the floor where nothing was drawn) as a raw image.
  std::vector<uint16_t> Screen() {
    std::vector<uint16_t> raw{static_cast<uint16_t>(kPicW), static_cast<uint16_t>(kPicH)};
    raw.insert(raw.end(), picture_.begin(), picture_.end());
    return raw;
  }

 protected:
  std::vector<uint16_t> picture_;
  Bytes box_;  // the outlined box's picture (sprites point into it)
};

}  // namespace figures_test
