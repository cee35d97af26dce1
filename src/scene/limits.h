#pragma once
// Fixed sizes and limits of the scene tables. Every table of the scene
// subsystem is sized by these; nothing else may hard-code them. Sizes of
// texts count the terminating zero.
#include <cstdint>

#include "graphics/limits.h"  // kScreenWidth, kScreenHeight

// Macro script.
inline constexpr int kMaxMacros = 150;           // macro table entries; opening the 150th is fatal
inline constexpr int kMaxMacroLines = 1500;      // line records; storing the 1500th is fatal
inline constexpr int kMacroNameSize = 60;        // macro name text
inline constexpr int kOperandSize = 40;          // name1, name2 and the V / mark scratch texts
inline constexpr int kFirstCode = 1;             // lowest command code
inline constexpr int kLastCode = 163;            // highest command code
inline constexpr int kDoNothingCode = 111;       // unknown words compile to this
inline constexpr int16_t kHeroPerson = 102;      // person number of the hero
inline constexpr int16_t kSpeakerLeft = -10;
inline constexpr int16_t kSpeakerRight = -11;
inline constexpr int16_t kSpeakerFixed = -12;
inline constexpr int kTraceKey = 77;             // "M": show each command word while compiling

// Scene description.
inline constexpr int kMaxElements = 200;         // our choice: the file gives no limit
inline constexpr int kElementNameSize = 14;
inline constexpr int kMaxPlaceholders = 64;      // FLX placeholder slots (our choice)
inline constexpr int kPlaceholderSlotSize = 20;  // bytes per placeholder slot
inline constexpr int kMaxLights = 32;            // our choice
inline constexpr int kMaxWalkTriangles = 100;    // what the path finder handles
inline constexpr int kTextColours = 6;
inline constexpr int kWideCanvasWidth = 1016;
inline constexpr int kMaxScroll = 376;
inline constexpr int kType8Extra = 268;          // bytes reserved beyond the pixels, type 8
inline constexpr int kTypeMinus8Extra = 264;     // the same, type -8

// Animas and shadows (one table).
inline constexpr int kMaxAnimas = 60;            // animas plus shadow entries
inline constexpr int kMaxAnimaFrames = 300;
inline constexpr int kMaxSequences = 15;
inline constexpr int kSequenceSlots = 300;       // a sequence reaching this length is fatal
inline constexpr int kAnimaNameSize = 60;
inline constexpr int kShadowSections = 4;        // [SHAD0] .. [SHAD3]
inline constexpr int kFrameBufferUnit = 200;     // frame buffer bytes per buffered frame (+2)

// Areas.
inline constexpr int kMaxAreas = 64;             // our choice: the file gives no limit
inline constexpr int kAreaNameSize = 30;
inline constexpr int kMaxAreaTriangles = 15;
inline constexpr int kArrowNameSlots = 10;
inline constexpr int kArrowNameSize = 12;

// Persons.
inline constexpr int kMaxPersons = 17;
inline constexpr int kPersonNameSize = 20;
inline constexpr int kDirections = 8;
inline constexpr int kMaxFramesPerDirection = 18;
inline constexpr int kPersonBufferUnit = 20;     // frame buffer bytes per unit of b
inline constexpr int kLargeShadowBuffer = 12000; // shadow values 0 and 1
inline constexpr int kSmallShadowBuffer = 4;     // shadow value 2

// Script variables (game-wide).
inline constexpr int kMaxVariables = 500;
inline constexpr int16_t kSpareVariable = 499;   // built-ins missing from the file write here
inline constexpr int kVariableNameSize = 30;

// Sounds.
inline constexpr int kMaxSounds = 100;
inline constexpr int kSoundNameSize = 14;

// Faces.
inline constexpr int kMaxFaces = 16;
inline constexpr int kHeroFaces = 2;             // faces 0 and 1 belong to the session
inline constexpr int kFaceNameSize = 20;
inline constexpr int kFaceEyes = 3;
inline constexpr int kFaceMouths = 5;

// Talks and dialogues.
inline constexpr int kMaxTalks = 3000;           // our choice
inline constexpr int kMaxDialogues = 300;        // our choice
inline constexpr int kTalkTextSize = 260;        // single talks are cut to 259 characters
inline constexpr int kTalkSoundSize = 14;
inline constexpr int kLipSyncSize = 2 + 2 * (kTalkTextSize - 1) + 10;

// Insertions.
inline constexpr int kMaxInsertionLines = 1000;  // reaching it is fatal; one slot ends the table
inline constexpr int kMaxInsertions = 60;        // reaching it is fatal; the last slot takes a merge
inline constexpr int kInsertionNameSize = 30;
inline constexpr int kImageNameSize = 14;
inline constexpr int kInsertionValues = 7;

// Films.
inline constexpr int kMaxFilms = 20;             // plus one slot for a merged global film
inline constexpr int kMaxFilmEffects = 20;       // per film
inline constexpr int kMaxFilmFrames = 2000;      // our choice, shared by all films
inline constexpr int kFilmNameSize = 30;

// Scene names and the exit table.
inline constexpr int kSceneNameSize = 16;
inline constexpr int kSkipScenes = 250;
inline constexpr int kSkipNameSize = 12;
inline constexpr int kMaxSkipConditions = 16;
inline constexpr int kPathSize = 260;
