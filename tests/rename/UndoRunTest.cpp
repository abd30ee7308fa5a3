// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "Errors.h"
#include "FileFacts.h"
#include "FileRename.h"
#include "FileTimes.h"
#include "NamedCase.h"
#include "ReadAhead.h"
#include "RenameRun.h"
#include "SamplePictures.h"
#include "TempFolder.h"
#include "UndoRun.h"

using TestSupport::JpegTaken;
using TestSupport::SetFileTime;

namespace {

constexpr std::time_t July15 = 1089914589;  // 2004-07-15 18:03:09 UTC; tests run with TZ=UTC

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const TempFolder& Dir) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(Dir.path()))
    contents[entry.path().filename().string()] = TempFolder::Read(entry.path().string());
  return contents;
}

std::vector<std::string> OldNames(const std::vector<Rename::TDoneRename>& Renames) {
  std::vector<std::string> names;
  for (const Rename::TDoneRename& done : Renames) names.push_back(done.OldName);
  return names;
}

std::string StopMessage(const Rename::TUndoOutcome& Outcome) {
  if (!Outcome.Stop)
    return {};
  try {
    std::rethrow_exception(Outcome.Stop);
  } catch (const std::exception& e) {
    return e.what();
  }
}

Rename::TRunRecord RunAll(const TempFolder& Dir, const std::vector<std::string>& Names,
                          const Rename::TMode& Mode = Rename::TRebuildNames{}) {
  return Rename::RenameRun(Rename::TListedFolder(Dir.path(), Names),
                           std::vector<bool>(Names.size(), true), Mode, [](std::size_t) {});
}

Rename::TUndoOutcome Undo(Rename::TRunRecord& Record, std::vector<std::size_t>* Turns = nullptr) {
  return Rename::UndoRun(Record, [Turns](std::size_t Index) {
    if (Turns != nullptr)
      Turns->push_back(Index);
  });
}

void RestoreSeams() {
  Platform::Detail::Stat = ::stat;
  Platform::Detail::RenameCalls = Platform::Detail::SystemRenameCalls();
  Rename::ReadAheadDepth = Platform::TReadAhead::DefaultDepth;
}

// Each test runs with the look-ups read ahead and with each made at its turn alone.
class UndoRunTest : public ::testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override { Rename::ReadAheadDepth = GetParam(); }
  void TearDown() override { RestoreSeams(); }
};

}  // namespace

