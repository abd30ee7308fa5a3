// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Brotli.h"
#include "CaseBytes.h"
#include "JxlBuilder.h"
#include "NamedCase.h"

using namespace ExifReader;
using TestSupport::BrotliCompressed;

namespace {

// Bytes that compress poorly, so that their stream is long and its output comes in many steps.
std::string Noise(std::size_t Size) {
  std::string out(Size, '\0');
  uint32_t state = 12345;
  for (char& c : out) {
    state = state * 1103515245 + 12345;
    c = static_cast<char>(state >> 24);
  }
  return out;
}

struct RoundTrip {
  const char* Name;
  TestSupport::TCaseBytes Data;
  int Quality;
  friend void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.Name; }
};

class BrotliRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(BrotliRoundTrip, GivesBackWhatTheEncoderPacked) {
  const RoundTrip& c = GetParam();
  const std::string data = c.Data();
  EXPECT_EQ(DecompressBrotli(BrotliCompressed(data, c.Quality), 4 << 20), data);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, BrotliRoundTrip,
    ::testing::Values(RoundTrip{"Empty", "", 11}, RoundTrip{"ShortText", "Exif data", 11},
                      RoundTrip{"FastestQuality", std::string(1000, 'a') + "Kalvo", 0},
                      // Beyond the decoder's output step, stored almost uncompressed.
                      RoundTrip{"NoiseOfManySteps", [] { return Noise(300'000); }, 5}),
    CaseName);

// The limit is the largest output taken, whether the stream is short or packs a long run.
TEST(Brotli, RefusesOutputBeyondTheLimit) {
  const std::string data = Noise(1000);
  const std::string packed = BrotliCompressed(data);
  EXPECT_EQ(DecompressBrotli(packed, 1000), data);
  EXPECT_EQ(DecompressBrotli(packed, 999), std::nullopt);
  EXPECT_EQ(DecompressBrotli(BrotliCompressed(""), 0), "");

  // A kilobyte or two for 8 MiB of zeros.
  const std::string bomb = BrotliCompressed(std::string(8 << 20, '\0'), 1);
  ASSERT_LT(bomb.size(), 4096u);
  EXPECT_EQ(DecompressBrotli(bomb, 4 << 20), std::nullopt);
}

struct BrokenStream {
  const char* Name;
  std::string Data;
  friend void PrintTo(const BrokenStream& c, std::ostream* os) { *os << c.Name; }
};

class BrotliBroken : public ::testing::TestWithParam<BrokenStream> {};

TEST_P(BrotliBroken, GivesNothing) {
  EXPECT_EQ(DecompressBrotli(GetParam().Data, 4 << 20), std::nullopt);
}

const std::string Packed = BrotliCompressed(Noise(5000));

INSTANTIATE_TEST_SUITE_P(
    Streams, BrotliBroken,
    ::testing::Values(BrokenStream{"NoBytes", ""},
                      BrokenStream{"CutShort", Packed.substr(0, Packed.size() - 1)},
                      BrokenStream{"CutInHalf", Packed.substr(0, Packed.size() / 2)},
                      BrokenStream{"BytesAfterTheEnd", Packed + "x"},
                      // Window bits of 9 are reserved.
                      BrokenStream{"ReservedWindowBits", std::string("\x11\0\0\0", 4)}),
    CaseName);

}  // namespace
