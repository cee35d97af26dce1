#pragma once
// What the dialogue files share: raw picture helpers and the colour choice.
#include <cstdint>
#include <span>
#include <vector>

#include "game/talk/talk.h"

namespace talk_internal {

// A blank (transparent) raw image of the given size.
std::vector<uint16_t> MakeRaw(int width, int height);
// A raw image from a scene picture: a packed 8-bit picture is unpacked, a
// raw one is copied; empty when the bytes are neither.
std::vector<uint16_t> DecodePicture(std::span<const uint8_t> bytes);
// DecodePicture into `raw`, keeping its allocation; false (and `raw` empty)
// when the bytes are no picture.
bool DecodePictureInto(std::span<const uint8_t> bytes, std::vector<uint16_t>& raw);
// Copies raw image `src` into raw image `dst` at (x, y), skipping transparent
// pixels, mirrored left to right when asked; clipped to `dst`.
void BlitRaw(std::vector<uint16_t>& dst, const std::vector<uint16_t>& src, int x, int y, bool mirrored);
// Fills a rectangle of a raw image.
void FillRaw(std::vector<uint16_t>& dst, int x, int y, int w, int h, uint16_t colour);
// The panel frame: a 2-pixel bevel around the raw image's edge.
void DrawPanelFrame(std::vector<uint16_t>& dst);

// What the dialogue reads of the rest of the game (talk_world.cpp).
bool SubtitlesOn();        // option "Subtitles"
bool TalkInterruptible();  // option "Talk interruption"
bool LeftButtonDown();
bool TakeLeftClick();      // true (and spent) when a fresh left click is pending
int PointerX();            // the pointer on the work surface
int PointerY();
bool SpriteUnderPointer(int id);
bool HeroArmed();          // the hero wears his military clothes ("RUSKISWOJ")
// The sprite rectangle of the hero (102) or of person `who`; false when none.
bool FigureRect(int who, int& x, int& y, int& width, int& height);

// The width of a text in a font through the installed measure.
int MeasureWidth(int font, const char* text);

// The default speech colours and the face colour of a side.
uint16_t SpeechColour();
uint16_t SpeechOutline();
uint16_t FaceColour(char side);
// A talk's colour value as a fill colour: 1 .. kTextColours - 1 pick the
// scene's text colour table, anything else the speech colour.
uint16_t TalkColour(int16_t value);

// The speaking part of StartTalk shared with the menu's answers and the
// stock remark: record, rate, flags. `bytes` is the speech's data length
// (0: no speech played).
void BeginSpeech(const char* text, uint32_t bytes, RateFactor factor);

// Rebuilds the talking side's panel for the current talk position (mouth,
// blink) and puts its sprite; false when that side shows no face.
bool BuildTalkingPanel();
// The question menu's part of the frame: choosing, storing the answer,
// speaking it.
void MenuFrame();

}  // namespace talk_internal
