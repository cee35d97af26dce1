#include "platform/dialog.h"

#include <cstdio>
#include <vector>

namespace {

// Per-process: the installed backend and the headless policy.
MessageBoxBackend box_backend;
std::vector<BoxAnswer> headless_policy{kAnswerCancel, kAnswerOk};

bool BoxOffers(unsigned mode, BoxAnswer answer) {
  switch (mode & kBoxButtonMask) {
    case kBoxOkCancel: return answer == kAnswerOk || answer == kAnswerCancel;
    case kBoxRetryCancel: return answer == kAnswerRetry || answer == kAnswerCancel;
    default: return answer == kAnswerOk;
  }
}

int HeadlessBox(std::string_view text, std::string_view caption, unsigned mode) {
  std::fprintf(stderr, "[%.*s]\n%.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
  for (BoxAnswer answer : headless_policy) {
    if (BoxOffers(mode, answer)) return answer;
  }
  return (mode & kBoxButtonMask) == kBoxOk ? kAnswerOk : kAnswerCancel;
}

}  // namespace

int fMessageBox(WindowHandle /*AppWin*/, const char* Tekst, const char* Caption, unsigned Mode) {
  std::string_view text = Tekst ? Tekst : "";
  std::string_view caption = Caption ? Caption : "";
  return box_backend ? box_backend(text, caption, Mode) : HeadlessBox(text, caption, Mode);
}

void SetMessageBoxBackend(MessageBoxBackend backend) { box_backend = std::move(backend); }

void SetHeadlessBoxPolicy(std::initializer_list<BoxAnswer> answers_in_order) {
  headless_policy.assign(answers_in_order);
}
