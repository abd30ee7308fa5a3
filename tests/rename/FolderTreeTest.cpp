// SPDX-License-Identifier: GPL-3.0-or-later
// A folder listed with the folders below it: which folders are gone into, the list's order and
// names, a folder that cannot be read, and a run over the tree, each file in its own folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLocale>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FileTimes.h"
#include "FolderRows.h"
#include "FolderSearch.h"
#include "ListedFolder.h"
#include "NamedCase.h"
#include "PictureTree.h"
#include "RenameRun.h"
#include "RunFiles.h"
#include "SamplePictures.h"
#include "StepText.h"
#include "TempFolder.h"
#include "UndoRun.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::JpegTaken;

struct TWalkCase {
  const char* Name;
  bool WalkedInto;
  friend void PrintTo(const TWalkCase& c, std::ostream* os) { *os << c.Name; }
};

class WalkedInto : public ::testing::TestWithParam<TWalkCase> {};

}  // namespace

TEST_P(WalkedInto, ByTheFoldersName) {
  EXPECT_EQ(Rename::IsWalkedInto(GetParam().Name), GetParam().WalkedInto);
}

INSTANTIATE_TEST_SUITE_P(
    Names, WalkedInto,
    ::testing::Values(TWalkCase{"2019", true}, TWalkCase{"Urlaub Kroatien", true},
                      TWalkCase{"100APPLE", true}, TWalkCase{".hidden", false},
                      TWalkCase{".@__thumb", false}, TWalkCase{".Trash-1000", false},
                      TWalkCase{"@eaDir", false}, TWalkCase{"@EADIR", false},
                      TWalkCase{"eaDir", true}, TWalkCase{"@eaDir2", true},
                      TWalkCase{"#recycle", false}, TWalkCase{"#snapshot", false},
                      TWalkCase{"@Recycle", false}, TWalkCase{"@Recently-Snapshot", false},
                      TWalkCase{"$RECYCLE.BIN", false}, TWalkCase{"$Recycle.Bin", false},
                      TWalkCase{"System Volume Information", false}, TWalkCase{"lost+found", false},
                      TWalkCase{"lost+found 2", true}),
    [](const auto& Info) {
      std::string name;
      for (const char c : std::string_view(Info.param.Name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

namespace {

void Write(const TempFolder& Dir, const std::string& Name, const std::string& Bytes = "") {
  const fs::path path = fs::path(Dir.path()) / Name;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << Bytes;
}

std::vector<std::string> NamesOf(const Rename::TFolderListing& Listing) {
  std::vector<std::string> names;
  for (const Rename::TListRow& row : Listing.Rows) names.push_back(row.RawName.toStdString());
  return names;
}

// A folder refused as one the user may not read: its name ends in "private".
int RefusePrivate(const char* Path, int Flags) {
  if (std::string_view(Path).ends_with("private")) {
    errno = EACCES;
    return -1;
  }
  return open(Path, Flags);
}

// Each test lists with the look-ups one after the other, as on a local disk, and in flight, as
// on a share, where the entries of many folders are looked up after the last folder was read.
class FolderTree : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam())
      Platform::Detail::LookUpInFlight = [](int) { return true; };
  }
  void TearDown() override {
    Platform::Detail::LookUpInFlight = Platform::OnRemoteFileSystem;
    Platform::Detail::OpenFolder = [](const char* Path, int Flags) { return open(Path, Flags); };
  }

  std::optional<Rename::TFolderListing> List(bool WithSubfolders) {
    return Rename::ListFolderRows(dir_.path(), WithSubfolders, QLocale::c());
  }

  TempFolder dir_;
};

}  // namespace

// Folders of different sizes, so that looking up round the folders meets each one's end at
// another turn; the files of a folder come before those of its folders.
TEST_P(FolderTree, ListsEachFoldersFilesBeforeItsFolders) {
  for (const char* name : {"b.jpg", "a.jpg", "2019/z.jpg", "2019/Urlaub/c.jpg", "2019/Urlaub/a.jpg",
                           "2019/Urlaub/b.jpg", "2019/Advent/x.jpg", "2020/y.jpg",
                           "2019-06-14/notes.txt", "leer/.keep"})
    Write(dir_, name);
  fs::create_directory(dir_ / "2019/Urlaub/nichts");
  const std::optional<Rename::TFolderListing> tree = List(true);
  ASSERT_TRUE(tree);
  EXPECT_EQ(NamesOf(*tree),
            (std::vector<std::string>{"a.jpg", "b.jpg", "2019/z.jpg", "2019/Advent/x.jpg",
                                      "2019/Urlaub/a.jpg", "2019/Urlaub/b.jpg", "2019/Urlaub/c.jpg",
                                      "2019-06-14/notes.txt", "2020/y.jpg", "leer/.keep"}));
  EXPECT_EQ(tree->Rows[3].Name, QStringLiteral("2019/Advent/x.jpg"));
  EXPECT_EQ(std::set<std::string>(tree->OtherEntries.begin(), tree->OtherEntries.end()),
            (std::set<std::string>{"2019", "2019/Advent", "2019/Urlaub", "2019/Urlaub/nichts",
                                   "2019-06-14", "2020", "leer"}));
  EXPECT_TRUE(tree->Unread.empty());

  // Without the folders below, the folder's own files, and its folders as other entries.
  const std::optional<Rename::TFolderListing> one = List(false);
  ASSERT_TRUE(one);
  EXPECT_EQ(NamesOf(*one), (std::vector<std::string>{"a.jpg", "b.jpg"}));
  EXPECT_EQ(std::set<std::string>(one->OtherEntries.begin(), one->OtherEntries.end()),
            (std::set<std::string>{"2019", "2019-06-14", "2020", "leer"}));
}

// What NAS systems and the desktop keep, hidden folders, and links to folders (one back up, one
// outside the tree) are other entries of their folder; nothing in them is listed.
TEST_P(FolderTree, GoesIntoNoKeptFolderNorLink) {
  TempFolder outside;
  Write(outside, "elsewhere.jpg");
  Write(dir_, "2019/a.jpg");
  for (const char* kept :
       {"2019/@eaDir/a.jpg/SYNOPHOTO_THUMB_M.jpg", "2019/.@__thumb/a.jpg",
        ".Trash-1000/files/b.jpg", "#recycle/c.jpg", "@Recycle/d.jpg", "$RECYCLE.BIN/e.jpg",
        "System Volume Information/f.dat", "lost+found/g.jpg", ".hidden/h.jpg"})
    Write(dir_, kept);
  fs::create_directory_symlink("..", dir_ / "2019/up");
  fs::create_directory_symlink(outside.path(), dir_ / "outside");
  const std::optional<Rename::TFolderListing> tree = List(true);
  ASSERT_TRUE(tree);
  EXPECT_EQ(NamesOf(*tree), (std::vector<std::string>{"2019/a.jpg"}));
  const std::set<std::string> others(tree->OtherEntries.begin(), tree->OtherEntries.end());
  for (const char* other : {"2019/@eaDir", "2019/.@__thumb", "2019/up", "outside", ".hidden",
                            "lost+found", "$RECYCLE.BIN"})
    EXPECT_TRUE(others.contains(other)) << other;
  EXPECT_FALSE(others.contains("2019/@eaDir/a.jpg"));
}

// A folder the user may not read is named with the reason; the rest is listed, the folder
// itself still an entry of its own.
TEST_P(FolderTree, NamesAFolderItCannotReadAndListsTheRest) {
  Write(dir_, "a.jpg");
  Write(dir_, "2019/private/secret.jpg");
  Write(dir_, "2019/b.jpg");
  Write(dir_, "2020/c.jpg");
  Platform::Detail::OpenFolder = RefusePrivate;
  const std::optional<Rename::TFolderListing> tree = List(true);
  ASSERT_TRUE(tree);
  EXPECT_EQ(NamesOf(*tree), (std::vector<std::string>{"a.jpg", "2019/b.jpg", "2020/c.jpg"}));
  ASSERT_EQ(tree->Unread.size(), 1u);
  EXPECT_EQ(tree->Unread[0].Path, "2019/private");
  EXPECT_EQ(tree->Unread[0].Error, EACCES);
  EXPECT_TRUE(std::set<std::string>(tree->OtherEntries.begin(), tree->OtherEntries.end())
                  .contains("2019/private"));

  // The folder chosen itself is not listed, as without the folders below.
  const TempFolder top;
  fs::create_directory(top / "private");
  EXPECT_FALSE(Rename::ListFolderRows(top / "private", true, QLocale::c()));
}

// Progress is told for each folder read, the count of entries rising to all of them.
TEST_P(FolderTree, TellsItsProgress) {
  for (const char* name : {"a.jpg", "1/b.jpg", "1/c.jpg", "2/d.jpg"}) Write(dir_, name);
  std::vector<std::pair<std::size_t, std::size_t>> told;
  ASSERT_TRUE(Rename::ListFolderRows(
      dir_.path(), true, QLocale::c(), [&told](std::size_t Folders, std::size_t Entries) {
        if (told.empty() || told.back() != std::pair{Folders, Entries})
          told.emplace_back(Folders, Entries);
      }));
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.front().first, 1u);
  EXPECT_EQ(told.back(), (std::pair<std::size_t, std::size_t>{3, 4}));
}

