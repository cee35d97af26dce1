// The scene services over the file layer and the packed-sound decoder.
#include "game/session/scene_bringup.h"

#include <string>

#include "platform/ascii.h"
#include "platform/files.h"
#include "platform/limits.h"
#include "platform/packsound.h"

namespace {

// Per-session: the archives scene files are read from.
SceneArchiveHandles handles;

int HandleOf(Archive a) {
  switch (a) {
    case Archive::Scene:
      return handles.scene;
    case Archive::Resource:
      return handles.resource;
    case Archive::Global:
      return handles.global;
  }
  return -1;
}

bool InArchive(int ph, std::string_view name) {
  if (ph < 0 || name.size() >= static_cast<size_t>(kMaxPakName)) return false;
  std::string upper(name);
  return ExistPakFile(ph, upper.data()) == 1;
}

std::optional<Bytes> LoadEntry(int ph, const std::string& name) {
  int length = LenPakFile(ph, name.c_str());
  if (length < 0) return std::nullopt;
  Bytes data(static_cast<size_t>(length));
  if (length > 0 && LoadPakFile(ph, name.c_str(), data.data(), static_cast<uint32_t>(length)) != 0)
    return std::nullopt;
  return data;
}

bool Exists(Archive a, std::string_view name) {
  return InArchive(HandleOf(a), name) || (a == Archive::Scene && InArchive(handles.data, name));
}

std::optional<Bytes> Load(Archive a, std::string_view name) {
  const std::string upper = AsciiUpperCopy(name);
  int ph = HandleOf(a);
  // Scene files missing from the action archive may lie in the data archive.
  if (a == Archive::Scene && !InArchive(ph, upper) && InArchive(handles.data, upper)) ph = handles.data;
  if (ph < 0) return std::nullopt;
  return LoadEntry(ph, upper);  // a missing entry is reported by the file layer
}

std::optional<Bytes> Unpack(const Bytes& packed) {
  int64_t size = PackedSoundOutputSize(packed.data(), packed.size());
  if (size < 0) return std::nullopt;
  Bytes out(static_cast<size_t>(size));
  if (UnPackSFX(packed.data(), packed.size(), out.data(), out.size()) != kSoundOk) return std::nullopt;
  return out;
}

}  // namespace

void SetSceneArchives(const SceneArchiveHandles& h) { handles = h; }

SceneServices EngineSceneServices() {
  SceneServices services;
  services.load = &Load;
  services.exists = &Exists;
  services.unpack_sfx = &Unpack;
  AddGraphicsServices(services);
  return services;
}
