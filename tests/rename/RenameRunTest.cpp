// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "BoxBuilder.h"
#include "ByteSource.h"
#include "Errors.h"
#include "FileFacts.h"
#include "FileRename.h"
#include "FileTimes.h"
#include "ListedFolder.h"
#include "NamedCase.h"
#include "ReadAhead.h"
#include "RenameRun.h"
#include "RunFiles.h"
#include "SamplePictures.h"
#include "StepText.h"
#include "TempFolder.h"
#include "UndoRun.h"

using TestSupport::JpegTaken;
using TestSupport::RenameOne;
using TestSupport::SetFileTime;

namespace {

std::set<std::string> Names(const TempFolder& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace

TEST(RunOfOneFile, PictureIsNamedByItsExifDate) {
  TempFolder dir;
  dir.Write("dscn0042.jpg", JpegTaken("2004:07:15 18:03:09"));
  dir.Write("holiday_img_0042.jpg", JpegTaken("2004:07:15 18:03:09"));
  EXPECT_TRUE(RenameOne(dir.path(), "dscn0042.jpg", ""));
  EXPECT_TRUE(RenameOne(dir.path() + "/", "holiday_img_0042.jpg", ""));
  EXPECT_EQ(Names(dir), (std::set<std::string>{"2004-07-15-18-03-09 DSCN0042.JPG",
                                               "2004-07-15-18-03-09 IMG_0042.JPG"}));
}

TEST(RunOfOneFile, TypedYearReplacesOnlyTheExifYear) {
  TempFolder dir;
  dir.Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  const std::string text = dir.Write("notes.txt", "no picture");
  SetFileTime(text, 1089914589);  // 2004-07-15 18:03:09 UTC; tests run with TZ=UTC
  EXPECT_TRUE(RenameOne(dir.path(), "a.jpg", "2005"));
  EXPECT_TRUE(RenameOne(dir.path(), "notes.txt", "2005"));
  // The file time keeps its own year and has even seconds.
  EXPECT_EQ(Names(dir),
            (std::set<std::string>{"2005-07-15-18-03-09 A.JPG", "2004-07-15-18-03-08 NOTES.TXT"}));
}

TEST(RunOfOneFile, SameSecondAndSuffixKeepsBothFiles) {
  TempFolder dir;
  // Both names end in the same twelve characters and both pictures were taken in one second.
  dir.Write("a_DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09") + "first");
  dir.Write("b_DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09") + "second");
  EXPECT_TRUE(RenameOne(dir.path(), "a_DSCN0042.JPG", ""));
  EXPECT_FALSE(RenameOne(dir.path(), "b_DSCN0042.JPG", ""));
  EXPECT_EQ(Names(dir),
            (std::set<std::string>{"2004-07-15-18-03-09 DSCN0042.JPG", "b_DSCN0042.JPG"}));
  const std::string renamed = TempFolder::Read(dir / "2004-07-15-18-03-09 DSCN0042.JPG");
  EXPECT_EQ(renamed.substr(renamed.size() - 5), "first");
  const std::string kept = TempFolder::Read(dir / "b_DSCN0042.JPG");
  EXPECT_EQ(kept.substr(kept.size() - 6), "second");
}

TEST(RunOfOneFile, RunErrorsLeaveTheFileAsItWas) {
  TempFolder dir;
  dir.Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));

  const auto message = [&](const char* name, const char* year) -> std::string {
    try {
      RenameOne(dir.path(), name, year);
    } catch (const Platform::KalvoError& e) {
      return e.what();
    }
    return "renamed";
  };
  EXPECT_EQ(message("a.jpg", "2005 "), "'2005 ' is not a valid integer");
  EXPECT_EQ(message("a.jpg", "70000"), "range check error");
  EXPECT_EQ(message("deleted.jpg", ""), "invalid argument for date encoding");
  EXPECT_EQ(Names(dir), (std::set<std::string>{"a.jpg"}));
}

