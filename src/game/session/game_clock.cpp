// The game clock: SyncHandler, ScrollHandler and the requests they leave for
// the main thread.
#include "game/session/game_clock.h"

#include <cstring>
#include <string>

#include "graphics/surface.h"
#include "game/sound/sound_game.h"
#include "platform/timer.h"
#include "scene/scene.h"

namespace {

// Per-session: the counters (reset by ResetGameClock).
GameClockCounters counters;
// Per-session: the automatic counter's variable and range (main thread).
std::string auto_variable;
// The range is inclusive: the counter reaches auto_high, then wraps to auto_low.
int16_t auto_low = 0, auto_high = 0;

// Hero X at or past which FollowHero sends the view to the scene's right end.
constexpr int kHeroFollowX = 650;

// Lowers the counter only while it is positive, using a compare-exchange loop so that a concurrent
// change is not lost. On failure, compare_exchange_weak reloads v, and the loop tests v > 0 again.
void DecrementIfPositive(std::atomic<int16_t>& c) {
  int16_t v = c.load(std::memory_order_relaxed);
  while (v > 0 && !c.compare_exchange_weak(v, static_cast<int16_t>(v - 1), std::memory_order_relaxed)) {
  }
}

// Runs on the timer thread, and nothing counts while paused. The automatic counter only gets a
// pending step here, because the main thread owns script variables. The hero, anima and general
// countdowns can go below 0, while second_countdown and the person timers stop at 0.
void GameTick() {
  if (counters.paused.load(std::memory_order_relaxed)) return;
  counters.game_ticks.fetch_add(1, std::memory_order_relaxed);
  if (++counters.auto_ticks >= kAutoCounterTicks) {
    counters.auto_ticks = 0;
    counters.auto_steps.fetch_add(1, std::memory_order_relaxed);
  }
  if (counters.talking.load(std::memory_order_relaxed)) counters.talk_clock.fetch_add(1, std::memory_order_relaxed);
  DecrementIfPositive(counters.second_countdown);
  counters.hero_countdown.fetch_sub(1, std::memory_order_relaxed);
  for (auto& d : counters.anima_delay) d.fetch_sub(1, std::memory_order_relaxed);
  for (auto& t : counters.person_timer) DecrementIfPositive(t);
  counters.general_countdown.fetch_sub(1, std::memory_order_relaxed);
}

// With low 2 and high 4, a variable at 3 goes 4, then 2. Any value above high drops to low.
void StepAutoCounter() {
  const int16_t v = GetVariable(auto_variable.c_str());
  int next = v + 1;
  if (next > auto_high) next = auto_low;
  SetVariable(auto_variable.c_str(), static_cast<uint16_t>(next));
}

// Keeps ScrollX and the surface's view offset equal. Callers check the bounds.
void ScrollBy(int dx) {
  SceneTables& s = Scene();
  s.scroll_x = static_cast<int16_t>(s.scroll_x + dx);
  Surface().view_x = s.scroll_x;
}

}  // namespace

GameClockCounters& GameClock() { return counters; }

// Emptying the variable name stops the automatic counter. auto_low and auto_high are left as they
// are and matter only after SetAutoCounter.
void ResetGameClock() {
  for (auto* c : {&counters.fine_countdown, &counters.hero_countdown, &counters.general_countdown,
                  &counters.second_countdown, &counters.talk_clock, &counters.busy_countdown, &counters.busy_frame})
    c->store(0);
  for (auto& d : counters.anima_delay) d.store(0);
  for (auto& t : counters.person_timer) t.store(0);
  counters.paused = counters.talking = counters.busy = false;
  counters.game_ticks = 0;
  counters.auto_steps = counters.scroll_steps = counters.music_steps = 0;
  counters.scroll_direction = 0;
  counters.scroll_allowed = true;
  counters.sync_calls = counters.catch_up = counters.auto_ticks = 0;
  counters.scroll_calls = 0;
  auto_variable.clear();
}

// Every call lowers the fine countdown. Only every kSyncCallsPerTick-th call runs a game tick, and
// each kCatchUpTicks-th such tick runs an extra one.
void SyncHandler() {
  counters.fine_countdown.fetch_sub(1, std::memory_order_relaxed);
  if (++counters.sync_calls < kSyncCallsPerTick) return;
  counters.sync_calls = 0;
  counters.busy_countdown.fetch_sub(1, std::memory_order_relaxed);
  GameTick();
  if (++counters.catch_up >= kCatchUpTicks) {
    counters.catch_up = 0;
    GameTick();
  }
}

