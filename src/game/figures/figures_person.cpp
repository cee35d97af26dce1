// The persons as figures: their sprites, the animation player that shows
// their walking and standing frames shaded and scaled, their depth order,
// shadows and footsteps.
#include <algorithm>
#include <array>
#include <string>

#include "game/figures/figure_shadows.h"
#include "game/figures/figures_local.h"
#include "game/figures/person.h"
#include "game/screens/pointing.h"
#include "game/sound/sound_game.h"
#include "graphics/sprite.h"
#include "scene/scene.h"
#include "scene/scene_diagnostics.h"

namespace figures_internal {

namespace {

// What was last drawn for a person, so an unchanged one is not drawn again.
struct PersonKey {
  const std::vector<uint8_t>* picture = nullptr;
  int16_t anchor_x = 0, anchor_xm = 0, anchor_y = 0;
  uint8_t mirrored = 0;
  int x = -30000, y = -30000;
  float scale = 0, brightness = 0;
  bool operator==(const PersonKey&) const = default;
};

using FrameTable = std::array<std::array<std::vector<uint8_t>, kMaxFramesPerDirection>, kDirections>;

// One person's sprites and pictures (per scene: CreatePersonSprites makes
// them, DropPersonSprites drops them).
struct PersonFigure {
  int16_t sprite = -1;
  int16_t shadow = -1;
  // Two of each, used in turn, so the sprite list never holds a picture being rebuilt.
  FigureCanvas canvas[2];
  ShadowCanvas shadow_canvas[2];
  uint8_t which = 0;
  PersonKey drawn;
  // The picture last shown (for a pose kept after an insertion).
  const std::vector<uint8_t>* pose = nullptr;
  FrameAnchor pose_anchor{};
  uint8_t pose_mirrored = 0;
  ShadowOffset pose_shadow{};  // the shadow offset of the insertion line that left the pose
  FrameTable picture;  // the walking frames unpacked, on first use
  std::array<std::array<uint8_t, kMaxFramesPerDirection>, kDirections> unpacked{};
};

// Per scene: the persons' figures.
std::array<PersonFigure, kMaxPersons> g_people;

PersonFigure& Fig(int index) { return g_people[static_cast<size_t>(index)]; }

// A person's picture file, plain 8-bit (the scene loader pads files by up
// to two bytes) or packed.
bool UnpackFigure(const Bytes& file, std::vector<uint8_t>& out, std::string& error) {
  if (file.size() >= static_cast<size_t>(kImage8HeaderBytes)) {
    size_t plain = Image8Bytes(Image8Width(file.data()), Image8Height(file.data()));
    if (file.size() >= plain && file.size() <= plain + 2) return LoadImage8({file.data(), plain}, out, error);
  }
  return LoadPackedImage(file, out, error);
}

// Frame `frame` of set `direction`, unpacked once; empty (and reported) when bad.
const std::vector<uint8_t>& FramePicture(int index, int direction, int frame) {
  PersonFigure& f = Fig(index);
  auto d = static_cast<size_t>(direction), k = static_cast<size_t>(frame);
  if (!f.unpacked[d][k]) {
    f.unpacked[d][k] = 1;
    const Person& person = Scene().person[static_cast<size_t>(index)];
    const Bytes& file = person.frame[d][k].image;
    std::string error;
    if (!file.empty() && !UnpackFigure(file, f.picture[d][k], error))
      SceneReport(Severity::Loud, person.name,
                        std::string("person ") + person.name + ": frame " + std::to_string(frame) + " of direction " +
                            std::to_string(direction) + ": " + error);
  }
  return f.picture[d][k];
}

// The frame's anchor: its three values (x, mirrored x, y), or the bottom
// centre of the picture when all three are 0.
FrameAnchor AnchorOf(const PersonFrame& frame, const std::vector<uint8_t>& img8) {
  if (frame.step[0] != 0 || frame.step[1] != 0 || frame.step[2] != 0) return {frame.step[0], frame.step[1], frame.step[2]};
  if (img8.size() < static_cast<size_t>(kImage8HeaderBytes)) return {};
  int w = Image8Width(img8.data()), h = Image8Height(img8.data());
  return {static_cast<int16_t>(w / 2), static_cast<int16_t>(w - w / 2), static_cast<int16_t>(h)};
}

float DrawnScale(int index) {
  float relative = Scene().person[static_cast<size_t>(index)].scale;
  return PersonAt(index).scale * (relative > 0 ? relative : 1.0f);
}

// The figure view and its facing that show walking direction `direction`.
void ViewOfDirection(int direction, int& view, int& facing) {
  static constexpr int kView[kDirections] = {kViewFront, kViewDiagFront, kViewProfile, kViewDiagBack,
                                             kViewBack,  kViewDiagBack,  kViewProfile, kViewDiagFront};
  static constexpr int kFacing[kDirections] = {1, 1, 1, -1, 1, 1, -1, -1};
  int d = std::clamp(direction, 0, kDirections - 1);
  view = kView[d], facing = kFacing[d];
}

// The person's shadow for walking frame `frame`, its centre moved from the
// feet by `offset` (x mirrored with the person, both x its scale); none
// when the offset is kNoShadowOffset or more.
void ShowPersonShadow(int index, int frame, ShadowOffset offset = {}) {
  PersonFigure& f = Fig(index);
  if (f.shadow < 0) return;
  const PersonState& p = PersonAt(index);
  int view = 0, facing = 1;
  ViewOfDirection(p.direction, view, facing);
  ShadowCanvas& c = f.shadow_canvas[f.which];
  bool casts = Scene().person[static_cast<size_t>(index)].shadow_flag != 0 && offset.x < kNoShadowOffset &&
               offset.y < kNoShadowOffset;
  bool shown = f.sprite >= 0 && IsSpriteShown(f.sprite) == 1;
  // The scripts' settings (shown or hidden, faded, shifted, put, swayed,
  // shaped) over the insertion's offset from the feet.
  float drawn = DrawnScale(index);
  float fx = p.x + static_cast<float>(offset.x * p.facing) * drawn, fy = p.y + static_cast<float>(offset.y) * drawn;
  ShadowPlacement place = PlaceFigureShadow(index, 0, fx, fy, drawn);
  const auto& mask = place.special ? *place.special : ShadowMask(view, p.walking ? frame % kHeroWalkFrames : 0);
  if (!casts || !shown || !place.shown ||
      !DrawShadow(mask, facing * p.facing < 0, place.scale, place.level, place.x, place.y, c)) {
    HideSprite(f.shadow);
    return;
  }
  PutSprite(f.shadow, c.left, c.top, c.raw.data(), kUnscaledMark);
}

// One footstep of a walking person, balanced by its X like the hero's.
void PlayPersonStep(int index) {
  PersonState& p = PersonAt(index);
  int effect = Scene().footstep[p.step_flag ? 0 : 1];
  p.step_flag ^= 1;
  if (effect < 0) return;
  int right = 0, left = 0;
  StepVolumes(DrawnScale(index) / 2, static_cast<int>(p.x), Scene().scroll_x, right, left);
  PlayEffect(2, effect, right, 1);  // giving way, as the hero's steps do
  PlayEffect(1, effect, left, 1);
}

// The walking frame advances when its countdown runs out (trunc(1.3 x the
// step delay), at least 1); a footstep plays on each half cycle's step frame.
void AnimatePerson(int index) {
  PersonState& p = PersonAt(index);
  if (!p.walking) return;
  if (p.frame_countdown > 0 && --p.frame_countdown > 0) return;
  p.frame_countdown = static_cast<int16_t>(std::max(static_cast<int>(kFrameDelayFactor * p.step_delay), 1));
  int count = std::max<int>(Scene().person[static_cast<size_t>(index)].frames_per_direction, 1);
  p.frame = static_cast<int16_t>((p.frame + 1) % count);
  int half = std::max(count / 2, 1);
  if (p.frame % half == std::min(kStepFrame, half - 1)) PlayPersonStep(index);
}

// The person's present walking or standing frame.
void DrawPersonFrame(int index) {
  PersonState& p = PersonAt(index);
  const Person& person = Scene().person[static_cast<size_t>(index)];
  if (PersonFigure& f = Fig(index); p.keep_pose && f.pose != nullptr) {
    ShowPersonPicture(index, *f.pose, f.pose_anchor, f.pose_mirrored);
    ShowPersonShadow(index, 0, f.pose_shadow);
    return;
  }
  int16_t direction = p.direction, facing = 1;
  if (!ChooseWalkingSet(index, p.direction, direction, facing)) {
    ShowPersonPicture(index, {}, {}, false);
    return;
  }
  int count = std::min<int>(person.frames_per_direction, kMaxFramesPerDirection);
  int frame = p.walking ? p.frame : p.still_frame;
  if (frame < 0 || frame >= count || person.frame[static_cast<size_t>(direction)][static_cast<size_t>(frame)].image.empty())
    frame = 0;
  const std::vector<uint8_t>& img = FramePicture(index, direction, frame);
  const PersonFrame& pf = person.frame[static_cast<size_t>(direction)][static_cast<size_t>(frame)];
  // A mirrored stand-in set turns the person's own facing round.
  ShowPersonPicture(index, img, AnchorOf(pf, img), facing * p.facing < 0);
  ShowPersonShadow(index, frame);
}

void HidePerson(int index) {
  PersonFigure& f = Fig(index);
  if (f.sprite >= 0) HideSprite(f.sprite);
  if (f.shadow >= 0) HideSprite(f.shadow);
  f.drawn = PersonKey{};
}

}  // namespace

void CreatePersonSprites() {
  ResetPersonInsertions();
  FigureSprites& figures = Figures();
  figures.person.assign(static_cast<size_t>(std::clamp<int>(Scene().person_count, 0, kMaxPersons)), -1);
  for (size_t i = 0; i < g_people.size(); ++i) {
    g_people[i] = PersonFigure{};
    if (i >= figures.person.size()) continue;
    g_people[i].sprite = NewFigureSprite(kFigureDepth);
    g_people[i].shadow = NewFigureSprite(kShadowDepth);
    figures.person[i] = g_people[i].sprite;
  }
}

void DropPersonSprites() {
  for (PersonFigure& f : g_people) {
    DropFigureSprite(f.sprite);
    DropFigureSprite(f.shadow);
    f = PersonFigure{};
  }
  Figures().person.clear();
}

void ShowPersonPicture(int index, const std::vector<uint8_t>& img8, const FrameAnchor& anchor, bool mirrored) {
  PersonFigure& f = Fig(index);
  const PersonState& p = PersonAt(index);
  if (f.sprite < 0) return;
  float scale = DrawnScale(index);
  int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  PersonKey key{&img8, anchor.x, anchor.xMirrored, anchor.y, static_cast<uint8_t>(mirrored), x, y, scale,
                BrightnessAt(p.x, p.y, scale)};
  if (key == f.drawn && IsSpriteShown(f.sprite) == 1) return;
  f.drawn = key;
  f.which ^= 1;
  FigureCanvas& c = f.canvas[f.which];
  if (!DrawFigure(img8, anchor, mirrored, scale, key.brightness, x, y, c)) {
    HideSprite(f.sprite);
    return;
  }
  if (p.check_priority) OrderFigure(f.sprite, c.left, c.top, c.left + c.raw[0], c.top + c.raw[1], x, y);
  PutSprite(f.sprite, c.left, c.top, c.raw.data(), kUnscaledMark);
  f.pose = &img8;
  f.pose_anchor = anchor;
  f.pose_mirrored = static_cast<uint8_t>(mirrored);
}

void ShowPersonInsertionShadow(int index, ShadowOffset offset) {
  if (!IsScenePerson(index)) return;
  Fig(index).pose_shadow = offset;
  ShowPersonShadow(index, 0, offset);
}

void ForgetPersonPicture(int index) {
  if (IsScenePerson(index)) Fig(index).drawn = PersonKey{};
}

void RunPersonsFrame() {
  for (int i = 0; i < Scene().person_count && i < kMaxPersons; ++i) {
    PersonState& p = PersonAt(i);
    if (p.insertion) {
      RunPersonInsertionFrame(i);  // neither frames nor steps while it runs
      if (p.hidden) HidePerson(i);
      continue;
    }
    RunPersonWalk(i);
    AnimatePerson(i);
    if (!p.shown || p.hidden) {
      HidePerson(i);
      continue;
    }
    DrawPersonFrame(i);
  }
}

}  // namespace figures_internal
