#pragma once
// The game clock and the view's scrolling. SyncHandler (every 5 ms) and
// ScrollHandler (every 14 ms) run on the timer thread and change only the
// atomic counters below; the main thread applies what they ask for (the
// automatic counter's steps, the view's scroll steps, the music ramp's steps)
// at the start of each frame with ApplyClockRequests, so nothing is drawn or
// played from two threads.
#include <array>
#include <atomic>
#include <cstdint>

#include "game/limits.h"

// Counters and countdowns of the game clock (per session: ResetGameClock).
struct GameClockCounters {
  std::atomic<int16_t> fine_countdown{0};     // 5 ms ticks
  std::atomic<int16_t> hero_countdown{0};     // the hero's frame delay
  std::atomic<int16_t> general_countdown{0};  // the scene's timed macros
  std::atomic<int16_t> second_countdown{0};   // stops at 0
  std::atomic<int16_t> talk_clock{0};         // counts while talking
  std::atomic<int16_t> busy_countdown{0};
  std::atomic<int16_t> busy_frame{0};         // 0..9
  std::array<std::atomic<int16_t>, kMaxAnimaDelays> anima_delay{};
  std::array<std::atomic<int16_t>, kMaxPersonTimers> person_timer{};
  std::atomic<bool> paused{false};            // Paused: game ticks stand still
  std::atomic<bool> talking{false};
  std::atomic<bool> busy{false};              // the busy pointer is shown
  std::atomic<uint32_t> game_ticks{0};        // game ticks run since the reset (not while paused)
  // Requests of the timer thread that the main thread applies.
  std::atomic<int32_t> auto_steps{0};         // pending steps of the automatic counter
  std::atomic<int32_t> scroll_steps{0};       // pending view steps, signed
  std::atomic<int32_t> music_steps{0};        // pending music ramp steps (one per ScrollHandler)
  std::atomic<int8_t> scroll_direction{0};    // 1 right, -1 left, 0 none
  std::atomic<bool> scroll_allowed{true};
  // The handlers' own counting (timer thread only).
  int sync_calls = 0;
  int catch_up = 0;
  int auto_ticks = 0;
  uint32_t scroll_calls = 0;
};

GameClockCounters& GameClock();
// Sets every counter to 0 and the switches to their start values.
void ResetGameClock();

// The handlers (also called directly by tests).
void SyncHandler();
void ScrollHandler();

// Starts the two handlers in timer slots 1 and 2 / removes them.
void StartGameClock();
void StopGameClock();

// The automatic counter: the script variable `variable` steps by 1 every 64
// game ticks and returns to `low` once above `high`. An empty name stops it.
void SetAutoCounter(const char* variable, int16_t low, int16_t high);

// At frame start, on the main thread: steps the automatic counter, scrolls
// the view (ScrollX, the display's view offset and the pointer) as the timer
// asked, never past 0 or the scene's own maximum, and runs the music ramp's
// steps (MusicFadeStep, one per 14 ms: the ramp's one pace). Returns the automatic
// counter's steps (the scripts' counter of AUTOINCRANGE takes them too).
int ApplyClockRequests();

// What starts and stops scrolling: the pointer within kScrollEdge pixels of
// the view's left or right edge scrolls that way while there is room.
inline constexpr int kScrollEdge = 12;
void UpdateScrollDirection(int pointer_view_x);

// The view after a scene start or a load: when the hero stands at 650 or
// further right the view goes to the scene's right end, else to 0.
void FollowHero(int hero_x);

// ---- The pointer's tilt and change of form (ShowMouse) ----

// Per-session state of the drawn pointer (main thread).
struct PointerDrawState {
  int tilt = kTiltUpright;  // 0..8
  int last_x = 0;
  int calls = 0;
  int drawn_form = 0;       // the form drawn last
  int shown_form = 0;       // the form whose picture is shown (changes at the zoom's turn)
  float zoom = 1.0f;
  float zoom_step = 0.0f;   // 0: no zoom running
};
PointerDrawState& PointerDraw();

// One call of ShowMouse's animation: the pointer at x in form `form`
// (`pointing` true for the pointing form, which tilts). Steps the tilt every
// third call and the zoom of a form change on every call.
void StepPointerAnimation(int x, int form, bool pointing);
// ShowMouse: StepPointerAnimation, then the pointer picture (`picture`, a raw
// image; the tilt picture for the pointing form) scaled by the zoom and
// centred on (x, y) on the pointer sprite.
void ShowMouse(int sprite, int x, int y, int form, bool pointing, const uint16_t* picture);
// The magnifier of cursor mode 1 for the pointer at (x, y) on the work
// surface: the set's magnifier picture drawn centred on the pointer, its
// lens (a disc about (12, 12) of the picture, 3 pixels inside the picture's
// nearest edge) showing the scene under it (up to the frame's depth)
// enlarged twice about the lens's centre. The picture stays valid until the
// next call but one; a picture that changed comes in the other buffer, so
// a sprite showing the old one is put again. nullptr without a magnifier.
const uint16_t* MagnifierPicture(int x, int y);
// The same with `frame` as the magnifier picture.
const uint16_t* MagnifierPictureOf(const uint16_t* frame, int x, int y);
// True when sprite `id` already shows `image` at (x, y): putting it again
// would compose the same picture.
bool SpriteAlreadyShows(int id, int x, int y, const void* image);
