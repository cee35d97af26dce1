// The anima player: one step per anima whose countdown has run out.
#include "game/anima/anima_player.h"

#include "game/anima/anima_player_local.h"

#include <algorithm>
#include <cstdlib>

#include "game/script/interpreter.h"
#include "game/script/play_state.h"
#include "game/sound/sound_game.h"

namespace {

// Ending an anima of modes 1 and 3: the owner is woken.
void EndAnima(AnimaRun& r) {
  // Clears `counted` after waking, so ending the same anima again cannot wake its owner a second
  // time.
  r.running = 0;
  if (r.counted) WakeOwner(r.owner);
  r.counted = 0;
}

// Plays only the first cue that matches both the current frame and the current sequence, then
// stops looking.
void PlayCues(const AnimaRun& r, int frame) {
  for (int k = 0; k < r.cue_count; ++k) {
    const AnimaCue& cue = r.cue[static_cast<size_t>(k)];
    if (cue.frame != frame || cue.sequence != r.sequence) continue;
    PlayCue(cue.effect, cue.channel, cue.volume);
    return;
  }
}

// Blending of a MIXING request: the level moves by its step and the request
// ends at 32 or below 0 (level 0); a step of 0 would never end and ends at once.
void StepMixing() {
  PlayState& p = Play();
  if (!p.mix_in && !p.mix_out) return;
  // mix_length is the signed step added to the level each call. Example: level 28 and step 8 give
  // 36, which is clamped to kMixLevels, and both request flags are cleared.
  int level = p.mix_level + p.mix_length;
  bool ends = p.mix_length == 0 || level >= kMixLevels || level < 0;
  p.mix_level = static_cast<int16_t>(level >= kMixLevels ? kMixLevels : level < 0 ? 0 : level);
  if (ends) p.mix_in = p.mix_out = 0;
}

void ActivateRegistered(int index, const AnimaRun& r, int frame) {
  const PlayState& p = Play();
  if (frame < 0 || frame >= kRegistrationFrames) return;
  uint8_t reg = p.registered[static_cast<size_t>(index)][static_cast<size_t>(frame)];
  // kNoRegistration, or an index at or beyond registration_count, activates nothing.
  if (reg == kNoRegistration || reg >= p.registration_count) return;
  const AnimaRegistration& entry = p.registration[reg];
  // The macro runs only when the entry was registered for the sequence now playing.
  if (entry.value == r.sequence) ActiveMacro(entry.macro);
}

void DrawStep(int index, const Anima& a, AnimaRun& r, int frame) {
  // A non-FLX anima is redrawn only when its frame changes; an FLX anima is redrawn, activated and
  // blended on every step.
  if (frame == r.drawn_frame && !a.flx) return;
  DrawAnimaFrame(index, frame);
  if (a.flx) {
    ActivateRegistered(index, r, frame);
    StepMixing();
  }
  r.drawn_frame = static_cast<int16_t>(frame);
}

void AdvanceFrames(const Anima& a, AnimaRun& r) {
  int next = r.frame + r.direction;
  if (next >= 0 && next < a.frame_count) {
    r.frame = static_cast<int16_t>(next);
  } else if (r.mode == 1) {
    EndAnima(r);
  } else {
    r.frame = static_cast<int16_t>(next < 0 ? a.frame_count - 1 : 0);
  }
}

void AdvanceSequence(int index, const Anima& a, AnimaRun& r) {
  if (r.sequence < 0 || r.sequence >= a.sequence_count) return EndAnima(r);
  int length = a.sequence_length[static_cast<size_t>(r.sequence)];
  int pos = r.position + r.direction;
  // Reaching the stop position stores the position, clears the stop and stops the anima through
  // SaveAnimaState, but the frame is still taken from the entry there.
  if (r.stop_position >= 0 && pos == r.stop_position) {
    r.position = static_cast<int16_t>(pos);
    r.stop_position = -1;
    SaveAnimaState(index, static_cast<int16_t>(r.frame - 1));
  } else if (pos >= length || pos < 0) {
    // Mode 4 wraps to the other end of the sequence. Mode 3, or an empty sequence, ends the anima.
    if (r.mode == 3 || length <= 0) return EndAnima(r);
    pos = pos < 0 ? length - 1 : 0;
  }
  if (pos < 0 || pos >= length) return;  // a stop position outside the sequence
  r.position = static_cast<int16_t>(pos);
  int entry = a.sequence[static_cast<size_t>(r.sequence)][static_cast<size_t>(pos)];
  r.frame = static_cast<int16_t>(std::abs(entry));
  // Clearing stop_negative makes only the first negative entry reached stop the anima.
  if (entry < 0 && r.stop_negative) {
    r.stop_negative = 0;
    SaveAnimaState(index, static_cast<int16_t>(r.frame - 1));
  }
  // Entries count frames from 1, so entry -3 leaves frame 2, as SequenceFrame computes.
  r.frame = static_cast<int16_t>(r.frame - 1);
}

// Modes 5 and 6: the clip shows its frame and advances by itself.
void StepClipAnima(int index, AnimaRun& r) {
  StepMixing();
  bool alive = true;
  // StepClip returns the frame it showed, or -1. It clears `alive` only in mode 5, after the last
  // frame; mode 6 restarts the clip.
  int shown = anima_internal::StepClip(index, r, alive);
  if (shown >= 0) {
    ActivateRegistered(index, r, shown);
    r.drawn_frame = static_cast<int16_t>(shown);
  }
  if (!alive) EndAnima(r);
}

void StepAnima(int index) {
  const Anima& a = Scene().anima[static_cast<size_t>(index)];
  AnimaRun& r = Play().anima[static_cast<size_t>(index)];
  if (!r.running || r.countdown > 0) return;
  int frame = r.frame;
  PlayCues(r, frame);
  // The countdown is set back to `delay`, not to `delay` plus any ticks left below zero.
  r.countdown = r.delay;
  if (r.mode == 5 || r.mode == 6) return StepClipAnima(index, r);
  DrawStep(index, a, r, frame);
  if (r.mode == 1 || r.mode == 2) AdvanceFrames(a, r);
  if (r.mode == 3 || r.mode == 4) AdvanceSequence(index, a, r);
}

}  // namespace

void CountDownAnimas(int ticks) {
  for (int i = 0; i < Scene().anima_count; ++i) {
    AnimaRun& r = Play().anima[static_cast<size_t>(i)];
    // Stopped animas keep their countdown, which SaveAnimaState stores.
    if (r.running) r.countdown -= ticks;
  }
}

void RunAnimaPlayer() {
  for (int i = 0; i < Scene().anima_count; ++i) StepAnima(i);
}

void DrawAnimaFrame(int anima, int frame) {
  const Anima& a = Scene().anima[static_cast<size_t>(anima)];
  // A frame_count of 0 counts as 1, so frame 0 is still drawn.
  if (frame < 0 || frame >= kMaxAnimaFrames || frame >= std::max<int>(a.frame_count, 1)) return;
  anima_internal::DrawFramePicture(anima, frame);
}

void SaveAnimaState(int anima, int16_t frame) {
  AnimaRun& r = Play().anima[static_cast<size_t>(anima)];
  r.running = 0;
  // `has_saved` marks the record as filled; the caller passes the frame to keep, not r.frame.
  r.saved = {r.delay, static_cast<int16_t>(r.countdown), r.mode, r.direction, frame, r.sequence, r.position};
  r.has_saved = 1;
}

int16_t SequenceFrame(int16_t entry) { return static_cast<int16_t>(std::abs(static_cast<int>(entry)) - 1); }
