#pragma once
// Fixed sizes of the graphics subsystem.

inline constexpr int kScreenWidth = 640;     // the visible window
inline constexpr int kScreenHeight = 480;
inline constexpr int kSurfaceWidth = 1024;   // the work surface the game draws into
inline constexpr int kSurfaceHeight = 480;
