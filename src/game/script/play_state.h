#pragma once
// The scene state that script commands change and the frame loop, the anima
// player and the pointing code read: scrolling, areas, animas in play, the
// scheduled macro, element shadows. Per scene: ResetPlayState at scene start
// and end. Writers: the command handlers and the anima player.
#include <array>
#include <cstdint>

#include "game/limits.h"
#include "scene/scene.h"

// The state of an anima that STOPANIMA keeps for CONTINUEANIMA.
struct AnimaSaved {
  int16_t delay = 0, countdown = 0, mode = 0, direction = 1, frame = 0, sequence = 0, position = 0;
};

// A sound cue of ANIMAEFFECT: played when the anima shows `frame` of `sequence`.
struct AnimaCue {
  int16_t frame = 0;
  int16_t sequence = 0;
  int16_t effect = -1;
  int16_t channel = 0;  // 0: channels 1 and 2
  int16_t volume = kCueVolumeDefault;
};

// An anima in play (beside its loaded frames in Scene().anima).
struct AnimaRun {
  uint8_t running = 0;
  int16_t delay = 0;
  int32_t countdown = 0;     // game ticks until the next step
  int16_t owner = -1;        // macro woken when the anima ends (modes 1, 3, 5)
  int16_t mode = 0;          // 1 once, 2 loop, 3 sequence once, 4 sequence loop, 5/6 clip
  int16_t direction = 1;
  int16_t frame = 0;
  int16_t sequence = 0;
  int16_t position = 0;      // position in the current sequence
  int16_t stop_position = -1;  // STOPANIMAFRAME, -1 none
  uint8_t stop_negative = 0;   // STOPANIMANEG
  uint8_t counted = 0;         // the owner's pending count was raised for it
  AnimaSaved saved;
  uint8_t has_saved = 0;
  int16_t drawn_frame = -1;    // the frame drawn last
  std::array<AnimaCue, kMaxAnimaCues> cue{};
  int16_t cue_count = 0;
  float darkness = 1.0f;       // SETDARKNESSANIMA
  // Clip of modes 5 and 6.
  int16_t clip = 0;
  int16_t clip_header[3] = {};  // the values at bytes 4, 6 and 8 of the clip
  int16_t clip_width = 0;
  int16_t clip_delay = 0;
  int32_t clip_offset = 0;      // where the clip's next frame starts
};

// An ACTIVEMACROANIMA registration.
struct AnimaRegistration {
  char macro[kOperandSize] = {};
  int16_t value = 0;  // par3: the sequence the anima must be playing
};

struct PlayState {
  // Scrolling (Scene().scroll_x is the view position).
  int16_t scroll_direction = 0;  // -1 left, +1 right
  int16_t scroll_x1 = 0, scroll_x2 = kMaxScroll;
  int16_t scroll_margin_l = 0, scroll_margin_r = 0;
  uint8_t scroll_mode = 0;
  std::array<Point16, kScrollPoints> scroll_point{};
  float brightness = 1.0f;
  uint8_t entry_transition = 1;  // scene entry and REFRESHSCREEN: the next RefreshScr plays the transition
  uint8_t refresh_done = 0;      // set by RefreshScr

  // Pointing at rotating points (the area switches belong to pointing).
  uint8_t point_rotate = 0, point_rotate_saved = 0;

  // Element shadows.
  uint8_t shadow_one = 0;
  int16_t shadow_one_value = 0;

  // Animas.
  std::array<AnimaRun, kMaxAnimas> anima{};
  std::array<AnimaRegistration, kMaxRegistrations> registration{};
  int16_t registration_count = 0;
  std::array<std::array<uint8_t, kRegistrationFrames>, kMaxAnimas> registered{};  // kNoRegistration: none
  int16_t mix_length = 0;      // MIXING: level step per drawn frame
  uint8_t mix_in = 0, mix_out = 0;
  int16_t mix_level = 0;

  // The macro scheduled by ACTIVEMACROAT.
  uint8_t scheduled = 0;
  char scheduled_macro[kOperandSize] = {};
  int16_t scheduled_count = 0;
  int16_t scheduled_clock = 0;

  // The automatic counter of AUTOINCRANGE (advanced by the game clock).
  int16_t autoinc_variable = -1;
  int16_t autoinc_low = 0, autoinc_high = 0;

  // The insertion-state byte of PICKUP, GIVE, SHOOTF and SLAPF.
  uint8_t insertion_state = 0;
};
PlayState& Play();
// Empties the per-scene play state (every area enabled, no anima running).
void ResetPlayState();

// One step of the automatic counter of AUTOINCRANGE (the game clock calls
// it): up by 1, back to the low end after the high end.
void AdvanceAutoCounter();
