// The display of a run without a window: the frames go nowhere, counted.
#include "platform/display.h"

#include <algorithm>
#include <vector>

namespace {

class HeadlessDisplay final : public Display {
 public:
  explicit HeadlessDisplay(bool hash) : hash_(hash) {}

  bool Open(const DisplaySettings& settings, std::string&) override {
    windowed_ = settings.windowed;
    presents_ = 0;
    last_hash_ = 0;
    kept_ = false;
    last_.assign(hash_ ? static_cast<size_t>(settings.width) * static_cast<size_t>(settings.height) : 0, 0);
    return true;
  }
  void Close() override {}
  PresentResult Present(const Frame& frame) override {
    ++presents_;
    if (hash_) Keep(frame);
    return PresentResult::Shown;
  }
  bool Restore() override { return true; }
  bool SetWindowed(bool windowed) override {
    windowed_ = windowed;
    return true;
  }
  bool Windowed() const override { return windowed_; }
  void SetFilter(ScaleFilter) override {}
  int RefreshRate() const override { return 60; }
  void DesktopSize(int& width, int& height) const override { width = 1920, height = 1080; }
  std::string Describe() const override { return "headless"; }
  uint64_t Presents() const override { return presents_; }

  // The hash of the last frame shown (0 before any).
  uint64_t LastHash() const {
    return kept_ ? HashFrame(Frame{last_.data(), last_width_, last_height_, last_width_}) : last_hash_;
  }

 private:
  // Keeps a copy of the frame and hashes it only when asked: hashing every
  // frame took most of a headless run's time. A frame larger than the
  // picture opened (never the case in play) is hashed at once instead.
  void Keep(const Frame& frame) {
    const size_t width = static_cast<size_t>(std::max(frame.width, 0));
    const size_t height = static_cast<size_t>(std::max(frame.height, 0));
    kept_ = frame.pixels != nullptr && width * height <= last_.size();
    if (!kept_) {
      last_hash_ = HashFrame(frame);
      return;
    }
    for (size_t y = 0; y < height; ++y)
      std::copy_n(frame.pixels + y * static_cast<size_t>(frame.pitch), width, last_.begin() + static_cast<std::ptrdiff_t>(y * width));
    last_width_ = frame.width, last_height_ = frame.height;
  }

  bool hash_;
  uint64_t last_hash_ = 0;
  bool kept_ = false;                // the last frame is in last_, not yet hashed
  std::vector<uint16_t> last_;       // its rows, one after another
  int last_width_ = 0, last_height_ = 0;
  bool windowed_ = true;
  uint64_t presents_ = 0;
};

}  // namespace

std::unique_ptr<Display> MakeHeadlessDisplay(bool hash) {
  return std::make_unique<HeadlessDisplay>(hash);
}

uint64_t HeadlessFrameHash(const Display& display) {
  const auto* headless = dynamic_cast<const HeadlessDisplay*>(&display);
  return headless ? headless->LastHash() : 0;
}

uint64_t HashFrame(const Frame& frame) {
  uint64_t hash = 0xCBF29CE484222325ull;
  if (frame.pixels == nullptr) return hash;
  for (int y = 0; y < frame.height; ++y) {
    const uint16_t* row = frame.pixels + static_cast<size_t>(y) * frame.pitch;
    for (int x = 0; x < frame.width; ++x) {
      hash = (hash ^ (row[x] & 0xFF)) * 0x100000001B3ull;
      hash = (hash ^ (row[x] >> 8)) * 0x100000001B3ull;
    }
  }
  return hash;
}
