// The session's start on a small installation: every resource loaded, a
// missing or oversized resource named, the scene archives, the scene change
// and the labels.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/names.h"
#include "game/screens/menubar.h"
#include "game/session_fixture.h"

namespace {

using session_test::Installation;

// Builds the load list by dropping every NameOnly entry from SessionResourceList, keeping table
// order, then checks its first, twentieth, twenty-first and last names.
TEST(SessionResources, ListFollowsTheLoadOrderAndNames) {
  const auto& table = SessionResourceList();
  std::vector<SessionResource> list;  // what a session start loads, in order
  for (const SessionResource& r : table)
    if (r.life != ResourceLife::NameOnly) list.push_back(r);
  // Asserting more than 20 entries first keeps list[19] and list[20] in range for the checks
  // below.
  ASSERT_GT(list.size(), 20u);
  EXPECT_EQ(list.front().name, "CD00.BM");
  EXPECT_EQ(list[19].name, "CD38.BM");
  EXPECT_EQ(list[20].name, "WSK.BM");
  // Searches only the load list, so a NameOnly name is never found by it.
  auto has = [&](const std::string& n) {
    return std::any_of(list.begin(), list.end(), [&](const SessionResource& r) { return r.name == n; });
  };
  for (const char* n : {"FACERUW.PBM", "URUW5.PBM", "SHSBA12.PBM", "SHROT01.PBM", "SHROT17.PBM", "HAN10.BM",
                        "LUPA09.BM", "BLIR04.BM", "MASKA09.BM", "M04.BM", "SCRG0015.BM", "IM312.PBM", "SFX.S16",
                        "ELEM.LST"})
    EXPECT_TRUE(has(n)) << n;
  EXPECT_EQ(list.back().name, "IM312.PBM");
  // Named in the same table, loaded where they are used.
  for (const char* n : {"haf019.bm", "FIR31.bm", "MAP2.BM", "POCISK2.BM", "INV_M.BM", "VARIABLE.ALL", "TR02-22.PMS"}) {
    // A name missing from the load list but present in the full table must be a NameOnly entry,
    // loaded where it is used.
    EXPECT_FALSE(has(n)) << n;
    EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](const SessionResource& r) { return r.name == n; })) << n;
  }
  // The talk sample bank's entry carries kSampleBankBytes as its capacity.
  const auto bank = std::find_if(list.begin(), list.end(), [](const SessionResource& r) { return r.name == "TALK.S16"; });
  ASSERT_NE(bank, list.end());
  EXPECT_EQ(bank->capacity, kSampleBankBytes);
}

// An empty string from StartSession means success; every resource that is not NameOnly must then
// have bytes.
TEST_F(Installation, SessionStartLoadsEveryResourceAndTheFirstScene) {
  ASSERT_EQ(StartSession(InstallationSetup()), "");
  for (const SessionResource& r : SessionResourceList()) {
    if (r.life != ResourceLife::NameOnly) {
      EXPECT_NE(SessionResourceBytes(r.name), nullptr) << r.name;
    }
  }
  EXPECT_STREQ(Session().scene_name, "SC001.CCG");
  EXPECT_STREQ(Session().action_pack, "SC001.PHK");
  EXPECT_STREQ(Session().data_pack, "SC001.PH2");
  EXPECT_FALSE(SessionArchives().data_pack_open);  // no DATA\ archive: the flag stays clear
  EXPECT_STREQ(Scene().scene_name, "SC001.CCG");
  EXPECT_GT(Scene().element_count, 0);
  EXPECT_STREQ(HeroFaces()[0].name, "RUSK");
  EXPECT_STREQ(HeroFaces()[1].name, "RUSKWOJ");
  EXPECT_EQ(HeroFaces()[1].eyes.x, 37);
  EXPECT_EQ(PointerSet(), 0);
  ASSERT_EQ(Menubar().strip.size(), 2u + 6 * 2);  // three 2-pixel-wide copies of "BELKA.BM"
  EXPECT_EQ(Menubar().strip[0], 6);
  EXPECT_GE(Session().pointer_sprite, 0);
}

TEST_F(Installation, MissingResourceIsNamed) {
  // Leaving HAN07.BM out of the archive makes the start fail with the archive path and the missing
  // name.
  WriteResources(session_test::ResourceEntries("HAN07.BM"));
  EXPECT_EQ(StartSession(InstallationSetup()), "RESOURCE\\RESOURCE.PAK: HAN07.BM is missing");
}

TEST_F(Installation, OversizedResourceIsRefusedWithItsName) {
  // One byte over kPictureBufferBytes; the message must quote the entry's size next to its name.
  session_test::Entry big{"RAMKA.BM", Bytes(kPictureBufferBytes + 1, 0)};
  WriteResources(session_test::ResourceEntries("", big));
  const std::string error = StartSession(InstallationSetup());
  EXPECT_NE(error.find("RAMKA.BM is 983045 bytes"), std::string::npos) << error;
}

TEST_F(Installation, WidestBackgroundFitsItsBuffer) {
  // A 1024 by 480 background must load without error.
  session_test::Entry wide{"IM240.PBM", RawPictureFile(1024, 480, 0x1234)};
  WriteResources(session_test::ResourceEntries("", wide));
  EXPECT_EQ(StartSession(InstallationSetup()), "");
}

