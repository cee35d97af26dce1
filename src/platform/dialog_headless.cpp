// The headless message boxes: each box is printed to standard error and
// answered by a fixed policy.
#include <cstdio>
#include <vector>

#include "platform/dialog.h"

namespace {

class HeadlessMessageBoxes final : public MessageBoxes {
 public:
  explicit HeadlessMessageBoxes(std::initializer_list<BoxAnswer> answers_in_order)
      : policy_(answers_in_order) {}

  int Show(std::string_view text, std::string_view caption, unsigned mode) override {
    std::fprintf(stderr, "[%.*s]\n%.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    for (BoxAnswer answer : policy_) {
      if (BoxOffers(mode, answer)) return answer;
    }
    return (mode & kBoxButtonMask) == kBoxOk ? kAnswerOk : kAnswerCancel;
  }

 private:
  std::vector<BoxAnswer> policy_;  // per instance: fixed when made
};

}  // namespace

std::unique_ptr<MessageBoxes> MakeHeadlessMessageBoxes(
    std::initializer_list<BoxAnswer> answers_in_order) {
  return std::make_unique<HeadlessMessageBoxes>(answers_in_order);
}
