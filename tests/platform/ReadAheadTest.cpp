// SPDX-License-Identifier: GPL-3.0-or-later
// The run's files read ahead: what is handed over at a file's turn, what is left to the turn, and
// that nothing stays open.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "ByteSource.h"
#include "DateTime.h"
#include "Errors.h"
#include "NamedCase.h"
#include "ReadAhead.h"
#include "TempFolder.h"

using namespace Platform;

namespace {

int OpenDescriptors() {
  int count = 0;
  DIR* dir = opendir("/proc/self/fd");
  while (readdir(dir) != nullptr) ++count;
  closedir(dir);
  return count;
}

// A file whose every byte tells its offset, longer than the head.
std::string Numbered(std::size_t Size) {
  std::string bytes(Size, '\0');
  for (std::size_t i = 0; i < Size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}

std::vector<std::string> WriteFiles(const TempFolder& Folder, int Count) {
  std::vector<std::string> paths;
  for (int i = 0; i < Count; ++i)
    paths.push_back(Folder.Write("f" + std::to_string(i) + ".jpg", "picture " + std::to_string(i)));
  return paths;
}

#define REQUIRE_IO_URING(ahead) \
  if ((ahead).Depth() == 0)     \
  GTEST_SKIP() << "io_uring is not to be had here: nothing is read ahead"

}  // namespace

// The descriptor stays open until the file's turn and after it: reads beyond the head come from
// the file that stood under the name when it was read ahead, however the name changes since.
TEST(ReadAhead, HandsOverTheFileAsItStoodWithItsHeadAndDescriptor) {
  TempFolder folder;
  const std::string bytes = Numbered(TReadAhead::DefaultHeadSize + 5000);
  const std::string big = folder.Write("big.jpg", bytes);
  const std::string small = folder.Write("small.jpg", "tiny");
  const std::string empty = folder.Write("empty.jpg", "");
  const timespec times[2] = {{1089914589, 0}, {1089914589, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, big.c_str(), times, 0), 0);
  const TFileFacts facts = FindFile(big);

  TReadAhead ahead({big, small, empty}, 4);
  REQUIRE_IO_URING(ahead);
  std::optional<TReadAheadFile> first = ahead.Take(0);
  ASSERT_TRUE(first.has_value());
  ASSERT_EQ(unlink(big.c_str()), 0);
  folder.Write("big.jpg", "another file");

  EXPECT_EQ(first->Head, bytes.substr(0, TReadAhead::DefaultHeadSize));
  EXPECT_EQ(first->Facts.Identity.Size, bytes.size());
  EXPECT_TRUE(FileExists(first->Facts));
  EXPECT_EQ(first->Facts.Size, facts.Size);
  EXPECT_EQ(first->Facts.DosDateTime, facts.DosDateTime);
  TFileSource source(first->Fd, big, std::move(first->Head), first->Facts.Identity.Size);
  // Across the head's end: from memory, then from the same file.
  EXPECT_EQ(source.ReadExactly(TReadAhead::DefaultHeadSize - 10, 5010),
            bytes.substr(TReadAhead::DefaultHeadSize - 10));

  std::optional<TReadAheadFile> second = ahead.Take(1);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->Head, "tiny");
  close(second->Fd);

  std::optional<TReadAheadFile> third = ahead.Take(2);
  ASSERT_TRUE(third.has_value());
  EXPECT_EQ(third->Facts.Identity.Size, 0u);
  EXPECT_EQ(third->Head, "");
  close(third->Fd);
}

namespace {

struct LeftCase {
  const char* Name;
  // Makes the entry and answers its path; the turn itself must read it.
  std::string (*Make)(const TempFolder& Folder);
  friend void PrintTo(const LeftCase& c, std::ostream* os) { *os << c.Name; }
};

class LeftToItsTurn : public ::testing::TestWithParam<LeftCase> {};

}  // namespace

