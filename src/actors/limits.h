#pragma once
// Fixed sizes and limits of the interpreter, its commands and the anima player.
#include <cstdint>

#include "scene/limits.h"

// Interpreter.
inline constexpr int kDispatchRows = kLastCode + 1;   // row 0 is never used
inline constexpr int kPreCallBound = 20000;           // calls of a "PRE" macro before it is stopped
inline constexpr int kMaxSkipDepth = kMaxMacroLines;  // an IF skip never walks further than this
inline constexpr int kTraceLineSize = 256;            // one line of the script trace

// Screen and scrolling.
inline constexpr int kScrollStep = 4;                 // scroll positions are multiples of this
inline constexpr int kScrollPoints = 2;               // SETPOSSCROLL target pairs

// Animas.
inline constexpr int kMaxAnimaCues = 32;              // ANIMAEFFECT entries per anima (our choice)
inline constexpr int kMaxRegistrations = 255;         // ACTIVEMACROANIMA entries; 255 marks none
inline constexpr uint8_t kNoRegistration = 255;
inline constexpr int kRegistrationFrames = kMaxAnimaFrames;  // frames per anima that may carry one
inline constexpr int kFlxHeaderBytes = 10;            // clip header: values at bytes 4, 6 and 8
inline constexpr int kFlxMaxWidth = 640;
inline constexpr int kFlxClipDelay = 20;
inline constexpr int kMixLevels = 32;                 // MIXING levels 0 .. 32

// Sound channels.
inline constexpr int kEffectChannels = 4;             // channels 1 .. 4
inline constexpr int kMusicChannel = 5;
inline constexpr int kCueVolumeDefault = 64;

// The entry transition of RefreshScr.
inline constexpr int kTransitionSteps = 32;
inline constexpr int kTransitionStepMs = 100;
inline constexpr int kFireStepMs = 50;
inline constexpr int kFireScene = 201;
inline constexpr int kFireX = 304, kFireY = 61;

// Scene change names.
inline constexpr int kMovieNameSize = kOperandSize;
