// Commands: animas (starting, stopping, frames, cues, blending).
#include <algorithm>
#include <cstdlib>

#include "game/anima/anima_player.h"
#include "game/script/commands.h"
#include "game/anima/anima_player.h"
#include "game/script/commands.h"
#include "platform/bytes.h"

using namespace actors_internal;

namespace {

bool SequenceOk(LineContext& c, const Anima& a, int seq) {
  // A sequence must exist and have at least one entry; an empty one is refused, because a backward
  // start would use position length - 1 = -1.
  if (seq >= 0 && seq < a.sequence_count && a.sequence_length[static_cast<size_t>(seq)] > 0) return true;
  ReportLine(c, "anima %s has no sequence %d; the line does nothing", a.name, seq);
  return false;
}

bool FrameOk(LineContext& c, const Anima& a, int frame) {
  // The max lets an anima with no frames still accept frame 0: with frame_count 0 only frame 0
  // passes, and with frame_count 10 frames 0 to 9 pass.
  if (frame >= 0 && frame < std::max<int>(a.frame_count, 1)) return true;
  ReportLine(c, "anima %s has no frame %d; the line does nothing", a.name, frame);
  return false;
}

// Modes 5 and 6: selects clip `clip` and reads its header.
bool SelectClip(LineContext& c, Anima& a, AnimaRun& r, int clip) {
  // The clip must be an index into frames and hold at least kFlxHeaderBytes bytes; a shorter clip
  // is refused before its header is read.
  if (clip < 0 || clip >= static_cast<int>(a.frames.size()) || a.frames[static_cast<size_t>(clip)].size() < kFlxHeaderBytes) {
    ReportLine(c, "anima %s has no clip %d; the line does nothing", a.name, clip);
    return false;
  }
  const Bytes& data = a.frames[static_cast<size_t>(clip)];
  auto value = [&data](size_t at) { return static_cast<int16_t>(LoadLe16(data.data() + at)); };
  // The shared frame buffer is cleared, so nothing of what was drawn before stays in it.
  std::fill(a.frame_buffer.begin(), a.frame_buffer.end(), 0);
  r.clip = static_cast<int16_t>(clip);
  r.clip_header[0] = value(4), r.clip_header[1] = value(6), r.clip_header[2] = value(8);
  // The width from the header is capped at kFlxMaxWidth.
  r.clip_width = static_cast<int16_t>(std::min<int>(r.clip_header[1], kFlxMaxWidth));
  r.clip_delay = kFlxClipDelay;
  // Reading of the clip's data starts right after its header.
  r.clip_offset = kFlxHeaderBytes;
  r.sequence = static_cast<int16_t>(clip);  // what ACTIVEMACROANIMA registrations compare with
  return true;
}

// Where a new run starts: frame, sequence and position by mode and direction.
bool StartPosition(LineContext& c, Anima& a, AnimaRun& r, bool forward) {
  int mode = c.line.par[3];
  if (mode == 1 || mode == 2) {
    // Modes 1 and 2 run the plain frames: forward from frame 0, backward from the last one (frame
    // 0 when there are none).
    r.frame = forward ? 0 : static_cast<int16_t>(std::max<int>(a.frame_count - 1, 0));
    return true;
  }
  if (mode == 5 || mode == 6) {
    r.frame = 0;
    return SelectClip(c, a, r, c.line.par[5]);
  }
  // Modes 3 and 4 run sequence par[5]: forward from position 0, backward from its last position;
  // with length 4 a backward run starts at position 3, and its frame is read from that entry.
  int seq = c.line.par[5];
  if (!SequenceOk(c, a, seq)) return false;
  const auto& entries = a.sequence[static_cast<size_t>(seq)];
  int length = a.sequence_length[static_cast<size_t>(seq)];
  r.sequence = static_cast<int16_t>(seq);
  r.position = static_cast<int16_t>(forward ? 0 : length - 1);
  r.frame = SequenceFrame(entries[static_cast<size_t>(r.position)]);
  return true;
}

}  // namespace

// A new start of an anima that another macro is waiting on releases that
// macro; the line suspends and counts only when the anima starts.
void CmdAnima(LineContext& c) {
  int index = c.line.par[4];
  // A negative index ends the line without a report; other bad indices are reported by AnimaAt.
  if (index < 0) return;
  Anima* a = AnimaAt(c, index);
  if (!a) return;
  int mode = c.line.par[3];
  if (mode < 1 || mode > 6) {
    ReportLine(c, "mode %d is not 1 to 6; the line does nothing", mode);
    return;
  }
  AnimaRun& r = Play().anima[static_cast<size_t>(index)];
  // The start is worked out on a copy, so a refused mode, sequence or clip leaves the running
  // anima untouched.
  AnimaRun next = r;
  if (!StartPosition(c, *a, next, c.line.par[1] == 0)) return;
  if (r.running && r.counted) WakeOwner(r.owner);
  r = next;
  r.running = 1;
  r.delay = c.line.par[2];
  r.countdown = c.line.par[2];
  r.owner = c.macro;
  r.mode = static_cast<int16_t>(mode);
  // par[1] of 0 runs forward (direction 1), and any other value runs backward (-1).
  r.direction = c.line.par[1] == 0 ? 1 : -1;
  r.drawn_frame = -1;
  // Only the odd modes 1, 3 and 5 are counted in the macro's pending runs; 2, 4 and 6 are not.
  r.counted = mode == 1 || mode == 3 || mode == 5;
  if (r.counted) ++c.run.pending;
  SuspendOnMark(c);
}

