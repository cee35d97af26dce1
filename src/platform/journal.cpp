// Writing and reading the input journal.
#include "platform/journal.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/codepage.h"
#include "platform/input.h"

namespace {

constexpr std::string_view kButtonNames[] = {"left", "right", "middle", "x1"};
constexpr size_t kMaxJournalBytes = 256u << 20;  // a journal larger than this is refused

std::string_view ButtonName(int bit) {
  for (int i = 0; i < 4; ++i) {
    if (bit == (1 << i)) return kButtonNames[i];
  }
  return {};
}

int ButtonOfName(std::string_view name) {
  for (int i = 0; i < 4; ++i) {
    if (name == kButtonNames[i]) return 1 << i;
  }
  return 0;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool ToInt(std::string_view word, long long low, long long high, long long& value) {
  const char* end = word.data() + word.size();
  const auto [p, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && p == end && value >= low && value <= high;
}

bool ParseInts(const std::vector<std::string_view>& w, size_t first, size_t count, int* out) {
  if (w.size() != first + count) return false;
  for (size_t i = 0; i < count; ++i) {
    long long v;
    if (!ToInt(w[first + i], -1'000'000, 1'000'000, v)) return false;
    out[i] = static_cast<int>(v);
  }
  return true;
}

bool ParseKey(std::string_view rest, InputEvent& e) {
  // "NAME down" / "NAME up": the name may hold spaces.
  const size_t space = rest.rfind(' ');
  if (space == std::string_view::npos) return false;
  const std::string_view edge = rest.substr(space + 1);
  const int usage = UsageOfName(rest.substr(0, space));
  if (usage == 0 || (edge != "down" && edge != "up")) return false;
  e.kind = edge == "down" ? InputEventKind::KeyDown : InputEventKind::KeyUp;
  e.a = usage;
  return true;
}

bool ParseText(std::string_view rest, InputEvent& e) {
  int length = 0;
  const char32_t c = DecodeUtf8(rest, length);
  if (length == 0 || static_cast<size_t>(length) != rest.size() || c == 0xFFFD || c < 0x20) {
    return false;
  }
  e.kind = InputEventKind::Text;
  e.text = std::string(rest);
  return true;
}

bool ParseJoy(const std::vector<std::string_view>& w, InputEvent& e) {
  if (w.size() < 4) return false;
  int j[3] = {0, 0, 0};
  if (w[2] == "axis") {
    if (!ParseInts({w[1], w[3], w.back()}, 0, 3, j) || w.size() != 5) return false;
    e.kind = InputEventKind::JoyAxis;
  } else if (w[2] == "down" || w[2] == "up") {
    if (w.size() != 4 || !ParseInts({w[1], w[3]}, 0, 2, j)) return false;
    e.kind = w[2] == "down" ? InputEventKind::JoyDown : InputEventKind::JoyUp;
  } else {
    return false;
  }
  e.a = j[0], e.b = j[1], e.c = j[2];
  return e.a >= 0 && e.a < 4 && e.b >= 0 && e.b < 32;
}

// The event part of a line (after the time); false when malformed.
bool ParseBody(std::string_view body, InputEvent& e) {
  const std::vector<std::string_view> w = Words(body);
  if (w.empty()) return false;
  const std::string_view verb = w[0];
  int v[2] = {0, 0};
  if (verb == "mouse" || verb == "motion") {
    if (!ParseInts(w, 1, 2, v)) return false;
    e.kind = verb == "mouse" ? InputEventKind::MouseMove : InputEventKind::MouseMotion;
    e.a = v[0], e.b = v[1];
    return true;
  }
  if (verb == "wheel") {
    if (!ParseInts(w, 1, 1, v)) return false;
    e.kind = InputEventKind::Wheel, e.a = v[0];
    return true;
  }
  if (verb == "down" || verb == "up") {
    e.a = w.size() == 2 ? ButtonOfName(w[1]) : 0;
    e.kind = verb == "down" ? InputEventKind::MouseDown : InputEventKind::MouseUp;
    return e.a != 0;
  }
  if (verb == "key") return body.size() > 4 && ParseKey(body.substr(4), e);
  if (verb == "text") return body.size() > 5 && ParseText(body.substr(5), e);
  if (verb == "joy") return ParseJoy(w, e);
  if (verb == "focus" && w.size() == 2 && (w[1] == "lost" || w[1] == "gained")) {
    e.kind = w[1] == "lost" ? InputEventKind::FocusLost : InputEventKind::FocusGained;
    return true;
  }
  if (verb == "quit" && w.size() == 1) {
    e.kind = InputEventKind::Quit;
    return true;
  }
  return false;
}

}  // namespace

std::string FormatJournalEvent(const InputEvent& e) {
  std::ostringstream line;
  line << e.time_ms << ' ';
  switch (e.kind) {
    case InputEventKind::MouseMove: line << "mouse " << e.a << ' ' << e.b; break;
    case InputEventKind::MouseMotion: line << "motion " << e.a << ' ' << e.b; break;
    case InputEventKind::Wheel: line << "wheel " << e.a; break;
    case InputEventKind::MouseDown:
    case InputEventKind::MouseUp:
      if (ButtonName(e.a).empty()) return {};
      line << (e.kind == InputEventKind::MouseDown ? "down " : "up ") << ButtonName(e.a);
      break;
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
      if (UsageName(e.a).empty()) return {};
      line << "key " << UsageName(e.a) << (e.kind == InputEventKind::KeyDown ? " down" : " up");
      break;
    case InputEventKind::Text: {
      InputEvent check;
      if (!ParseText(e.text, check)) return {};
      line << "text " << e.text;
      break;
    }
    case InputEventKind::JoyDown: line << "joy " << e.a << " down " << e.b; break;
    case InputEventKind::JoyUp: line << "joy " << e.a << " up " << e.b; break;
    case InputEventKind::JoyAxis: line << "joy " << e.a << " axis " << e.b << ' ' << e.c; break;
    case InputEventKind::FocusLost: line << "focus lost"; break;
    case InputEventKind::FocusGained: line << "focus gained"; break;
    case InputEventKind::Quit: line << "quit"; break;
    case InputEventKind::Exposed: return {};
  }
  return line.str();
}

bool ParseJournalEvent(std::string_view line, InputEvent& event, std::string& error) {
  event = InputEvent{};
  const size_t space = line.find(' ');
  long long time = 0;
  if (space == std::string_view::npos || !ToInt(line.substr(0, space), 0, UINT32_MAX, time)) {
    error = "a line must start with its time in milliseconds";
    return false;
  }
  event.time_ms = static_cast<uint32_t>(time);
  if (!ParseBody(line.substr(space + 1), event)) {
    error = "cannot read the event \"" + std::string(line.substr(space + 1)) + "\"";
    return false;
  }
  return true;
}

bool ParseJournal(std::string_view text, std::vector<InputEvent>& events, std::string& error) {
  events.clear();
  size_t line_number = 0, pos = 0;
  uint32_t last_time = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line_number == 1) {
      if (line == kJournalHeader) continue;
      error = "line 1: not a rusk input journal (the first line must be \"" +
              std::string(kJournalHeader) + "\")";
      return false;
    }
    if (line.empty() || line[0] == '#') continue;
    InputEvent e;
    std::string what;
    if (!ParseJournalEvent(line, e, what)) {
      error = "line " + std::to_string(line_number) + ": " + what;
      return false;
    }
    if (e.time_ms < last_time) {
      error = "line " + std::to_string(line_number) + ": the time goes back";
      return false;
    }
    last_time = e.time_ms;
    events.push_back(std::move(e));
  }
  if (line_number == 0) {
    error = "line 1: the journal is empty";
    return false;
  }
  return true;
}

