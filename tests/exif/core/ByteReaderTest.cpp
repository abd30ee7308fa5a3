// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ByteReader.h"
#include "Errors.h"

using ExifReader::TByteReader;
using namespace std::string_literals;

namespace {

// The same bytes read in both orders; a read past the end raises and moves nothing.
TEST(ByteReader, ReadsInEitherOrderAndStopsAtTheEnd) {
  const std::string body = "\x01\x02\x03\x04\x05\x06\x07\x08\x09"s;
  TByteReader big(body, true);
  TByteReader little(body, false);
  EXPECT_EQ(big.U8(), 0x01u);
  EXPECT_EQ(little.U8(), 0x01u);
  EXPECT_EQ(big.U16(), 0x0203u);
  EXPECT_EQ(little.U16(), 0x0302u);
  // A number of no bytes is 0 and moves nothing: the next U32 still starts at the fourth byte.
  EXPECT_EQ(big.Number(0), 0u);
  EXPECT_EQ(big.U32(), 0x04050607u);
  EXPECT_EQ(little.U32(), 0x07060504u);
  EXPECT_EQ(big.Left(), 2u);
  EXPECT_THROW(big.U32(), Platform::RangeError);
  // The failed U32 left the position alone, so the last two bytes can still be read.
  EXPECT_EQ(big.U16(), 0x0809u);
  EXPECT_THROW(big.Skip(1), Platform::RangeError);
  // Position 7 plus the largest size_t wraps to 6, which a check by addition would accept.
  EXPECT_THROW(little.Bytes(~std::size_t{0}), Platform::RangeError);
}

TEST(ByteReader, SeeksWithinTheBodyOnly) {
  // The s suffix keeps the zero bytes; a plain literal would give an empty body.
  const std::string body = "\x00\x00\x00\x2A"s;
  TByteReader reader(body, true);
  reader.Seek(2);
  EXPECT_EQ(reader.U16(), 0x002Au);
  // The end itself is a valid position with nothing left; one past it raises.
  reader.Seek(4);
  EXPECT_EQ(reader.Left(), 0u);
  EXPECT_THROW(reader.Seek(5), Platform::RangeError);
  reader.Seek(0);
  EXPECT_THROW(reader.U64(), Platform::RangeError);
}

}  // namespace