TEST_P(LeftToItsTurn, IsNotReadAhead) {
  TempFolder folder;
  const std::string path = GetParam().Make(folder);
  const int before = OpenDescriptors();
  {
    TReadAhead ahead({path, folder.Write("after.jpg", "after")}, 8);
    REQUIRE_IO_URING(ahead);
    EXPECT_FALSE(ahead.Take(0).has_value());
    std::optional<TReadAheadFile> after = ahead.Take(1);
    ASSERT_TRUE(after.has_value()) << "a file left to its turn holds up none after it";
    close(after->Fd);
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

INSTANTIATE_TEST_SUITE_P(Entries, LeftToItsTurn,
                         ::testing::Values(
                             // Read at its turn, through whatever it then points at.
                             LeftCase{"SymbolicLink",
                                      [](const TempFolder& f) {
                                        f.Write("target.jpg", "picture");
                                        EXPECT_EQ(symlink("target.jpg", (f / "link.jpg").c_str()),
                                                  0);
                                        return f / "link.jpg";
                                      }},
                             LeftCase{"MissingName",
                                      [](const TempFolder& f) { return f / "gone.jpg"; }},
                             LeftCase{"Folder",
                                      [](const TempFolder& f) {
                                        EXPECT_EQ(mkdir((f / "sub.jpg").c_str(), 0700), 0);
                                        return f / "sub.jpg";
                                      }},
                             // Never opened ahead: opening a FIFO or device can block or act.
                             LeftCase{"Fifo",
                                      [](const TempFolder& f) {
                                        EXPECT_EQ(mkfifo((f / "pipe.jpg").c_str(), 0600), 0);
                                        return f / "pipe.jpg";
                                      }}),
                         CaseName);

namespace {

// What replaces the file between its look-up and its opening.
struct TReplacedCase {
  const char* Name;
  int (*Replace)(const char* Path);
  friend void PrintTo(const TReplacedCase& c, std::ostream* os) { *os << c.Name; }
};

class ReplacedAfterItsLookUp : public ::testing::TestWithParam<TReplacedCase> {
 protected:
  void TearDown() override { Detail::AfterLookUp = nullptr; }
};

int (*Replace)(const char* Path) = nullptr;

}  // namespace

// The look-up found a regular file, but another program put a folder or a FIFO in its place
// before the open: what was opened is checked again, and left to the turn.
TEST_P(ReplacedAfterItsLookUp, IsLeftToItsTurn) {
  TempFolder folder;
  const std::string path = folder.Write("a.jpg", Numbered(100));
  Replace = GetParam().Replace;
  Detail::AfterLookUp = [](const std::string& Path) {
    ASSERT_EQ(unlink(Path.c_str()), 0);
    ASSERT_EQ(Replace(Path.c_str()), 0);
  };
  TReadAhead ahead({path}, 1);
  REQUIRE_IO_URING(ahead);
  EXPECT_FALSE(ahead.Take(0).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Replacements, ReplacedAfterItsLookUp,
    ::testing::Values(TReplacedCase{"ByAFolder", [](const char* P) { return mkdir(P, 0700); }},
                      TReplacedCase{"ByAFifo", [](const char* P) { return mkfifo(P, 0600); }}),
    CaseName);

// A name missing when it is looked up ahead gives nothing to take: the run looks it up again at its
// turn. (Whether a file made meanwhile is seen ahead depends on when its look-up completes, so only
// the missing name is checked here; the run's own look-up at its turn is what decides.)
TEST(ReadAhead, MissingNameIsLeftToItsTurn) {
  TempFolder folder;
  const std::vector<std::string> paths = {folder.Write("a.jpg", "a"), folder / "b.jpg"};
  TReadAhead ahead(paths, 4);
  REQUIRE_IO_URING(ahead);
  std::optional<TReadAheadFile> first = ahead.Take(0);
  ASSERT_TRUE(first.has_value());
  close(first->Fd);
  EXPECT_FALSE(ahead.Take(1).has_value());
}

// Depth files at most are in flight; files passed over and files never taken are closed.
TEST(ReadAhead, LeavesNoDescriptorOpen) {
  TempFolder folder;
  const std::vector<std::string> paths = WriteFiles(folder, 100);
  const int before = OpenDescriptors();
  {
    TReadAhead ahead(paths, 16);
    REQUIRE_IO_URING(ahead);
    std::optional<TReadAheadFile> third = ahead.Take(2);  // 0 and 1 passed over
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->Head, "picture 2");
    close(third->Fd);
    EXPECT_FALSE(ahead.Take(1).has_value()) << "each file is taken once, in order";
    EXPECT_LE(OpenDescriptors(), before + 16 + 1) << "the ring's own descriptor and the depth";
    // Stopped here, with the next files in flight.
  }
  EXPECT_EQ(OpenDescriptors(), before);

  TReadAhead whole(paths, 16);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    std::optional<TReadAheadFile> file = whole.Take(i);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->Head, "picture " + std::to_string(i));
    TFileSource adopted(file->Fd, paths[i], std::move(file->Head), file->Facts.Identity.Size);
  }
  EXPECT_EQ(OpenDescriptors(), before) << "the ring goes with the last file taken";
}