// Each call adds one music ramp step. While the busy pointer is shown, its frame advances whenever
// busy_countdown (lowered per game tick in SyncHandler) has reached 0, then the countdown
// restarts. The frame wraps below kBusyPointerFrames.
void ScrollHandler() {
  ++counters.scroll_calls;
  counters.music_steps.fetch_add(1, std::memory_order_relaxed);
  if (counters.busy.load(std::memory_order_relaxed) && counters.busy_countdown.load(std::memory_order_relaxed) <= 0) {
    counters.busy_countdown.store(kBusyPointerDelay, std::memory_order_relaxed);
    counters.busy_frame.store(static_cast<int16_t>((counters.busy_frame.load() + 1) % kBusyPointerFrames),
                              std::memory_order_relaxed);
  }
  const int8_t dir = counters.scroll_direction.load(std::memory_order_relaxed);
  if (dir != 0 && counters.scroll_allowed.load(std::memory_order_relaxed))
    counters.scroll_steps.fetch_add(dir, std::memory_order_relaxed);
}

// Resets before adding the timers, so the handlers never see the previous session's counters.
void StartGameClock() {
  ResetGameClock();
  AddTimer(kSyncTimerSlot, kSyncPeriodMs, &SyncHandler, kTimerPeriodic);
  AddTimer(kScrollTimerSlot, kScrollPeriodMs, &ScrollHandler, kTimerPeriodic);
}

void StopGameClock() {
  RemoveTimer(kSyncTimerSlot);
  RemoveTimer(kScrollTimerSlot);
}

// A null name is stored as empty, which stops the counter.
void SetAutoCounter(const char* variable, int16_t low, int16_t high) {
  auto_variable = variable ? variable : "";
  auto_low = low;
  auto_high = high;
}


// Each request is taken with exchange(0), so steps the timer posts meanwhile wait for the next
// frame. Scroll steps that would pass 0 or the maximum are dropped, not kept. For example, with a
// step of 8, scroll_x 0, maximum 20 and three right steps, the view goes to 8, then 16, and the
// third step is dropped. Automatic steps are returned even with no variable set.
int ApplyClockRequests() {
  const int32_t auto_steps = counters.auto_steps.exchange(0, std::memory_order_relaxed);
  if (!auto_variable.empty())
    for (int32_t i = 0; i < auto_steps; ++i) StepAutoCounter();
  int32_t steps = counters.scroll_steps.exchange(0, std::memory_order_relaxed);
  const SceneTables& s = Scene();
  const int max = s.max_scroll < 0 ? 0 : s.max_scroll;
  for (; steps > 0 && s.scroll_x + kScrollStep <= max; --steps) ScrollBy(kScrollStep);
  for (; steps < 0 && s.scroll_x - kScrollStep >= 0; ++steps) ScrollBy(-kScrollStep);
  for (int32_t n = counters.music_steps.exchange(0, std::memory_order_relaxed); n > 0; --n) MusicFadeStep();
  return auto_steps;
}

// The view's last kScrollEdge columns scroll right. No room in a direction gives 0, which stops
// the scrolling.
void UpdateScrollDirection(int pointer_view_x) {
  const SceneTables& s = Scene();
  int8_t dir = 0;
  if (pointer_view_x < kScrollEdge && s.scroll_x > 0) dir = -1;
  if (pointer_view_x >= kViewWidth - kScrollEdge && s.scroll_x < s.max_scroll) dir = 1;
  counters.scroll_direction.store(dir, std::memory_order_relaxed);
}

// The view jumps right only from 0, and a hero left of 650 always resets it to 0. The target is
// the smaller of the canvas room and max_scroll, rounded down to a step multiple: room 700, max
// 650 and step 8 give 648.
void FollowHero(int hero_x) {
  SceneTables& s = Scene();
  if (hero_x >= kHeroFollowX && s.scroll_x == 0) {
    const int room = s.canvas_width - kViewWidth;
    const int max = room < s.max_scroll ? room : s.max_scroll;
    s.scroll_x = static_cast<int16_t>(max < 0 ? 0 : max / kScrollStep * kScrollStep);
  } else if (hero_x < kHeroFollowX) {
    s.scroll_x = 0;
  }
  Surface().view_x = s.scroll_x;
}
