// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "ByteSource.h"
#include "Errors.h"
#include "FileFacts.h"
#include "FileRename.h"
#include "FileTimes.h"
#include "NamedCase.h"
#include "ReadAhead.h"
#include "RenameRun.h"
#include "RunFiles.h"
#include "SamplePictures.h"
#include "TempFolder.h"

using TestSupport::JpegTaken;
using TestSupport::RenameOne;
using TestSupport::SetFileTime;

namespace {

std::unordered_set<std::string> Names2(const TempFolder& dir) {
  std::unordered_set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.insert(entry.path().filename().string());
  return names;
}

std::set<std::string> Names(const TempFolder& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace

TEST(RenameFileByDate, PictureIsNamedByItsExifDate) {
  TempFolder dir;
  dir.Write("dscn0042.jpg", JpegTaken("2004:07:15 18:03:09"));
  dir.Write("holiday_img_0042.jpg", JpegTaken("2004:07:15 18:03:09"));
  EXPECT_TRUE(RenameOne(dir.path(), "dscn0042.jpg", ""));
  EXPECT_TRUE(RenameOne(dir.path() + "/", "holiday_img_0042.jpg", ""));
  EXPECT_EQ(Names(dir), (std::set<std::string>{"2004-07-15-18-03-09 DSCN0042.JPG",
                                               "2004-07-15-18-03-09 IMG_0042.JPG"}));
}

TEST(RenameFileByDate, TypedYearReplacesOnlyTheExifYear) {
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

TEST(RenameFileByDate, SameSecondAndSuffixKeepsBothFiles) {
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

TEST(RenameFileByDate, RunErrorsLeaveTheFileAsItWas) {
  TempFolder dir;
  dir.Write("nodate.jpg", JpegTaken(nullptr));
  dir.Write("dayonly.jpg", JpegTaken("2004:07:15"));
  // The reader trims the date text, so blanks can only stand inside it.
  dir.Write("blank.jpg", JpegTaken("2004:  :15 18:03:09"));
  dir.Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));

  const auto message = [&](const char* name, const char* year) -> std::string {
    try {
      RenameOne(dir.path(), name, year);
    } catch (const Platform::KalvoError& e) {
      return e.what();
    }
    return "renamed";
  };
  EXPECT_EQ(message("nodate.jpg", ""), "'' ist kein gültiger Integerwert");
  EXPECT_EQ(message("dayonly.jpg", ""), "'' ist kein gültiger Integerwert");
  EXPECT_EQ(message("blank.jpg", ""), "'  ' ist kein gültiger Integerwert");
  EXPECT_EQ(message("blank.jpg", "2005"), "'  ' ist kein gültiger Integerwert");
  EXPECT_EQ(message("a.jpg", "2005 "), "'2005 ' ist kein gültiger Integerwert");
  EXPECT_EQ(message("a.jpg", "70000"), "Fehler bei Bereichsprüfung");
  EXPECT_EQ(message("deleted.jpg", ""), "Ungültiges Argument für Codierung des Datums");
  EXPECT_EQ(Names(dir), (std::set<std::string>{"nodate.jpg", "dayonly.jpg", "blank.jpg", "a.jpg"}));
}

TEST(PlanOfOneFile, NamesLikeTheRunButRenamesNothing) {
  TempFolder dir;
  dir.Write("dscn0042.jpg", JpegTaken("2004:07:15 18:03:09"));
  const std::string text = dir.Write("notes.txt", "no picture");
  SetFileTime(text, 1089914589);  // 2004-07-15 18:03:09 UTC
  const auto planned = [&](const std::string& Folder, const std::string& Name,
                           const std::string& Year) {
    const std::vector<Rename::TStep> steps =
        Rename::PlanRun({Folder, {Name}, {true}}, TestSupport::ModeOf(Year), Names2(dir));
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
                    "Ungültiges Argument für Codierung des Datums"},
        RefusalCase{"LookForbidden", TRefusing::Look, EACCES, "a.jpg",
                    "Ungültiges Argument für Codierung des Datums"},
        RefusalCase{"LookIoError", TRefusing::Look, EIO, "a.jpg",
                    "Datei {}/a.jpg kann nicht gelesen werden: Input/output error"},
        RefusalCase{"LookStaleHandle", TRefusing::Look, ESTALE, "a.jpg",
                    "Datei {}/a.jpg kann nicht gelesen werden: Stale file handle"},
        // Named by its file time, with its even seconds.
        RefusalCase{"OpenMissing", TRefusing::Open, ENOENT, "2004-07-15-18-03-08 A.JPG", nullptr},
        RefusalCase{"OpenForbidden", TRefusing::Open, EACCES, "2004-07-15-18-03-08 A.JPG", nullptr},
        RefusalCase{"OpenNotPermitted", TRefusing::Open, EPERM, "2004-07-15-18-03-08 A.JPG",
                    nullptr},
        RefusalCase{"OpenIoError", TRefusing::Open, EIO, "a.jpg",
                    "Datei {}/a.jpg kann nicht gelesen werden: Input/output error"},
        RefusalCase{"OpenLostConnection", TRefusing::Open, ENOTCONN, "a.jpg",
                    "Datei {}/a.jpg kann nicht gelesen werden: Transport endpoint is not "
                    "connected"},
        RefusalCase{"OpenTimedOut", TRefusing::Open, ETIMEDOUT, "a.jpg",
                    "Datei {}/a.jpg kann nicht gelesen werden: Connection timed out"},
        RefusalCase{"OpenNoDevice", TRefusing::Open, ENODEV, "a.jpg",
                    "Datei {}/a.jpg kann nicht gelesen werden: No such device"},
        RefusalCase{"RenameNameTaken", TRefusing::Rename, EEXIST, "a.jpg", nullptr},
        RefusalCase{"RenameOldNameGone", TRefusing::Rename, ENOENT, "a.jpg", nullptr},
        RefusalCase{"RenameReadOnly", TRefusing::Rename, EROFS, "a.jpg",
                    "Datei {}/a.jpg kann nicht umbenannt werden: Read-only file system"},
        RefusalCase{"RenameForbidden", TRefusing::Rename, EACCES, "a.jpg",
                    "Datei {}/a.jpg kann nicht umbenannt werden: Permission denied"},
        RefusalCase{"RenameNotPermitted", TRefusing::Rename, EPERM, "a.jpg",
                    "Datei {}/a.jpg kann nicht umbenannt werden: Operation not permitted"},
        RefusalCase{"RenameIoError", TRefusing::Rename, EIO, "a.jpg",
                    "Datei {}/a.jpg kann nicht umbenannt werden: Input/output error"},
        RefusalCase{"RenameLostConnection", TRefusing::Rename, ENOTCONN, "a.jpg",
                    "Datei {}/a.jpg kann nicht umbenannt werden: Transport endpoint is not "
                    "connected"}),
    CaseName);