// A folder bound into a folder below it (a bind mount, which a NAS or a user makes) is met again
// there: it is read once, so the walk ends and lists each file once. The mount is made in a child
// of a mount namespace of its own; where the system allows none, the test is skipped.
TEST_P(FolderTree, ReadsAFolderMetTwiceOnce) {
  Write(dir_, "a.jpg");
  Write(dir_, "2019/b.jpg");
  fs::create_directory(dir_ / "2019/again");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 && unshare(CLONE_NEWNS) != 0)
      _exit(77);
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(dir_.path().c_str(), (dir_ / "2019/again").c_str(), nullptr, MS_BIND, nullptr) != 0)
      _exit(77);
    const std::optional<Rename::TFolderListing> tree = List(true);
    _exit(tree && NamesOf(*tree) == std::vector<std::string>{"a.jpg", "2019/b.jpg"} ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77)
    GTEST_SKIP() << "no mount namespace to be had";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(LookUps, FolderTree, ::testing::Values(false, true), [](const auto& Info) {
  return std::string(Info.param ? "InFlight" : "OneAfterTheOther");
});

namespace {

// Every file below Dir with its bytes, by its path.
std::map<std::string, std::string> Contents(const TempFolder& Dir) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(Dir.path()))
    if (!entry.is_symlink() && entry.is_regular_file())
      contents[fs::relative(entry.path(), Dir.path()).string()] =
          TempFolder::Read(entry.path().string());
  return contents;
}

}  // namespace