namespace {

struct TNoDateCase {
  const char* Name;
  const char* DateText;  // DateTimeOriginal; none where null
  friend void PrintTo(const TNoDateCase& c, std::ostream* os) { *os << c.Name; }
};

class DateThatNamesNothing : public ::testing::TestWithParam<TNoDateCase> {};

}  // namespace

// A picture whose date cannot name it is named as a file without one, and the run goes on, with
// or without a typed year: by its name's date where it has one, else by its file time.
TEST_P(DateThatNamesNothing, IsNamedAsAFileWithoutADate) {
  for (const char* year : {"", "2005"}) {
    TempFolder dir;
    SetFileTime(dir.Write("IMG_20190614_101010.jpg", JpegTaken(GetParam().DateText)), 1089914589);
    SetFileTime(dir.Write("x.jpg", JpegTaken(GetParam().DateText)), 1089914589);
    EXPECT_TRUE(RenameOne(dir.path(), "IMG_20190614_101010.jpg", year));
    EXPECT_TRUE(RenameOne(dir.path(), "x.jpg", year));
    EXPECT_EQ(Names(dir), (std::set<std::string>{"2019-06-14-10-10-10 4_101010.JPG",
                                                 "2004-07-15-18-03-08 X.JPG"}))
        << year;
  }
}

INSTANTIATE_TEST_SUITE_P(Dates, DateThatNamesNothing,
                         ::testing::Values(TNoDateCase{"NoDateTag", nullptr},
                                           TNoDateCase{"DateWithoutTime", "2004:07:15"},
                                           TNoDateCase{"BlankMonth", "2004:  :15 18:03:09"},
                                           TNoDateCase{"Blanks", "    :  :     :  :  "},
                                           TNoDateCase{"Zeros", "0000:00:00 00:00:00"},
                                           TNoDateCase{"ZeroDay", "2004:07:00 18:03:09"},
                                           TNoDateCase{"Letters", "unknown date here!!"}),
                         CaseName);

TEST(PlanOfOneFile, NamesLikeTheRunButRenamesNothing) {
  TempFolder dir;
  dir.Write("dscn0042.jpg", JpegTaken("2004:07:15 18:03:09"));
  const std::string text = dir.Write("notes.txt", "no picture");
  SetFileTime(text, 1089914589);  // 2004-07-15 18:03:09 UTC
  const auto planned = [&](const std::string& Folder, const std::string& Name,
                           const std::string& Year) {
    const std::vector<Rename::TStep> steps =
        Rename::PlanRun(TestSupport::ListedAs(Folder, {Name}), {true}, TestSupport::ModeOf(Year));
    EXPECT_EQ(steps.size(), 1u);
    if (steps.front().Error)
      std::rethrow_exception(steps.front().Error);
    return steps.front().NewName;
  };
  EXPECT_EQ(planned(dir.path(), "dscn0042.jpg", "2005"), "2005-07-15-18-03-09 DSCN0042.JPG");
  EXPECT_EQ(planned(dir.path() + "/", "notes.txt", ""), "2004-07-15-18-03-08 NOTES.TXT");
  EXPECT_THROW(planned(dir.path(), "deleted.jpg", ""), Platform::DateEncodingError);
  EXPECT_EQ(Names(dir), (std::set<std::string>{"dscn0042.jpg", "notes.txt"}));
}

namespace {

// The system call of the run that refuses for the one file under test, and why.
enum class TRefusing { Look, Open, Rename };

struct RefusalCase {
  const char* Name;
  TRefusing Call;
  int Error;
  const char* NameOfA;  // a.jpg's name after the run
  const char* Message;  // the error that stopped the run, after the folder; none where it went on
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.Name; }
};

