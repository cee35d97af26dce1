#pragma once
// A test double of the message box service: each box goes to a function the
// test gives.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/dialog.h"

using BoxFunction = std::function<int(std::string_view text, std::string_view caption, unsigned mode)>;

class FunctionMessageBoxes final : public MessageBoxes {
 public:
  explicit FunctionMessageBoxes(BoxFunction show) : show_(std::move(show)) {}
  int Show(std::string_view text, std::string_view caption, unsigned mode) override {
    return show_(text, caption, mode);
  }

 private:
  BoxFunction show_;
};

// Selects boxes answered by `show`.
inline void SelectBoxFunction(BoxFunction show) {
  SelectMessageBoxes(std::make_unique<FunctionMessageBoxes>(std::move(show)));
}
