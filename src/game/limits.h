#pragma once
// Fixed sizes and limits of the game's rules: walk areas, path search and
// correction, the interpreter, its commands, the anima player, the session's
// resources, the game clock, the menubar and the pointer sets. Nothing else
// may hard-code them.
#include <cstdint>

#include "graphics/limits.h"
#include "platform/limits.h"
#include "scene/limits.h"

// Path search.
inline constexpr int kMaxSearchDepth = 100;                   // stack points before the target
inline constexpr int kSearchStackSize = kMaxSearchDepth + 1;  // the target is pushed at depth 100
inline constexpr int kMaxPairCandidates = 15;  // 3 + 3 corners and 9 side crossings per triangle pair
inline constexpr int kMaxTriedNodes = 64;      // candidate points remembered per triangle searched from a point
inline constexpr int kCandidatePull = 20;      // weight of a candidate against the candidates' mean
inline constexpr int kCandidateMergeDistance = 2;  // candidates this near to a kept one are dropped
inline constexpr int kNoBestLength = 32767;    // best length before any path
// The search counts its steps (one per triangle searched from a point)
// instead of watching a clock, so its result is the same on every machine and
// on both clocks; a point whose triangles lie more steps from the target's
// than are left is passed over. Scenes of a couple of dozen triangles finish
// within these counts for all but about one pair of points in twenty; when a
// larger one reaches them, the fallback's shortest way decides.
inline constexpr int kSearchStepCap = 12;         // steps before any path
inline constexpr int kSearchStepsAfterPath = 3;   // further steps once a path exists
// The fallback keeps the shortest ways between every two candidate points of
// a walk table when there are at most this many (about 7 bytes a pair).
inline constexpr int kMaxTableNodes = 640;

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
inline constexpr int kFlxMaxHeight = 480;             // clip rows below the screen are not drawn
inline constexpr int kFlxClipDelay = 20;
inline constexpr int kMixLevels = 32;                 // MIXING levels 0 .. 32

// Sound channels.
inline constexpr int kEffectChannels = 4;             // channels 1 .. 4
inline constexpr int kCueVolumeDefault = 64;

// The entry transition of RefreshScr.
inline constexpr int kTransitionSteps = 32;
inline constexpr int kTransitionStepMs = 100;
inline constexpr int kFireStepMs = 50;
inline constexpr int kFireScene = 201;
inline constexpr int kFireX = 304, kFireY = 61;

// Scene change names.
inline constexpr int kMovieNameSize = kOperandSize;

// Text boxes.
inline constexpr int kMaxTextLines = 5;               // further lines are dropped
inline constexpr int kLineHeight = 25;                // large font line
inline constexpr int kSmallLineHeight = 17;           // small font line
inline constexpr int kBoxLinePitch = 24;              // line height used to place a box
inline constexpr int kTextDepth = 1700;               // text sprite
inline constexpr int kSpriteClipRight = 1016;         // the clip of dialogue sprites: (0, 0) - (1016, 480)
inline constexpr int kDisplayTimeBase = 200;          // display time = 3 x length + this (game ticks)
inline constexpr int kDisplayTimePerChar = 3;
inline constexpr int kFaceTextY = 140;                // top of a face speech box
inline constexpr int kSpeechVolume = 64;

// Face panels.
inline constexpr int kPanelSize = 132;
inline constexpr int kPanelInner = 130;               // the face's bottom-right corner in the panel
inline constexpr int kPanelBorder = 2;
inline constexpr int kRightPanelX = 506, kLeftPanelX = 2, kPanelY = 2;
inline constexpr int kPanelDepth = 1650;
inline constexpr int kBlinkEvery = 100;               // talk positions between blinks
inline constexpr int kBlinkSteps = 5;                 // eye pictures 0, 1, 2, 1, 0
inline constexpr int kHeroCivilFace = 0, kHeroMilitaryFace = 1;