// Fails the call for names ending in "/a.jpg" with this error; the rest is the system's.
int RefusedError = 0;
bool IsA(const char* Name) {
  const std::string name = Name;
  return name.size() >= 6 && name.compare(name.size() - 6, 6, "/a.jpg") == 0;
}
int LookRefusingA(const char* Name, struct stat* Result) {
  if (IsA(Name)) {
    errno = RefusedError;
    return -1;
  }
  return ::stat(Name, Result);
}
int OpenRefusingA(const char* Name, int Flags, ...) {
  if (IsA(Name)) {
    errno = RefusedError;
    return -1;
  }
  return ::open(Name, Flags);
}
int RenameRefusingA(const char* OldName, const char* NewName) {
  if (IsA(OldName)) {
    errno = RefusedError;
    return -1;
  }
  return Platform::Detail::SystemRenameCalls().RenameNoReplace(OldName, NewName);
}

class RefusedByTheSystem : public ::testing::TestWithParam<RefusalCase> {
 protected:
  void SetUp() override {
    RefusedError = GetParam().Error;
    switch (GetParam().Call) {
      case TRefusing::Look:
        Platform::Detail::Stat = LookRefusingA;
        break;
      case TRefusing::Open:
        Platform::Detail::Open = OpenRefusingA;
        break;
      case TRefusing::Rename:
        Platform::Detail::RenameCalls.RenameNoReplace = RenameRefusingA;
        break;
    }
  }
  void TearDown() override {
    Platform::Detail::Stat = ::stat;
    Platform::Detail::Open = ::open;
    Platform::Detail::RenameCalls = Platform::Detail::SystemRenameCalls();
    Rename::ReadAheadDepth = Platform::TReadAhead::DefaultDepth;
  }
};

}  // namespace

