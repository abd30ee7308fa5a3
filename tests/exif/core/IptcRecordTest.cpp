// SPDX-License-Identifier: GPL-3.0-or-later
// IPTC-IIM records: DateCreated with TimeCreated, and records whose lengths lie.
#include <gtest/gtest.h>

#include <string>

#include "IptcRecord.h"
#include "MetadataBuilder.h"
#include "NamedCase.h"

using namespace ExifReader;
using namespace std::string_literals;
using TestSupport::IptcCreated;
using TestSupport::IptcDataset;

namespace {

struct TRecordCase {
  const char* Name;
  std::string Record;
  const char* Expected;
  friend void PrintTo(const TRecordCase& c, std::ostream* os) { *os << c.Name; }
};

class IptcRecordDate : public testing::TestWithParam<TRecordCase> {};

TEST_P(IptcRecordDate, IsTheDayAndTimeWritten) {
  EXPECT_EQ(IptcDate(GetParam().Record), GetParam().Expected);
}

const std::string Caption = IptcDataset(2, 120, "A caption of some length");

INSTANTIATE_TEST_SUITE_P(
    Records, IptcRecordDate,
    testing::Values(
        TRecordCase{"DateAndTime", IptcCreated("20040715", "180309+0200"), "2004:07:15 18:03:09"},
        TRecordCase{"WestZone", IptcCreated("20040715", "180309-0700"), "2004:07:15 18:03:09"},
        TRecordCase{"TimeWithoutZone", IptcCreated("20040715", "180309"), "2004:07:15 18:03:09"},
        TRecordCase{"FractionsAndZone", IptcCreated("20040715", "135926.054-0600"),
                    "2004:07:15 13:59:26"},
        TRecordCase{"FractionsWithoutZone", IptcCreated("20040715", "135926.5"),
                    "2004:07:15 13:59:26"},
        TRecordCase{"DotWithoutFractions", IptcCreated("20040715", "135926.-0600"), "2004:07:15"},
        TRecordCase{"FractionsThenText", IptcCreated("20040715", "135926.054 noon"), "2004:07:15"},
        TRecordCase{"DateOnly", IptcCreated("20040715"), "2004:07:15"},
        TRecordCase{"TimeBeforeDate",
                    IptcDataset(2, 60, "180309+0000") + Caption + IptcDataset(2, 55, "20040715"),
                    "2004:07:15 18:03:09"},
        TRecordCase{"TimeNoTimeOfDay", IptcCreated("20040715", "250309+0200"), "2004:07:15"},
        TRecordCase{"TimeBrokenZone", IptcCreated("20040715", "180309+02"), "2004:07:15"},
        TRecordCase{"NotACalendarDay", IptcCreated("20040231", "180309+0200"), ""},
        TRecordCase{"DateOfOtherLength", IptcCreated("2004-07-15"), ""},
        TRecordCase{"FirstDateWins", IptcCreated("20040715") + IptcDataset(2, 55, "19990101"),
                    "2004:07:15"},
        TRecordCase{
            "OtherRecordsPassedOver",
            IptcDataset(1, 90, "\x1B%G") + IptcDataset(1, 55, "19990101") + IptcCreated("20040715"),
            "2004:07:15"},
        TRecordCase{"ExtendedLength",
                    "\x1C\x02\x78\x80\x04"s + "\0\0\0\x05"s + "words" + IptcCreated("20040715"),
                    "2004:07:15"},
        TRecordCase{"ZeroPadding", IptcCreated("20040715", "180309+0200") + std::string(3, '\0'),
                    "2004:07:15 18:03:09"},
        TRecordCase{"DateLengthPastTheEnd", Caption + "\x1C\x02\x37\x00\x09"s + "20040715", ""},
        TRecordCase{"TimeLengthPastTheEnd",
                    IptcCreated("20040715") + "\x1C\x02\x3C\x00\x20"s + "180309+0200",
                    "2004:07:15"},
        TRecordCase{"ExtendedLengthPastTheEnd",
                    "\x1C\x02\x78\x80\x04"s + "\x7F\0\0\0"s + IptcCreated("20040715"), ""},
        TRecordCase{"ExtendedLengthOfTooManyBytes",
                    "\x1C\x02\x78\x80\x09"s + std::string(9, '\0') + IptcCreated("20040715"), ""},
        TRecordCase{"HeaderCutShort", IptcCreated("20040715") + "\x1C\x02"s, "2004:07:15"},
        TRecordCase{"NoRecord", "no IPTC here", ""}, TRecordCase{"Empty", "", ""}),
    CaseName);

TEST(IptcRecordDate, LargerThanTheLimitIsNoDate) {
  std::string record = IptcCreated("20040715");
  EXPECT_EQ(IptcDate(record + std::string(IptcRecordLimit - record.size(), '\0')), "2004:07:15");
  EXPECT_EQ(IptcDate(record + std::string(IptcRecordLimit + 1 - record.size(), '\0')), "");
}

}  // namespace