// Pictures, their sidecars of both conventions, a name's date and a file time: after the undo
// the folder holds every old name with its bytes, and the record nothing more to take back.
TEST_P(UndoRunTest, TakesBackEveryRenameSidecarsBeforeTheirPictures) {
  TempFolder dir;
  SetFileTime(dir.Write("a.jpg", JpegTaken("2004:07:15 18:03:09")), July15);
  SetFileTime(dir.Write("a.jpg.xmp", "<x>a</x>"), July15);
  dir.Write("IMG_1034.JPG", JpegTaken("2018:02:05 15:11:44"));
  dir.Write("IMG_1034.AAE", "<plist/>");
  SetFileTime(dir.Write("IMG-20190614-WA0007.jpg", "no picture"), July15);
  SetFileTime(dir.Write("notes.txt", "text"), July15);
  dir.Write("kept.jpg", JpegTaken("2005:01:01 10:00:00"));
  const std::map<std::string, std::string> before = Contents(dir);

  Rename::TRunRecord record = RunAll(dir, {"a.jpg", "a.jpg.xmp", "IMG-20190614-WA0007.jpg",
                                           "IMG_1034.AAE", "IMG_1034.JPG", "notes.txt"});
  ASSERT_FALSE(record.Stop);
  ASSERT_EQ(record.Renames.size(), 6u);
  ASSERT_NE(Contents(dir), before);

  std::vector<std::size_t> turns;
  const Rename::TUndoOutcome outcome = Undo(record, &turns);
  EXPECT_FALSE(outcome.Stop);
  EXPECT_TRUE(outcome.PassedOver.empty());
  EXPECT_EQ(OldNames(outcome.TakenBack),
            (std::vector<std::string>{"notes.txt", "IMG_1034.AAE", "IMG_1034.JPG",
                                      "IMG-20190614-WA0007.jpg", "a.jpg.xmp", "a.jpg"}));
  EXPECT_EQ(turns, (std::vector<std::size_t>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(Contents(dir), before);
  EXPECT_TRUE(record.Renames.empty());
}

// A run that an error stopped took back: only what it renamed, the rest never touched.
TEST_P(UndoRunTest, StoppedRunTakesBackWhatItRenamed) {
  TempFolder dir;
  dir.Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  dir.Write("c.jpg", JpegTaken("2005:08:16 19:04:10"));
  const std::map<std::string, std::string> before = Contents(dir);
  // b.jpg is gone since the listing: the run stops at it.
  Rename::TRunRecord record = RunAll(dir, {"a.jpg", "b.jpg", "c.jpg"});
  ASSERT_TRUE(record.Stop);
  ASSERT_EQ(record.Renames.size(), 1u);

  const Rename::TUndoOutcome outcome = Undo(record);
  EXPECT_FALSE(outcome.Stop);
  EXPECT_EQ(OldNames(outcome.TakenBack), (std::vector<std::string>{"a.jpg"}));
  EXPECT_EQ(Contents(dir), before);
}

namespace {

// What another program did to b.jpg's file, under its new name, between the run and the undo.
struct TPassCase {
  const char* Name;
  void (*Meddle)(const TempFolder& Dir, const std::string& NewName);
  Rename::TPassReason Reason;
  friend void PrintTo(const TPassCase& c, std::ostream* os) { *os << c.Name; }
};

constexpr const char* BNewName = "2005-08-16-19-04-10 B.JPG";

const TPassCase PassCases[] = {
    {"RenamedByAnotherProgram",
     [](const TempFolder& Dir, const std::string& NewName) {
       std::filesystem::rename(Dir / NewName, Dir / "moved.jpg");
     },
     Rename::TPassReason::Gone},
    {"Removed",
     [](const TempFolder& Dir, const std::string& NewName) {
       std::filesystem::remove(Dir / NewName);
     },
     Rename::TPassReason::Gone},
    // Written beside it first, so that it cannot get the freed inode of the file it replaces.
    {"ReplacedByAnotherFile",
     [](const TempFolder& Dir, const std::string& NewName) {
       Dir.Write("new.tmp", TempFolder::Read(Dir / NewName));
       std::filesystem::rename(Dir / "new.tmp", Dir / NewName);
     },
     Rename::TPassReason::Replaced},
    {"GrownByAnEdit",
     [](const TempFolder& Dir, const std::string& NewName) {
       Dir.Write(NewName, TempFolder::Read(Dir / NewName) + "edited");
     },
     Rename::TPassReason::Changed},
    // Only its size tells: an editor set the last write back to what it was.
    {"GrownWithItsTimeSetBack",
     [](const TempFolder& Dir, const std::string& NewName) {
       Dir.Write(NewName, TempFolder::Read(Dir / NewName) + "edited");
       SetFileTime(Dir / NewName, July15);
     },
     Rename::TPassReason::Changed},
    {"WrittenKeepingItsSize",
     [](const TempFolder& Dir, const std::string& NewName) {
       SetFileTime(Dir / NewName, July15 + 60);
     },
     Rename::TPassReason::Changed},
    {"OldNameTaken",
     [](const TempFolder& Dir, const std::string&) { Dir.Write("b.jpg", "another file"); },
     Rename::TPassReason::OldNameTaken},
};

class PassedOverTest : public ::testing::TestWithParam<std::tuple<TPassCase, unsigned>> {
 protected:
  void SetUp() override { Rename::ReadAheadDepth = std::get<1>(GetParam()); }
  void TearDown() override { RestoreSeams(); }
  const TPassCase& Case() const { return std::get<0>(GetParam()); }
};

}  // namespace

// The file is passed over and never touched, with its reason; the files around it are taken back.
TEST_P(PassedOverTest, LeavesTheFileAndGoesOn) {
  TempFolder dir;
  SetFileTime(dir.Write("a.jpg", JpegTaken("2004:07:15 18:03:09")), July15);
  SetFileTime(dir.Write("b.jpg", JpegTaken("2005:08:16 19:04:10")), July15);
  SetFileTime(dir.Write("c.jpg", JpegTaken("2006:09:17 20:05:11")), July15);
  Rename::TRunRecord record = RunAll(dir, {"a.jpg", "b.jpg", "c.jpg"});
  ASSERT_EQ(record.Renames.size(), 3u);
  ASSERT_EQ(record.Renames[1].NewName, BNewName);
  Case().Meddle(dir, BNewName);
  // The folder as it stands, with a and c under their old names again.
  std::map<std::string, std::string> expected = Contents(dir);
  for (const auto& [newName, oldName] : {std::pair{"2004-07-15-18-03-09 A.JPG", "a.jpg"},
                                         std::pair{"2006-09-17-20-05-11 C.JPG", "c.jpg"}})
    expected[oldName] = expected.extract(newName).mapped();

  const Rename::TUndoOutcome outcome = Undo(record);
  EXPECT_FALSE(outcome.Stop);
  EXPECT_EQ(OldNames(outcome.TakenBack), (std::vector<std::string>{"c.jpg", "a.jpg"}));
  ASSERT_EQ(outcome.PassedOver.size(), 1u);
  EXPECT_EQ(outcome.PassedOver[0].Rename.OldName, "b.jpg");
  EXPECT_EQ(outcome.PassedOver[0].Rename.NewName, BNewName);
  EXPECT_EQ(outcome.PassedOver[0].Reason, Case().Reason);
  EXPECT_EQ(Contents(dir), expected);
  EXPECT_TRUE(record.Renames.empty());
}

INSTANTIATE_TEST_SUITE_P(Reasons, PassedOverTest,
                         ::testing::Combine(::testing::ValuesIn(PassCases),
                                            ::testing::Values(0u,
                                                              Platform::TReadAhead::DefaultDepth)),
                         [](const ::testing::TestParamInfo<std::tuple<TPassCase, unsigned>>& Info) {
                           return std::string(std::get<0>(Info.param).Name) +
                                  (std::get<1>(Info.param) == 0 ? "AtItsTurn" : "ReadAhead");
                         });

namespace {

// Refuses renames of names ending in Refused, as a read-only or lost share does.
std::string_view Refused;
int RenameRefusing(const char* OldName, const char* NewName) {
  if (std::string_view(OldName).ends_with(Refused)) {
    errno = EROFS;
    return -1;
  }
  return Platform::Detail::SystemRenameCalls().RenameNoReplace(OldName, NewName);
}

}  // namespace

// The storage refuses b's rename: the undo stops there with the run's message, what it took back
// stays so, and a second undo, once the cause is gone, takes back the rest.
TEST_P(UndoRunTest, StorageRefusalStopsAndASecondUndoGoesOn) {
  TempFolder dir;
  dir.Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  dir.Write("b.jpg", JpegTaken("2005:08:16 19:04:10"));
  dir.Write("c.jpg", JpegTaken("2006:09:17 20:05:11"));
  const std::map<std::string, std::string> before = Contents(dir);
  Rename::TRunRecord record = RunAll(dir, {"a.jpg", "b.jpg", "c.jpg"});
  ASSERT_EQ(record.Renames.size(), 3u);

  Refused = "/2005-08-16-19-04-10 B.JPG";
  Platform::Detail::RenameCalls.RenameNoReplace = RenameRefusing;
  Rename::TUndoOutcome outcome = Undo(record);
  EXPECT_EQ(StopMessage(outcome),
            "cannot rename file " + dir.path() + std::string(Refused) + ": Read-only file system");
  EXPECT_EQ(OldNames(outcome.TakenBack), (std::vector<std::string>{"c.jpg"}));
  EXPECT_TRUE(outcome.PassedOver.empty());
  EXPECT_EQ(OldNames(record.Renames), (std::vector<std::string>{"a.jpg", "b.jpg"}));
  EXPECT_TRUE(std::filesystem::exists(dir / "c.jpg"));
  EXPECT_TRUE(std::filesystem::exists(dir / "2005-08-16-19-04-10 B.JPG"));
  EXPECT_TRUE(std::filesystem::exists(dir / "2004-07-15-18-03-09 A.JPG"));

  Platform::Detail::RenameCalls = Platform::Detail::SystemRenameCalls();
  outcome = Undo(record);
  EXPECT_FALSE(outcome.Stop);
  EXPECT_EQ(OldNames(outcome.TakenBack), (std::vector<std::string>{"b.jpg", "a.jpg"}));
  EXPECT_TRUE(record.Renames.empty());
  EXPECT_EQ(Contents(dir), before);
}

// A look-up the disk or share fails stops the undo as a refused rename does; a folder that may no
// longer be searched says nothing about the file either. The look-up seam is the one at a file's
// turn.
TEST(UndoRun, LookUpFailureStopsAtItsFile) {
  Rename::ReadAheadDepth = 0;
  for (const int error : {EIO, EACCES}) {
    SCOPED_TRACE(error);
    TempFolder dir;
    dir.Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
    dir.Write("b.jpg", JpegTaken("2005:08:16 19:04:10"));
    Rename::TRunRecord record = RunAll(dir, {"a.jpg", "b.jpg"});
    ASSERT_EQ(record.Renames.size(), 2u);
    static int refusedError = 0;
    refusedError = error;
    Platform::Detail::Stat = [](const char* Name, struct stat* Result) {
      if (std::string_view(Name).ends_with("/2004-07-15-18-03-09 A.JPG")) {
        errno = refusedError;
        return -1;
      }
      return ::stat(Name, Result);
    };
    const Rename::TUndoOutcome outcome = Undo(record);
    Platform::Detail::Stat = ::stat;
    EXPECT_EQ(StopMessage(outcome),
              "cannot read file " + dir.path() +
                  "/2004-07-15-18-03-09 A.JPG: " + Platform::SystemReason(error));
    EXPECT_EQ(OldNames(outcome.TakenBack), (std::vector<std::string>{"b.jpg"}));
    EXPECT_EQ(OldNames(record.Renames), (std::vector<std::string>{"a.jpg"}));
  }
  RestoreSeams();
}

// Where the share refuses the no-replace rename, the run renames through a second link, which a
// FUSE file system such as sshfs numbers anew: the undo knows the file by its size and last write.
TEST_P(UndoRunTest, RenamedThroughALinkIsKnownWithoutItsInode) {
  TempFolder dir;
  SetFileTime(dir.Write("a.jpg", JpegTaken("2004:07:15 18:03:09")), July15);
  SetFileTime(dir.Write("b.jpg", JpegTaken("2005:08:16 19:04:10")), July15);
  Platform::Detail::RenameCalls.RenameNoReplace = [](const char*, const char*) {
    errno = EINVAL;
    return -1;
  };
  Rename::TRunRecord record = RunAll(dir, {"a.jpg", "b.jpg"});
  ASSERT_EQ(record.Renames.size(), 2u);
  for (Rename::TDoneRename& done : record.Renames) {
    EXPECT_TRUE(done.Linked);
    // The number of the old link, as sshfs told it before the rename.
    done.Identity.Inode += 1'000'000;
  }
  SetFileTime(dir / "2005-08-16-19-04-10 B.JPG", July15 + 60);

  const Rename::TUndoOutcome outcome = Undo(record);
  EXPECT_FALSE(outcome.Stop);
  EXPECT_EQ(OldNames(outcome.TakenBack), (std::vector<std::string>{"a.jpg"}));
  ASSERT_EQ(outcome.PassedOver.size(), 1u);
  EXPECT_EQ(outcome.PassedOver[0].Reason, Rename::TPassReason::Changed);
  EXPECT_TRUE(std::filesystem::exists(dir / "a.jpg"));
}

// Two runs in a row, the second renaming the first one's names again and one file more: each
// undo takes its own run back, the latest first.
TEST_P(UndoRunTest, TwoRunsTakenBackInTurn) {
  TempFolder dir;
  dir.Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  dir.Write("a.jpg.xmp", "<x/>");
  dir.Write("b.jpg", JpegTaken("2005:08:16 19:04:10"));
  const std::map<std::string, std::string> original = Contents(dir);
  Rename::TRunRecord first = RunAll(dir, {"a.jpg", "a.jpg.xmp"});
  ASSERT_EQ(first.Renames.size(), 2u);
  const std::map<std::string, std::string> afterFirst = Contents(dir);
  Rename::TRunRecord second =
      RunAll(dir, {"2004-07-15-18-03-09 A.JPG", "2004-07-15-18-03-09 A.JPG.xmp", "b.jpg"},
             Rename::TReplaceYear{"2010"});
  ASSERT_EQ(second.Renames.size(), 3u);

  EXPECT_EQ(Undo(second).TakenBack.size(), 3u);
  EXPECT_EQ(Contents(dir), afterFirst);
  EXPECT_EQ(Undo(first).TakenBack.size(), 2u);
  EXPECT_EQ(Contents(dir), original);
}

INSTANTIATE_TEST_SUITE_P(Depths, UndoRunTest,
                         ::testing::Values(0u, Platform::TReadAhead::DefaultDepth),
                         [](const ::testing::TestParamInfo<unsigned>& Info) {
                           return Info.param == 0 ? "AtItsTurn" : "ReadAhead";
                         });
