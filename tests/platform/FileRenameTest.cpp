// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>

#include "FileRename.h"
#include "NamedCase.h"
#include "TempFolder.h"

using namespace Platform;

namespace {

bool Exists(const std::string& name) {
  struct stat st {};
  return lstat(name.c_str(), &st) == 0;
}

TEST(Renamer, RenamesInPlace) {
  TempFolder folder;
  const std::string from = folder.Write("dscn0042.jpg", "picture");
  const std::string to = folder / "2004-07-15-18-03-09 DSCN0042.JPG";
  TRenamer renamer;
  EXPECT_EQ(renamer.Rename(from, to), 0);
  EXPECT_FALSE(renamer.Linked());
  EXPECT_FALSE(Exists(from));
  EXPECT_EQ(TempFolder::Read(to), "picture");
}

// The kernel's bytes are the name: no decoding or re-encoding on the way.
TEST(Renamer, KeepsTheBytesOfNamesThatAreNoUtf8) {
  TempFolder folder;
  const std::string from = folder.Write("bild\xE4\xFF.jpg", "picture");
  const std::string to = folder / "2004-07-15-18-03-09 BILD\xE4\xFF.JPG";
  EXPECT_EQ(TRenamer().Rename(from, to), 0);
  EXPECT_EQ(TempFolder::Read(to), "picture");
}

TEST(Renamer, NeverReplacesAnExistingFile) {
  TempFolder folder;
  const std::string from = folder.Write("a.jpg", "first");
  const std::string to = folder.Write("b.jpg", "second");
  EXPECT_EQ(TRenamer().Rename(from, to), EEXIST);
  EXPECT_EQ(TempFolder::Read(from), "first");
  EXPECT_EQ(TempFolder::Read(to), "second");
}

// A dangling link is an entry too: replacing it would lose it.
TEST(Renamer, NeverReplacesADanglingLink) {
  TempFolder folder;
  const std::string from = folder.Write("a.jpg", "first");
  const std::string to = folder / "b.jpg";
  ASSERT_EQ(symlink("nowhere", to.c_str()), 0);
  EXPECT_EQ(TRenamer().Rename(from, to), EEXIST);
  EXPECT_EQ(TempFolder::Read(from), "first");
}

TEST(Renamer, RenamingToItsOwnNameIsRefusedAndHarmless) {
  TempFolder folder;
  const std::string name = folder.Write("a.jpg", "first");
  EXPECT_EQ(TRenamer().Rename(name, name), EEXIST);
  EXPECT_EQ(TempFolder::Read(name), "first");
}

TEST(Renamer, MissingSourceIsRefused) {
  TempFolder folder;
  EXPECT_EQ(TRenamer().Rename(folder / "gone.jpg", folder / "new.jpg"), ENOENT);
  EXPECT_FALSE(Exists(folder / "new.jpg"));
}

TEST(Renamer, NamesWithAZeroByteAreRefused) {
  TempFolder folder;
  const std::string from = folder.Write("a", "first");
  EXPECT_EQ(TRenamer().Rename(from + std::string("\0b", 2), folder / "c"), ENOENT);
  EXPECT_EQ(TRenamer().Rename(from, folder / std::string("c\0d", 3)), ENOENT);
  EXPECT_TRUE(Exists(from));
  EXPECT_FALSE(Exists(folder / "c"));
}

// Root passes every permission check, so the rename runs in a child that has given up root.
TEST(Renamer, ReadOnlyFolderIsRefusedAndNothingIsLost) {
  TempFolder folder;
  const std::string from = folder.Write("a.jpg", "first");
  const std::string to = folder / "b.jpg";
  ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
  int reason = 0;
  if (geteuid() != 0) {
    reason = TRenamer().Rename(from, to);
  } else {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0)
        _exit(2);
      _exit(TRenamer().Rename(from, to) == EACCES ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
      GTEST_SKIP() << "cannot give up root here";
    reason = WEXITSTATUS(status) == 0 ? EACCES : -1;
  }
  EXPECT_EQ(reason, EACCES);
  EXPECT_EQ(TempFolder::Read(from), "first");
  EXPECT_FALSE(Exists(to));
}

// Replacements for the system calls that make the file system look older or poorer than it is.
int RenameFlagUnknown(const char*, const char*) {
  errno = EINVAL;
  return -1;
}
int NoHardLinks(const char*, const char*) {
  errno = EPERM;
  return -1;
}
std::string Undeletable;
int UnlinkExceptOne(const char* name) {
  if (name == Undeletable) {
    errno = EACCES;
    return -1;
  }
  return unlink(name);
}

struct FallbackCase {
  const char* Name;
  bool HardLinks;
  friend void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.Name; }
};

