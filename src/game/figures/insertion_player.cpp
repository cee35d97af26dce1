// The hero's insertion player: lines shown one per frame step, shaded and
// scaled like every figure frame (RELATIVEMULP's factor included), with his
// shadows where the line puts them and its sound cue; the end wakes the
// owner macro and sets the insertion-state byte.
#include <map>
#include <string>

#include "game/figures/figures_local.h"
#include "game/figures/insertion.h"
#include "game/script/interpreter.h"
#include "game/script/play_state.h"
#include "game/sound/sound_game.h"
#include "graphics/sprite.h"
#include "scene/scene_diagnostics.h"
#include "scene/scene_files.h"

namespace {

// Per scene: the hero's insertion and the pictures read for insertions.
InsertionRun g_run;
std::map<std::string, std::vector<uint8_t>, std::less<>> g_pictures;

const std::vector<uint8_t>& Picture(const char* name, bool global) {
  std::string key = std::string(global ? "G:" : "S:") + name;
  auto it = g_pictures.find(key);
  if (it != g_pictures.end()) return it->second;
  std::vector<uint8_t> image;
  auto bytes = ChosenSceneFiles().Load(global ? Archive::Global : Archive::Scene, name);
  std::string error;
  if (!bytes) SceneReport(Severity::Loud, name, std::string("insertion picture ") + name + ": missing");
  else if (!LoadPackedImage(*bytes, image, error) && !LoadImage8(*bytes, image, error))
    SceneReport(Severity::Loud, name, std::string("insertion picture ") + name + ": " + error);
  return g_pictures.emplace(key, std::move(image)).first->second;
}

// The sound of a line: a scene effect, or for a global insertion the effect
// named by the merged insertion's sound.
int LineEffect(const InsertionLine& line) {
  if (line.effect < 0) return -1;
  if (!g_run.global) return line.effect;
  const SceneTables& s = Scene();
  for (int i = 0; i < s.sound_count && i < kMaxSounds; ++i)
    if (std::string_view(s.sound[static_cast<size_t>(i)].name) == s.global_insertion_sound) return i;
  return -1;
}

// The hero's two shadows under a line's picture: values 4 and 5 move the
// first one's centre from his feet, values 6 and 7 the second one's (x
// mirrored with him, both times his scale); kNoShadowOffset or more in
// either value hides that shadow for the line.
static_assert(3 + 2 * kHeroShadows <= kInsertionValues, "a line holds both shadows' offsets");
void ShowLineShadows(const InsertionLine& line, float scale) {
  const HeroState& h = Hero();
  for (int i = 0; i < kHeroShadows; ++i) {
    const int16_t dx = line.value[3 + 2 * i], dy = line.value[4 + 2 * i];
    const bool casts = dx < kNoShadowOffset && dy < kNoShadowOffset;
    const float x = h.x + static_cast<float>(dx * h.facing) * scale, y = h.y + static_cast<float>(dy) * scale;
    figures_internal::DrawHeroShadow(i, x, y, scale, 0, casts);
  }
}

void ShowLine(const InsertionLine& line) {
  using namespace figures_internal;
  HeroFigure& f = HeroFig();
  HeroState& h = Hero();
  float scale = HeroDrawnScale() * g_run.factor;
  FrameAnchor offsets{line.value[0], line.value[1], line.value[2]};
  f.which ^= 1;
  FigureCanvas& c = f.canvas[f.which];
  int x = static_cast<int>(h.x), y = static_cast<int>(h.y);
  if (f.sprite >= 0 &&
      DrawFigure(Picture(line.image, g_run.global), offsets, h.facing < 0, scale, BrightnessAt(h.x, h.y, scale), x, y, c)) {
    OrderFigure(f.sprite, c.left, c.top, c.left + c.raw[0], c.top + c.raw[1], x, y);
    PutSprite(f.sprite, c.left, c.top, c.raw.data(), kUnscaledMark);
  }
  ShowLineShadows(line, scale);
  f.drawn = DrawnKey{};  // the animation player draws afresh after the insertion
  if (int effect = LineEffect(line); effect >= 0) PlayCue(effect, line.effect_value1, line.effect_value2);
}

void EndInsertion() {
  g_run.active = 0;
  if (g_run.follow_up) {
    g_run.follow_up = 0;
    const char* next = ShotFollowUp(Hero().view, CurrentWardrobeIndex() == kWardrobeMilitary);
    if (next && FindIns(0, next, 0, 1)) {
      g_run.active = 1;
      g_run.global = 0;
      g_run.countdown = 0;
      return;
    }
    if (next) SceneReport(Severity::Loud, next, std::string("shot follow-up insertion ") + next + ": not in this scene");
  }
  if (g_run.counted && g_run.owner >= 0) WakeOwner(g_run.owner);
  g_run.counted = 0;
  g_run.owner = -1;
  if (Play().insertion_state == 1) Play().insertion_state = 2;
}

}  // namespace

InsertionRun& HeroInsertionRun() { return g_run; }

void ResetInsertions() {
  g_run = InsertionRun{};
  g_pictures.clear();
}

bool HeroInsertionRunning() { return g_run.active != 0; }

bool StartHeroInsertion(const char* name, int16_t owner) {
  if (!FindIns(0, name, 0, 1)) return false;
  g_run = InsertionRun{};
  g_run.active = 1;
  g_run.owner = owner;
  return true;
}

bool RunGlobalInsertion(const char* name, int side, float factor) {
  MargeInsertion(name);
  const SceneTables& s = Scene();
  if (s.insertion_count < 0 || s.insertion_count >= kMaxInsertions) return false;
  const Insertion& slot = s.insertion[static_cast<size_t>(s.insertion_count)];
  if (slot.line_count <= 0) return false;
  HeroInsertion().current = slot.first_line;
  HeroInsertion().end = static_cast<int16_t>(slot.first_line + slot.line_count);
  g_run = InsertionRun{};
  g_run.active = 1;
  g_run.global = 1;
  g_run.factor = factor;
  Hero().facing = static_cast<int16_t>(side < 0 ? -1 : 1);
  return true;
}

void RunHeroInsertionFrame() {
  if (!g_run.active) return;
  if (g_run.countdown > 0 && --g_run.countdown > 0) return;
  g_run.countdown = kInsertionFrameDelay;
  PlayerCursor& cursor = HeroInsertion();
  if (cursor.current >= cursor.end || cursor.current < 0 || cursor.current >= kMaxInsertionLines) {
    EndInsertion();
    return;
  }
  ShowLine(Scene().insertion_line[static_cast<size_t>(cursor.current)]);
  ++cursor.current;
}

const char* ShotFollowUp(int view, bool military) {
  switch (view) {
    case kViewProfile: return military ? "BWPRO1" : "BOPRO1";
    case kViewDiagFront: return military ? "BW34P1" : "BO34P1";
    case kViewDiagBack: return military ? "BW34T1" : "BO34T1";
    default: return nullptr;
  }
}