// The information line under the pointer's target.
inline constexpr int kInfoLineY = 460;                // its top in the view
inline constexpr int kInfoLineHeight = 15;
inline constexpr int kInfoLineDepth = 1600;
inline constexpr int kInfoLineFont = 1;               // the small font
inline constexpr int kInfoLineComplete = 33;          // from this level on the line is fully drawn
inline constexpr int kInfoLineFadeIn = 2;             // level added per frame while wanted
inline constexpr int kInfoLineFadeOut = 1;            // level taken per frame once no longer wanted

// Question menu.
inline constexpr int kMaxMenuRows = 8;
inline constexpr int kMenuRowText = 80;
inline constexpr int kMenuRowHeight = 25;
inline constexpr int kMenuRowPitch = 24;
inline constexpr int kMenuDepth = 1600;
inline constexpr int kNoRow = 100;
inline constexpr int kMenuX = 6, kMenuBottom = 467;
inline constexpr int kChoicePauseMs = 200;

// Stock remark.
inline constexpr int kRemarks = 3;
inline constexpr int kRemarkVolume = 164;
inline constexpr int kRemarkY = 140;

// Films.
inline constexpr int kFilmShapes = 7;
inline constexpr int kFilmMargin = 6;                 // the box keeps this far from the view's edges
inline constexpr int kFilmRightEdge = 630;            // ... on the right: scroll X + 630
inline constexpr int kFilmBottomEdge = 470;
inline constexpr int kFilmFrame = 4;                  // the plain box's frame around the picture
inline constexpr int kFilmDepth = 1800;
inline constexpr int kFilmEndDelays = 3;              // delays waited after the last frame
inline constexpr int kFilmShapeHeaderBytes = 6;       // "CM", u16 width, u16 rows
inline constexpr int kFilmBorderExtra = 6;            // the border image reaches this far past the box
// Hero figure.
inline constexpr double kVerticalStretch = 0.3;     // screen Y differences count 1 / 0.3 times
inline constexpr int kNearLegX = 15;                // a leg this near (x scale) in X ...
inline constexpr int kNearLegY = 6;                 // ... and in Y is no walk
inline constexpr int kFarDistance = 10000;          // remembered distances of a new leg
inline constexpr int kStepLookAhead = 4;            // steps looked ahead for the leg's end
inline constexpr int kRaisedLook = 150;             // SetDirTo raises its point by this x scale
inline constexpr int kHeroViews = 5;                // front, profile, back, diagonal front, diagonal back
inline constexpr int kHeroWalkFrames = 12;          // walking frames per view
inline constexpr int kHeroTurnFrames = 20;          // turning frames 1 .. 20 per wardrobe
inline constexpr int kQuarterGroups = 8;            // "OBPL" groups of a civil walking turn ...
inline constexpr int kQuarterPictures = 4;          // ... of four pictures each
inline constexpr int kHalfTurnPictures = 8;         // "PROPRO", "OBPLBF", "OBPLFB" 1 .. 8
inline constexpr int kTransitionSeries = kQuarterGroups + 3;
inline constexpr int kStandingImageBytes = 14000;   // a standing image is refused beyond this
inline constexpr float kFrameDelayFactor = 1.3f;    // frame countdown = trunc(1.3 x step delay) ...
inline constexpr int kStepFrame = 2;                // a pending footstep plays once this frame of a step shows
inline constexpr int kFramesPerStep = 6;            // two steps per walking cycle of 12 frames
inline constexpr int kLightReach = 300;             // a light reaches 300 x the figure's scale
inline constexpr int kLightVerticalWeight = 3;      // vertical distances to a light count 3 times
inline constexpr int kNoLightDistance = 1000;       // distance to the nearest light when there is none
inline constexpr int kFootstepVolume = 64;          // footstep volume at scale factor 1, full side
inline constexpr int kStepViewWidth = 640;          // the view's width in the footstep balance

