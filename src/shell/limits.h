#pragma once
// Fixed sizes and limits of the application shell: the session's resources,
// the game clock, the menubar and the pointer sets.
#include <cstdint>

#include "actors/limits.h"
#include "graphics/limits.h"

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
