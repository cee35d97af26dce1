#pragma once
// Fixed sizes and limits of the platform services. Every table of the
// platform layer is sized by these; nothing else may hard-code them.
#include <cstddef>
#include <cstdint>

// Files and archives.
inline constexpr int kMaxPaks = 10;            // open archives (PH 0..9)
inline constexpr int kMaxPakFiles = 100;       // open archive entries (PF 0..99)
inline constexpr int kMaxFiles = 10;           // open plain files (FH 0..9)
inline constexpr int kMaxPakName = 260;        // entry name bytes, terminating zero included
inline constexpr int kPakHeaderSize = 16;      // "PAK\0", entry count, 8 bytes not interpreted
inline constexpr int kPakEntryFixedSize = 12;  // offset, length, name length
inline constexpr uint32_t kLoadPieceSize = 0x10000;  // whole loads read in 64 KiB pieces
inline constexpr int kMaxTextLine = 4096;      // longest line or word the text readers take
inline constexpr int kMaxNumberWord = 32;      // longest word read for a number conversion
inline constexpr int kMaxBoxMessage = 256;     // I/O error box text, terminating zero included
inline constexpr int kMinPakEntrySize = kPakEntryFixedSize + 1;  // fixed bytes plus a one-byte name
inline constexpr int kMaxFileName = 260;       // file and archive names kept in the handle tables
inline constexpr int kGenNameSize = 260;       // GenName's shared buffer, terminating zero included
inline constexpr uint32_t kPakDirFirstRead = 0x10000;  // directory bytes read at first when opening
