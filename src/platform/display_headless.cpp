// The display of a run without a window: the frames go nowhere, counted.
#include "platform/display.h"

namespace {

class HeadlessDisplay final : public Display {
 public:
  explicit HeadlessDisplay(bool hash) : hash_(hash) {}

  bool Open(const DisplaySettings& settings, std::string&) override {
    windowed_ = settings.windowed;
    presents_ = 0;
    last_hash_ = 0;
    return true;
  }
  void Close() override {}
  PresentResult Present(const Frame& frame) override {
    ++presents_;
    if (hash_) last_hash_ = HashFrame(frame);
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

  uint64_t last_hash_ = 0;

 private:
  bool hash_;
  bool windowed_ = true;
  uint64_t presents_ = 0;
};

}  // namespace

std::unique_ptr<Display> MakeHeadlessDisplay(bool hash) {
  return std::make_unique<HeadlessDisplay>(hash);
}

uint64_t HeadlessFrameHash(const Display& display) {
  const auto* headless = dynamic_cast<const HeadlessDisplay*>(&display);
  return headless ? headless->last_hash_ : 0;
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
