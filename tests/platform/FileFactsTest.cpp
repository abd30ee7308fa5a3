// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>

#include "DateTime.h"
#include "FileFacts.h"
#include "FileTimes.h"
#include "NamedCase.h"
#include "TempFolder.h"

using namespace Platform;
using TestSupport::UtcTime;

namespace {

// Sets the last-write time of the entry itself (a symbolic link is not followed).
void SetWriteTime(const std::string& name, std::time_t time) {
  const timespec times[2] = {{time, 0}, {time, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
}

const std::time_t July2004 = UtcTime(2004, 7, 15, 18, 3, 9);

struct EntryCase {
  const char* Name;
  // Makes the entry in the folder and answers the name to search for.
  std::string (*Make)(const TempFolder& folder);
  bool Found, IsDirectory, IsRegularFile, Exists;
  int32_t Size;
  friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.Name; }
};

std::string MakeFile(const TempFolder& f) {
  return f.Write("dscn0042.jpg", "twelve bytes");
}
std::string MakeFolder(const TempFolder& f) {
  const std::string name = f / "Fotos.jpg";
  mkdir(name.c_str(), 0755);
  return name;
}
std::string MakeLinkToFile(const TempFolder& f) {
  f.Write("target.jpg", "twelve bytes");
  symlink("target.jpg", (f / "link.jpg").c_str());
  return f / "link.jpg";
}
std::string MakeLinkToFolder(const TempFolder& f) {
  mkdir((f / "sub").c_str(), 0755);
  symlink("sub", (f / "link").c_str());
  return f / "link";
}
std::string MakeDanglingLink(const TempFolder& f) {
  symlink("nowhere.jpg", (f / "dangling.jpg").c_str());
  return f / "dangling.jpg";
}
// Opening a FIFO for reading would block with no writer: a hang here means it was opened.
std::string MakeFifo(const TempFolder& f) {
  mkfifo((f / "pipe.jpg").c_str(), 0644);
  return f / "pipe.jpg";
}
std::string MakeNothing(const TempFolder& f) {
  return f / "missing.jpg";
}
// The zero byte would cut the name to that of an existing file.
std::string MakeNameWithZeroByte(const TempFolder& f) {
  f.Write("a", "x");
  return f / std::string("a\0b", 3);
}

class FileFactsOfEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(FileFactsOfEntry, ReportsKindSizeAndExistence) {
  const EntryCase& c = GetParam();
  TempFolder folder;
  const std::string name = c.Make(folder);
  if (c.Found) {
    // Through a link this dates the target, whose time the search reports.
    const timespec times[2] = {{July2004, 0}, {July2004, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
  }

  const TFileFacts facts = FindFile(name);
  EXPECT_EQ(facts.Found, c.Found);
  EXPECT_EQ(facts.IsDirectory, c.IsDirectory);
  EXPECT_EQ(facts.IsRegularFile, c.IsRegularFile);
  EXPECT_EQ(FileExists(facts), c.Exists);
  EXPECT_EQ(FileExists(name), c.Exists);
  EXPECT_EQ(facts.Size, c.Size);
  if (c.Found && !c.IsDirectory) {
    const TDateTimeParts p = DecodeDateTime(DosDateTimeToDateTime(facts.DosDateTime));
    EXPECT_EQ(p.Year, 2004);
    EXPECT_EQ(p.Second, 8);
    EXPECT_EQ(FileAge(name), facts.DosDateTime);
  } else {
    EXPECT_EQ(FileAge(name), NoDosDateTime);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FileFactsOfEntry,
    testing::Values(
        // Fields: name, make, found, folder, regular file, exists, size.
        EntryCase{"File", MakeFile, true, false, true, true, 12},
        EntryCase{"Folder", MakeFolder, true, true, false, false, 0},
        EntryCase{"LinkToFile", MakeLinkToFile, true, false, true, true, 12},
        EntryCase{"LinkToFolder", MakeLinkToFolder, true, true, false, false, 0},
        EntryCase{"DanglingLink", MakeDanglingLink, false, false, false, false, 0},
        EntryCase{"Fifo", MakeFifo, true, false, false, false, 0},
        EntryCase{"Missing", MakeNothing, false, false, false, false, 0},
        EntryCase{"NameWithZeroByte", MakeNameWithZeroByte, false, false, false, false, 0}),
    CaseName);

TEST(FileFacts, SizeIsTheLowThirtyTwoBitsSigned) {
  TempFolder folder;
  const std::string name = folder.Write("big.tif", "");
  // Sparse files: no disk space is used.
  std::filesystem::resize_file(name, (std::uintmax_t{1} << 32) + 5);
  EXPECT_EQ(FindFile(name).Size, 5);
  std::filesystem::resize_file(name, std::uintmax_t{3} << 30);
  EXPECT_EQ(FindFile(name).Size, -(int32_t{1} << 30));
}

struct TimeCase {
  const char* Name;
  std::time_t Time;
  bool Packs;
  friend void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.Name; }
};

class FileFactsOfTime : public testing::TestWithParam<TimeCase> {};

// A file outside the packed range is still found, but does not exist for the reader and has no age.
TEST_P(FileFactsOfTime, PacksOnlyTheDosRange) {
  TempFolder folder;
  const std::string name = folder.Write("old.jpg", "x");
  SetWriteTime(name, GetParam().Time);
  const TFileFacts facts = FindFile(name);
  EXPECT_TRUE(facts.Found);
  EXPECT_EQ(facts.DosDateTime != NoDosDateTime, GetParam().Packs);
  EXPECT_EQ(FileExists(facts), GetParam().Packs);
  EXPECT_EQ(FileAge(name) != NoDosDateTime, GetParam().Packs);
}

INSTANTIATE_TEST_SUITE_P(
    Times, FileFactsOfTime,
    testing::Values(TimeCase{"Before1980", UtcTime(1979, 12, 31, 23, 59, 59), false},
                    TimeCase{"First1980", UtcTime(1980, 1, 1, 0, 0, 0), true},
                    TimeCase{"Last2107", UtcTime(2107, 12, 31, 23, 59, 59), true},
                    TimeCase{"After2107", UtcTime(2108, 1, 1, 0, 0, 0), false},
                    TimeCase{"Epoch", 0, false}),
    CaseName);

// The range applies to local time: 00:30 UTC on the first day of 1980 is still 1979 an hour west.
TEST(FileFacts, TimeIsPackedInLocalTime) {
  TempFolder folder;
  const std::string name = folder.Write("a.jpg", "x");
  SetWriteTime(name, UtcTime(1980, 1, 1, 0, 30, 0));
  EXPECT_TRUE(FileExists(name));
  setenv("TZ", "WEST+1", 1);
  tzset();
  const bool existsWest = FileExists(name);
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_FALSE(existsWest);
}

}  // namespace
