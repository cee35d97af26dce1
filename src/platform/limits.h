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

// Sound device, mixer and channels.
inline constexpr int kDeviceRate = 44100;        // the device's frames per second (16-bit stereo)
inline constexpr int kSoundChannels = 7;         // channel 0 (the output) and channels 1..6
inline constexpr int kFirstPlayChannel = 1;      // channels that play sources: 1..6
inline constexpr int kLastPlayChannel = 6;
inline constexpr int kFirstStreamChannel = 4;    // channels that stream files: 4..6
inline constexpr int kMusicChannel = 5;          // where PlayMusic streams
inline constexpr int kMaxChannelVolume = 127;    // 0 dB; more counts as this
inline constexpr int kCentrePan = 128;
inline constexpr int kSilentMillibels = -10000;  // hundredths of a decibel for silence
inline constexpr int kGainOne = 1 << 15;         // a gain of 1.0 in the mixer's fixed point
inline constexpr int kMixBlockFrames = 1024;     // frames the mixer sums in one pass
inline constexpr int kSoundUpdateSlot = 0;       // the timer slot of SndUpdate
inline constexpr int kSoundUpdateMs = 50;        // its period
inline constexpr int kCaptureBufferFrames = 2 * kDeviceRate;  // capture kept between flushes
inline constexpr int kSdlDeviceFrames = 1024;    // the SDL device's buffer

// Music streams.
inline constexpr int kStreamRingSeconds = 4;            // the ring holds this much sound
inline constexpr uint32_t kAdpcmChunkBytes = 44032;     // decoded bytes per chunk and channel
inline constexpr uint32_t kStreamChunksPerRing = 4;     // plain PCM: a quarter of the ring

// The game's sound layer.
inline constexpr int kCanals = 4;                // effect canals 1..4
inline constexpr int kMaxEffectVolume = 64;      // the options' and the effects' volume scale
inline constexpr uint16_t kSpeechOnCanal = 65534;  // the "effect" recorded for speech
inline constexpr int kSoundLogSize = 4096;       // sound log entries kept (oldest dropped)
inline constexpr int kMaxSoundName = 260;        // an effect or speech entry name, zero included
// Input devices.
inline constexpr int kInputKeys = 256;         // key states and edges by scan code; characters
inline constexpr int kMouseButtonBits = 8;     // button bits 1, 2, 4, 8
inline constexpr int kMaxJoysticks = 4;
inline constexpr int kJoyAxes = 12;            // X, Y, Z, rotations, two sliders, four views
inline constexpr int kJoyButtons = 32;
inline constexpr int kJoyDirection = 500;      // direction flags beyond +-500
inline constexpr int kJoyRange = 2000;         // axis values -2000..2000
inline constexpr int kInputPollMs = 40;        // the update's period
inline constexpr int kInputTimerSlot = 4;      // its timer slot
inline constexpr int kInputQueueLimit = 4096;  // events kept between updates; older ones drop
inline constexpr float kMinMouseSpeed = 0.2f;  // speed factors 0.2 up to 8.0 (not included)
inline constexpr float kMaxMouseSpeed = 8.0f;
inline constexpr int kMinMouseThreshold = 2;
