// Message boxes through SDL, over the game's window.
#include <cstdio>
#include <string>

#include "platform/dialog.h"
#include "platform/sdl/sdl_backends.h"
#include "platform/sdl/sdl_local.h"

namespace {

// Up to two SDL buttons and how many of them are used; the single-OK box leaves the second one
// empty.
struct ButtonSet {
  int count;
  SDL_MessageBoxButtonData buttons[2];
};

// Button ids are the answer codes, so the id SDL reports comes back as the answer. Return picks
// the first button and Escape the second. Any button mode other than the two pairs gets one OK
// bound to both keys.
ButtonSet ButtonsOf(unsigned mode) {
  switch (mode & kBoxButtonMask) {
    case kBoxOkCancel:
      return {2, {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAnswerOk, "OK"},
                  {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAnswerCancel, "Cancel"}}};
    case kBoxRetryCancel:
      return {2, {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAnswerRetry, "Retry"},
                  {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAnswerCancel, "Cancel"}}};
    default:
      return {1, {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                   kAnswerOk, "OK"},
                  {}}};
  }
}

}  // namespace

namespace {

class SdlMessageBoxes final : public MessageBoxes {
 public:
  int Show(std::string_view text, std::string_view caption, unsigned mode) override {
    return ShowSdlMessageBox(text, caption, mode);
  }
};

}  // namespace

std::unique_ptr<MessageBoxes> MakeSdlMessageBoxes() { return std::make_unique<SdlMessageBoxes>(); }

// Copied because SDL wants zero-terminated strings and the views need not end in a zero.
int ShowSdlMessageBox(std::string_view text, std::string_view caption, unsigned mode) {
  const std::string message(text), title(caption);
  const ButtonSet set = ButtonsOf(mode);
  SDL_MessageBoxData box{};
  box.flags = (mode & kBoxIconExclamation) ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
  // The window with keyboard focus becomes the box's parent; with none, the box has no parent.
  box.window = SDL_GetKeyboardFocus();
  box.title = title.c_str();
  box.message = message.c_str();
  box.numbuttons = set.count;
  box.buttons = set.buttons;
  int answer = 0;
  SDL_ShowCursor(SDL_ENABLE);  // the player needs a pointer for the box
  const bool shown = SDL_ShowMessageBox(&box, &answer) == 0;
  // Hidden again because the game draws its own pointer.
  SDL_ShowCursor(SDL_DISABLE);
  if (!shown || answer <= 0) {
    // No box could be shown (or it was closed): the safe answer, as headless.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    // Only a plain OK box falls back to OK; any box that offers Cancel falls back to Cancel.
    return (mode & kBoxButtonMask) == kBoxOk ? kAnswerOk : kAnswerCancel;
  }
  return answer;
}
