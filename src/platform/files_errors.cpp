// The error handlers of the file layer: the two replaceable handler
// variables and the stock handler with its I/O error box.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/files_local.h"
#include "platform/limits.h"
#include "platform/modal_pause.h"
#include "platform/shutdown.h"

namespace {

// Per-process: the archive-side and plain-file-side handlers.
FileErrorHandler FileErrorPakFn = DefaultFileErrorFn;  // archive side
FileErrorHandler FileErrorFn = DefaultFileErrorFn;     // plain-file side

constexpr const char* kBoxCaption = "Rusk Dorvano: I/O Error";

struct BoxKind {
  const char* heading;
  unsigned buttons;
};

// Indexed by -nr - 1.
constexpr BoxKind kBoxKinds[] = {
    {"    >> > Read Error!  < <<    \n \nFile: ", kBoxRetryCancel},
    {"    >> > Seek Error!  < <<    \n \nFile: ", kBoxRetryCancel},
    {"    >> > Open File Error!  < <<    \n \nFile: ", kBoxRetryCancel},
    {"    >> > Open Pak Error!  < <<    \n \nFile: ", kBoxRetryCancel},
    {"    >> > Close Error!  < <<    \n \nFile: ", kBoxRetryCancel},
    {"    >> > Handle Error!  < <<    \n \nIn Function: ", kBoxOkCancel},
    {"    >> > EOF Error!  < <<    \n \nFile: ", kBoxOkCancel},
    {"    >> > Write Error!  < <<    \n \nFile: ", kBoxRetryCancel},
    {"    >> > Format Data Error!  < <<    \n \nFile: ", kBoxOkCancel},
};

// Cancel ends the game through the process's one stop.
[[noreturn]] void ShutDownAfterIoError() { EndProcess(1); }

}  // namespace

std::string ComposeIoErrorMessage(int nr, const char* text) {
  if (nr < -9 || nr > -1) return {};
  std::string message = kBoxKinds[-nr - 1].heading;
  std::string_view name = text ? text : "";
  const size_t room = kMaxBoxMessage - 1 - message.size();
  if (name.size() > room) {
    // Keep the end of the name: it tells which file it was.
    message += "...";
    name = name.substr(name.size() - (room - 3));
  }
  return message.append(name);
}

uint8_t DefaultFileErrorFn(int8_t nr, const char* FName) {
  if (nr < -9 || nr > -1) ShutDownAfterIoError();
  const std::string message = ComposeIoErrorMessage(nr, FName);
  PauseForModal();
  const int answer = fMessageBox(nullptr, message.c_str(), kBoxCaption,
                                 kBoxKinds[-nr - 1].buttons | kBoxIconExclamation | kBoxSystemModal |
                                     kBoxForeground | kBoxTopmost);
  ResumeAfterModal();
  if (answer == kAnswerRetry) return 1;
  if (answer == kAnswerOk) return 0;
  ShutDownAfterIoError();
}

void SetPakErrFn(FileErrorHandler AdrErrFn) { FileErrorPakFn = AdrErrFn ? AdrErrFn : DefaultFileErrorFn; }

void SetFileErrFn(FileErrorHandler AdrErrFn) { FileErrorFn = AdrErrFn ? AdrErrFn : DefaultFileErrorFn; }

namespace files_internal {

FileErrorHandler PakErrorHandler() { return FileErrorPakFn; }
FileErrorHandler PlainErrorHandler() { return FileErrorFn; }

bool AskRetry(FileErrorHandler handler, int code, const char* text) {
  return handler(static_cast<int8_t>(code), text) != 0;
}

}  // namespace files_internal
