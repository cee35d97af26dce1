// The two talking face panels: showing and hiding a face, and the panel
// rebuilt at every talking step with its mouth and blinking eyes.
#include <algorithm>

#include "game/talk/talk.h"
#include "game/session/session.h"
#include "game/talk/talk_local.h"
#include "graphics/image.h"
#include "graphics/sprite.h"

namespace {

constexpr uint16_t kPanelFill = 0x2104;   // dark grey
constexpr int kBlinkEye[kBlinkSteps] = {0, 1, 2, 1, 0};

int PanelIndex(char side) { return side == 'R' ? 1 : 0; }

int PanelX(int index) { return Scene().scroll_x + (index == 1 ? kRightPanelX : kLeftPanelX); }

int Width(const std::vector<uint16_t>& raw) { return raw.size() >= 2 ? raw[0] : 0; }
int Height(const std::vector<uint16_t>& raw) { return raw.size() >= 2 ? raw[1] : 0; }

// Where a face picture lands at panel position (x, y): as is, or mirrored
// about the panel's middle using `reference_width` to place it.
PanelBox PartBox(const std::vector<uint16_t>& img, int x, int y, bool mirrored, int reference_width) {
  if (img.empty()) return {};
  if (mirrored) x = kPanelInner - reference_width - (x - kPanelBorder);
  return {x, y, Width(img), Height(img)};
}

PanelBox Place(FacePanel& p, const std::vector<uint16_t>& img, int x, int y, bool mirrored, int reference_width) {
  PanelBox box = PartBox(img, x, y, mirrored, reference_width);
  if (box.w > 0) talk_internal::BlitRaw(p.image, img, box.x, box.y, mirrored);
  return box;
}

// Puts the base panel's pixels back in `box` (clipped to the panel).
void Restore(FacePanel& p, const PanelBox& box) {
  int x1 = std::max(box.x, 0), x2 = std::min(box.x + box.w, kPanelSize);
  if (x1 >= x2) return;
  for (int row = std::max(box.y, 0); row < std::min(box.y + box.h, kPanelSize); ++row) {
    size_t at = 2 + static_cast<size_t>(row) * kPanelSize + static_cast<size_t>(x1);
    std::copy_n(p.base.data() + at, x2 - x1, p.image.data() + at);
  }
}

PanelBox Union(const PanelBox& a, const PanelBox& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
  return {x1, y1, std::max(a.x + a.w, b.x + b.w) - x1, std::max(a.y + a.h, b.y + b.h) - y1};
}

void DrawFace(FacePanel& p, bool mirrored) {
  int w = Width(p.face_image), h = Height(p.face_image);
  int x = kPanelInner - w, y = kPanelInner - h;
  if (mirrored) x = kPanelSize - w - x;
  talk_internal::BlitRaw(p.image, p.face_image, x, y, mirrored);
}

void DecodeFace(FacePanel& p, const Face& face) {
  p.face_image = talk_internal::DecodePicture(face.face);
  for (int i = 0; i < kFaceEyes; ++i) p.eye[i] = talk_internal::DecodePicture(face.eye[static_cast<size_t>(i)]);
  for (int i = 0; i < kFaceMouths; ++i)
    p.mouth[i] = talk_internal::DecodePicture(face.mouth_image[static_cast<size_t>(i)]);
}

void PutPanel(FacePanel& p, int index) {
  if (p.sprite < 0)
    p.sprite = AddSprite(p.image.data(), kPanelDepth, 16.0f, 0, 0, kSpriteClipRight, kScreenHeight, 0);
  if (p.sprite >= 0) PutSprite(p.sprite, PanelX(index), kPanelY, p.image.data(), 16.0f);
}

// True when the panel's sprite shows its image where the panel belongs, so
// that changed rectangles may be redrawn alone.
bool PanelInPlace(const FacePanel& p, int index) {
  int i = p.sprite >= 0 ? FindSprite(p.sprite) : -1;
  const SpriteRecord* s = i >= 0 ? SpriteAt(i) : nullptr;
  return s && s->visible && s->image == p.image.data() && s->x == PanelX(index) && s->y == kPanelY;
}

void RedrawBox(const PanelBox& box, int index) {
  if (box.w <= 0 || box.h <= 0) return;
  int x = PanelX(index) + box.x, y = kPanelY + box.y;
  RedrawRect(x, y, x + box.w, y + box.h, 1);
}

// The talking panel without mouth and eyes: frame and face on a transparent
// ground (the sprite list shows the scene under it).
void BuildBase(FacePanel& p, bool mirrored) {
  p.image = talk_internal::MakeRaw(kPanelSize, kPanelSize);
  talk_internal::DrawPanelFrame(p.image);
  DrawFace(p, mirrored);
  p.base = p.image;
  p.shown_mouth = p.shown_eye = -1;
  p.mouth_box = p.eye_box = {};
}

}  // namespace

