#pragma once
// The input journal: every event of a run's one event queue as plain text,
// one per line, so a run can be recorded and played again exactly.
//
//   # rusk input journal 1
//   0 mouse 320 240
//   150 down left
//   200 key F5 down
//   300 text ą
//   400 focus lost
//   5000 quit
//
// Each line starts with the time in milliseconds since the run started (on
// the run's clock; never decreasing). Then: "mouse X Y" (picture pixels),
// "motion DX DY", "wheel N", "down B" / "up B" (B: left, right, middle, x1),
// "key NAME down" / "key NAME up" (the key's name, spaces allowed), "text C"
// (one character, UTF-8), "joy J down B" / "joy J up B" / "joy J axis A V",
// "focus lost", "focus gained", "quit". Lines starting with "#" and empty
// lines are comments. A malformed line is an error naming its line; nothing
// is guessed.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_event.h"

inline constexpr std::string_view kJournalHeader = "# rusk input journal 1";

// The line of an event (no newline); empty for events a journal does not
// keep (Exposed, keys without a name).
std::string FormatJournalEvent(const InputEvent& event);

// Parses one line that is not a comment. False with `error` (without line
// number) when it is malformed.
bool ParseJournalEvent(std::string_view line, InputEvent& event, std::string& error);

// Parses a whole journal: its first line must be the header. False with
// "line N: what" in `error`.
bool ParseJournal(std::string_view text, std::vector<InputEvent>& events, std::string& error);

// Reads and parses a journal file; the error names the file.
bool ReadJournal(const std::filesystem::path& file, std::vector<InputEvent>& events,
                 std::string& error);

// Writes a journal as the run goes: into a temporary file beside `file`,
// each line flushed, renamed into place by Finish.
class JournalWriter {
 public:
  JournalWriter() = default;
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  bool Open(const std::filesystem::path& file, std::string& error);
  void Add(const InputEvent& event);
  // Closes and renames the file into place; false with `error` on failure.
  bool Finish(std::string& error);
  bool IsOpen() const { return out_ != nullptr; }
  // The file written until Finish renames it (each line flushed).
  const std::filesystem::path& WritingTo() const { return temp_; }

 private:
  std::filesystem::path file_, temp_;
  std::FILE* out_ = nullptr;
  bool failed_ = false;
};

// A journal being played: hands out the events whose time has come.
class JournalReplay {
 public:
  explicit JournalReplay(std::vector<InputEvent> events) : events_(std::move(events)) {}
  // Appends to `out` every event not yet given whose time is at most `now_ms`.
  void TakeDue(uint32_t now_ms, std::vector<InputEvent>& out);
  bool Finished() const { return next_ >= events_.size(); }
  // The time of the last event (0 for an empty journal).
  uint32_t LastTime() const { return events_.empty() ? 0 : events_.back().time_ms; }

 private:
  std::vector<InputEvent> events_;
  size_t next_ = 0;
};
