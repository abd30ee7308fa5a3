// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ByteSource.h"
#include "Errors.h"
#include "NamedCase.h"
#include "SourceStream.h"
#include "TempFolder.h"

using ExifReader::TSourceStream;

namespace {

struct StreamCase {
  const char* Name;
  std::size_t BufferSize;
  std::vector<std::size_t> Reads;  // taken in turn until the data ends
  friend void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.Name; }
};

class SourceStreamReads : public testing::TestWithParam<StreamCase> {};

// Whatever the mix of small (buffered) and large (direct) reads, the stream hands out the file's
// bytes in order, every read whole until the end, then nothing.
TEST_P(SourceStreamReads, DeliverTheFileInOrder) {
  std::string data(1000, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 256);
  TempFolder dir;
  const std::string file = dir.Write("data.bin", data);

  Platform::TFileSource source(file);
  TSourceStream stream(source, 0, TSourceStream::ToTheEnd, GetParam().BufferSize);
  std::string got;
  for (std::size_t i = 0; got.size() < data.size(); ++i) {
    const std::size_t want = GetParam().Reads[i % GetParam().Reads.size()];
    std::string part(want, '\0');
    const std::size_t n = stream.Read(part.data(), want);
    ASSERT_EQ(n, std::min(want, data.size() - got.size()));
    got.append(part, 0, n);
  }
  EXPECT_EQ(got, data);
  char more;
  EXPECT_EQ(stream.Read(&more, 1), 0u);
  EXPECT_FALSE(stream.ReadByte().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    , SourceStreamReads,
    testing::Values(StreamCase{"BytesThroughASmallBuffer", 16, {1}},
                    StreamCase{"ReadsAcrossBufferEnds", 16, {3, 15, 40, 1, 17}},
                    StreamCase{"LargeReadsAfterBufferedBytes", 64, {5, 300}},
                    StreamCase{
                        "WholeFileInTheDefaultBuffer", TSourceStream::DefaultBufferSize, {2, 998}},
                    StreamCase{"OneReadPastTheEnd", TSourceStream::DefaultBufferSize, {4096}}),
    CaseName);

// A JPEG inside another file: the stream starts at its offset and ends with its length.
TEST(SourceStream, StretchEndsWithItsLengthOrTheData) {
  Platform::TMemorySource source("0123456789");
  TSourceStream stretch(source, 3, 4);
  std::string got(10, '\0');
  EXPECT_EQ(stretch.Read(got.data(), 10), 4u);
  EXPECT_EQ(got.substr(0, 4), "3456");
  TSourceStream tail(source, 8, 100);
  EXPECT_EQ(tail.Read(got.data(), 10), 2u);
  TSourceStream beyond(source, 20, 5);
  EXPECT_FALSE(beyond.ReadByte().has_value());
}

}  // namespace
