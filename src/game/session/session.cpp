// The session: its state, its start, the scene archives and the scene change.
#include "game/session/session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "game/save/save_game.h"
#include "game/screens/pointing.h"
#include "game/script/interpreter.h"
#include "game/talk/talk.h"
#include "graphics/sprite.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "game/session/scene_bringup.h"
#include "game/session/game_clock.h"
#include "game/screens/menubar.h"
#include "game/session/session_local.h"
#include "game/session/session_loop.h"
#include "game/sound/sound_game.h"

namespace {

constexpr char kResourceArchive[] = "RESOURCE\\RESOURCE.PAK";
constexpr char kGlobalArchive[] = "GLOBAL.PAK";
constexpr char kDefaultMusic[] = "TR02-22.PMS";
constexpr int kFrameDepth = 1999;
constexpr int kPointerDepth = 2000;

// Per-session: reset by ResetSession.
SessionState state;
// Per-session: opened and closed by the session (see SessionArchiveHandles).
SessionArchiveHandles archives;
// Per-process: the setup of the running session.
SessionSetup setup;
bool first_session = true;  // FirstSession: cleared when the first session plays

// The file layer gives up at once; the session names the file in its error.
uint8_t GiveUp(int8_t, const char*) { return 0; }

// Opens an archive by its data name; -1 and the error when it does not open.
int OpenArchive(const std::string& name, std::string& error) {
  const int ph = OpenPak(name.c_str(), &GiveUp);
  if (ph < 0) error = LastArchiveError();  // "NAME: what is wrong"
  return ph;
}

std::string WithRoot(const std::filesystem::path& root, const std::string& name) {
  std::string r = root.string();
  if (!r.empty() && r.back() != '/' && r.back() != '\\') r += '/';
  return r + name;
}

bool HasSecondaryRoot() { return !setup.secondary_root.empty() && setup.secondary_root != setup.install_root; }

// Where ACTION\ and DATA\ archives of a scene lie: the installation folder
// when it has the folder, else the secondary data folder.
std::string DataRootFor(const std::string& folder_name) {
  if (!HasSecondaryRoot()) return {};
  const ResolvedPath in_install = ResolveDataPath(folder_name);
  std::error_code ec;
  if (in_install.ok() && std::filesystem::is_directory(in_install.host, ec)) return {};
  return WithRoot(setup.secondary_root, "");
}

void LoadHeroFaces() {
  struct Set {
    const char* name;
    const char* face;
    const char* eye;
    const char* mouth;
    Point16 eyes, mouth_at;
  };
  static constexpr Set kSets[kWardrobes] = {{"RUSK", "FACER.PBM", "OCRU", "USRU", {34, 48}, {35, 72}},
                                            {"RUSKWOJ", "FACERUW.PBM", "ORUW", "URUW", {37, 45}, {35, 71}}};
  for (int w = 0; w < kWardrobes; ++w) {
    const Set& set = kSets[w];
    Face& face = HeroFaces()[static_cast<size_t>(w)];
    face = Face{};
    std::snprintf(face.name, sizeof face.name, "%s", set.name);
    auto bytes = [](const std::string& n) { const Bytes* b = SessionResourceBytes(n); return b ? *b : Bytes{}; };
    face.face = bytes(set.face);
    face.eyes = set.eyes;
    face.mouth = set.mouth_at;
    for (int i = 0; i < kFaceEyes; ++i) face.eye[static_cast<size_t>(i)] = bytes(set.eye + std::to_string(i + 1) + ".PBM");
    for (int i = 0; i < kFaceMouths; ++i)
      face.mouth_image[static_cast<size_t>(i)] = bytes(set.mouth + std::to_string(i + 1) + ".PBM");
  }
}

void CreateOverlaySprites() {
  const Bytes* frame = SessionResourceBytes("RAMKA.BM");
  const Bytes* pointer = SessionResourceBytes("WSK.BM");
  state.frame_sprite = static_cast<int16_t>(
      AddSprite(frame ? frame->data() : nullptr, kFrameDepth, kUnscaledMark, 0, 0, kCanvasRight, kCanvasBottom, 0));
  state.pointer_sprite = static_cast<int16_t>(AddSprite(pointer ? pointer->data() : nullptr, kPointerDepth,
                                                        kUnscaledMark, 0, 0, kCanvasRight, kCanvasBottom, 0));
}

std::string OpenSessionArchives() {
  std::vector<std::string> roots = {setup.install_root.string()};
  if (HasSecondaryRoot()) roots.push_back(setup.secondary_root.string());
  SetDataRoots(roots);
  std::string error;
  archives.resource = OpenArchive(kResourceArchive, error);
  if (archives.resource < 0) return error;
  archives.global = OpenArchive(kGlobalArchive, error);
  return error;
}

std::string InitSceneTables() {
  InitPersons();
  InitSounds();
  InitElements();
  InitAnima();
  if (std::string error = OpenSceneArchives(); !error.empty()) return error;
  LoadVariables();
  if (std::string error = GetVariable("GUN") != 0 ? LoadArmedPointers() : LoadPlainPointers(); !error.empty()) return error;
  InitScene(state.scene_name);
  return {};
}

}  // namespace

SessionState& Session() { return state; }
SessionArchiveHandles& SessionArchives() { return archives; }

