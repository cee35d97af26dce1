// The hero's wardrobes: walking, standing and turning pictures with their
// anchors, read once per process from the session's files or the resource
// archive.
#include <map>
#include <string>

#include "game/figures/hero.h"
#include "game/session/session.h"
#include "platform/names.h"
#include "scene/scene_diagnostics.h"
#include "scene/scene_files.h"

namespace {

// Per process: files read so far (name -> bytes, empty when missing).
std::map<std::string, Bytes, std::less<>> g_files;

// Per process: both wardrobes once loaded. Per session: which one is worn.
std::array<WardrobeSet, 2> g_wardrobe;
uint8_t g_worn = kWardrobeCivil;

// One wardrobe's names.
struct WardrobeNames {
  std::array<const char*, kHeroViews> walk;  // by view: front, profile, back, diagonal front, diagonal back
  std::array<const char*, kHeroViews> stand;
  std::array<FrameAnchor, kHeroViews> stand_anchor;  // x, y (xMirrored is worked out from the width)
  const char* turn;
};

constexpr WardrobeNames kNames[2] = {
    {{"FRON", "PROF", "BACK", "SKFR", "SKBA"},
     {"SSFR2.PBM", "SSPR2.PBM", "SSBA2.PBM", "SSSP2.PBM", "SSST2.PBM"},
     {{{46, 0, 264}, {23, 0, 262}, {50, 0, 266}, {36, 0, 264}, {46, 0, 260}}},
     "ROTP"},
    {{"FRONW", "PROFW", "BACKW", "SKFRW", "SKBAW"},
     {"STFRW13.PBM", "STPRW13.PBM", "STBAW13.PBM", "STSFW13.PBM", "STSBW13.PBM"},
     {{{47, 0, 268}, {24, 0, 262}, {46, 0, 264}, {39, 0, 266}, {49, 0, 263}}},
     "ROTW"},
};

void ReportBad(std::string_view name, const std::string& why) {
  SceneReport(Severity::Loud, name, "hero picture " + std::string(name) + ": " + why);
}

// The anchors of an .SFB file, `count` of them (missing ones are 0, 0, 0).
std::vector<FrameAnchor> LoadAnchors(const std::string& name, size_t count) {
  std::vector<FrameAnchor> anchors;
  const Bytes* file = FigureFile(name);
  std::string error;
  if (file == nullptr) ReportBad(name, "missing");
  else if (!LoadFrameAnchors(*file, anchors, error)) ReportBad(name, error);
  else if (anchors.size() < count) ReportBad(name, "holds fewer anchors than pictures");
  anchors.resize(count, FrameAnchor{0, 0, 0});
  return anchors;
}

// A numbered series: base + 1..count + ".PBM" (digits: 1 plain, 2 two-digit)
// with the anchors of base + ".SFB".
std::vector<HeroPicture> LoadSeries(const char* base, int count, int digits) {
  std::vector<FrameAnchor> anchors = LoadAnchors(std::string(base) + ".SFB", static_cast<size_t>(count));
  std::vector<HeroPicture> series(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    series[static_cast<size_t>(i)].image = LoadFigurePicture(GenName(base, i + 1, ".PBM", digits));
    series[static_cast<size_t>(i)].anchor = anchors[static_cast<size_t>(i)];
  }
  return series;
}

// The civil walking turns' series: "OBPL" group g holds pictures 4g + 1 ..
// 4g + 4 (two digits) with "OBPL_g.SFB"; the half turns 1 .. 8 with their own .SFB.
void LoadTransitions(WardrobeSet& w) {
  for (int g = 0; g < kQuarterGroups; ++g) {
    std::vector<FrameAnchor> anchors = LoadAnchors(GenName("OBPL_", g, ".SFB", 1), kQuarterPictures);
    std::vector<HeroPicture>& group = w.transition[static_cast<size_t>(kSeriesQuarter + g)];
    group.resize(kQuarterPictures);
    for (int i = 0; i < kQuarterPictures; ++i) {
      group[static_cast<size_t>(i)].image = LoadFigurePicture(GenName("OBPL", g * kQuarterPictures + i + 1, ".PBM", 2));
      group[static_cast<size_t>(i)].anchor = anchors[static_cast<size_t>(i)];
    }
  }
  w.transition[kSeriesProfile] = LoadSeries("PROPRO", kHalfTurnPictures, 1);
  w.transition[kSeriesBackFront] = LoadSeries("OBPLBF", kHalfTurnPictures, 1);
  w.transition[kSeriesFrontBack] = LoadSeries("OBPLFB", kHalfTurnPictures, 1);
}

void LoadWardrobe(uint8_t which) {
  WardrobeSet& w = g_wardrobe[which];
  if (w.loaded) return;
  const WardrobeNames& n = kNames[which];
  for (int v = 0; v < kHeroViews; ++v) {
    w.walk[static_cast<size_t>(v)] = LoadSeries(n.walk[static_cast<size_t>(v)], kHeroWalkFrames, 1);
    HeroPicture& stand = w.stand[static_cast<size_t>(v)];
    const Bytes* file = FigureFile(n.stand[static_cast<size_t>(v)]);
    if (file != nullptr && file->size() > static_cast<size_t>(kStandingImageBytes))
      ReportBad(n.stand[static_cast<size_t>(v)], "larger than " + std::to_string(kStandingImageBytes) + " bytes");
    else
      stand.image = LoadFigurePicture(n.stand[static_cast<size_t>(v)]);
    stand.anchor = n.stand_anchor[static_cast<size_t>(v)];
    int width = stand.image.empty() ? 0 : Image8Width(stand.image.data());
    stand.anchor.xMirrored = static_cast<int16_t>(width - stand.anchor.x);
  }
  w.turn = LoadSeries(n.turn, kHeroTurnFrames, 2);
  if (which == kWardrobeCivil) LoadTransitions(w);
  w.loaded = 1;
}

void Wear(uint8_t which) {
  LoadWardrobe(which);
  g_worn = which;
  SetVariable("RUSKISWOJ", which);
}

}  // namespace

const Bytes* FigureFile(std::string_view name) {
  if (auto it = g_files.find(name); it != g_files.end()) return it->second.empty() ? nullptr : &it->second;
  Bytes bytes;
  if (const Bytes* found = SessionResourceBytes(name)) bytes = *found;
  else if (auto loaded = ChosenSceneFiles().Load(Archive::Resource, name)) bytes = std::move(*loaded);
  auto [it, added] = g_files.emplace(std::string(name), std::move(bytes));
  return it->second.empty() ? nullptr : &it->second;
}

std::vector<uint8_t> LoadFigurePicture(std::string_view name) {
  std::vector<uint8_t> image;
  const Bytes* file = FigureFile(name);
  if (file == nullptr) {
    ReportBad(name, "missing");
    return image;
  }
  std::string error;
  if (file->size() >= kRawHeaderBytes && file->size() == Image8Bytes(Image8Width(file->data()), Image8Height(file->data())) &&
      LoadImage8(*file, image, error))
    return image;
  if (!LoadPackedImage(*file, image, error)) {
    ReportBad(name, error);
    image.clear();
  }
  return image;
}

void WearPlainClothes() { Wear(kWardrobeCivil); }
void RuskWoj() { Wear(kWardrobeMilitary); }

const WardrobeSet& CurrentWardrobe() { return g_wardrobe[g_worn]; }
uint8_t CurrentWardrobeIndex() { return g_worn; }

void ResetWardrobes() {
  g_wardrobe = {};
  g_worn = kWardrobeCivil;
  g_files.clear();
}
