// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "NameDate.h"
#include "NamedCase.h"

namespace Rename {

// Failure messages show the date, not its bytes.
void PrintTo(const TNameDate& d, std::ostream* os) {
  *os << d.Year << "-" << d.Month << "-" << d.Day;
  if (d.Time)
    *os << " " << d.Time->Hour << ":" << d.Time->Minute << ":" << d.Time->Second;
}

}  // namespace Rename

using Rename::NameDateOf;
using Rename::TNameDate;
using Rename::TTimeOfDay;

namespace {

struct NameDateCase {
  const char* Name;
  std::string FileName;
  std::optional<TNameDate> Date;
  friend void PrintTo(const NameDateCase& c, std::ostream* os) { *os << c.Name; }
};

std::optional<TNameDate> Day(int Year, int Month, int Day) {
  return TNameDate{Year, Month, Day, std::nullopt};
}

std::optional<TNameDate> Moment(int Year, int Month, int Day, int Hour, int Minute, int Second) {
  return TNameDate{Year, Month, Day, TTimeOfDay{Hour, Minute, Second}};
}

class NameDate : public testing::TestWithParam<NameDateCase> {};

TEST_P(NameDate, IsTheFirstDateInTheName) {
  EXPECT_EQ(NameDateOf(GetParam().FileName), GetParam().Date);
}

const auto None = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Names, NameDate,
    testing::Values(
        // What messengers, screenshot tools and phones write.
        NameDateCase{"Messenger", "IMG-20190614-WA0007.jpg", Day(2019, 6, 14)},
        NameDateCase{"MessengerDesktop", "WhatsApp Image 2022-11-20 at 08.05.33.jpeg",
                     Moment(2022, 11, 20, 8, 5, 33)},
        NameDateCase{"Screenshot", "Screenshot_20230105-214455.png",
                     Moment(2023, 1, 5, 21, 44, 55)},
        NameDateCase{"GermanScreenshot", "Bildschirmfoto 2023-01-05 um 21.44.55.png",
                     Moment(2023, 1, 5, 21, 44, 55)},
        NameDateCase{"MillisecondsPassedOver", "PXL_20230105_214455123.jpg",
                     Moment(2023, 1, 5, 21, 44, 55)},
        NameDateCase{"IsoWithT", "export 2023-01-05T21-44-55.jpg", Moment(2023, 1, 5, 21, 44, 55)},
        NameDateCase{"CompactWithT", "20230105T214455.jpg", Moment(2023, 1, 5, 21, 44, 55)},
        NameDateCase{"UnderscoreDate", "scan_2023_01_05_21_44_55.tif",
                     Moment(2023, 1, 5, 21, 44, 55)},
        NameDateCase{"DotDateBlankTime", "2023.01.05 21.44.55.jpg", Moment(2023, 1, 5, 21, 44, 55)},
        NameDateCase{"DateAtTheEnd", "photo 20230105", Day(2023, 1, 5)},
        NameDateCase{"TimeAtTheEnd", "20230105_214455", Moment(2023, 1, 5, 21, 44, 55)},
        // A name renamed before by its file time reads as the moment it carries.
        NameDateCase{"RenamedBefore", "2004-07-15-18-03-08 NOTES.TXT",
                     Moment(2004, 7, 15, 18, 3, 8)},

        // The calendar.
        NameDateCase{"DayZero", "IMG-20190600-WA0007.jpg", None},
        NameDateCase{"DayThirtyTwo", "IMG-20190132-WA0007.jpg", None},
        NameDateCase{"April31", "2019-04-31.jpg", None},
        NameDateCase{"MonthZero", "2019-00-14.jpg", None},
        NameDateCase{"Month13", "2019-13-14.jpg", None},
        NameDateCase{"Feb29LeapYear", "20240229.jpg", Day(2024, 2, 29)},
        NameDateCase{"Feb29CommonYear", "20230229.jpg", None},
        NameDateCase{"Feb29In2000", "20000229.jpg", Day(2000, 2, 29)},
        NameDateCase{"Feb29In1900", "19000229.jpg", None},
        NameDateCase{"Year1899", "18991231.jpg", None},
        NameDateCase{"Year1900", "19000101.jpg", Day(1900, 1, 1)},
        NameDateCase{"Year2099", "20991231.jpg", Day(2099, 12, 31)},
        NameDateCase{"Year2100", "21000101.jpg", None},

        // The time: out of range or malformed, the date stands alone.
        NameDateCase{"Hour23", "20230105_235959.jpg", Moment(2023, 1, 5, 23, 59, 59)},
        NameDateCase{"Hour24", "20230105_240000.jpg", Day(2023, 1, 5)},
        NameDateCase{"Minute60", "2023-01-05 12.60.00.jpg", Day(2023, 1, 5)},
        NameDateCase{"Second60", "2023-01-05_120060.jpg", Day(2023, 1, 5)},
        NameDateCase{"FiveTimeDigits", "20230105_21445.jpg", Day(2023, 1, 5)},
        NameDateCase{"TimeWithoutSeconds", "2023-01-05 21.44.jpg", Day(2023, 1, 5)},
        NameDateCase{"MixedTimeSeparators", "2023-01-05 21.44-55.jpg", Day(2023, 1, 5)},
        NameDateCase{"SeparatedTimeGlued", "2023-01-05 21.44.555.jpg", Day(2023, 1, 5)},
        NameDateCase{"TimeGluedToDate", "20230105214455.jpg", None},
        NameDateCase{"OtherSeparatorBeforeTime", "20230105+214455.jpg", Day(2023, 1, 5)},
        NameDateCase{"LowerCaseT", "20230105t214455.jpg", Day(2023, 1, 5)},
        NameDateCase{"FourLetterWord", "2023-01-05 ving 21.44.55.jpg",
                     Moment(2023, 1, 5, 21, 44, 55)},
        NameDateCase{"FiveLetterWord", "2023-01-05 after 21.44.55.jpg", Day(2023, 1, 5)},
        NameDateCase{"TwoBlanksAroundWord", "2023-01-05  at 21.44.55.jpg", Day(2023, 1, 5)},
        NameDateCase{"TwoWords", "2023-01-05 at um 21.44.55.jpg", Day(2023, 1, 5)},
        NameDateCase{"WordWithoutTime", "2023-01-05 at noon.jpg", Day(2023, 1, 5)},

        // The date's own shape.
        NameDateCase{"EightDigitsNoDate", "12345678.jpg", None},
        NameDateCase{"InvalidThenTimeLike", "DSC_20191340_101010.jpg", None},
        NameDateCase{"GluedBefore", "120190614.jpg", None},
        NameDateCase{"GluedAfter", "201906141.jpg", None},
        NameDateCase{"SeparatedGluedBefore", "12019-06-14.jpg", None},
        NameDateCase{"SeparatedGluedAfter", "2019-06-145.jpg", None},
        NameDateCase{"MixedDateSeparators", "2019-06.14.jpg", None},
        NameDateCase{"OneDigitMonth", "2019-6-14.jpg", None},
        NameDateCase{"SlashesAreNoSeparators", "2019/06/14", None},
        NameDateCase{"OnlyDigits", "201906142359", None},
        NameDateCase{"OnlyTheDate", "20190614", Day(2019, 6, 14)}, NameDateCase{"Empty", "", None},
        NameDateCase{"CutShort", "IMG-2019-06-1", None},

        // The scan.
        NameDateCase{"FirstOfTwoDates", "20190614 copy of 20200101.jpg", Day(2019, 6, 14)},
        NameDateCase{"InvalidCandidatePassedOver", "20191340 20200101_101010.jpg",
                     Moment(2020, 1, 1, 10, 10, 10)},
        NameDateCase{"YearOutOfRangePassedOver", "1899-2019-06-14.jpg", Day(2019, 6, 14)},
        NameDateCase{"SecondDateIsNoTime", "2019-06-14_2019-06-15.jpg", Day(2019, 6, 14)},
        NameDateCase{"Utf8LettersAround",
                     "F\xC3\xBCr Oma \xE2\x80\x93 20190614\xC3\xA9t\xC3\xA9 14.30.00.jpg",
                     Day(2019, 6, 14)},
        NameDateCase{"Utf8BeforeTime", "\xC3\xA4\xC3\xB6 2019-06-14 \xC3\xA0 14.30.00.jpg",
                     Day(2019, 6, 14)},
        NameDateCase{"StrayBytesAround",
                     "\xFF\x80"
                     "20190614_143000\xFE.jpg",
                     Moment(2019, 6, 14, 14, 30, 0)},
        // Arabic-Indic digits are no digits here.
        NameDateCase{"NonAsciiDigits",
                     "\xD9\xA2\xD9\xA0\xD9\xA1\xD9\xA9"
                     "0614.jpg",
                     None}),
    CaseName);

}  // namespace