// A file that is missing or may not be read is answered for; a disk or share that fails on it is
// not. A rename that finds the new name taken or the old name gone leaves nothing to rename; any
// other refusal stops the run at its file, with everything after it under its old name.
TEST_P(RefusedByTheSystem, IsPassedOverOrStopsTheRun) {
  const RefusalCase& c = GetParam();
  // The look-up and open seams are the run's own at a file's turn; renames are the same either way.
  std::vector<unsigned> depths = {0};
  if (c.Call == TRefusing::Rename)
    depths.push_back(Platform::TReadAhead::DefaultDepth);
  for (const unsigned depth : depths) {
    Rename::ReadAheadDepth = depth;
    TempFolder dir;
    SetFileTime(dir.Write("a.jpg", JpegTaken("2004:07:15 18:03:09")), 1089914589);
    dir.Write("b.jpg", JpegTaken("2005:08:16 19:04:10"));
    std::string message;
    try {
      TestSupport::RunOver(dir.path(), {"a.jpg", "b.jpg"}, {true, true}, "");
    } catch (const std::exception& error) {
      message = error.what();
    }
    const bool stopped = c.Message != nullptr;
    std::string expected = stopped ? c.Message : "";
    if (const std::size_t folder = expected.find("{}"); folder != std::string::npos)
      expected.replace(folder, 2, dir.path());
    EXPECT_EQ(message, expected) << "depth " << depth;
    EXPECT_EQ(Names(dir),
              (std::set<std::string>{c.NameOfA, stopped ? "b.jpg" : "2005-08-16-19-04-10 B.JPG"}))
        << "depth " << depth;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, RefusedByTheSystem,
    ::testing::Values(
        // The file's time is not to be had either: the run stops as for a file deleted.
        RefusalCase{"LookMissing", TRefusing::Look, ENOENT, "a.jpg",
                    "invalid argument for date encoding"},
        RefusalCase{"LookForbidden", TRefusing::Look, EACCES, "a.jpg",
                    "invalid argument for date encoding"},
        RefusalCase{"LookIoError", TRefusing::Look, EIO, "a.jpg",
                    "cannot read file {}/a.jpg: Input/output error"},
        RefusalCase{"LookStaleHandle", TRefusing::Look, ESTALE, "a.jpg",
                    "cannot read file {}/a.jpg: Stale file handle"},
        // Named by its file time, with its even seconds.
        RefusalCase{"OpenMissing", TRefusing::Open, ENOENT, "2004-07-15-18-03-08 A.JPG", nullptr},
        RefusalCase{"OpenForbidden", TRefusing::Open, EACCES, "2004-07-15-18-03-08 A.JPG", nullptr},
        RefusalCase{"OpenNotPermitted", TRefusing::Open, EPERM, "2004-07-15-18-03-08 A.JPG",
                    nullptr},
        RefusalCase{"OpenIoError", TRefusing::Open, EIO, "a.jpg",
                    "cannot read file {}/a.jpg: Input/output error"},
        RefusalCase{"OpenLostConnection", TRefusing::Open, ENOTCONN, "a.jpg",
                    "cannot read file {}/a.jpg: Transport endpoint is not "
                    "connected"},
        RefusalCase{"OpenTimedOut", TRefusing::Open, ETIMEDOUT, "a.jpg",
                    "cannot read file {}/a.jpg: Connection timed out"},
        RefusalCase{"OpenNoDevice", TRefusing::Open, ENODEV, "a.jpg",
                    "cannot read file {}/a.jpg: No such device"},
        RefusalCase{"RenameNameTaken", TRefusing::Rename, EEXIST, "a.jpg", nullptr},
        RefusalCase{"RenameOldNameGone", TRefusing::Rename, ENOENT, "a.jpg", nullptr},
        RefusalCase{"RenameReadOnly", TRefusing::Rename, EROFS, "a.jpg",
                    "cannot rename file {}/a.jpg: Read-only file system"},
        RefusalCase{"RenameForbidden", TRefusing::Rename, EACCES, "a.jpg",
                    "cannot rename file {}/a.jpg: Permission denied"},
        RefusalCase{"RenameNotPermitted", TRefusing::Rename, EPERM, "a.jpg",
                    "cannot rename file {}/a.jpg: Operation not permitted"},
        RefusalCase{"RenameIoError", TRefusing::Rename, EIO, "a.jpg",
                    "cannot rename file {}/a.jpg: Input/output error"},
        RefusalCase{"RenameLostConnection", TRefusing::Rename, ENOTCONN, "a.jpg",
                    "cannot rename file {}/a.jpg: Transport endpoint is not "
                    "connected"}),
    CaseName);

namespace {

// A folder with a file of each kind a run meets, all selected but the picture of lone.xmp:
// a date inside, a name's date, a file time, sidecars, a name taken and one already given.

class StepsOfAFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::time_t july15 = 1089914589;  // 2004-07-15 18:03:09 UTC
    SetFileTime(dir_.Write("a.jpg", JpegTaken("2004:07:15 18:03:09")), july15);
    SetFileTime(dir_.Write("a.jpg.xmp", "<x/>"), july15);
    SetFileTime(dir_.Write("IMG-20190614-WA0007.jpg", "no picture"), july15);
    SetFileTime(dir_.Write("notes.txt", "no picture"), july15);
    dir_.Write("lone.jpg", JpegTaken("2005:01:01 10:00:00"));
    dir_.Write("lone.xmp", "<x/>");
    dir_.Write("d_DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09"));
    dir_.Write("2004-07-15-18-03-09 DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09"));
    names_ = {"2004-07-15-18-03-09 DSCN0042.JPG", "a.jpg",    "a.jpg.xmp", "d_DSCN0042.JPG",
              "IMG-20190614-WA0007.jpg",          "lone.jpg", "lone.xmp",  "notes.txt"};
    selected_.assign(names_.size(), true);
    selected_[5] = false;  // lone.jpg
  }

  TempFolder dir_;
  std::vector<std::string> names_;
  std::vector<bool> selected_;
};

