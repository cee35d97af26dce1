// The input layer's state, its event queue, the periodic update and the
// keyboard readers.
#include <deque>

#include "platform/codepage.h"
#include "platform/input_local.h"
#include "platform/modal_pause.h"
#include "platform/shutdown.h"
#include "platform/timer.h"

namespace {

// Per-process: events posted and not yet applied; guarded by its own lock so
// that posting never waits for an update.
struct EventQueue {
  std::mutex lock;
  std::deque<InputEvent> events;
};

EventQueue& Queue() {
  static EventQueue queue;
  return queue;
}

void ClearPressed(InputState& s) {
  s.key.fill(0);
  s.key_edge.fill(kEdgeUp);
  s.char_edge.fill(kEdgeUp);
  s.last_key = s.previous_char = s.pending_char = s.key_char = 0;
  ClearMouseButtons(s);
  for (JoystickState& j : s.joy) {
    j.down.fill(0);
    j.edge.fill(kEdgeUp);
  }
}

// A character arrived (or, with 0, a key event gave none): LastKey and the
// character flags as the game reads them.
void NoteCharacter(InputState& s, uint8_t c) {
  s.last_key = c;
  if (c != s.previous_char && s.char_edge[c] == kEdgeUp) s.char_edge[c] = kEdgePressed;
  if ((c != s.previous_char || c == 0) && s.char_edge[s.previous_char] != kEdgePressed) {
    s.char_edge[s.previous_char] = kEdgeUp;
  }
  if (c != 0 && s.char_edge[c] == kEdgePressed) s.pending_char = c;
  if (c != 0) {
    ++s.typed;
    s.latest_char = c;
  }
  s.previous_char = c;
}

void ApplyKey(InputState& s, const InputEvent& e) {
  const int code = ScanCodeOfUsage(e.a);
  if (code == 0) return;
  if (e.kind == InputEventKind::KeyDown) {
    const bool repeat = (s.key[code] & 0x80) != 0;
    s.key[code] = 0x80;
    if (!repeat) PressEdge(s.key_edge[code]);
    if (code == 0x45 && !repeat) s.num_lock = !s.num_lock.load();
    s.key_char = static_cast<uint8_t>(Scan2Ascii(code));
    NoteCharacter(s, s.key_char);
  } else {
    s.key[code] = 0;
    ReleaseEdge(s.key_edge[code]);
    s.key_char = 0;
    NoteCharacter(s, 0);
  }
}

// Text input: the character the latest press typed. A character its key
// already gave by itself (keypad digits, Enter) is not counted twice.
void ApplyText(InputState& s, const InputEvent& e) {
  int length = 0;
  const uint8_t c = UnicodeToMazovia(DecodeUtf8(e.text, length));
  if (c == 0) return;
  if (c == s.key_char) {
    s.key_char = 0;
    return;
  }
  s.key_char = 0;
  // A new character even when the same letter is typed twice in a row.
  if (c == s.previous_char && s.char_edge[c] != kEdgePressed) s.char_edge[c] = kEdgeUp;
  s.previous_char = 0;
  NoteCharacter(s, c);
}

void ApplyEvent(InputState& s, const InputEvent& e) {
  switch (e.kind) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
      if (s.keyboard) ApplyKey(s, e);
      break;
    case InputEventKind::Text:
      if (s.keyboard) ApplyText(s, e);
      break;
    case InputEventKind::JoyDown:
    case InputEventKind::JoyUp:
    case InputEventKind::JoyAxis:
      ApplyJoystickEvent(s, e);
      break;
    default:
      ApplyMouseEvent(s, e);
      break;
  }
}

void TakeEvents(std::deque<InputEvent>& out) {
  EventQueue& q = Queue();
  std::lock_guard guard(q.lock);
  out.swap(q.events);
}

void DropQueuedEvents() {
  std::deque<InputEvent> dropped;
  TakeEvents(dropped);
}

// Waits for `ready` to give a character, pumping and letting time pass;
// 0 when the pump asks to stop or nothing can ever arrive.
template <typename Ready>
int WaitForCharacter(Ready ready) {
  for (;;) {
    {
      InputState& s = Input();
      std::lock_guard guard(s.lock);
      if (const int c = ready(s); c != 0) return c;
    }
    const InputPump pump = Input().pump;
    if (pump != nullptr && pump() != 0) return 0;
    if (TimersRunning()) {
      TimerDelay(kTickMs);
      continue;
    }
    // No timer to run the update: apply what is queued, and end when nothing is.
    bool empty;
    {
      std::lock_guard guard(Queue().lock);
      empty = Queue().events.empty();
    }
    if (empty && pump == nullptr) return 0;
    UpdateInputDevices();
  }
}

}  // namespace

InputState& Input() {
  static InputState state;
  return state;
}

void PressEdge(uint8_t& edge) {
  if (edge == kEdgeUp) {
    edge = kEdgePressed;
  } else if (edge == kEdgeTapped) {
    edge = kEdgePressed;  // pressed again before the first press was taken
  }
}

