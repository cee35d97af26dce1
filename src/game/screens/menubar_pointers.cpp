// The plain and armed pointer sets.
#include <array>
#include <cstdio>
#include <thread>

#include "platform/files.h"
#include "scene/scene.h"
#include "game/screens/menubar.h"
#include "game/session/session.h"

namespace {

// Both name tables follow the order of PointerPicture, so one index picks the same pointer form
// from the plain set and from the armed set.
constexpr int kPictures = static_cast<int>(PointerPicture::kCount);
constexpr std::array<const char*, kPictures> kPlain = {"POCISK.BM", "STRZA_1.BM", "REKA_1.BM", "PIESC_1.BM",
                                                       "LUPA_1.BM"};
constexpr std::array<const char*, kPictures> kArmed = {"POCISK2.BM", "STRZA_2.BM", "REKA_2.BM", "PIESC_2.BM",
                                                       "LUPA_2.BM"};

// Per-session: the set in use and its pictures.
std::array<std::vector<uint16_t>, kPictures> pictures;
// 0 while the plain set is loaded, 1 while the armed set is; LoadSet also copies it into the
// script variable "GUN".
int set_in_use = 0;
// Per-process: counted by the pointer's drawing code.
std::atomic<int> pending_draws{0};

// Returns an empty string on success and moves the picture into `out` only then; any failure
// leaves `out` as it was and returns a message naming the archive entry. A ph below 0 is reported
// as missing.
std::string LoadPicture(int ph, const char* name, std::vector<uint16_t>& out) {
  std::string upper = name;
  const std::string where = std::string("RESOURCE\\RESOURCE.PAK: ") + name;
  if (ph < 0 || ExistPakFile(ph, upper.data()) != 1) return where + " is missing";
  const int length = LenPakFile(ph, upper.c_str());
  // Fewer than 4 bytes cannot hold the two header words (width and height).
  if (length < 4 || static_cast<uint32_t>(length) > kPictureBufferBytes) return where + " is not a picture";
  // Rounds an odd byte length up to whole words, so 7 bytes take 4 words.
  std::vector<uint16_t> img((static_cast<size_t>(length) + 1) / 2);
  if (LoadPakFile(ph, upper.c_str(), img.data(), static_cast<uint32_t>(length)) != 0) return where + " cannot be read";
  // The header's width and height must fit in the file: a 10 by 10 picture needs 4 + 2 * 100 = 204
  // bytes.
  if (4 + 2 * static_cast<size_t>(img[0]) * img[1] > static_cast<size_t>(length))
    return where + " is shorter than its picture";
  out = std::move(img);
  return {};
}

std::string LoadSet(const std::array<const char*, kPictures>& names, int set) {
  while (pending_draws.load() != 0) std::this_thread::yield();
  // The set is loaded into a local array first. If any picture fails, the set in use, set_in_use
  // and "GUN" all stay as they were.
  std::array<std::vector<uint16_t>, kPictures> loaded;
  for (int i = 0; i < kPictures; ++i)
    if (std::string error = LoadPicture(SessionArchives().resource, names[static_cast<size_t>(i)], loaded[static_cast<size_t>(i)]);
        !error.empty())
      return error;
  pictures = std::move(loaded);
  set_in_use = set;
  SetVariable("GUN", static_cast<uint16_t>(set));
  return {};
}

}  // namespace

std::atomic<int>& PendingPointerDraws() { return pending_draws; }

std::string LoadPlainPointers() { return LoadSet(kPlain, 0); }
std::string LoadArmedPointers() { return LoadSet(kArmed, 1); }
int PointerSet() { return set_in_use; }

const uint16_t* PointerSetPicture(PointerPicture picture) {
  const auto& p = pictures[static_cast<size_t>(picture)];
  return p.empty() ? nullptr : p.data();
}

void SetArmedPointers(bool armed) {
  const std::string error = armed ? LoadArmedPointers() : LoadPlainPointers();
  // A failed load is only printed, and the previous pointer set stays in use.
  if (!error.empty()) std::fprintf(stderr, "rusk: %s\n", error.c_str());
}
