// The audio capture to a WAV file, through libsndfile.
#include "platform/sound_capture.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/limits.h"

SoundCapture::~SoundCapture() { Close(); }

bool SoundCapture::Open(const std::string& path, int rate, bool in_line) {
  Close();
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  path_ = path;
  temp_path_ = path + ".tmp";
  SNDFILE* file = sf_open(temp_path_.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    error_ = "cannot write " + temp_path_ + ": " + sf_strerror(nullptr);
    return false;
  }
  // The audio thread may append at any moment: everything it touches is
  // ready, under the lock, before the file is published.
  std::lock_guard<std::mutex> hold(mutex_);
  in_line_ = in_line;
  buffer_.assign(2 * size_t(kCaptureBufferFrames), 0);
  out_.assign(buffer_.size(), 0);
  buffered_ = 0;
  written_ = dropped_ = 0;
  failed_ = false;
  error_.clear();
  file_ = file;
  return true;
}

void SoundCapture::Append(const int16_t* frames, int count) {
  while (count > 0) {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      if (file_ == nullptr) return;
      const int room = kCaptureBufferFrames - buffered_;
      const int n = std::min(room, count);
      std::memcpy(buffer_.data() + 2 * size_t(buffered_), frames, 2 * size_t(n) * sizeof(int16_t));
      buffered_ += n;
      frames += 2 * n;
      count -= n;
      if (count == 0) return;
      if (!in_line_) {
        dropped_ += uint64_t(count);
        return;
      }
    }
    Flush();
  }
}

void SoundCapture::Flush() {
  int n = 0;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (file_ == nullptr || buffered_ == 0) return;
    n = buffered_;
    std::memcpy(out_.data(), buffer_.data(), 2 * size_t(n) * sizeof(int16_t));
    buffered_ = 0;
  }
  WriteOut(out_.data(), n);
}

void SoundCapture::WriteOut(const int16_t* frames, int count) {
  auto* file = static_cast<SNDFILE*>(file_);
  if (sf_writef_short(file, frames, count) != count && !failed_) {
    failed_ = true;
    error_ = "cannot write " + temp_path_ + ": " + sf_strerror(file);
    std::fprintf(stderr, "rusk: audio capture: %s\n", error_.c_str());
  }
  written_ += uint64_t(count);
}

bool SoundCapture::Close() {
  if (file_ == nullptr) return !failed_;
  Flush();
  void* file = nullptr;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    file = file_;
    file_ = nullptr;
  }
  sf_close(static_cast<SNDFILE*>(file));
  if (dropped_ != 0)
    std::fprintf(stderr, "rusk: audio capture: %llu frames dropped (the update fell behind)\n",
                 static_cast<unsigned long long>(dropped_));
  std::error_code ec;
  if (!failed_) std::filesystem::rename(temp_path_, path_, ec);
  if (failed_ || ec) {
    if (ec) error_ = "cannot rename " + temp_path_ + " to " + path_ + ": " + ec.message();
    std::filesystem::remove(temp_path_, ec);
    failed_ = true;
    return false;
  }
  return true;
}
