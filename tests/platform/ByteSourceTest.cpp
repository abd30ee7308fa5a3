// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "ByteSource.h"
#include "CountingSource.h"
#include "Errors.h"
#include "TempFolder.h"

using namespace Platform;
using namespace std::string_literals;

namespace {

TEST(ByteSource, ReadsAtOffsetsAndCutsAtTheEnd) {
  const std::string data = "0123456789";
  TestSupport::TCountingMemory access(data);
  EXPECT_EQ(access.ReadExactly(2, 3), "234");
  EXPECT_EQ(access.ReadExactly(10, 0), "");
  EXPECT_EQ(access.ReadUpTo(8, 5), "89");
  EXPECT_EQ(access.ReadUpTo(11, 5), "");
  EXPECT_THROW(access.ReadExactly(8, 3), Platform::RangeError);
  EXPECT_THROW(access.ReadExactly(11, 0), Platform::RangeError);
  // An offset near the top of 64 bits must not wrap around to the start.
  EXPECT_THROW(access.ReadExactly(~uint64_t{0}, 2), Platform::RangeError);
  EXPECT_EQ(access.BytesRead(), 3u + 2u);
}

// A sparse file of 5 GB: its end is read without reading what lies before it.
TEST(ByteSource, ReadsBeyondFourGigabytesOfASparseFile) {
  TempFolder folder;
  const std::string name = folder / "big.mov";
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const off_t at = 5'000'000'000;
  const std::string tail = "tail\0end"s;
  const bool written =
      ::pwrite(fd, tail.data(), tail.size(), at) == static_cast<ssize_t>(tail.size());
  ::close(fd);
  if (!written)
    GTEST_SKIP() << "this file system holds no sparse file of 5 GB";

  TestSupport::TCountingFile file(name);
  EXPECT_EQ(file.Size(), static_cast<uint64_t>(at) + tail.size());
  EXPECT_EQ(file.ReadExactly(static_cast<uint64_t>(at), tail.size()), tail);
  EXPECT_EQ(file.ReadExactly(1000, 4), std::string(4, '\0'));
  EXPECT_EQ(file.BytesRead(), tail.size() + 4);
  EXPECT_EQ(file.Reads(), 2u);
}

TEST(ByteSource, MissingFileRaisesTheOpenError) {
  EXPECT_THROW(TFileSource("/nonexistent/kalvo/x.heic"), Platform::FileOpenError);
}

// A read the system refuses is an error of its own, naming the file and the reason, never the
// end of the data: a folder opens, but reading it fails.
TEST(ByteSource, RefusedReadRaisesTheReadErrorWithTheReason) {
  TempFolder dir;
  TFileSource folder(dir.path());
  char byte;
  try {
    folder.ReadAt(0, &byte, 1);
    FAIL() << "a folder read as a file";
  } catch (const Platform::FileReadError& error) {
    EXPECT_EQ(error.FileName(), dir.path());
    EXPECT_EQ(error.Error(), EISDIR);
    EXPECT_EQ(std::string(error.what()),
              "cannot read file " + dir.path() + ": " + std::strerror(EISDIR));
  }
}

}  // namespace
