#pragma once
// What the scene loaders need from the rest of the engine, as one replaceable
// set of calls. The session installs the real ones (archives, picture
// converter, sprite list, packed sounds, music, keyboard, system text); tests
// and tools install their own. Every call has a harmless default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scene/scene.h"

// The archives a scene reads from.
enum class Archive { Scene, Resource, Global };

// Why a scene file made the scene loaders stop. Both end the process through
// its one stop (platform/shutdown.h); they differ in the message's form.
enum class FatalKind {
  Stop,   // the critical-stop path: the message gets a line end
  Close,  // the critical-close path: the message is printed as it is
};

// What a diagnostic is about. Quiet: something the engine accepts without a
// word (an unknown name, an unknown word); `rdkit scene check` warns about it.
// Loud: an entry refused or cut to its capacity, a missing picture or sound;
// the engine prints these by default.
enum class Severity { Quiet, Loud };

struct SceneServices {
  // Whole archive entries; nullopt when the archive does not hold the name.
  std::optional<Bytes> (*load)(Archive archive, std::string_view name) = nullptr;
  bool (*exists)(Archive archive, std::string_view name) = nullptr;

  // Converts a type 8 (or -8) picture file into its display form inside
  // `out`, whose size the loader has reserved. Null: the file's bytes are kept.
  void (*convert_picture)(const Bytes& file, Bytes& out) = nullptr;

  // Sprite list: a new sprite from a picture, ordered by `order`, scaled by
  // `factor` (16.0 = unscaled 16-bit), clipped to the canvas; its number.
  int16_t (*new_sprite)(const uint8_t* picture, int order, float factor, int clip_w, int clip_h) = nullptr;
  void (*delete_sprite)(int16_t sprite) = nullptr;
  // Puts the hero at a position (InitScene starts every scene at the centre).
  void (*place_hero)(float x, float y) = nullptr;
  // Moves the pointer sprite off the screen while files load; busy shows the busy cursor.
  void (*hide_pointer)() = nullptr;
  void (*set_busy)(bool busy) = nullptr;

  // Unpacks a packed sound (.PSD) into a sample block; nullopt when it cannot.
  std::optional<Bytes> (*unpack_sfx)(const Bytes& packed) = nullptr;
  void (*stop_channels)() = nullptr;  // sound channels 1 to 4

  // Music of a loaded game: restored by ChkGlobal through these.
  struct Music {
    const char* (*remembered)() = nullptr;  // saved game's track, nullptr when none
    const char* (*playing)() = nullptr;
    bool (*may_play)() = nullptr;           // device present, music on, a game just loaded
    void (*play)(const char* path, const char* name) = nullptr;
    const char* (*data_root)() = nullptr;   // installation directory, ending in a separator
  } music;

  // The compiler's trace: the last key reported by the keyboard, and the
  // system text line it shows.
  int (*last_key)() = nullptr;
  void (*show_trace)(int x, int y, const char* text) = nullptr;

  // A fatal scene error. Must not return; the default prints the message and
  // ends the process through the shutdown routine with `exit_code`.
  void (*fatal)(FatalKind kind, const std::string& message, int exit_code) = nullptr;

  // What the loaders accept silently (unknown names, cut tokens, refused
  // entries). Default: Loud ones go to standard error, Quiet ones are dropped.
  void (*report)(Severity severity, std::string_view file, const std::string& message) = nullptr;
};

// The installed services (never null members after InstallSceneServices).
const SceneServices& Services();
// Installs `services`, filling every null member with its default.
void InstallSceneServices(const SceneServices& services);