void ReleaseEdge(uint8_t& edge) { edge = edge == kEdgePressed ? kEdgeTapped : kEdgeUp; }

bool TakeEdge(uint8_t& edge) {
  if (edge == kEdgePressed) {
    edge = kEdgeTaken;
    return true;
  }
  if (edge == kEdgeTapped) {
    edge = kEdgeUp;
    return true;
  }
  return false;
}

int InitInput(InputPump WinLop) {
  InputState& s = Input();
  {
    std::lock_guard guard(s.lock);
    if (s.started) return 1;
    s.started = true;
    s.keyboard = s.mouse = s.unacquired = false;
    s.pump = WinLop;
    s.num_lock = true;
    ClearPressed(s);
    ResetMouse(s);
  }
  DropQueuedEvents();
  if (TimersRunning()) AddTimer(kInputTimerSlot, kInputPollMs, UpdateInputDevices, kTimerPeriodic);
  SetStopRoutine(StopStep::Input, StopInput);
  SetModalPauseRoutines(ModalPauseStep::Input, [] { AcquireInputDevices(0); },
                        [] { AcquireInputDevices(1); });
  return 0;
}

int InitKeyboard() {
  InputState& s = Input();
  std::lock_guard guard(s.lock);
  if (!s.started || s.keyboard) return 1;
  s.key.fill(0);
  s.key_edge.fill(kEdgeUp);
  s.keyboard = true;
  return 0;
}

void StopInput() {
  InputState& s = Input();
  if (!s.started) return;
  // Removing the slot waits for a running update to end.
  if (TimersRunning()) RemoveTimer(kInputTimerSlot);
  {
    std::lock_guard guard(s.lock);
    s.started = s.keyboard = s.mouse = false;
    s.pump = nullptr;
    ClearPressed(s);
    for (JoystickState& j : s.joy) j = JoystickState{};
  }
  DropQueuedEvents();
  SetStopRoutine(StopStep::Input, nullptr);
  SetModalPauseRoutines(ModalPauseStep::Input, nullptr, nullptr);
}

void AcquireInputDevices(int Status) {
  InputState& s = Input();
  std::lock_guard guard(s.lock);
  if (Status == 0) {
    s.unacquired = true;
    return;
  }
  ClearPressed(s);
  s.unacquired = false;
}

void PostInputEvent(const InputEvent& event) {
  if (!IsDeviceEvent(event.kind)) return;
  EventQueue& q = Queue();
  std::lock_guard guard(q.lock);
  if (static_cast<int>(q.events.size()) >= kInputQueueLimit) q.events.pop_front();
  q.events.push_back(event);
}

void UpdateInputDevices() {
  std::deque<InputEvent> events;
  TakeEvents(events);
  InputState& s = Input();
  std::lock_guard guard(s.lock);
  if (!s.started || s.unacquired) return;  // given up: the events are dropped
  for (const InputEvent& e : events) ApplyEvent(s, e);
}

int ScanKey(int Key) {
  InputState& s = Input();
  std::lock_guard guard(s.lock);
  switch (Key) {
    case kAnyAlt: return s.key[0x38] | s.key[0xB8];
    case kAnyShift: return s.key[0x2A] | s.key[0x36];
    case kAnyCtrl: return s.key[0x1D] | s.key[0x9D];
    default: return Key >= 0 && Key < kInputKeys ? s.key[Key] : 0;
  }
}

int DwScanKey(int Key) {
  if (Key < 0 || Key >= kInputKeys) return 0;
  InputState& s = Input();
  std::unique_lock guard(s.lock);
  const bool tapped = s.key_edge[Key] == kEdgeTapped;
  if (!TakeEdge(s.key_edge[Key])) return 0;
  if (tapped) return 0x80;  // released already: the press still counts once
  guard.unlock();
  return ScanKey(Key);
}

int InKey() {
  InputState& s = Input();
  std::lock_guard guard(s.lock);
  return s.last_key;
}

int GetKey() {
  uint32_t seen;
  {
    InputState& s = Input();
    std::lock_guard guard(s.lock);
    s.last_key = 0;
    seen = s.typed;
  }
  // Any character typed after the call, even one whose key went up again.
  return WaitForCharacter(
      [seen](InputState& s) { return s.typed != seen ? static_cast<int>(s.latest_char) : 0; });
}

namespace {

int TakeCharacter(InputState& s) {
  const uint8_t c = s.last_key != 0 ? s.last_key : s.pending_char;
  if (c == 0 || s.char_edge[c] != kEdgePressed) return 0;
  s.char_edge[c] = kEdgeTaken;
  if (s.pending_char == c) s.pending_char = 0;
  return c;
}

}  // namespace

int DwInKey() {
  InputState& s = Input();
  std::lock_guard guard(s.lock);
  return TakeCharacter(s);
}

int DwGetKey() { return WaitForCharacter(TakeCharacter); }

bool NumLockOn() { return Input().num_lock; }

void SetNumLock(bool on) {
  InputState& s = Input();
  std::lock_guard guard(s.lock);
  s.num_lock = on;
}
