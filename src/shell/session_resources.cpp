// The session's resource list and its loader.
#include <string>
#include <unordered_map>

#include "platform/files.h"
#include "platform/names.h"
#include "shell/session.h"

namespace {

constexpr char kResourceArchive[] = "RESOURCE\\RESOURCE.PAK";

// Per-process: the loaded resources by name (Session ones are replaced by
// every session, Process ones stay from the first).
std::unordered_map<std::string, Bytes> loaded;

// Entries default to session life and the size of one full-background picture buffer. Only the
// sample banks pass a larger capacity.
void Add(std::vector<SessionResource>& list, std::string name, ResourceLife life = ResourceLife::Session,
         uint32_t capacity = kPictureBufferBytes) {
  list.push_back({std::move(name), life, capacity});
}

// GenName(prefix, first..last, ext, width) in counting order (step -1 counts down).
void AddNumbered(std::vector<SessionResource>& list, const char* prefix, int first, int last, const char* ext,
                 int width, ResourceLife life = ResourceLife::Session, int step = 1) {
  // Both ends are included: first 1 and last 3 give three names. With step -1 the loop counts from
  // first down to last, so 16 to 1 yields sixteen names.
  for (int i = first; step > 0 ? i <= last : i >= last; i += step) Add(list, GenName(prefix, i, ext, width), life);
}

void AddFaces(std::vector<SessionResource>& list) {
  const ResourceLife once = ResourceLife::Process;
  for (const char* set : {"R", "RUW"}) {
    // "R" has no second character and takes the OCRU and USRU sets; "RUW" takes ORUW and URUW.
    // That gives nine process-life names per set, eighteen in all.
    const bool plain = set[1] == 0;
    Add(list, std::string("FACE") + set + ".PBM", once);
    AddNumbered(list, plain ? "OCRU" : "ORUW", 1, 3, ".PBM", 1, once);
    AddNumbered(list, plain ? "USRU" : "URUW", 1, 5, ".PBM", 1, once);
  }
}

void AddBarAndFigures(std::vector<SessionResource>& list) {
  for (const char* name : {"TOPMGR.BM", "OPTGR.BM", "L_ARROW.BM", "R_ARROW.BM", "BELKA.BM", "RAMKA.BM",
                           "SPLUWA_2.BM"})
    Add(list, name);
  AddNumbered(list, "KOLT", 1, 4, ".BM", 2);
  Add(list, "CIEN1.BM");
  for (const char* set : {"SH_FR", "SH_PR", "SH_BA", "SHSFR", "SHSBA"})
    AddNumbered(list, set, 1, 12, ".PBM", 2, ResourceLife::Process);
  // Name-only entries are listed but never loaded: 32 FIR names here and 20 for each of the three
  // markers.
  AddNumbered(list, "FIR", 0, 31, ".bm", 2, ResourceLife::NameOnly);
  for (const char* marker : {"haf0", "rusk", "stad"})
    AddNumbered(list, marker, 0, 19, ".bm", 2, ResourceLife::NameOnly);
}

void AddRotationsAndBanks(std::vector<SessionResource>& list) {
  AddNumbered(list, "SHROT", 16, 1, ".PBM", 2, ResourceLife::Process, -1);
  Add(list, "SHROT17.PBM", ResourceLife::Process);
  Add(list, "SFX.S16", ResourceLife::Process, kSampleBankBytes);
  Add(list, "TALK.S16", ResourceLife::Process, kSampleBankBytes);
}

void AddPointerAnimations(std::vector<SessionResource>& list) {
  AddNumbered(list, "WSK0", 0, 8, ".BM", 1);
  AddNumbered(list, "FIS", 0, 9, ".BM", 2);
  AddNumbered(list, "HAN", 1, 10, ".BM", 2);
  AddNumbered(list, "LUPA0", 1, 9, ".BM", 1);
  AddNumbered(list, "BLIR0", 0, 4, ".BM", 1);
  AddNumbered(list, "MASKA0", 1, 9, ".BM", 1);
  AddNumbered(list, "M0", 0, 4, ".BM", 1);
  for (const char* set : {"STDN00", "STUP00", "LEFT0", "RIGHT", "TOIN00", "TOUT00", "SCLF00", "SCRG00"})
    AddNumbered(list, set, 1, 15, ".BM", 2);
}

void AddTables(std::vector<SessionResource>& list) {
  Add(list, "RAMA.BM");
  Add(list, "SUWAK.BM");
  for (const char* n : {"220", "240", "260", "280", "300", "310", "316"}) Add(list, std::string("CM") + n + ".BIN");
  for (const char* n : {"240", "260", "280", "300", "312"}) Add(list, std::string("IM") + n + ".PBM");
}

std::vector<SessionResource> BuildList() {
  std::vector<SessionResource> list;
  // Step 2 over 0..38 gives 20 names, 0, 2, …, 38, which matches kBusyFrames.
  AddNumbered(list, "CD", 0, 38, ".BM", 2, ResourceLife::Session, 2);
  for (const char* name : {"WSK.BM", "WSK_PLUS.BM", "WSK_MIN.BM", "ELEM.LST"}) Add(list, name);
  AddFaces(list);
  AddBarAndFigures(list);
  AddRotationsAndBanks(list);
  AddPointerAnimations(list);
  AddTables(list);
  return list;
}

// loadR: one resource into its buffer, refusing a missing or oversized entry.
std::string LoadResource(int ph, const SessionResource& r) {
  std::string name = r.name;
  // Only a result of exactly 1 counts as present. Each failure returns a message naming the
  // archive and the entry, and stores nothing.
  if (ExistPakFile(ph, name.data()) != 1) return std::string(kResourceArchive) + ": " + r.name + " is missing";
  const int length = LenPakFile(ph, name.c_str());
  if (length < 0) return std::string(kResourceArchive) + ": " + r.name + " cannot be read";
  // A length equal to the capacity is accepted; one byte more is refused, with both sizes in the
  // message.
  if (static_cast<uint32_t>(length) > r.capacity)
    return std::string(kResourceArchive) + ": " + r.name + " is " + std::to_string(length) +
           " bytes, more than its buffer of " + std::to_string(r.capacity);
  Bytes data(static_cast<size_t>(length));
  // An empty entry skips LoadPakFile and is stored as an empty buffer. A nonzero return from
  // LoadPakFile is a read failure.
  if (length > 0 && LoadPakFile(ph, name.c_str(), data.data(), static_cast<uint32_t>(length)) != 0)
    return std::string(kResourceArchive) + ": " + r.name + " cannot be read";
  // Keyed by the list name as written, replacing any earlier copy, so a later session overwrites
  // its session-life entries.
  loaded[name] = std::move(data);
  return {};
}

}  // namespace

const std::vector<SessionResource>& SessionResourceList() {
  // Built on the first call and kept for the whole process.
  static const std::vector<SessionResource> list = BuildList();
  return list;
}

const Bytes* SessionResourceBytes(std::string_view name) {
  // Only a–z are raised, so a stored name that holds lowercase letters can never be found.
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  auto it = loaded.find(upper);
  return it == loaded.end() ? nullptr : &it->second;
}

// Stops at the first failing entry and returns its message; entries loaded before it stay in the
// map. An empty string means every due entry loaded.
std::string LoadSessionResources(int ph, bool first_session) {
  for (const SessionResource& r : SessionResourceList()) {
    if (r.life == ResourceLife::NameOnly) continue;
    // Process-life entries load only in the first session; later sessions keep the copies already
    // in the map.
    if (r.life == ResourceLife::Process && !first_session) continue;
    if (std::string error = LoadResource(ph, r); !error.empty()) return error;
  }
  return {};
}

// Drops process-life entries as well; they come back only through a load with first_session true.
void ResetSessionResources() { loaded.clear(); }