const std::vector<std::string> FolderLines = {
    "2004-07-15-18-03-09 DSCN0042.JPG\t2004-07-15-18-03-09 DSCN0042.JPG\tinside\tkeep: already "
    "named so\n",
    "a.jpg\t2004-07-15-18-03-09 A.JPG\tinside\trename\n",
    "a.jpg.xmp\t2004-07-15-18-03-09 A.JPG.xmp\tsidecar\trename\n",
    "d_DSCN0042.JPG\td_DSCN0042.JPG\tinside\tkeep: name taken\n",
    "IMG-20190614-WA0007.jpg\t2019-06-14-00-00-00 4-WA0007.JPG\tname\trename\n",
    "lone.xmp\tlone.xmp\tsidecar\tkeep: picture not renamed\n",
    "notes.txt\t2004-07-15-18-03-08 NOTES.TXT\tfile-time\trename\n",
};

}  // namespace

TEST_F(StepsOfAFolder, PlanTellsEachFilesStepAndRenamesNothing) {
  const std::vector<Rename::TStep> steps = Rename::PlanRun(
      TestSupport::ListedAs(dir_.path(), names_), selected_, Rename::TRebuildNames{});
  EXPECT_EQ(TestSupport::StepLines(steps), FolderLines);
  EXPECT_EQ(Names(dir_), std::set<std::string>(names_.begin(), names_.end()));
}

// The run meets what the plan foresaw: the same steps, and the record holds just the renames.
TEST_F(StepsOfAFolder, RunDoesWhatThePlanTold) {
  std::vector<Rename::TStep> steps;
  const Rename::TRunRecord record = Rename::RenameRun(
      TestSupport::ListedAs(dir_.path(), names_), selected_, Rename::TRebuildNames{},
      [](std::size_t) {}, [&steps](const Rename::TStep& Step) { steps.push_back(Step); });
  EXPECT_FALSE(record.Stop);
  EXPECT_EQ(TestSupport::StepLines(steps), FolderLines);
  std::vector<std::string> renamed;
  for (const Rename::TDoneRename& done : record.Renames) {
    renamed.push_back(done.OldName + " -> " + done.NewName);
    const Platform::TFileFacts facts = Platform::FindFile(dir_ / done.NewName);
    EXPECT_EQ(done.Identity, facts.Identity) << done.NewName;
  }
  EXPECT_EQ(renamed, (std::vector<std::string>{
                         "a.jpg -> 2004-07-15-18-03-09 A.JPG",
                         "a.jpg.xmp -> 2004-07-15-18-03-09 A.JPG.xmp",
                         "IMG-20190614-WA0007.jpg -> 2019-06-14-00-00-00 4-WA0007.JPG",
                         "notes.txt -> 2004-07-15-18-03-08 NOTES.TXT",
                     }));
}

// Two selected files whose new names coincide: the plan counts the first one's new name.
TEST(PlanRun, NameTakenByAnEarlierStep) {
  TempFolder dir;
  dir.Write("a_DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09"));
  dir.Write("b_DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09"));
  const std::vector<Rename::TStep> steps =
      Rename::PlanRun(TestSupport::ListedAs(dir.path(), {"a_DSCN0042.JPG", "b_DSCN0042.JPG"}),
                      {true, true}, Rename::TRebuildNames{});
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].Outcome, Rename::TOutcome::Rename);
  EXPECT_EQ(steps[1].Outcome, Rename::TOutcome::NameTaken);
  EXPECT_EQ(steps[1].NewName, "b_DSCN0042.JPG");
}

