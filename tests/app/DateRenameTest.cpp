// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "DateRename.h"
#include "Errors.h"
#include "FileTimes.h"
#include "SamplePictures.h"
#include "TempFolder.h"

using KalvoMainU::RenameFileByDate;
using TestSupport::JpegTaken;
using TestSupport::SetFileTime;

namespace {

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
  EXPECT_TRUE(RenameFileByDate(dir.path(), "dscn0042.jpg", ""));
  EXPECT_TRUE(RenameFileByDate(dir.path() + "/", "holiday_img_0042.jpg", ""));
  EXPECT_EQ(Names(dir), (std::set<std::string>{"2004-07-15-18-03-09 DSCN0042.JPG",
                                               "2004-07-15-18-03-09 IMG_0042.JPG"}));
}

TEST(RenameFileByDate, TypedYearReplacesOnlyTheExifYear) {
  TempFolder dir;
  dir.Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  const std::string text = dir.Write("notes.txt", "no picture");
  SetFileTime(text, 1089914589);  // 2004-07-15 18:03:09 UTC; tests run with TZ=UTC
  EXPECT_TRUE(RenameFileByDate(dir.path(), "a.jpg", "2005"));
  EXPECT_TRUE(RenameFileByDate(dir.path(), "notes.txt", "2005"));
  // The file time keeps its own year and has even seconds.
  EXPECT_EQ(Names(dir),
            (std::set<std::string>{"2005-07-15-18-03-09 A.JPG", "2004-07-15-18-03-08 NOTES.TXT"}));
}

TEST(RenameFileByDate, SameSecondAndSuffixKeepsBothFiles) {
  TempFolder dir;
  // Both names end in the same twelve characters and both pictures were taken in one second.
  dir.Write("a_DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09") + "first");
  dir.Write("b_DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09") + "second");
  EXPECT_TRUE(RenameFileByDate(dir.path(), "a_DSCN0042.JPG", ""));
  EXPECT_FALSE(RenameFileByDate(dir.path(), "b_DSCN0042.JPG", ""));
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
      RenameFileByDate(dir.path(), name, year);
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

TEST(NewNameByDate, NamesLikeTheRenameButRenamesNothing) {
  TempFolder dir;
  dir.Write("dscn0042.jpg", JpegTaken("2004:07:15 18:03:09"));
  const std::string text = dir.Write("notes.txt", "no picture");
  SetFileTime(text, 1089914589);  // 2004-07-15 18:03:09 UTC
  EXPECT_EQ(KalvoMainU::NewNameByDate(dir.path(), "dscn0042.jpg", "2005"),
            "2005-07-15-18-03-09 DSCN0042.JPG");
  EXPECT_EQ(KalvoMainU::NewNameByDate(dir.path() + "/", "notes.txt", ""),
            "2004-07-15-18-03-08 NOTES.TXT");
  EXPECT_THROW(KalvoMainU::NewNameByDate(dir.path(), "deleted.jpg", ""),
               Platform::DateEncodingError);
  EXPECT_EQ(Names(dir), (std::set<std::string>{"dscn0042.jpg", "notes.txt"}));
}