class RenameFallback : public testing::TestWithParam<FallbackCase> {
 protected:
  Detail::TRenameCalls Calls() const {
    Detail::TRenameCalls calls = Detail::SystemRenameCalls();
    calls.RenameNoReplace = RenameFlagUnknown;
    if (!GetParam().HardLinks)
      calls.Link = NoHardLinks;
    return calls;
  }
};

// The renamer tells whether a rename made a second link, so that a run knows its file's inode
// number may have changed.
TEST_P(RenameFallback, Renames) {
  TempFolder folder;
  const std::string from = folder.Write("a.jpg", "first");
  TRenamer renamer(Calls());
  EXPECT_EQ(renamer.Rename(from, folder / "b.jpg"), 0);
  EXPECT_EQ(renamer.Linked(), GetParam().HardLinks);
  EXPECT_FALSE(Exists(from));
  EXPECT_EQ(TempFolder::Read(folder / "b.jpg"), "first");
  EXPECT_EQ(renamer.Rename(folder / "gone.jpg", folder / "c.jpg"), ENOENT);
  EXPECT_FALSE(renamer.Linked());
}

TEST_P(RenameFallback, NeverReplacesAnExistingFile) {
  TempFolder folder;
  const std::string from = folder.Write("a.jpg", "first");
  const std::string to = folder.Write("b.jpg", "second");
  EXPECT_EQ(TRenamer(Calls()).Rename(from, to), EEXIST);
  EXPECT_EQ(TempFolder::Read(from), "first");
  EXPECT_EQ(TempFolder::Read(to), "second");
}

TEST_P(RenameFallback, MissingSourceIsRefused) {
  TempFolder folder;
  EXPECT_EQ(TRenamer(Calls()).Rename(folder / "gone.jpg", folder / "b.jpg"), ENOENT);
  EXPECT_FALSE(Exists(folder / "b.jpg"));
}

INSTANTIATE_TEST_SUITE_P(FileSystems, RenameFallback,
                         testing::Values(FallbackCase{"HardLinks", true},
                                         FallbackCase{"NoHardLinks", false}),
                         CaseName);

// When the old name cannot be removed after the link, the file must not end up under two names,
// and the reason is told.
TEST(RenameFallback, UndoesTheLinkWhenTheOldNameStays) {
  TempFolder folder;
  const std::string from = folder.Write("a.jpg", "first");
  Detail::TRenameCalls calls = Detail::SystemRenameCalls();
  calls.RenameNoReplace = RenameFlagUnknown;
  calls.Unlink = UnlinkExceptOne;
  Undeletable = from;
  EXPECT_EQ(TRenamer(calls).Rename(from, folder / "b.jpg"), EACCES);
  Undeletable.clear();
  EXPECT_EQ(TempFolder::Read(from), "first");
  EXPECT_FALSE(Exists(folder / "b.jpg"));
}

int NoReplaceAsked = 0;
int CountedFlagUnknown(const char*, const char*) {
  ++NoReplaceAsked;
  errno = EINVAL;
  return -1;
}

// On a share that refuses the flag, asking for it again would cost every file a round trip.
TEST(RenameFallback, AsksForTheNoReplaceRenameOncePerRenamer) {
  TempFolder folder;
  Detail::TRenameCalls calls = Detail::SystemRenameCalls();
  calls.RenameNoReplace = CountedFlagUnknown;
  NoReplaceAsked = 0;
  TRenamer renamer(calls);
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
    EXPECT_EQ(renamer.Rename(folder.Write(name, name), folder / (std::string("new ") + name)), 0);
  folder.Write("d.jpg", "fourth");
  EXPECT_EQ(renamer.Rename(folder / "d.jpg", folder / "new a.jpg"), EEXIST);
  EXPECT_EQ(NoReplaceAsked, 1);
  EXPECT_EQ(TempFolder::Read(folder / "new a.jpg"), "a.jpg");
  // A renamer of its own asks again.
  EXPECT_EQ(TRenamer(calls).Rename(folder / "d.jpg", folder / "new d.jpg"), 0);
  EXPECT_EQ(NoReplaceAsked, 2);
}

}  // namespace