// An earlier step renames a file away from the name a later one gets: the plan frees it, as the
// run does, and a folder of a new name keeps it taken.
TEST(PlanRun, OldNameRenamedAwayIsFreeForALaterFile) {
  TempFolder dir;
  dir.Write("2004-07-15-18-03-09 DSCN0042.JPG", JpegTaken("2005:08:16 19:04:10"));
  dir.Write("b_DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09"));
  dir.Write("c.jpg", JpegTaken("2006:09:17 20:05:11"));
  std::filesystem::create_directory(dir / "2006-09-17-20-05-11 C.JPG");
  const std::optional<Rename::TListedFolder> listed = Rename::ListedFolderOf(dir.path());
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->Names(), (std::vector<std::string>{"2004-07-15-18-03-09 DSCN0042.JPG",
                                                       "b_DSCN0042.JPG", "c.jpg"}));
  const std::vector<bool> all(3, true);
  const std::vector<std::string> expected = {
      "2004-07-15-18-03-09 DSCN0042.JPG\t2005-08-16-19-04-10 DSCN0042.JPG\tinside\trename\n",
      "b_DSCN0042.JPG\t2004-07-15-18-03-09 DSCN0042.JPG\tinside\trename\n",
      "c.jpg\tc.jpg\tinside\tkeep: name taken\n",
  };
  const std::vector<Rename::TStep> plan = Rename::PlanRun(*listed, all, Rename::TRebuildNames{});
  EXPECT_EQ(TestSupport::StepLines(plan), expected);
  EXPECT_EQ(plan[2].TakenBy, Rename::TTakenBy::Other);

  std::vector<Rename::TStep> steps;
  const Rename::TRunRecord record = Rename::RenameRun(
      *listed, all, Rename::TRebuildNames{}, [](std::size_t) {},
      [&steps](const Rename::TStep& Step) { steps.push_back(Step); });
  EXPECT_FALSE(record.Stop);
  EXPECT_EQ(TestSupport::StepLines(steps), expected);
  EXPECT_EQ(record.Kept, 1u);
}

// A plan goes past a file that would stop the run; the run stops there, with only what came
// before it renamed and recorded.
TEST(RenameRun, RecordOfARunStoppedHalfWay) {
  TempFolder dir;
  dir.Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  dir.Write("c.jpg", JpegTaken("2005:08:16 19:04:10"));
  const Rename::TListedFolder listed =
      TestSupport::ListedAs(dir.path(), {"a.jpg", "b.jpg", "c.jpg"});
  const std::vector<bool> all{true, true, true};

  const std::vector<Rename::TStep> plan = Rename::PlanRun(listed, all, Rename::TRebuildNames{});
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[1].Outcome, Rename::TOutcome::Stops);
  EXPECT_EQ(TestSupport::StepLine(plan[1]),
            "b.jpg\tb.jpg\tfile-time\tstop: invalid argument for date encoding\n");
  EXPECT_EQ(plan[2].Outcome, Rename::TOutcome::Rename);

  std::vector<std::size_t> turns;
  const Rename::TRunRecord record =
      Rename::RenameRun(listed, all, Rename::TRebuildNames{},
                        [&turns](std::size_t Index) { turns.push_back(Index); });
  ASSERT_TRUE(record.Stop);
  EXPECT_THROW(std::rethrow_exception(record.Stop), Platform::DateEncodingError);
  ASSERT_EQ(record.Renames.size(), 1u);
  EXPECT_EQ(record.Renames[0].OldName, "a.jpg");
  EXPECT_EQ(record.Renames[0].NewName, "2004-07-15-18-03-09 A.JPG");
  EXPECT_EQ(record.Folder, dir.path());
  EXPECT_EQ(turns, (std::vector<std::size_t>{0}));
  EXPECT_EQ(Names(dir), (std::set<std::string>{"2004-07-15-18-03-09 A.JPG", "c.jpg"}));
}