void CmdStopAnima(LineContext& c) {
  // The index is checked by AnimaRunAt first; the run's current frame is handed to SaveAnimaState.
  if (AnimaRunAt(c, c.line.par[4])) SaveAnimaState(c.line.par[4], Play().anima[static_cast<size_t>(c.line.par[4])].frame);
}

void CmdContinueAnima(LineContext& c) {
  AnimaRun* r = AnimaRunAt(c, c.line.par[4]);
  if (!r) return;
  // The saved state is restored only when no STOPANIMANEG mark is set; the mark is cleared in
  // either case, so after STOPANIMANEG the first CONTINUEANIMA only clears it and a second one
  // restores.
  if (!r->stop_negative && r->has_saved) {
    const AnimaSaved& s = r->saved;
    r->delay = s.delay, r->countdown = s.countdown, r->mode = s.mode, r->direction = s.direction;
    r->frame = s.frame, r->sequence = s.sequence, r->position = s.position;
    r->running = 1;
  }
  r->stop_negative = 0;
}

void CmdStopAnimaNeg(LineContext& c) {
  if (AnimaRun* r = AnimaRunAt(c, c.line.par[4])) r->stop_negative = 1;
}

void CmdStopAnimaFrame(LineContext& c) {
  if (AnimaRun* r = AnimaRunAt(c, c.line.par[4])) r->stop_position = c.line.par[1];
}

void CmdSetAnimaFrame(LineContext& c) {
  Anima* a = AnimaAt(c, c.line.par[4]);
  if (!a) return;
  AnimaRun& r = Play().anima[static_cast<size_t>(c.line.par[4])];
  // In the sequence modes 3 and 4, par[1] names the sequence and par[2] the position; in the other
  // modes par[2] is a plain frame number.
  if (r.mode == 3 || r.mode == 4) {
    int seq = c.line.par[1], pos = c.line.par[2];
    if (!SequenceOk(c, *a, seq)) return;
    if (pos < 0 || pos >= a->sequence_length[static_cast<size_t>(seq)]) {
      ReportLine(c, "sequence %d has no position %d; the line does nothing", seq, pos);
      return;
    }
    r.sequence = static_cast<int16_t>(seq), r.position = static_cast<int16_t>(pos);
    r.frame = SequenceFrame(a->sequence[static_cast<size_t>(seq)][static_cast<size_t>(pos)]);
  } else {
    if (!FrameOk(c, *a, c.line.par[2])) return;
    r.frame = c.line.par[2];
  }
  // The frame is drawn at once and recorded as drawn.
  DrawAnimaFrame(c.line.par[4], r.frame);
  r.drawn_frame = r.frame;
}

void CmdShowAnimaFrame(LineContext& c) {
  Anima* a = AnimaAt(c, c.line.par[4]);
  if (!a || !FrameOk(c, *a, c.line.par[1])) return;
  AnimaRun& r = Play().anima[static_cast<size_t>(c.line.par[4])];
  // Unlike SETANIMAFRAME, the frame comes from par[1], and the run's mode is not looked at.
  r.frame = c.line.par[1];
  DrawAnimaFrame(c.line.par[4], r.frame);
  r.drawn_frame = r.frame;
}

void CmdAnimaDelay(LineContext& c) {
  // The index is read from par[1] here, not par[4]; only delay changes, and the countdown CmdAnima
  // set is left as it stands.
  if (AnimaRun* r = AnimaRunAt(c, c.line.par[1])) r->delay = c.line.par[2];
}

void CmdAnimaEffect(LineContext& c) {
  AnimaRun* r = AnimaRunAt(c, c.line.par[4]);
  if (!r) return;
  // Each run holds at most kMaxAnimaCues cues; any cue beyond that is dropped with a report.
  if (r->cue_count >= kMaxAnimaCues) {
    ReportLine(c, "more than %d sound cues for this anima; this one is dropped", kMaxAnimaCues);
    return;
  }
  AnimaCue& cue = r->cue[static_cast<size_t>(r->cue_count++)];
  cue = {c.line.par[1], c.line.par[6], c.line.par[5], c.line.par[2], c.line.par[7]};
}

void CmdSetDarknessAnima(LineContext& c) {
  if (AnimaRun* r = AnimaRunAt(c, c.line.par[4])) r->darkness = c.line.parf1;
}

void CmdClearAnimaBuffer(LineContext& c) {
  if (Anima* a = AnimaAt(c, c.line.par[4])) std::fill(a->frame_buffer.begin(), a->frame_buffer.end(), 0);
}

void CmdWaitWhileAnima(LineContext& c) {
  // A bad index ends the wait at once; a valid one keeps the macro on this line while the anima
  // runs.
  if (AnimaRun* r = AnimaRunAt(c, c.line.par[4]); r && r->running) Repeat(c);
}

// An anima that stands still on another frame would keep the macro here for
// ever: the line then ends with a report.
void CmdWaitToAnimaFrame(LineContext& c) {
  AnimaRun* r = AnimaRunAt(c, c.line.par[4]);
  // The line ends at once when the index is bad or the anima already shows the frame.
  if (!r || r->frame == c.line.par[1]) return;
  if (!r->running) {
    ReportLine(c, "anima %d is not running and does not show frame %d; not waiting", c.line.par[4], c.line.par[1]);
    return;
  }
  Repeat(c);
}

void CmdMixing(LineContext& c) {
  PlayState& p = Play();
  p.mix_length = c.line.par[1];
  // par[1] below 1 sets mix_in, and any other value sets mix_out; mix_length takes par[1] in both
  // cases, so 0 gives mix_in with length 0.
  if (c.line.par[1] < 1)
    p.mix_in = 1;
  else
    p.mix_out = 1;
}