// Figures' sprites.
inline constexpr int kFigureDepth = 300;            // above every element (at most kMaxElements), below the menubar
inline constexpr int kShadowDepth = 0;              // shadows lie on the floor, under every element
inline constexpr int kHeroShadows = 2;              // the hero's two shadow sprites
inline constexpr int kShadowLevel = 12;             // darkening level of a figure shadow (0 .. 32)
inline constexpr int kPersonStepEntries = 8;        // WALKEFFECT entries per person (one per walking direction)
inline constexpr int kHiddenShadowY = 500;          // HIDESHADOW puts a shadow this low, below the screen
inline constexpr int kMaxFigurePixels = 400 * 400;  // a figure frame larger than this is not drawn
inline constexpr int kInsertionFrameDelay = 4;      // frame steps between insertion lines
inline constexpr int kNoShadowOffset = 1000;        // an insertion line shadow offset this large: no shadow
inline constexpr int kMaxTurnEntries = 8;           // a turn passes at most this many frames
inline constexpr int kNoOwnerMacro = 9999;          // STAY from this "macro" owns no turn
inline constexpr int kTooNear = 200;                // a person nearer than this x scale is too near
inline constexpr int kEscapeReach = 250;            // escape points lie this far x scale from the hero
inline constexpr int kEscapeStepDelay = 2;          // step countdown of an escape walk

// ---- The session: its resources, the game clock, the menubar and the pointer sets ----

// Session resources.
inline constexpr int kWorkArenaBytes = 4'565'332;  // the work arena, allocated once per process
inline constexpr int kSceneInitBufferOffset = 1'000'000;  // arena offset of the scene-start picture
// Every fixed picture buffer holds the widest background with its header.
inline constexpr uint32_t kPictureBufferBytes = kRawHeaderBytes + 2u * kSurfaceWidth * kSurfaceHeight;
inline constexpr uint32_t kSampleBankBytes = 64u << 20;  // "SFX.S16" and "TALK.S16" at most
inline constexpr int kBusyFrames = 20;             // "CD00.BM" .. "CD38.BM"
inline constexpr int kWardrobes = 2;               // plain and armed
inline constexpr int kLabelSize = 64;              // interface label text, terminating zero included

// The view and the pointer.
inline constexpr int kViewWidth = kScreenWidth;
inline constexpr int kViewHeight = kScreenHeight;
inline constexpr int kStartPointerX = 320;         // pointer after a scene change
inline constexpr int kStartPointerY = 240;
inline constexpr int kPointerHiddenY = 500;        // the pointer sprite below the screen, out of sight
inline constexpr float kHeroStartX = 320.0f;       // the hero at every scene start (the screen's centre)
inline constexpr float kHeroStartY = 240.0f;

// Game clock.
inline constexpr int kSyncPeriodMs = 5;            // SyncHandler
inline constexpr int kScrollPeriodMs = 14;         // ScrollHandler
inline constexpr int kSyncCallsPerTick = 3;        // a game tick every third call (15 ms)
inline constexpr int kCatchUpTicks = 11;           // every eleventh tick brings a second one
inline constexpr int kAutoCounterTicks = 64;       // the automatic counter's period
inline constexpr int kBusyPointerDelay = 2;        // game ticks per busy-pointer frame
inline constexpr int kBusyPointerFrames = 10;
inline constexpr int kSyncTimerSlot = 1;
inline constexpr int kScrollTimerSlot = 2;
inline constexpr int kMaxPersonTimers = 17;
inline constexpr int kMaxAnimaDelays = 60;

// Pointer tilt and zoom.
inline constexpr int kTiltPictures = 9;            // tilt 0..8, 4 upright
inline constexpr int kTiltUpright = 4;
inline constexpr float kZoomStep = 0.08f;
inline constexpr float kZoomTurn = 0.25f;

// The magnifier of cursor mode 1.
inline constexpr int kLensCentreX = 12;            // the lens's centre in the magnifier picture
inline constexpr int kLensCentreY = 12;
inline constexpr int kLensRim = 3;                 // the frame's ring inside the lens's reach
inline constexpr int kLensZoom = 2;                // the scene under the lens, enlarged
inline constexpr int kLensDepthLimit = 1999;       // the scene up to (not with) the frame and pointer