// The old name gone between the reading and the rename is passed over, its sidecar with it.
TEST(RenameRun, OldNameGoneKeepsThePairAndGoesOn) {
  TempFolder dir;
  dir.Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  dir.Write("a.jpg.xmp", "<x/>");
  dir.Write("b.jpg", JpegTaken("2005:08:16 19:04:10"));
  Platform::Detail::RenameCalls.RenameNoReplace = [](const char* OldName, const char* NewName) {
    if (std::string_view(OldName).ends_with("/a.jpg")) {
      errno = ENOENT;
      return -1;
    }
    return Platform::Detail::SystemRenameCalls().RenameNoReplace(OldName, NewName);
  };
  std::vector<Rename::TStep> steps;
  const Rename::TRunRecord record = Rename::RenameRun(
      TestSupport::ListedAs(dir.path(), {"a.jpg", "a.jpg.xmp", "b.jpg"}), {true, true, true},
      Rename::TRebuildNames{}, [](std::size_t) {},
      [&steps](const Rename::TStep& Step) { steps.push_back(Step); });
  Platform::Detail::RenameCalls = Platform::Detail::SystemRenameCalls();
  EXPECT_FALSE(record.Stop);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(TestSupport::StepLine(steps[0]), "a.jpg\ta.jpg\tinside\tkeep: old name gone\n");
  ASSERT_EQ(steps[0].Sidecars.size(), 1u);
  EXPECT_EQ(TestSupport::StepLine(steps[0].Sidecars[0]),
            "a.jpg.xmp\ta.jpg.xmp\tsidecar\tkeep: picture not renamed\n");
  EXPECT_EQ(steps[1].Outcome, Rename::TOutcome::Rename);
  EXPECT_EQ(record.Renames.size(), 1u);
}

namespace {

struct TSecondRunCase {
  const char* Name;
  Rename::TMode Mode;
  std::vector<std::string> Lines;  // of the second run, in the list's order
  friend void PrintTo(const TSecondRunCase& c, std::ostream* os) { *os << c.Name; }
};

class SecondRun : public ::testing::TestWithParam<TSecondRunCase> {};

// A clip whose movie header says 2019-07-24 08:25:57 UTC.
std::string ClipTaken() {
  return TestSupport::Ftyp("qt  ") + TestSupport::Box("mdat", "frames").bytes() +
         TestSupport::Box("moov").add(TestSupport::Mvhd(0, 0xD95DC695)).bytes();
}

}  // namespace

// Files of each kind that a first run named, with ends shorter and longer than twelve
// characters, run over again: the plan and the run keep every end, a mode changes the date
// inside alone, the sidecars follow, and undoing both runs gives back the first names.
TEST_P(SecondRun, KeepsWhatTheFirstMade) {
  const TSecondRunCase& c = GetParam();
  TempFolder dir;
  const std::time_t july15 = 1089914589;  // 2004-07-15 18:03:09 UTC
  for (const char* name : {"a.jpg", "b.jpg", "holiday_img_0042.jpg"})
    SetFileTime(dir.Write(name, JpegTaken("2008:05:30 15:56:01")), july15);
  for (const char* name : {"a.jpg.xmp", "b.xmp", "holiday_img_0042.jpg.xmp"})
    SetFileTime(dir.Write(name, "<x/>"), july15);
  for (const char* name : {"c.mov", "holiday_clip_0042.mov"})
    SetFileTime(dir.Write(name, ClipTaken()), july15);
  for (const char* name :
       {"notes.txt", "holiday_notes_42.txt", "20190614.gz", "IMG-20190614-WA0007.jpg"})
    SetFileTime(dir.Write(name, "no picture"), july15);
  const std::set<std::string> original = Names(dir);

  const auto listed = [&dir] {
    const std::set<std::string> names = Names(dir);
    return TestSupport::ListedAs(dir.path(), {names.begin(), names.end()});
  };
  const Rename::TListedFolder firstListed = listed();
  Rename::TRunRecord first =
      Rename::RenameRun(firstListed, std::vector<bool>(firstListed.Size(), true),
                        Rename::TRebuildNames{}, [](std::size_t) {});
  ASSERT_FALSE(first.Stop);
  ASSERT_EQ(first.Renames.size(), original.size());

  const Rename::TListedFolder second = listed();
  const std::vector<bool> all(second.Size(), true);
  EXPECT_EQ(TestSupport::StepLines(Rename::PlanRun(second, all, c.Mode)), c.Lines);
  std::vector<Rename::TStep> steps;
  Rename::TRunRecord secondRecord = Rename::RenameRun(
      second, all, c.Mode, [](std::size_t) {},
      [&steps](const Rename::TStep& Step) { steps.push_back(Step); });
  EXPECT_FALSE(secondRecord.Stop);
  EXPECT_EQ(TestSupport::StepLines(steps), c.Lines);

  EXPECT_FALSE(Rename::UndoRun(secondRecord, [](std::size_t) {}).Stop);
  EXPECT_EQ(Names(dir), std::set<std::string>(second.Names().begin(), second.Names().end()));
  const Rename::TUndoOutcome undone = Rename::UndoRun(first, [](std::size_t) {});
  EXPECT_TRUE(undone.PassedOver.empty());
  EXPECT_EQ(Names(dir), original);
}

