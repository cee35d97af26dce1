// The loader of the session's resources (the table: session_resource_table.cpp).
#include <string>
#include <unordered_map>

#include "graphics/text.h"
#include "platform/files.h"
#include "platform/names.h"
#include "game/session/session.h"
#include "game/session/session_local.h"

namespace {

constexpr char kResourceArchive[] = "RESOURCE\\RESOURCE.PAK";

// Per-process: the loaded resources by name (Session ones are replaced by
// every session, Process ones stay from the first).
std::unordered_map<std::string, Bytes> loaded;

// loadR: one resource into its buffer, refusing a missing or oversized entry.
std::string LoadResource(int ph, const SessionResource& r) {
  std::string name = r.name;
  if (ExistPakFile(ph, name.data()) != 1) return std::string(kResourceArchive) + ": " + r.name + " is missing";
  const int length = LenPakFile(ph, name.c_str());
  if (length < 0) return std::string(kResourceArchive) + ": " + r.name + " cannot be read";
  if (static_cast<uint32_t>(length) > r.capacity)
    return std::string(kResourceArchive) + ": " + r.name + " is " + std::to_string(length) +
           " bytes, more than its buffer of " + std::to_string(r.capacity);
  Bytes data(static_cast<size_t>(length));
  if (length > 0 && LoadPakFile(ph, name.c_str(), data.data(), static_cast<uint32_t>(length)) != 0)
    return std::string(kResourceArchive) + ": " + r.name + " cannot be read";
  loaded[name] = std::move(data);
  return {};
}

}  // namespace

const Bytes* SessionResourceBytes(std::string_view name) {
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  auto it = loaded.find(upper);
  return it == loaded.end() ? nullptr : &it->second;
}

std::string LoadSessionResources(int ph, bool first_session) {
  for (const SessionResource& r : SessionResourceList()) {
    if (r.life == ResourceLife::NameOnly) continue;
    if (r.life == ResourceLife::Process && !first_session) continue;
    if (std::string error = LoadResource(ph, r); !error.empty()) return error;
  }
  return {};
}

void ResetSessionResources() { loaded.clear(); }

std::string session_internal::InstallSessionFonts(int ph) {
  const char* names[] = {"FONT0.FNT", "FONT1.FNT"};
  for (int font = 0; font < 2; ++font) {
    std::string name = names[font];
    // A font the installation lacks leaves the text layer's own in place.
    if (ph < 0 || ExistPakFile(ph, name.data()) != 1) continue;
    const int length = LenPakFile(ph, name.c_str());
    Bytes bytes(static_cast<size_t>(length > 0 ? length : 0));
    std::string why = "it cannot be read";
    if (length > 0 && LoadPakFile(ph, name.c_str(), bytes.data(), static_cast<uint32_t>(length)) == 0 &&
        LoadFont(font, bytes, &why) == 0)
      continue;
    return std::string(kResourceArchive) + ": " + name + " is not a font: " + why;
  }
  return {};
}
