#pragma once
// Films: short sequences of full pictures played modally in a framed box over
// the scene, with sound cues on given frames.
//
// The film loop is modal: it runs its own timed loop until the last frame and
// pumps the window's messages through FilmHooks::pump (the session installs
// WinLoop there). Time comes from FilmHooks::wait_ticks (timer ticks of 5 ms);
// the frame counter counts the waits.
//
// Window shapes ("CM" files, see FilmShape) give the rounded corners of
// shaped boxes; their images ("IM" files) are drawn around the box.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/limits.h"


// The box of a film: its picture's top-left corner and size.
struct FilmBox {
  int x = 0, y = 0, width = 0, height = 0;
};
// Places a box of `width` x `height` centred on (x, y), kept inside the view
// at scroll X `scroll`.
FilmBox PlaceFilmBox(int x, int y, int width, int height, int scroll);

// ---- Window shapes ----
//
// A "CM" file (shape k: "FILMCM<k>.CM") holds one shape's margins:
//   bytes 0-1 "CM", u16 shape width, u16 row count r (the upper half's rows),
//   then r bytes: the margin m(row) cleared at both ends of that row (and of
//   the mirrored row from the bottom). A margin wider than half the width is
//   cut to half the width.
// An "IM" file (shape k: "FILMIM<k>.IM") is a raw image (u16 width, u16
// height, 5-6-5 pixels): the border drawn around a shaped box, shaded by 1.5,
// centred on it.
struct FilmShape {
  int width = 0;
  std::vector<uint8_t> margin;    // per row of the upper half
  std::vector<uint16_t> border;   // raw image; empty: no border
};
inline constexpr std::array<int, kFilmShapes> kFilmShapeWidths = {220, 240, 260, 280, 300, 310, 316};
// The shape of a frame width, -1 when no shape has it.
int FilmShapeOf(int width);
// Reads a "CM" file; false (and a message in `error`) when it is malformed.
bool ParseFilmShape(std::span<const uint8_t> bytes, FilmShape& shape, std::string& error);
// The shape files the toolkit writes: margins of a quarter circle of radius
// width / 8, and a border 6 pixels wider than the box on each side.
std::vector<uint8_t> MakeFilmShapeFile(int shape);
std::vector<uint8_t> MakeFilmBorderFile(int shape, int height);
// Installs the shapes used by shaped boxes (per process; index 0 .. 6).
void SetFilmShape(int shape, FilmShape value);
const FilmShape& GetFilmShape(int shape);
// Clears the margins of a shaped box's picture (raw image) in place.
void CutFilmCorners(std::vector<uint16_t>& picture, const FilmShape& shape);

// ---- Playing ----

// MargeFilm: reads film `name` of "GLOBAL.FCM" into the slot after the last
// scene film (clearing its cues first).
void MargeFilm(const char* name);
// RunFilm: plays scene film `name` centred on (x, y); mode 1 mirrors.
void RunFilm(const char* name, int x, int y, int mode);
// RunFilmP: mode 2 and 3 are 0 and 1 in a shaped window; `global` plays the
// merged global film of that name.
void RunFilmP(const char* name, int x, int y, int mode, int global);

// What the last film did (for tests and the toolkit).
struct FilmLog {
  FilmBox box;
  int frames_shown = 0;
  int shape = -1;          // the window shape used, -1 a plain box
  int loads = 0;           // frame pictures loaded
  bool played = false;
};
const FilmLog& LastFilm();