namespace {

// Named by the first run: pictures and clips by their dates inside, the text files by their
// file time and their name's date. A file first named by its file time is named by that date in
// its new name now, the same moment.
std::vector<std::string> KeptLines() {
  return {
      "2004-07-15-18-03-08 NOTES.TXT\t2004-07-15-18-03-08 NOTES.TXT\tname\tkeep: already named "
      "so\n",
      "2004-07-15-18-03-08 NOTES_42.TXT\t2004-07-15-18-03-08 NOTES_42.TXT\tname\tkeep: already "
      "named so\n",
  };
}

std::vector<std::string> SecondRunLines(const char* PictureDate, const char* ClipDate) {
  const std::string picture = "2008-05-30-15-56-01 ";
  const std::string clip = "2019-07-24-08-25-57 ";
  const bool moved = picture != PictureDate;
  const auto line = [moved](const std::string& Old, const std::string& New, const char* Source,
                            bool Sidecar) {
    const char* kept = Sidecar ? "keep: picture not renamed" : "keep: already named so";
    return Old + "\t" + (moved ? New : Old) + "\t" + Source + "\t" + (moved ? "rename" : kept) +
           "\n";
  };
  std::vector<std::string> lines = KeptLines();
  for (const auto& [end, sidecar] :
       {std::pair{"A.JPG", false}, std::pair{"A.JPG.xmp", true}, std::pair{"B.JPG", false},
        std::pair{"B.xmp", true}, std::pair{"IMG_0042.JPG", false},
        std::pair{"IMG_0042.JPG.xmp", true}})
    lines.push_back(line(picture + end, PictureDate + std::string(end),
                         sidecar ? "sidecar" : "inside", sidecar));
  lines.push_back(
      "2019-06-14-00-00-00 20190614.GZ\t2019-06-14-00-00-00 20190614.GZ\tname\tkeep: already "
      "named so\n");
  lines.push_back(
      "2019-06-14-00-00-00 4-WA0007.JPG\t2019-06-14-00-00-00 4-WA0007.JPG\tname\tkeep: already "
      "named so\n");
  for (const char* end : {"C.MOV", "LIP_0042.MOV"})
    lines.push_back(line(clip + end, ClipDate + std::string(end), "inside", false));
  return lines;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Modes, SecondRun,
    ::testing::Values(
        TSecondRunCase{"Rebuild", Rename::TRebuildNames{},
                       SecondRunLines("2008-05-30-15-56-01 ", "2019-07-24-08-25-57 ")},
        TSecondRunCase{"Year", Rename::TReplaceYear{"2005"},
                       SecondRunLines("2005-05-30-15-56-01 ", "2005-07-24-08-25-57 ")},
        TSecondRunCase{"Shift", Rename::ShiftMode("+1:00"),
                       SecondRunLines("2008-05-30-16-56-01 ", "2019-07-24-09-25-57 ")}),
    CaseName);
