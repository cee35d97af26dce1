// Spoken talks: starting a talk, its rate, the talk clock, the end of a talk,
// the frame loop's dialogue step and the hero's stock remark.
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "game/script/interpreter.h"
#include "game/talk/talk.h"
#include "game/sound/sound_game.h"
#include "game/talk/talk_local.h"
#include "graphics/sprite.h"

namespace {

TalkStateData& State() {
  static TalkStateData state;  // per scene: ResetTalk
  return state;
}

int remark_turn = 0;  // per session: ResetStockRemark

// The refusal texts, their box widths and sounds (English).
// The texts and widths in use (per process: set by the session for its language).
std::array<std::string, kRemarks> remark_text = {"That won't amount to anythin'.",
                                                 "A guy could do somethin' good with that.", "Bad idea."};
std::array<int, kRemarks> remark_width = {280, 275, 80};
constexpr const char* kRemarkSound[kRemarks] = {"N010.SND", "N020.SND", "N030.SND"};

// Ends the talk: text, flags, speech channels, the waiting macro.
void EndTalk() {
  TalkStateData& t = State();
  HideText();
  t.talking = 0;
  t.panel[0].talking = t.panel[1].talking = 0;
  // The music keeps its factor: nothing lowered it for the talk, and setting
  // it back to 1 undid the script's MUSICVOLUME at every talk's end.
  FreeSpeechCanals();
}

// Panel hides that wait until nobody talks any more.
void PendingHides() {
  TalkStateData& t = State();
  if (t.talking) return;
  if (t.remark_hide) {
    t.remark_hide = 0;
    t.remark_active = 0;
    HideFace(t.hero_side[0] == 'L' || t.hero_side[1] == 'L' ? 'L' : 'R');
  }
  if (t.hide_request) {
    t.hide_request = 0;
    t.hero_side[t.hide_side == 'L' ? 0 : 1] = 0;
    HideFace(t.hide_side);
  }
}

// Where the text of speaker `speaker` goes, and who talks.
void PlaceSpeech(int speaker, const char* text) {
  TalkStateData& t = State();
  int scroll = Scene().scroll_x;
  constexpr int kTalkBoxWidth = 300;
  if (speaker == -10) {
    TextDn(scroll - 1, kFaceTextY, kTalkBoxWidth, text);
    LetTalkP('L');
    return;
  }
  if (speaker == -11) {
    TextDn(scroll + kScreenWidth, kFaceTextY, kTalkBoxWidth, text);
    LetTalkP('R');
    return;
  }
  int x = t.fixed_point.x + scroll, y = t.fixed_point.y;
  int fx = 0, fy = 0, fw = 0, fh = 0;
  if (speaker != -12 && talk_internal::FigureRect(speaker, fx, fy, fw, fh)) x = fx + fw / 2, y = fy - 10;
  TextUp(x, y, kTalkBoxWidth, text);
  LetTalkP('L');
  t.no_face = 1;
}

}  // namespace

TalkStateData& TalkState() { return State(); }

void ResetTalk(bool sprites) {
  TalkStateData& t = State();
  if (sprites) {
    if (t.text_sprite >= 0) DropSprite(t.text_sprite);
    for (FacePanel& p : t.panel)
      if (p.sprite >= 0) DropSprite(p.sprite);
    for (MenuRow& r : t.row)
      if (r.sprite >= 0) DropSprite(r.sprite);
  }
  t = TalkStateData{};
  t.last_answer.fill(-1);
}

void ResetStockRemark() { remark_turn = 0; }

void SetStockRemarks(const char* const texts[kRemarks], const int16_t widths[kRemarks]) {
  for (size_t i = 0; i < kRemarks; ++i) {
    remark_text[i] = texts[i] ? texts[i] : "";
    remark_width[i] = widths[i] > 0 ? widths[i] : kScreenWidth;
  }
}

std::string SpeechFileName(const char* sound) {
  std::string name = sound ? sound : "";
  if (name.empty() || name == "-") return {};
  if (name.find('.') == std::string::npos) name += ".SND";
  return name;
}

namespace talk_internal {

void BeginSpeech(const char* text, uint32_t bytes, RateFactor factor) {
  TalkStateData& t = State();
  t.talk_rate = BuildTalkRecord(text, bytes, factor);
  t.talk_due = t.talk_rate;
}

}  // namespace talk_internal

float TalkRate(float seconds, int entries, RateFactor factor) {
  double per_step = factor == RateFactor::kTalk ? 0.014 : 0.013;
  double rate = entries > 0 ? seconds / (entries * per_step) : 1.0;
  return rate >= 1.0 ? static_cast<float>(rate) : 1.0f;  // at least one game tick (also for a zero length)
}