// Menubar and carried objects.
inline constexpr int kCarriedSlots = 84;
inline constexpr int kFirstGroupSlots = 66;        // slots 0..65; 66..83 form the second group
inline constexpr int kCarriedNameSize = 14;        // 13 characters and the zero
inline constexpr int kCarriedPictureBytes = 3540;  // header and pixels of one slot's picture
inline constexpr int kSlotPitch = 44;              // strip pixels per slot
inline constexpr int kSlotCentreX = 26;            // centre of slot 0 in the strip
inline constexpr int kSlotCentreY = 24;
inline constexpr int kSlotShadowOffset = 3;
inline constexpr int kBelkaWidth = 792;            // "BELKA.BM"
inline constexpr int kBelkaCopies = 3;             // the strip is three copies side by side
inline constexpr int kBarClosed = -74;
inline constexpr int kBarClosedBelow = -72;        // fully closed under this position
inline constexpr int kBarStep = 6;
inline constexpr int kStripMin = -1980;
inline constexpr int kStripStep = 4;
inline constexpr int kStripFastStep = 8;
inline constexpr int kStripLeft = 189;             // strip x in the view
inline constexpr int kStripTop = 11;               // strip y below the bar position
inline constexpr int kStripVisibleWidth = 565 - 188;  // the object area of the bar
inline constexpr int kBarReleaseY = 90;            // the bar closes when the pointer goes below
inline constexpr int kBarOpenY = 4;                // the pointer above this view row opens the bar
inline constexpr int kBarDepth = 500;              // the bar's frame; 501 .. 504 its parts
inline constexpr int kOptGrX = 100;                // "OPTGR.BM" in the bar's left part
inline constexpr int kLeftArrowX = 148;            // "L_ARROW.BM" over its press area
inline constexpr int kRightArrowX = 593;           // "R_ARROW.BM"
inline constexpr int kBarPartsY = 11;              // the parts' top below the bar position

// Action ring: the cartridge picture and its text-list form.
inline constexpr int kRingButtons = 5;             // pointing, looking, taking, hitting, shooting
inline constexpr int kRingPointerDX = 102;         // the ring's corner lies this far left of the pointer
inline constexpr int kRingPointerDY = 97;          // ... and this far above it
inline constexpr int kRingMarginLeft = 10;         // the ring stays inside the view by these margins
inline constexpr int kRingMarginRight = 630;
inline constexpr int kRingTop = 15;
inline constexpr int kRingBottom = 470;
inline constexpr int kRingDepth = 950;             // the ring; its button highlights 951..955
inline constexpr int kRightMenuWidthEnglish = 145;      // the text list's width
inline constexpr int kRightMenuWidthGerman = 240;
inline constexpr int kRightMenuPointerDX = 7;           // the list's left edge: pointer x - 7 - width / 2
inline constexpr int kRightMenuRowHeight = 20;
inline constexpr int kRightMenuPadding = 4;

// Inventory screen.
inline constexpr int kInventoryColumns = 3;
inline constexpr int kInventoryRows = 5;           // rows shown at once
inline constexpr int kInventorySlotWidth = 48;
inline constexpr int kInventorySlotHeight = 52;
inline constexpr int kInventoryGridX = 110;        // centre of the top-left slot
inline constexpr int kInventoryGridY = 200;
inline constexpr int kInventoryAllRows = (kCarriedSlots + kInventoryColumns - 1) / kInventoryColumns;
inline constexpr int kInventoryLastTopRow = kInventoryAllRows - kInventoryRows;
inline constexpr int kHiddenPointRadius = 4;       // a hidden shortcut answers this close to its point
inline constexpr int kScreenDepth = 1900;          // the screens' pictures, under the frame and pointer

// Map screen.
inline constexpr int kMapFrameX1 = 10, kMapFrameY1 = 86, kMapFrameX2 = 620, kMapFrameY2 = 308;
inline constexpr float kMapMarkerScale = 0.63f;
inline constexpr int kMapMarkerFrameMs = 30;
inline constexpr int kMapMarkerFrames = 20;
inline constexpr int16_t kOutMacroStepDelay = 5;    // the hero's step delay after an out macro is stopped
// The character of Enter (the main key and the keypad's), which ends a PAUSE:
// the keyboard reports characters to scripts, as DwInKey gives them.
inline constexpr int kEnterCharacter = 13;
