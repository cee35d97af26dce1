#pragma once
// The audio capture: every frame the mixer gives the device, written to a
// WAV file (44100 Hz, 16-bit, stereo) for the whole run. The file is written
// under a temporary name and renamed when the capture closes, so a stopped
// run never leaves half a file under the asked name.
//
// Append runs on the audio thread: it copies into a buffer made at Open and
// never allocates, writes or blocks for long. Flush (the update slot) and
// Close write the buffer out. When the device runs in line (headless), the
// capture flushes from Append itself so nothing is ever dropped; otherwise a
// full buffer drops frames and counts them.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class SoundCapture {
 public:
  ~SoundCapture();

  // Starts a capture to `path` at `rate`; false with Error() when the file
  // cannot be made. `in_line`: Append may write the file itself.
  bool Open(const std::string& path, int rate, bool in_line);
  bool IsOpen() const { return file_ != nullptr; }
  void Append(const int16_t* frames, int count);
  void Flush();
  // Writes what is left, closes and renames. False when a write failed.
  bool Close();

  uint64_t FramesWritten() const { return written_; }
  uint64_t FramesDropped() const { return dropped_; }
  const std::string& Error() const { return error_; }

 private:
  void WriteOut(const int16_t* frames, int count);

  void* file_ = nullptr;  // SNDFILE*
  std::string path_, temp_path_;
  bool in_line_ = false;
  std::mutex mutex_;             // the buffer between Append and Flush
  std::vector<int16_t> buffer_;  // made at Open
  int buffered_ = 0;             // frames in buffer_
  std::vector<int16_t> out_;     // Flush's copy, made at Open
  uint64_t written_ = 0;
  uint64_t dropped_ = 0;
  bool failed_ = false;
  std::string error_;
};