float BuildTalkRecord(const char* text, uint32_t bytes, RateFactor factor) {
  if (bytes > 0) {
    GenRecTalk(text);
    TalkLength() = static_cast<float>(bytes) / 44100.0f;
  } else {
    GenRecWithoutTalk(text);
  }
  LipSync& record = LipSyncRecord();
  if (record.length < 1) {  // an empty text still makes one step, so the talk ends
    record.shape[0] = 0;
    record.length = 1;
  }
  return TalkRate(TalkLength(), record.length, factor);
}

void StartTalk(int talk, int channel, int speaker, RateFactor factor, int16_t waiter) {
  TalkStateData& t = State();
  if (t.text_shown) HideText();
  if (talk < 0 || talk >= Scene().talk_count) return;
  const Talk& line = Scene().talk[static_cast<size_t>(talk)];
  t.text_shown = 1;
  std::strncpy(t.text, line.text, sizeof t.text - 1);
  t.display_time = kDisplayTimePerChar * static_cast<int32_t>(std::strlen(t.text)) + kDisplayTimeBase;
  const std::string file = SpeechFileName(line.sound);
  const bool spoken = !file.empty() && channel >= 1 && channel <= kEffectChannels &&
                      PlayEffect(channel, file.c_str(), kSpeechVolume, 0) == 1;
  talk_internal::BeginSpeech(t.text, spoken ? SpeechBytes() : 0, factor);
  PlaceSpeech(speaker, t.text);
  t.text_shown = 1;  // shown even with subtitles off: the talk still runs its time
  t.talk_macro = waiter;
  t.awaited = waiter >= 0;
}

void LetTalkP(char side) {
  TalkStateData& t = State();
  t.talk_side = side == 'R' ? 'R' : 'L';
  t.talking = 1;
  t.panel[t.talk_side == 'L' ? 0 : 1].talking = 1;
  t.talk_position = 0;
  t.blink_step = -1;
  t.no_face = 0;
  t.talk_clock = 0;
}

void LetTalkingP() {
  TalkStateData& t = State();
  if (!t.talking) return;
  bool faceless = false;
  if (!t.no_face) faceless = !talk_internal::BuildTalkingPanel();
  if (!faceless) {
    ++t.talk_position;
    using namespace talk_internal;
    if (LeftButtonDown() && TalkInterruptible() && TakeLeftClick()) t.talk_position = 10000;
  }
  if (faceless || t.talk_position >= LipSyncRecord().length) EndTalk();
  PendingHides();
}

void AdvanceTalkClock(int ticks) {
  TalkStateData& t = State();
  if (t.talking) t.talk_clock += static_cast<float>(ticks);
  if (t.text_shown && !t.awaited && t.display_time > 0) {
    t.display_time -= ticks;
    if (t.display_time <= 0) HideText();
  }
}

void DialogueFrame() {
  TalkStateData& t = State();
  PendingHides();
  if (t.menu_open) talk_internal::MenuFrame();
  if (t.talking && t.talk_clock >= t.talk_due) {
    LetTalkingP();
    t.talk_due += t.talk_rate;
  }
}

void SayStockRemark() {
  TalkStateData& t = State();
  if (t.remark_active || t.talking || t.text_shown) return;
  int scroll = Scene().scroll_x;
  char side = talk_internal::PointerX() > scroll + 320 ? 'L' : 'R';
  int face = talk_internal::HeroArmed() ? kHeroMilitaryFace : kHeroCivilFace;
  t.hero_side[side == 'L' ? 0 : 1] = side;
  ShowFaceP(face, side, 0);
  int turn = remark_turn;
  remark_turn = (remark_turn + 1) % kRemarks;
  const bool spoken = PlayEffect(side == 'L' ? 1 : 2, kRemarkSound[turn], kRemarkVolume, 0) == 1;
  std::strncpy(t.text, remark_text[static_cast<size_t>(turn)].c_str(), sizeof t.text - 1);
  t.text_shown = 1;
  talk_internal::BeginSpeech(t.text, spoken ? SpeechBytes() : 0, RateFactor::kRandom);
  TextDn(side == 'L' ? scroll : scroll + kScreenWidth, kRemarkY, remark_width[static_cast<size_t>(turn)], t.text);
  t.text_shown = 1;
  LetTalkP(side);
  t.awaited = 1;
  t.remark_active = 1;
  t.remark_hide = 1;
}
