// SPDX-License-Identifier: GPL-3.0-or-later
// Canon CRW files: the captured time found through the heaps' tables, in both byte orders, and
// the answers through ReadExifInfo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "ByteSource.h"
#include "CiffBuilder.h"
#include "CountingSource.h"
#include "CrwReader.h"
#include "Errors.h"
#include "ExifReader.h"
#include "ImageInfo.h"
#include "NamedCase.h"
#include "ReadingAnswer.h"
#include "TempFolder.h"

using namespace ExifReader;
using namespace std::string_literals;
using TestSupport::ByteOrder;
using TestSupport::CapturedTime;
using TestSupport::CiffHeap;
using TestSupport::CrwFile;

using TestSupport::AnswerCase;
using TestSupport::ExpectReadingAnswer;

namespace {

// 2003-11-10 17:39:26 on the camera's clock.
constexpr uint32_t Seconds = 1068485966;
constexpr const char* Taken = "2003:11:10 17:39:26";

// A camera's layout: image data, then the image properties heap holding a record, the captured
// time and two sub-heaps of its own.
CiffHeap CameraHeaps(ByteOrder Order, std::string_view Time) {
  CiffHeap description(Order);
  description.entry(0x0805, "Kalvo"s + '\0').entry(0x0815, "Canon EOS D60"s + '\0');
  CiffHeap shot(Order);
  shot.inEntry(0x5029, "\x10\0\0\0"s).entry(0x102A, std::string(66, '\1'));
  CiffHeap properties(Order);
  properties.inEntry(0x5817, "\x01\0\0\0"s).entry(0x1810, std::string(28, '\0'));
  if (!Time.empty())
    properties.entry(0x180E, Time);
  properties.heap(0x2804, description).heap(0x300B, shot);
  CiffHeap root(Order);
  root.entry(0x2005, "<raw image data>").entry(0x2007, "<preview>").heap(0x300A, properties);
  return root;
}

std::optional<std::string> DateOf(const std::string& Bytes) {
  TestSupport::TCountingMemory access(Bytes);
  return FindCrwDate(access);
}

class CrwByteOrder : public ::testing::TestWithParam<ByteOrder> {};

TEST_P(CrwByteOrder, CapturedTimeOfTheImagePropertiesHeap) {
  const ByteOrder order = GetParam();
  EXPECT_EQ(DateOf(CrwFile(CameraHeaps(order, CapturedTime(order, Seconds)))), Taken);
  // Kept in the entry itself (storage bits 0x4000) rather than in the heap.
  CiffHeap properties(order);
  properties.entry(0x1810, "info").inEntry(0x580E, CapturedTime(order, Seconds));
  CiffHeap root(order);
  root.heap(0x300A, properties);
  EXPECT_EQ(DateOf(CrwFile(root)), Taken);
}

INSTANTIATE_TEST_SUITE_P(Orders, CrwByteOrder,
                         ::testing::Values(ByteOrder::Intel, ByteOrder::Motorola),
                         [](const auto& info) {
                           return info.param == ByteOrder::Intel ? "II" : "MM";
                         });

// The camera's wall-clock time comes out as written, whatever the zone it or the reader is in.
TEST(CrwReader, WallClockTimeIgnoresEveryZone) {
  const char* zone = std::getenv("TZ");
  const std::string saved = zone == nullptr ? "" : zone;
  // Five hours west of UTC, as a rule that needs no zone files.
  setenv("TZ", "EST5", 1);
  tzset();
  const std::optional<std::string> date = DateOf(
      CrwFile(CameraHeaps(ByteOrder::Intel, CapturedTime(ByteOrder::Intel, Seconds, 18000))));
  setenv("TZ", saved.c_str(), 1);
  tzset();
  EXPECT_EQ(date, Taken);
}

TEST(CrwReader, NoDateOutsideTheImagePropertiesHeapOrAtZero) {
  const auto time = CapturedTime(ByteOrder::Intel, Seconds);
  CiffHeap root;
  root.entry(0x180E, time).heap(0x300B, CiffHeap().entry(0x180E, time));
  EXPECT_EQ(DateOf(CrwFile(root)), std::nullopt);
  EXPECT_EQ(DateOf(CrwFile(CameraHeaps(ByteOrder::Intel, ""))), std::nullopt);
  EXPECT_EQ(DateOf(CrwFile(CameraHeaps(ByteOrder::Intel, CapturedTime(ByteOrder::Intel, 0)))),
            std::nullopt);
}

struct BrokenCase {
  const char* Name;
  std::string Bytes;
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.Name; }
};

