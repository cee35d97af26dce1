#pragma once
// The player's keyboard, mouse and joysticks as the game polls them.
//
// Every event reaches the input layer through one locked queue
// (PostInputEvent), filled by the message loop from the devices or from a
// replayed journal. The periodic update (UpdateInputDevices, every 40 ms on
// timer slot 4) drains the queue into the state below; the game thread reads
// the state through the calls of this header, under the same lock.
//
// Keys are numbered by keyboard scan code (set 1; extended keys with the high
// bit, e.g. keypad Enter 0x9C, right Ctrl 0x9D). Edge flags let a press be
// taken exactly once: 0 up, 2 pressed and not yet taken, 1 taken. A press and
// its release inside one update still count as one press.
#include <cstdint>
#include <string_view>

#include "platform/input_event.h"

// Called while a reader waits (the shell passes WinLoop); non-zero ends it.
using InputPump = int (*)();

// Combined key codes of ScanKey: either Alt, either Shift, either Ctrl.
inline constexpr int kAnyAlt = 250;
inline constexpr int kAnyShift = 251;
inline constexpr int kAnyCtrl = 252;

// Mouse button bits.
inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;
inline constexpr int kMouseMiddle = 4;
inline constexpr int kMouseFourth = 8;

// ---- Start and stop ----

// Starts the input layer: remembers the pump, empties the queue and the state
// and registers UpdateInputDevices on timer slot 4 every 40 ms when the timer
// service runs. 0, or 1 when already started.
int InitInput(InputPump WinLop);
// Sets up the keyboard (0, or 1 without InitInput or when already set up).
int InitKeyboard();
// Sets up the mouse with its ranges; MinX and MaxX both 0 take the whole
// 640 x 480 picture. 0, or 1 without InitInput or when already set up.
int InitMouse(float MinX, float MaxX, float MinY, float MaxY, float MinZ, float MaxZ);
// Sets up joystick Nr (1..4): 0, or 1 when out of range or already set up.
int InitJoystick(int Nr);
// Stops the update and forgets every device; the state is cleared.
void StopInput();
// 0: gives the devices up (updates drop their events); 1 or 2: takes them
// again, clearing keys, edges, characters and buttons.
void AcquireInputDevices(int Status);

// ---- The queue and the update ----

// Adds one event to the queue (any thread). Window events are ignored here.
void PostInputEvent(const InputEvent& event);
// One update: applies every queued event in order (the timer handler).
void UpdateInputDevices();

// ---- Keyboard ----

// Key state: 0x80 while down. 250, 251, 252 combine left and right keys.
int ScanKey(int Key);
// The key's state once per press, else 0.
int DwScanKey(int Key);
// The character of the latest key event (0 after a release).
int InKey();
// Clears the last character and waits (pumping) for the next; 0 when the
// pump asks to stop.
int GetKey();
// The latest character once per arrival, else 0.
int DwInKey();
// Waits (pumping) for a character not yet taken; 0 when the pump asks to stop.
int DwGetKey();
// The character a key gives by itself: Enter, Backspace, Tab and Escape, and
// the keypad (digits and "." with Num Lock on; "/" and Enter always); 0 for
// keys whose characters come from text input.
int Scan2Ascii(int scancode);
// Num Lock as the keypad rules see it (on at start; the Num Lock key toggles).
bool NumLockOn();
void SetNumLock(bool on);

// ---- Mouse ----

// Pointer position (truncated), buttons (bits) and wheel.
int MouseXPos();
int MouseYPos();
int MouseZPos();
int MouseButtons();
// 1 once per press of the button with bit value `Key`, else 0.
int DwGetMouseKey(int Key);
void SetMouseRange(float MinX, float MaxX, float MinY, float MaxY, float MinZ, float MaxZ);
void SetMouseData(float MoX, float MoY, float MoZ, int MoK);
// Tuning of relative motion for the axes in `axes` (bits 1 X, 2 Y, 4 Z):
// speed (kept only when 0.2 <= speed < 8.0), threshold (kept from 2 up),
// acceleration factor (kept from 0 up).
void SetMouseSpeed(int axes, float speed);
void SetMouseThreshold(int axes, int threshold);
void SetMouseAcceleration(int axes, float factor);
// How far `counts` of relative motion move the pointer on an axis with these
// tuning values: counts below the threshold as they are, others times the
// factor, then times the speed.
float MouseMotionStep(int counts, int threshold, float factor, float speed);

// ---- Joysticks ----

// 1 once per press of button Key of joystick NoJoy (0 or 1: joystick 1).
int DwGetJoyKey(int NoJoy, int Key);
// Button state (1 while down) and axis value of a joystick (1..4).
int JoyButton(int NoJoy, int Key);
int JoyAxis(int NoJoy, int Axis);

// ---- Key names ----

// The scan code of a HID usage (0 when the game has no code for it).
int ScanCodeOfUsage(int usage);
// The HID usage of a scan code (0 when none).
int UsageOfScanCode(int scancode);
// The key's name as the journal writes it ("A", "F5", "Left Ctrl", "Keypad 7");
// empty for a usage without a name.
std::string_view UsageName(int usage);
// The usage of a name (exact match); 0 when none.
int UsageOfName(std::string_view name);
