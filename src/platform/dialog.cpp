/*
 * Sends fMessageBox to the message boxes chosen with SelectMessageBoxes. Until boxes are chosen,
 * or after null is selected, CurrentBoxes makes the headless boxes on first use.
 */
#include "platform/dialog.h"

namespace {

// Per-process: the boxes chosen at start-up (the headless ones until then).
std::unique_ptr<MessageBoxes> selected_boxes;

MessageBoxes& CurrentBoxes() {
  if (!selected_boxes) selected_boxes = MakeHeadlessMessageBoxes();
  return *selected_boxes;
}

}  // namespace

// Only the low four bits pick the button set; any style other than OkCancel or RetryCancel offers
// Ok alone.
bool BoxOffers(unsigned mode, BoxAnswer answer) {
  switch (mode & kBoxButtonMask) {
    case kBoxOkCancel: return answer == kAnswerOk || answer == kAnswerCancel;
    case kBoxRetryCancel: return answer == kAnswerRetry || answer == kAnswerCancel;
    default: return answer == kAnswerOk;
  }
}

void SelectMessageBoxes(std::unique_ptr<MessageBoxes> boxes) { selected_boxes = std::move(boxes); }

int fMessageBox(WindowHandle /*AppWin*/, const char* Tekst, const char* Caption, unsigned Mode) {
  return CurrentBoxes().Show(Tekst ? Tekst : "", Caption ? Caption : "", Mode);
}
