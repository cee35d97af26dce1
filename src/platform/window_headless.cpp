// The event source of a run without a window.
#include "platform/window.h"

namespace {

class HeadlessWindowEvents final : public WindowEvents {
 public:
  void Pump(uint32_t now_ms, std::vector<InputEvent>& out) override {
    if (TakeQuitSignal()) out.push_back(InputEvent{now_ms, InputEventKind::Quit, 0, 0, 0, {}});
  }
  bool HasWindow() const override { return false; }
};

}  // namespace

std::unique_ptr<WindowEvents> MakeHeadlessWindowEvents() {
  return std::make_unique<HeadlessWindowEvents>();
}