// The plan of the whole tree: a name taken in one folder is free in another, a sidecar and a
// Takeout JSON follow their pictures within their folder, a folder's date names none of its
// files; the run does what the plan told, and its undo takes every file back.
TEST(TreeRun, RenamesEachFileInItsOwnFolderAndTakesItBack) {
  TempFolder dir;
  TestSupport::WritePictureTree(dir.path());
  const std::map<std::string, std::string> before = Contents(dir);
  const std::optional<Rename::TListedFolder> listed = Rename::ListedFolderOf(dir.path(), true);
  ASSERT_TRUE(listed);
  const std::vector<bool> all(listed->Size(), true);
  const std::vector<Rename::TStep> plan = Rename::PlanRun(*listed, all, Rename::TRebuildNames{});
  EXPECT_EQ(TestSupport::StepLines(plan), TestSupport::PictureTreeLines);
  EXPECT_EQ(Contents(dir), before);

  std::vector<Rename::TStep> steps;
  Rename::TRunRecord record = Rename::RenameRun(
      *listed, all, Rename::TRebuildNames{}, [](std::size_t) {},
      [&steps](const Rename::TStep& Step) { steps.push_back(Step); });
  ASSERT_FALSE(record.Stop);
  EXPECT_EQ(TestSupport::StepLines(steps), TestSupport::PictureTreeLines);
  EXPECT_TRUE(fs::exists(dir / "2019/Urlaub/2005-08-16-19-04-10 IMG_0001.JPG.xmp"));
  EXPECT_TRUE(fs::exists(dir / "2019/@eaDir/IMG_0001.JPG/SYNOPHOTO_THUMB_M.jpg"));
  EXPECT_TRUE(fs::exists(dir / ".thumbnails/IMG_0001.JPG"));
  ASSERT_EQ(record.Renames.size(), 6u);
  EXPECT_EQ(record.Renames[1].OldName, "2019/Takeout/IMG_0002.JPG");

  const Rename::TUndoOutcome undo = Rename::UndoRun(record, [](std::size_t) {});
  EXPECT_FALSE(undo.Stop);
  EXPECT_TRUE(undo.PassedOver.empty());
  EXPECT_EQ(undo.TakenBack.size(), 6u);
  EXPECT_EQ(Contents(dir), before);
}

// The end of a file's old name and its name's date come from its own name: a folder named like a
// date gives its files none, and none of a folder's name comes into the new name.
TEST(TreeRun, FileNamedByItsOwnNameAlone) {
  TempFolder dir;
  const std::time_t july15 = 1089914589;  // 2004-07-15 18:03:09 UTC
  Write(dir, "2019-06-14 Geburtstag/notes.txt", "no picture");
  Write(dir, "Urlaub/IMG-20200101-WA0001.jpg", "no picture");
  TestSupport::SetFileTime(dir / "2019-06-14 Geburtstag/notes.txt", july15);
  TestSupport::SetFileTime(dir / "Urlaub/IMG-20200101-WA0001.jpg", july15);
  const std::optional<Rename::TListedFolder> listed = Rename::ListedFolderOf(dir.path(), true);
  ASSERT_TRUE(listed);
  EXPECT_EQ(TestSupport::StepLines(Rename::PlanRun(*listed, {true, true}, Rename::TRebuildNames{})),
            (std::vector<std::string>{
                "2019-06-14 Geburtstag/notes.txt\t2019-06-14 Geburtstag/2004-07-15-18-03-08 "
                "NOTES.TXT\tfile-time\trename\n",
                "Urlaub/IMG-20200101-WA0001.jpg\tUrlaub/2020-01-01-00-00-00 1-WA0001.JPG\tname\t"
                "rename\n"}));
}
