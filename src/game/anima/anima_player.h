#pragma once
// The anima player: steps every running anima of the scene once its frame
// countdown has run out, plays its sound cues, draws changed frames into the
// element's sprite, activates macros registered on frames, and ends animas
// (waking their owner macro). The frame loop calls RunAnimaPlayer once per
// frame after the figures; the game clock calls CountDownAnimas.
#include <cstdint>
#include <vector>

// Lowers every running anima's countdown by `ticks` game ticks.
void CountDownAnimas(int ticks);
// One pass over the scene's animas, in table order.
void RunAnimaPlayer();

// Draws frame `frame` of anima `anima` into its element's sprite at the
// element's position plus the frame's offsets: a raw 16-bit frame as it is,
// a packed frame of a type 8 element unpacked into the anima's frame buffer.
void DrawAnimaFrame(int anima, int frame);

// Stops anima `anima` and keeps its state for CONTINUEANIMA; `frame` is the
// frame to save.
void SaveAnimaState(int anima, int16_t frame);
// The frame a sequence entry names (entries count frames from 1; a negative
// entry marks a stop and names frame |entry|).
int16_t SequenceFrame(int16_t entry);

// Blends raw picture `picture`, drawn at (x, y), over the scene's background
// into `out` (a raw picture of the same size): level 0 keeps the picture,
// 32 shows only the background; transparent pixels stay transparent.
void zmieszaj(const uint16_t* picture, int x, int y, int level, std::vector<uint16_t>& out);
