#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ByteStream.h"
#include "Errors.h"
#include "NamedCase.h"
#include "TempFolder.h"

using ExifReader::TFileStream;

namespace {

struct StreamCase {
  const char* Name;
  std::size_t BufferSize;
  std::vector<std::size_t> Reads;  // taken in turn until the data ends
  friend void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.Name; }
};

class FileStreamReads : public testing::TestWithParam<StreamCase> {};

// Whatever the mix of small (buffered) and large (direct) reads, the stream hands out the file's
// bytes in order, every read whole until the end, then nothing.
TEST_P(FileStreamReads, DeliverTheFileInOrder) {
  std::string data(1000, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 256);
  TempFolder dir;
  const std::string file = dir.Write("data.bin", data);

  TFileStream stream(file, GetParam().BufferSize);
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
  EXPECT_FALSE(ExifReader::ReadByte(stream).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    , FileStreamReads,
    testing::Values(StreamCase{"BytesThroughASmallBuffer", 16, {1}},
                    StreamCase{"ReadsAcrossBufferEnds", 16, {3, 15, 40, 1, 17}},
                    StreamCase{"LargeReadsAfterBufferedBytes", 64, {5, 300}},
                    StreamCase{
                        "WholeFileInTheDefaultBuffer", TFileStream::DefaultBufferSize, {2, 998}},
                    StreamCase{"OneReadPastTheEnd", TFileStream::DefaultBufferSize, {4096}}),
    CaseName);

TEST(FileStream, MissingFileRaisesTheOpenError) {
  TempFolder dir;
  EXPECT_THROW(TFileStream(dir / "missing.jpg"), Platform::FileOpenError);
}

}  // namespace