bool ReadJournal(const std::filesystem::path& file, std::vector<InputEvent>& events,
                 std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (!in || ec) {
    error = file.string() + ": cannot read the journal";
    return false;
  }
  if (size > kMaxJournalBytes) {
    error = file.string() + ": the journal is too large";
    return false;
  }
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (!in) {
    error = file.string() + ": cannot read the journal";
    return false;
  }
  if (!ParseJournal(text, events, error)) {
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

JournalWriter::~JournalWriter() {
  std::string ignored;
  Finish(ignored);
}

bool JournalWriter::Open(const std::filesystem::path& file, std::string& error) {
  file_ = file;
  temp_ = file;
  temp_ += ".tmp";
  out_ = std::fopen(temp_.c_str(), "wb");
  if (out_ == nullptr) {
    error = temp_.string() + ": cannot write the journal";
    return false;
  }
  failed_ = std::fprintf(out_, "%s\n", std::string(kJournalHeader).c_str()) < 0;
  return true;
}

void JournalWriter::Add(const InputEvent& event) {
  if (out_ == nullptr) return;
  const std::string line = FormatJournalEvent(event);
  if (line.empty()) return;
  if (std::fprintf(out_, "%s\n", line.c_str()) < 0 || std::fflush(out_) != 0) failed_ = true;
}

bool JournalWriter::Finish(std::string& error) {
  if (out_ == nullptr) return true;
  const bool closed = std::fclose(out_) == 0;
  out_ = nullptr;
  if (failed_ || !closed) {
    error = temp_.string() + ": the journal could not be written";
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp_, file_, ec);
  if (ec) {
    error = file_.string() + ": cannot move the journal into place (" + ec.message() + ")";
    return false;
  }
  return true;
}

void JournalReplay::TakeDue(uint32_t now_ms, std::vector<InputEvent>& out) {
  while (next_ < events_.size() && events_[next_].time_ms <= now_ms) out.push_back(events_[next_++]);
}
