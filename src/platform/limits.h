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

// Timer service and clock.
inline constexpr int kTickSlot = 5;            // slots 0..4 are handed out; the tick is the clock's own
inline constexpr int kTickMs = 5;              // one tick of the game's time
inline constexpr uint64_t kCounterFrequency = 1'000'000'000;  // counter units per second (ns)

// Configuration and options.
inline constexpr int kOptionsBlockSize = 38;   // the stored options block
inline constexpr int kSecondaryRootSize = 14;  // its data-root path, terminating zero included

// Archive directory parsing.
inline constexpr int kMinPakEntrySize = kPakEntryFixedSize + 1;  // fixed bytes plus a one-byte name
inline constexpr int kGenNameSize = 260;       // GenName's shared buffer, terminating zero included
inline constexpr uint32_t kPakDirFirstRead = 0x10000;  // directory bytes read at first when opening
// Packed sound.
inline constexpr uint32_t kPackedHeaderSize = 24;  // method, lengths, loop start, predictors, step index
inline constexpr uint32_t kSampleHeaderSize = 12;  // data length, loop start, loop length
inline constexpr uint32_t kPackedDataOffset = 36;  // packed data of every method but stereo ADPCM
inline constexpr uint32_t kAdpcmSteps = 89;        // entries of the IMA step table
inline constexpr uint32_t kAdpcmMaxStepIndex = 88;
inline constexpr uint32_t kAdpcmOutputPerPacked = 4;  // output bytes per packed ADPCM byte
inline constexpr uint32_t kGsmBlockSize = 65;         // two GSM 06.10 frames, WAV49 packing
inline constexpr uint32_t kGsmFirstFrameSize = 33;    // the second frame takes the other 32 bytes
inline constexpr uint32_t kGsmFrameSamples = 160;
inline constexpr uint32_t kGsmBlockSamples = 320;
inline constexpr uint64_t kMaxUnpackedSound = 0xFFFFFFFFu;  // output sizes are u32 byte counts
inline constexpr uint32_t kSampleRate = 22050;   // effects, speech and sample records (mono)
inline constexpr uint32_t kMusicRate = 44100;    // music and stereo packed sound
