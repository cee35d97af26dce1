// The two talking face panels: showing and hiding a face, and the panel
// rebuilt at every talking step with its mouth and blinking eyes.
#include "actors/talk.h"
#include "actors/talk_local.h"
#include "graphics/image.h"
#include "graphics/sprite.h"

namespace {

constexpr uint16_t kPanelFill = 0x2104;   // dark grey
// The index into p.eye for each blink step: 0, 1, 2, then back to 1 and 0.
constexpr int kBlinkEye[kBlinkSteps] = {0, 1, 2, 1, 0};

// Any side other than 'R' is the left panel, index 0.
int PanelIndex(char side) { return side == 'R' ? 1 : 0; }

int PanelX(int index) { return Scene().scroll_x + (index == 1 ? kRightPanelX : kLeftPanelX); }

// Raw pictures begin with their width and height. A vector shorter than 2 counts as 0 by 0.
int Width(const std::vector<uint16_t>& raw) { return raw.size() >= 2 ? raw[0] : 0; }
int Height(const std::vector<uint16_t>& raw) { return raw.size() >= 2 ? raw[1] : 0; }

// Copies a face picture at panel position (x, y): as is, or mirrored about
// the panel's middle using `reference_width` to place it.
void Place(FacePanel& p, const std::vector<uint16_t>& img, int x, int y, bool mirrored, int reference_width) {
  if (img.empty()) return;
  // Mirroring reflects x inside the panel. An x of kPanelBorder + 10 with a reference width of 20
  // lands at kPanelInner - 30.
  if (mirrored) x = kPanelInner - reference_width - (x - kPanelBorder);
  talk_internal::BlitRaw(p.image, img, x, y, mirrored);
}

void DrawFace(FacePanel& p, bool mirrored) {
  int w = Width(p.face_image), h = Height(p.face_image);
  // The face is anchored to the inner bottom-right corner. When mirrored, it is reflected across
  // the whole panel width.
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

}  // namespace

void ShowFaceP(int face, char side, int mirror) {
  // A face number outside the scene's faces is ignored.
  if (face < 0 || face >= Scene().face_count) return;
  TalkHooksInstalled().hide_pointer();
  int index = PanelIndex(side);
  FacePanel& p = TalkState().panel[index];
  p.face = static_cast<int16_t>(face);
  p.mirror = mirror != 0;
  p.talking = 0;
  DecodeFace(p, Scene().face[static_cast<size_t>(face)]);
  p.image = talk_internal::MakeRaw(kPanelSize, kPanelSize);
  talk_internal::FillRaw(p.image, 0, 0, kPanelSize, kPanelSize, kPanelFill);
  talk_internal::DrawPanelFrame(p.image);
  // The left panel draws mirrored unless the mirror flag is set; the right panel never mirrors.
  DrawFace(p, index == 0 && !p.mirror);
  PutPanel(p, index);
}

void HideFace(char side) {
  FacePanel& p = TalkState().panel[PanelIndex(side)];
  // The panel's sprite is deleted, then all its pictures and state are reset to the defaults.
  if (p.sprite >= 0) DelSprite(p.sprite);
  p = FacePanel{};
}

namespace talk_internal {

bool BuildTalkingPanel() {
  TalkStateData& t = TalkState();
  int index = PanelIndex(t.talk_side);
  FacePanel& p = t.panel[index];
  // If no face is shown on the talking side, there is nothing to build.
  if (p.face < 0) return false;
  const Face& face = Scene().face[static_cast<size_t>(p.face)];
  bool mirrored = index == 0 && !p.mirror;
  // The panel is transparent where nothing is drawn: the sprite list shows
  // the scene under it.
  p.image = MakeRaw(kPanelSize, kPanelSize);
  DrawPanelFrame(p.image);
  DrawFace(p, mirrored);
  const LipSync& record = LipSyncRecord();
  // The position is clamped to the last lip-sync entry. An empty record gives -1 and the mouth 0.
  int position = t.talk_position < record.length ? t.talk_position : record.length - 1;
  int m = position >= 0 ? record.shape[static_cast<size_t>(position)] % kFaceMouths : 0;
  // Mouth and eyes mirror with the width of picture 0, so every shape lands at the same spot.
  Place(p, p.mouth[m], face.mouth.x + kPanelBorder, face.mouth.y + kPanelBorder, mirrored, Width(p.mouth[0]));
  // A blink restarts every kBlinkEvery positions. blink_step -1 means no blink, and it returns to
  // -1 after kBlinkSteps builds.
  if (t.talk_position % kBlinkEvery == 0) t.blink_step = 0;
  if (t.blink_step >= 0) {
    const std::vector<uint16_t>& eye = p.eye[kBlinkEye[t.blink_step]];
    Place(p, eye, face.eyes.x + kPanelBorder, face.eyes.y + kPanelBorder, mirrored, Width(p.eye[0]));
    if (++t.blink_step >= kBlinkSteps) t.blink_step = -1;
  }
  PutPanel(p, index);
  return true;
}

}  // namespace talk_internal