void HidePointerSprite() {
  if (state.pointer_sprite >= 0) MoveSprite(state.pointer_sprite, 0, kPointerHiddenY);
}

// The archives stay as they are: the session that opened them closes them.
void ResetSession() { state = SessionState{}; }

const SessionSetup& CurrentSetup() { return setup; }


void SetSceneName(std::string_view scene) {
  std::string name(scene.substr(0, kSceneNameSize - 5));
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot >= 1) name.resize(dot);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  std::snprintf(state.scene_name, sizeof state.scene_name, "%s.CCG", name.c_str());
  std::snprintf(state.action_pack, sizeof state.action_pack, "%s.PHK", name.c_str());
  std::snprintf(state.data_pack, sizeof state.data_pack, "%s.PH2", name.c_str());
}

std::string OpenSceneArchives() {
  const std::string action = std::string("ACTION\\") + state.action_pack;
  const std::string root = DataRootFor("ACTION");
  if (!ExistFile((root + action).c_str())) {
    std::string where = setup.install_root.string();
    if (HasSecondaryRoot()) where += " nor in " + setup.secondary_root.string();
    return action + ": not found in " + where;
  }
  std::string error;
  archives.action = OpenArchive(root + action, error);
  if (archives.action < 0) return error;
  const std::string data = DataRootFor("DATA") + "DATA\\" + state.data_pack;
  archives.data_pack_open = ExistFile(data.c_str()) != 0;
  archives.data = archives.data_pack_open ? OpenArchive(data, error) : -1;
  if (archives.data_pack_open && archives.data < 0) return error;
  SetSceneArchives({archives.action, archives.data, archives.resource, archives.global});
  return {};
}

void CloseSceneArchives() {
  if (archives.action >= 0) ClosePak(archives.action);
  if (archives.data_pack_open && archives.data >= 0) ClosePak(archives.data);
  archives.action = archives.data = -1;
  archives.data_pack_open = false;
  SetSceneArchives({-1, -1, archives.resource, archives.global});
}

std::string StartSession(const SessionSetup& s) {
  setup = s;
  ResetSession();
  ResetSaves();
  ResetScriptSession(static_cast<uint32_t>(std::time(nullptr)));  // the requests of the last session go
  ResetGameSound();  // the canals' marks, the music's name and the sound log of the last session go too
  if (setup.music) state.music_path = WithRoot(setup.install_root, std::string("MUSIC\\") + kDefaultMusic);
  SetSceneName(setup.first_scene);
  if (std::string error = OpenSessionArchives(); !error.empty()) return error;
  SelectSceneFiles(MakeArchiveSceneFiles());  // the session reads the installation's archives
  SetSceneArchives({-1, -1, archives.resource, archives.global});
  if (std::string error = LoadSessionResources(archives.resource, first_session); !error.empty()) return error;
  if (std::string error = session_internal::InstallSessionFonts(archives.resource); !error.empty()) return error;
  ResetMenubar();  // the hero starts a session with nothing; the strip is built afresh
  ResetCursor();
  LoadHeroFaces();
  SkipTable() = SkipTableData{};  // the exit table is built afresh, never added to
  InitSkipArray();
  session_internal::SetLanguage(setup.language);
  SetStockRemarks(Labels().refusal, Labels().refusal_width);
  ClearScr2(0);
  state.refresh_request = true;
  StartGameClock();
  std::srand(setup.seed ? *setup.seed : static_cast<unsigned>(std::time(nullptr)));
  if (std::string error = InitSceneTables(); !error.empty()) return error;
  CreateOverlaySprites();
  state.load_at_start = setup.title_choice == 3;
  first_session = false;
  return {};
}

std::string MissingScene() {
  const std::string action = DataRootFor("ACTION") + "ACTION\\" + state.action_pack;
  if (ExistFile(action.c_str())) return {};
  std::string where = setup.install_root.string();
  if (HasSecondaryRoot()) where += " nor in " + setup.secondary_root.string();
  const std::string error = std::string("ACTION\\") + state.action_pack + ": not found in " + where;
  SetSceneName(Scene().scene_name);
  return error;
}

std::string ChangeScene() {
  // A scene missing from the installation leaves the current one as it is.
  if (std::string error = MissingScene(); !error.empty()) return error;
  CloseSceneArchives();
  SetSpriteBackground(nullptr);  // the scene's background goes with it
  EndScene();
  state.scene_starting = true;
  PlaceDevicePointer(kStartPointerX, kStartPointerY);
  if (std::string error = OpenSceneArchives(); !error.empty()) return error;
  InitScene(state.scene_name);
  state.paused = false;
  state.interface_hidden = false;
  state.refresh_request = true;
  return {};
}

void EndSession() {
  StopGameClock();
  // The scene and the session's overlay sprites go with the session.
  SetSpriteBackground(nullptr);  // the scene's background goes with it
  EndScene();
  for (int16_t* sprite : {&state.frame_sprite, &state.pointer_sprite}) {
    if (*sprite >= 0) DelSprite(*sprite);
    *sprite = -1;
  }
}

void ResetSessionProcess() {
  ResetSessionResources();
  first_session = true;
  state = SessionState{};
  archives = SessionArchiveHandles{};  // the caller has closed them
}