class BrokenCrw : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCrw, IsRefused) {
  TestSupport::TCountingMemory access(GetParam().Bytes);
  EXPECT_THROW(FindCrwDate(access), Platform::RangeError);
  EXPECT_LT(access.BytesRead(), 200'000u);
}

// Properties heap that is its own sub-heap: every walk of it walks it again.
CiffHeap SelfNested() {
  CiffHeap properties;
  properties.field(0x300A, 16, 0);  // the whole heap: its table is 2 + 10 bytes, then 4
  CiffHeap root;
  root.heap(0x300A, properties);
  return root;
}

// A sub-heap of 5,000 entries that the root lists three times.
CiffHeap ThreeTimesAWideHeap() {
  CiffHeap wide;
  for (int i = 0; i < 5000; ++i) wide.inEntry(0x5000, "");
  const std::string bytes = wide.bytes();
  CiffHeap root;
  root.heap(0x2804, wide)
      .field(0x2804, static_cast<uint32_t>(bytes.size()), 0)
      .field(0x2804, static_cast<uint32_t>(bytes.size()), 0);
  return root;
}

std::string WithHeaderLength(std::string Crw, uint32_t Length) {
  Crw.replace(2, 4, TestSupport::ByteWriter(ByteOrder::Intel).u32(Length));
  return Crw;
}

INSTANTIATE_TEST_SUITE_P(
    Heaps, BrokenCrw,
    ::testing::Values(
        BrokenCase{"HeaderLengthBeyondTheFile",
                   WithHeaderLength(CrwFile(CameraHeaps(ByteOrder::Intel, "")), 1 << 20)},
        BrokenCase{"TableOffsetBeyondTheHeap",
                   CrwFile(CiffHeap().entry(0x2005, "raw").tableOffset(100))},
        BrokenCase{
            "CountBeyondTheTable",
            CrwFile(CiffHeap().entry(0x2005, "raw").tableOffset(0))},  // count read from "ra"
        BrokenCase{"SubHeapBeyondItsParent", CrwFile(CiffHeap().field(0x300A, 100, 0))},
        BrokenCase{"SubHeapTooSmallForATable",
                   CrwFile(CiffHeap().heap(0x300A, CiffHeap()).field(0x300A, 3, 0))},
        BrokenCase{"TimeShorterThanFourBytes",
                   CrwFile(CiffHeap().heap(0x300A, CiffHeap().entry(0x180E, "abc")))},
        BrokenCase{"HeapNestedInItself", CrwFile(SelfNested())},
        BrokenCase{"MoreEntriesThanTheLimit", CrwFile(ThreeTimesAWideHeap())}),
    CaseName);

class ReadCrwFile : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ReadCrwFile, AnswerErrorTextAndDate) {
  ExpectReadingAnswer(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReadCrwFile,
    ::testing::Values(
        AnswerCase{
            "Dated", "CRW_1602.CRW",
            CrwFile(CameraHeaps(ByteOrder::Motorola, CapturedTime(ByteOrder::Motorola, Seconds))),
            true, "<none>", Taken},
        AnswerCase{"WithoutTime", "CRW_1602.CRW", CrwFile(CameraHeaps(ByteOrder::Intel, "")), false,
                   "Not an EXIF file", ""},
        AnswerCase{"TimeZero", "CRW_1602.CRW",
                   CrwFile(CameraHeaps(ByteOrder::Intel, CapturedTime(ByteOrder::Intel, 0))), false,
                   "Not an EXIF file", ""},
        AnswerCase{"HeapBeyondItsParent", "CRW_1602.CRW", CrwFile(CiffHeap().field(0x300A, 100, 0)),
                   false, "Illegal Exif construction", ""}),
    CaseName);

}  // namespace
