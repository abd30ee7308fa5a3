// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ByteOrder.h"
#include "Errors.h"
#include "NamedCase.h"
#include "ReaderState.h"

using namespace ExifReader;

namespace {

void UseBuffer(std::string bytes, bool bigEndian) {
  ExifBuffer = std::move(bytes);
  BigEndianData = bigEndian;
}

}  // namespace

// The same bytes give mirrored numbers in the two byte orders.
TEST(ByteOrder, ReadersFollowTheByteOrderFlag) {
  UseBuffer("\x01\x02\x03\x04", false);
  EXPECT_EQ(ReadWordAt(1), 0x0201);
  EXPECT_EQ(ReadWordAt(3), 0x0403);
  EXPECT_EQ(ReadLongAt(1), 0x04030201u);
  EXPECT_EQ(ReadSignedLongAt(1), 0x04030201);

  BigEndianData = true;
  EXPECT_EQ(ReadWordAt(1), 0x0102);
  EXPECT_EQ(ReadWordAt(3), 0x0304);
  EXPECT_EQ(ReadLongAt(1), 0x01020304u);
  EXPECT_EQ(ReadSignedLongAt(1), 0x01020304);
}

TEST(ByteOrder, WordOf3412IsSwappedBetweenOrders) {
  UseBuffer(std::string("\x00\x34\x12", 3), false);
  EXPECT_EQ(ReadWordAt(2), 0x1234);
  BigEndianData = true;
  EXPECT_EQ(ReadWordAt(2), 0x3412);
}

TEST(ByteOrder, SignedLongIsTwosComplement) {
  for (bool big : {false, true}) {
    UseBuffer("\xFF\xFF\xFF\xFF", big);
    EXPECT_EQ(ReadSignedLongAt(1), -1);
    EXPECT_EQ(ReadLongAt(1), 4294967295u);
  }
  UseBuffer(std::string("\x80\x00\x00\x00", 4), true);
  EXPECT_EQ(ReadSignedLongAt(1), INT32_MIN);
  EXPECT_EQ(ReadLongAt(1), 0x80000000u);
}

// Every position whose bytes do not all lie in the buffer raises, with no partial value.
TEST(ByteOrder, PositionsOutsideTheBufferRaise) {
  UseBuffer("\x01\x02\x03\x04\x05\x06", false);
  EXPECT_NO_THROW(ReadLongAt(3));
  EXPECT_NO_THROW(ReadWordAt(5));
  for (int32_t p : {4, 5, 6}) EXPECT_THROW(ReadLongAt(p), Platform::RangeError) << p;
  for (int32_t p : {4, 5, 6}) EXPECT_THROW(ReadSignedLongAt(p), Platform::RangeError) << p;
  EXPECT_THROW(ReadWordAt(6), Platform::RangeError);
  EXPECT_THROW(ReadWordAt(7), Platform::RangeError);
  for (int32_t p : {0, -1, INT32_MIN, INT32_MAX}) {
    EXPECT_THROW(ReadWordAt(p), Platform::RangeError) << p;
    EXPECT_THROW(ReadLongAt(p), Platform::RangeError) << p;
  }
  UseBuffer("", false);
  EXPECT_THROW(ReadWordAt(1), Platform::RangeError);
  EXPECT_THROW(ReadLongAt(1), Platform::RangeError);
  UseBuffer("\x01", false);
  EXPECT_THROW(ReadWordAt(1), Platform::RangeError);
}

TEST(ByteOrder, RangeErrorCarriesItsMessage) {
  UseBuffer("", false);
  try {
    ReadWordAt(1);
    FAIL();
  } catch (const Platform::RangeError& e) {
    EXPECT_STREQ(e.what(), "range check error");
  }
}

struct BytesToIntCase {
  const char* Name;
  std::string Bytes;
  bool BigEndian;
  int32_t Expected;
  friend void PrintTo(const BytesToIntCase& c, std::ostream* os) { *os << c.Name; }
};

class BytesToIntTest : public testing::TestWithParam<BytesToIntCase> {};

TEST_P(BytesToIntTest, GivesTheWrappedNumber) {
  const auto& c = GetParam();
  BigEndianData = c.BigEndian;
  EXPECT_EQ(BytesToInt(c.Bytes), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    ByteOrder, BytesToIntTest,
    testing::Values(
        BytesToIntCase{"Empty", "", false, 0},
        BytesToIntCase{"OneByteUnsigned", "\xFF", false, 255},
        BytesToIntCase{"TwoBytesUnsigned", "\xFF\xFF", true, 65535},
        BytesToIntCase{"TwoBytesIntel", "\x34\x12", false, 0x1234},
        BytesToIntCase{"TwoBytesMotorola", "\x34\x12", true, 0x3412},
        BytesToIntCase{"MaxInt", "\x7F\xFF\xFF\xFF", true, 2147483647},
        BytesToIntCase{"MinIntMotorola", std::string("\x80\0\0\0", 4), true, INT32_MIN},
        BytesToIntCase{"MinIntIntel", std::string("\0\0\0\x80", 4), false, INT32_MIN},
        BytesToIntCase{"MinusOne", "\xFF\xFF\xFF\xFF", false, -1},
        BytesToIntCase{"LongerKeepsLowFourIntel", "\x01\x02\x03\x04\x05", false, 0x04030201},
        BytesToIntCase{"LongerKeepsLowFourMotorola", "\x01\x02\x03\x04\x05", true, 0x02030405}),
    CaseName);

// Containers give their own byte order; sizes of boxes reach 64 bits.
TEST(ByteOrder, ComposeNumberInEitherOrder) {
  EXPECT_EQ(ComposeNumber("\x12\x34", true), 0x1234u);
  EXPECT_EQ(ComposeNumber("\x12\x34", false), 0x3412u);
  const std::string eight("\x01\x00\x00\x00\x00\x00\x00\xFF", 8);
  EXPECT_EQ(ComposeNumber(eight, true), 0x01000000000000FFu);
  EXPECT_EQ(ComposeNumber(eight, false), 0xFF00000000000001u);
  EXPECT_EQ(ComposeNumber("", true), 0u);
}
