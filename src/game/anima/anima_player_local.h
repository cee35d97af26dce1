#pragma once
// The anima player's own pieces: drawing frames into element sprites, the
// clips of FLX animas and the blend of MIXING.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/script/play_state.h"
#include "scene/scene.h"

namespace anima_internal {

// Draws frame `frame` of anima `index` as the player does by default: a raw
// 16-bit frame as it is, a packed frame of a type 8 element unpacked into
// the anima's frame buffer first.
void DrawFramePicture(int index, int frame);

// Modes 5 and 6: shows the clip's current frame and moves to the next one;
// at the clip's end mode 5 ends (`alive` false), mode 6 starts the clip
// over. Returns the frame shown, -1 when none could be.
int StepClip(int index, AnimaRun& r, bool& alive);
// The clip from its first frame on a cleared picture.
void StartClipOver(Anima& a, AnimaRun& r);

// One frame of a clip: its spans applied to `picture` (width x height 5-6-5
// pixels) starting at `offset`, which moves past the frame. `stored_width`
// is the clip's own row length; columns from `width` and rows from `height`
// on are dropped. False when no whole frame starts at `offset`.
bool DecodeClipFrame(std::span<const uint8_t> clip, size_t& offset, int stored_width, uint16_t* picture, int width,
                     int height);

}  // namespace anima_internal
