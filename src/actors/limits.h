#pragma once
// Fixed sizes and limits of the actors subsystem (walk areas, path search,
// path correction). Nothing else may hard-code them.
#include <cstdint>

// Path search.
inline constexpr int kMaxSearchDepth = 100;                   // stack points before the target
inline constexpr int kSearchStackSize = kMaxSearchDepth + 1;  // the target is pushed at depth 100
inline constexpr int kMaxPairCandidates = 15;  // 3 + 3 corners and 9 side crossings per triangle pair
inline constexpr int kCandidatePull = 20;      // weight of a candidate against the candidates' mean
inline constexpr int kCandidateMergeDistance = 2;  // candidates this near to a kept one are dropped
inline constexpr int kNoBestLength = 32767;    // best length before any path
// The search counts its steps (one per searched point) instead of watching a
// clock, so its result is the same on every machine and on both clocks.
inline constexpr int kSearchStepCap = 1500;        // steps before any path: then "no path"
inline constexpr int kSearchStepsAfterPath = 300;  // further steps once a path exists

// Path correction.
inline constexpr int kMaxPathPoints = 200;        // search points plus inserted detours (our choice)
inline constexpr int kMaxDetourPoints = 6;        // entry point, four corners, leaving point
inline constexpr int kMaxDetours = 16;            // detours per correction
inline constexpr int kMaxDetoursPerSection = 2;   // so that two sections never alternate for ever
inline constexpr int kStraightness = 6;           // a corner nearer than this to the line is removed
inline constexpr int kSampleStep = 4;             // walkable-line sampling step, pixels
inline constexpr int kClearance = 50;             // obstacle clearance, times the scale of the point
inline constexpr int kExitClearance = 5;          // a point leaves its section by this much
inline constexpr int kNearestCrossingLimit = 2000;  // crossings this far off are not considered
inline constexpr int kOutsidePenalty = 2000;      // detour length added per point outside the walk area
inline constexpr int kProbeDirections = 16;       // nearest walkable point: directions
inline constexpr int kProbeAngleStep = 23;        // degrees between them
inline constexpr int kProbeReach = 200;           // pixels
inline constexpr double kPi = 3.141592;           // the game's own value of pi