void ShowFaceP(int face, char side, int mirror) {
  const Face* shown = FaceAt(face);
  if (shown == nullptr) return;
  HidePointerSprite();
  int index = PanelIndex(side);
  FacePanel& p = TalkState().panel[index];
  p.face = static_cast<int16_t>(face);
  p.mirror = mirror != 0;
  p.talking = 0;
  DecodeFace(p, *shown);
  p.image = talk_internal::MakeRaw(kPanelSize, kPanelSize);
  talk_internal::FillRaw(p.image, 0, 0, kPanelSize, kPanelSize, kPanelFill);
  talk_internal::DrawPanelFrame(p.image);
  DrawFace(p, index == 0 && !p.mirror);
  p.base.clear();  // the next talking step builds the talking panel
  PutPanel(p, index);
}

void HideFace(char side) {
  FacePanel& p = TalkState().panel[PanelIndex(side)];
  if (p.sprite >= 0) DelSprite(p.sprite);
  p = FacePanel{};
}

namespace talk_internal {

bool BuildTalkingPanel() {
  TalkStateData& t = TalkState();
  int index = PanelIndex(t.talk_side);
  FacePanel& p = t.panel[index];
  const Face* shown = FaceAt(p.face);
  if (shown == nullptr) return false;
  const Face& face = *shown;
  bool mirrored = index == 0 && !p.mirror;
  const LipSync& record = LipSyncRecord();
  int position = t.talk_position < record.length ? t.talk_position : record.length - 1;
  int m = position >= 0 ? record.shape[static_cast<size_t>(position)] % kFaceMouths : 0;
  if (t.talk_position % kBlinkEvery == 0) t.blink_step = 0;
  int e = t.blink_step >= 0 ? kBlinkEye[t.blink_step] : -1;
  if (t.blink_step >= 0 && ++t.blink_step >= kBlinkSteps) t.blink_step = -1;
  bool fresh = p.base.empty() || !PanelInPlace(p, index);
  if (fresh) BuildBase(p, mirrored);
  if (!fresh && m == p.shown_mouth && e == p.shown_eye) return true;
  PanelBox old_mouth = p.mouth_box, old_eye = p.eye_box;
  Restore(p, old_mouth), Restore(p, old_eye);
  p.mouth_box = Place(p, p.mouth[m], face.mouth.x + kPanelBorder, face.mouth.y + kPanelBorder, mirrored, Width(p.mouth[0]));
  p.eye_box = e < 0 ? PanelBox{}
                    : Place(p, p.eye[e], face.eyes.x + kPanelBorder, face.eyes.y + kPanelBorder, mirrored, Width(p.eye[0]));
  p.shown_mouth = static_cast<int16_t>(m), p.shown_eye = static_cast<int16_t>(e);
  if (fresh) {
    PutPanel(p, index);
  } else {
    RedrawBox(Union(old_mouth, p.mouth_box), index);
    RedrawBox(Union(old_eye, p.eye_box), index);
  }
  return true;
}

}  // namespace talk_internal
