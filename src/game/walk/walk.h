#pragma once
// Walk areas and path finding: point tests over the scene's walk triangles
// and sections, the bounded path search (FindWay) and the path correction
// around sections (CorrectTrace).
//
// The geometry comes from the scene tables (Scene().walk, Scene().element):
// walk triangles, and the sections of the elements whose outline is convex.
// The path is per scene: FindWay and CorrectTrace write it, the hero's walk
// reads it, ResetWalk empties it at scene end.
#include <array>
#include <cstdint>
#include <optional>

#include "game/limits.h"
#include "scene/scene.h"

// A point of the walk geometry: X and Y in scene pixels.
using POS = Point16;

// The path of the hero's walk (per scene).
struct WalkTrace {
  std::array<POS, kMaxPathPoints> point{};
  int16_t count = 0;
};
WalkTrace& Trace();

// What the last FindWay did: search steps (triangles searched from a point),
// and whether the step bound cut it (the fallback's way was then weighed).
struct SearchReport {
  int steps = 0;
  bool limited = false;
};
const SearchReport& LastSearch();

// Step bounds of the search (the defaults are the game's).
struct SearchBounds {
  int cap = kSearchStepCap;               // steps before any path
  int after_path = kSearchStepsAfterPath; // steps after the first path
};

// Empties the path, the search report and the detour memory (scene end).
void ResetWalk();
// Works out the scene's walk table (its triangles' crossings and the ways
// between them) ahead of the first walk, so play does not stall on it.
void PrepareWalkTable();

// ---- Point tests ----

// True when (xb, yb) lies on or below the line through (x1, y1) and (x2, y2) on screen.
bool OverLine(int xb, int yb, int x1, int y1, int x2, int y2);
// 1 + index of the first walk triangle from `start` on holding the point, or 0.
int InWalkArea(int xp, int yp, int start = 0);
// True when the point lies in section `idx` (the outline of element idx).
bool PointInSecArea(int x, int y, int idx);
// True when the point lies in an enabled section; the first one's number goes to *obsz.
bool PointInAnySecArea(int x, int y, int16_t* obsz);
// True when section `idx` blocks walks (its element's outline is convex).
bool SectionEnabled(int idx);
// A figure's perspective scale at height `y`: (y - horizon) x factor /
// (base_y - horizon), kept within 0.1 .. 1.0 (1.0 when base_y equals the
// horizon, which would divide by zero). Persons, the hero and the walk search
// all scale by it.
double PerspectiveScale(double y, double horizon, double factor, double base_y);
// The hero's perspective scale at height y in the scene's perspective
// (PerspectiveScale), divided by 3.
float ScaleAtPoint(int x, int y);  // skalapost_w_punkcie

// ---- Element order tests (figure depth against an element) ----

// True when y is at least the Y of all four corners of element idx.
bool UnderPosElement(int y, int idx);
// True when y is at most the Y of all four corners of element idx.
bool OverPosElement(int y, int idx);
// True when the point is above some side of element idx whose X increases.
bool OverElement(int x, int y, int idx);
// True when the point is on or below some side of element idx whose X decreases.
bool UnderElement(int x, int y, int idx);

// ---- Paths ----

// Searches a path from p to q into Trace(); true when one was found.
bool FindWay(POS p, POS q);
bool FindWay(POS p, POS q, const SearchBounds& bounds);
// Corrects Trace() in place: straightens it, leads it around sections, cuts
// corners. callfrom 1 gives the walk up (count 0) when its end lies in a section.
void CorrectTrace(int callfrom);
// Removes nearly straight corners of Trace().
void ClearTrace();
// The nearest walkable point around (x, y) within 200 pixels; (x, y) when none.
void NearestWalkablePoint(int x, int y, int16_t& xw, int16_t& yw);  // idz_do_obsz_dozw
// True when the straight line stays walkable and clear of enabled sections.
bool LineInWalkArea(int x1, int y1, int x2, int y2);  // linia_w_obsz_dozw

// ---- Search helpers ----

// Distance truncated to an integer.
int TruncatedDistance(POS p, POS q);  // Len1
// True when p lies in the box spanned by a and b, bounds included.
bool Inside(POS p, POS a, POS b);
// Crossing of segments p1p2 and p3p4; nothing when they do not cross.
std::optional<POS> Cross(POS p1, POS p2, POS p3, POS p4);