TEST_F(Installation, MissingArchiveIsNamed) {
  std::filesystem::remove(root_ / "GLOBAL.PAK");
  // rfind with position 0 only matches at the start, so this checks that the error begins with the
  // archive's name.
  EXPECT_EQ(StartSession(InstallationSetup()).rfind("GLOBAL.PAK", 0), 0u);
}

TEST_F(Installation, ActionArchiveFoundInNeitherRootNamesBoth) {
  // With ACTION gone from the main root and the secondary root empty, the error names both roots.
  std::filesystem::remove_all(root_ / "ACTION");
  SessionSetup s = InstallationSetup();
  s.secondary_root = root_ / "disc";
  std::filesystem::create_directories(s.secondary_root);
  const std::string error = StartSession(s);
  EXPECT_NE(error.find("ACTION\\SC001.PHK: not found in " + root_.string()), std::string::npos) << error;
  EXPECT_NE(error.find("disc"), std::string::npos) << error;
}

TEST_F(Installation, SecondaryRootHoldsTheActionFolder) {
  SessionSetup s = InstallationSetup();
  s.secondary_root = root_ / "disc";
  std::filesystem::create_directories(s.secondary_root);
  // Moving ACTION under the secondary root must still let the session start, so the action pack is
  // looked up there too.
  std::filesystem::rename(root_ / "ACTION", s.secondary_root / "ACTION");
  EXPECT_EQ(StartSession(s), "");
  EXPECT_STREQ(Scene().scene_name, "SC001.CCG");
}

TEST_F(Installation, SceneChangeBringsUpTheNamedScene) {
  ASSERT_EQ(StartSession(InstallationSetup()), "");
  // A lowercase name is stored uppercased, and the scene number 3 comes from it.
  SetSceneName("sc003.ccg");
  EXPECT_EQ(ChangeScene(), "");
  EXPECT_STREQ(Scene().scene_name, "SC003.CCG");
  EXPECT_EQ(Scene().scene_number, 3);
  SetSceneName("SC077");
  // A failed change returns the error, and the scene and session keep SC003.CCG.
  EXPECT_EQ(ChangeScene(), "ACTION\\SC077.PHK: not found in " + root_.string());
  EXPECT_STREQ(Scene().scene_name, "SC003.CCG");  // the current scene plays on
  EXPECT_STREQ(Session().scene_name, "SC003.CCG");
  EXPECT_GT(Scene().element_count, 0);
}

TEST_F(Installation, SecondSessionReloadsOnlyFixedBuffers) {
  ASSERT_EQ(StartSession(InstallationSetup()), "");
  // Ending the session and closing the archives before restarting makes the second start read the
  // resource archive again.
  EndSession();
  CloseAllPak();
  // Without the once-only resources the second session still starts.
  std::vector<session_test::Entry> entries = session_test::ResourceEntries("SFX.S16");
  WriteResources(entries);
  EXPECT_EQ(StartSession(InstallationSetup()), "");
  // SFX.S16 is absent from the new archive, yet its bytes from the first session are still there.
  EXPECT_NE(SessionResourceBytes("SFX.S16"), nullptr);  // kept from the first session
}

TEST(SessionNames, SceneNameAndPacks) {
  struct Case {
    const char* given;
    const char* scene;
    const char* data;
  } cases[] = {{"SC001", "SC001.CCG", "SC001.PH2"},
               {"sc005b.ccg", "SC005B.CCG", "SC005B.PH2"},
               {".X", ".X.CCG", ".X.PH2"},
               {"SC01.A.B", "SC01.A.CCG", "SC01.A.PH2"}};
  // SetSceneName uppercases the name and replaces only its last extension: "SC01.A.B" becomes
  // "SC01.A.CCG", while ".X", with nothing before its dot, gets ".CCG" added to become ".X.CCG".
  for (const Case& c : cases) {
    SetSceneName(c.given);
    EXPECT_STREQ(Session().scene_name, c.scene) << c.given;
    EXPECT_STREQ(Session().data_pack, c.data) << c.given;
  }
}

TEST(SessionLabels, LanguagesAndRefusalWidths) {
  // Labels are chosen by language letter; the unlisted letter 'X' still gets a label set whose ok
  // label is "Ok".
  EXPECT_STREQ(LabelsFor('E').look_cursor, "Examine");
  EXPECT_STREQ(LabelsFor('D').walk_cursor, "Gehe zu, Sprechen");
  EXPECT_STREQ(LabelsFor('P').take_cursor, "Zabierz");
  EXPECT_STREQ(LabelsFor('P').weapon_cursor, "Colt");
  EXPECT_STREQ(LabelsFor('X').ok, "Ok");
  EXPECT_EQ(LabelsFor('E').refusal_width[2], 80);
  EXPECT_EQ(LabelsFor('P').refusal_width[0], 245);
  EXPECT_EQ(LabelsFor('D').refusal_width[1], 275);
  EXPECT_STREQ(LabelsFor('D').refusal[2], "Keine gute Idee.");
}

TEST(SessionNames, GenNameWidths) {
  // The number is zero-padded to the given width: 1 at width 2 gives "01", at width 1 gives "1".
  EXPECT_STREQ(GenName("HAN", 10, ".BM", 2), "HAN10.BM");
  EXPECT_STREQ(GenName("HAN", 1, ".BM", 2), "HAN01.BM");
  EXPECT_STREQ(GenName("HAN", 1, ".BM", 1), "HAN1.BM");
}

}  // namespace