// A file whose bytes are not in the page cache must wait for the disk: it is still read ahead,
// not left to its turn. (Where the file system cannot tell whether a read would wait, as FUSE,
// io_uring answers EAGAIN through O_NONBLOCK, and the read is asked again without it.)
TEST(ReadAhead, ReadsAFileThatMustWaitForTheDisk) {
  TempFolder folder;
  const std::string bytes = Numbered(TReadAhead::DefaultHeadSize);
  const std::string path = folder.Write("cold.jpg", bytes);
  const int fd = open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(fsync(fd), 0);
  ASSERT_EQ(posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED), 0);
  close(fd);

  TReadAhead ahead({path}, 1);
  REQUIRE_IO_URING(ahead);
  std::optional<TReadAheadFile> file = ahead.Take(0);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->Head, bytes);
  close(file->Fd);
}

TEST(ReadAhead, DepthZeroReadsNothingAhead) {
  TempFolder folder;
  TReadAhead ahead(WriteFiles(folder, 3), 0);
  EXPECT_EQ(ahead.Depth(), 0u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(ahead.Take(i).has_value());
}

// A read that fails beyond the head read ahead is a failed read of that file, not the end of it.
TEST(ReadAhead, ReadBeyondTheHeadThatFailsRaisesTheReadError) {
  TempFolder folder;
  const std::string bytes = Numbered(TReadAhead::DefaultHeadSize + 100);
  const std::string path = folder.Write("big.jpg", bytes);
  TReadAhead ahead({path}, 1);
  REQUIRE_IO_URING(ahead);
  std::optional<TReadAheadFile> file = ahead.Take(0);
  ASSERT_TRUE(file.has_value());
  TFileSource source(file->Fd, path, std::move(file->Head), file->Facts.Identity.Size);

  const Detail::TPRead systemRead = Detail::PRead;
  Detail::PRead = [](int, void*, std::size_t, off_t) -> ssize_t {
    errno = EIO;
    return -1;
  };
  EXPECT_EQ(source.ReadExactly(0, 16), bytes.substr(0, 16)) << "the head needs no read";
  {
    const std::string small = folder.Write("small.jpg", "a whole picture");
    TReadAhead smallAhead({small}, 1);
    std::optional<TReadAheadFile> whole = smallAhead.Take(0);
    ASSERT_TRUE(whole.has_value());
    TFileSource wholeSource(whole->Fd, small, std::move(whole->Head), whole->Facts.Identity.Size);
    std::string buffer(TReadAhead::DefaultHeadSize, '\0');
    buffer.resize(wholeSource.ReadAt(0, buffer.data(), buffer.size()));
    EXPECT_EQ(buffer, "a whole picture")
        << "a head that holds the whole file needs no read to find its end";
  }
  try {
    source.ReadExactly(TReadAhead::DefaultHeadSize, 100);
    ADD_FAILURE() << "no error raised";
  } catch (const FileReadError& error) {
    EXPECT_EQ(error.FileName(), path);
    EXPECT_EQ(error.Error(), EIO);
  }
  Detail::PRead = systemRead;
}

// A file the system failed ahead of its turn (here: no descriptor left to open it) is handed
// over with the reason, for its turn to report, rather than asked for a second time.
TEST(ReadAhead, HandsOverTheFailureOfAFile) {
  TempFolder folder;
  const std::vector<std::string> paths = WriteFiles(folder, 3);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // Descriptors go to the lowest free number: the ring may take that one, nothing after it.
  const int lowestFree = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lowestFree, 0);
  close(lowestFree);
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(lowestFree) + 1;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  std::optional<TReadAhead> ahead;
  ahead.emplace(paths, 4);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  REQUIRE_IO_URING(*ahead);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::optional<TReadAheadFile> file = ahead->Take(i);
    ASSERT_TRUE(file.has_value()) << i;
    EXPECT_EQ(file->Error, EMFILE) << i;
    EXPECT_EQ(file->Fd, -1) << i;
  }
}
