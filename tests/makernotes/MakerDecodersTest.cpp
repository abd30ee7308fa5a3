// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MakerDecoders.h"
#include "NamedCase.h"
#include "ReaderState.h"

using namespace MakerNotes;

namespace {

// A component list as the value rendering writes it.
std::string Rendered(const std::vector<int>& Elements) {
  std::string text;
  for (int element : Elements) {
    // A comma and a space go only between elements, so an empty list gives an empty text and there
    // is no separator at either end.
    if (!text.empty())
      text += ", ";
    text += std::to_string(element);
  }
  return text;
}

// Base of the fixtures here. The decoders write decimals with ExifReader::DecimalSeparator, which
// is shared by the whole program, so each test must start from a known value.
class MakerDecoders : public testing::Test {
 protected:
  void SetUp() override { ExifReader::DecimalSeparator = "."; }
  // Puts the point back after a test that set another separator, so that tests outside this
  // fixture do not inherit it.
  void TearDown() override { ExifReader::DecimalSeparator = "."; }
};

}  // namespace

struct LensCase {
  const char* Name;
  std::string Input;
  std::string Expected;
  friend void PrintTo(const LensCase& c, std::ostream* os) { *os << c.Name; }
};

// MakerDecoders already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class LensInfoTest : public MakerDecoders, public testing::WithParamInterface<LensCase> {};

TEST_P(LensInfoTest, ShowsFocalAndApertureRanges) {
  EXPECT_EQ(DecodeLensInfo(GetParam().Input), GetParam().Expected);
}

// A rational is divided out and shown with one decimal: 180/10 gives 18.0 and 1/3 gives 0.3. Text
// that is no rational, or has denominator 0, gives 0.0 and does not stop the others. With a single
// rational there is no comma to split at, so it lands in the last place as F18.0. In
// LongRemainderCut, 11 + 62 = 73 characters stand between the first comma and 4/1, beyond the 64
// that are kept, so the last number reads as 0.0.
INSTANTIATE_TEST_SUITE_P(
    Rationals, LensInfoTest,
    testing::Values(
        LensCase{"ZoomLens", "180/10, 700/10, 35/10, 45/10", "18.0-70.0(mm)  F3.5-F4.5"},
        LensCase{"PrimeLens", "500/10, 500/10, 14/10, 14/10", "50.0-50.0(mm)  F1.4-F1.4"},
        // The second and third numbers come from empty texts, the last from what remains.
        LensCase{"TwoRationals", "180/10, 700/10", "18.0-0.0(mm)  F0.0-F70.0"},
        LensCase{"OneRational", "180/10", "0.0-0.0(mm)  F0.0-F18.0"},
        LensCase{"ZeroDenominator", "180/0, 700/10, 0/0, 45/10", "0.0-70.0(mm)  F0.0-F4.5"},
        LensCase{"NotRationals", "?, abc, 1/x, ", "0.0-0.0(mm)  F0.0-F0.0"},
        LensCase{"Empty", "", "0.0-0.0(mm)  F0.0-F0.0"},
        LensCase{"Negative", "-35/10, 0/1, 0/1, 1/3", "-3.5-0.0(mm)  F0.0-F0.3"},
        // Each remainder keeps at most 64 characters, so a far fourth rational is cut off.
        LensCase{"LongRemainderCut", "1/1, 2/1, 3/1, " + std::string(62, ' ') + "4/1",
                 "1.0-2.0(mm)  F3.0-F0.0"}),
    CaseName);

TEST_F(MakerDecoders, LensInfoWritesTheUsersDecimalSeparator) {
  ExifReader::DecimalSeparator = ",";
  // Only the separator inside the four numbers changes; the dashes, the spaces and the F stay as
  // they are.
  EXPECT_EQ(DecodeLensInfo("180/10, 700/10, 35/10, 45/10"), "18,0-70,0(mm)  F3,5-F4,5");
}

TEST_F(MakerDecoders, ExposureInfo1SpellsOutEveryCameraSetting) {
  // Settings are found by their position, counted from 0, so the zeros between them must stay.
  // Element 1 is the macro mode, where 2 reads Normal; element 13 is the contrast, where 65535, or
  // -1 as a signed 16-bit number, reads Low; element 19 is the AF point, where 12291 reads Center.
  // Elements 23 to 25 hold 408, 72 and 32, which are written as plain numbers. Element 0 gets no
  // line of its own.
  const std::string input =
      Rendered({66, 2, 0,     5, 16, 1, 0,   3,  0,  0, 6, 10, 0, 65535, 0, 1, 17,
                5,  0, 12291, 5, 0,  0, 408, 72, 32, 0, 0, 8,  0, 0,     0, 1});
  // The input text stays in front of the added lines. Focus Mode appears twice, with MF for the 3
  // in element 7 and with Continuous in the closing line.
  EXPECT_EQ(DecodeExposureInfo1(input), input +
                                            "\r\nMacro mode = Normal"
                                            "\r\nSelf Timer =  0"
                                            "\r\nCompression Rate = SuperFine"
                                            "\r\nFlash Mode = External flash"
                                            "\r\nDrive Mode = Continuous"
                                            "\r\nFocus Mode = MF"
                                            "\r\nImage Size = 1.5 MPixel"
                                            "\r\nEasy Shoot = Macro/Close-Up"
                                            "\r\nContrast = Low"
                                            "\r\nSaturation = Normal"
                                            "\r\nSharpness = High"
                                            "\r\nCCD ISO = 100"
                                            "\r\nMetering Mode = Center-weighted"
                                            "\r\nAF Point = Center"
                                            "\r\nExposure Mode = A-DEP"
                                            "\r\nLong focal =  408"
                                            "\r\nShort focal =  72"
                                            "\r\nFocal Units =  32"
                                            "\r\nFlash Details =  8"
                                            "\r\nFocus Mode = Continuous");
}

TEST_F(MakerDecoders, ExposureInfo1WritesEveryLineForAShortList) {
  // Elements 1 and 2 are present and give Macro and 7; the later lines keep their label with
  // nothing behind it. A missing number leaves one space after the equals sign where a present one
  // has two, so the second space belongs to the number.
  EXPECT_EQ(DecodeExposureInfo1("0, 1, 7"),
            "0, 1, 7"
            "\r\nMacro mode = Macro"
            "\r\nSelf Timer =  7"
            "\r\nCompression Rate = "
            "\r\nFlash Mode = "
            "\r\nDrive Mode = "
            "\r\nFocus Mode = "
            "\r\nImage Size = "
            "\r\nEasy Shoot = "
            "\r\nContrast = "
            "\r\nSaturation = "
            "\r\nSharpness = "
            "\r\nCCD ISO = "
            "\r\nMetering Mode = "
            "\r\nAF Point = "
            "\r\nExposure Mode = "
            "\r\nLong focal = "
            "\r\nShort focal = "
            "\r\nFocal Units = "
            "\r\nFlash Details = "
            "\r\nFocus Mode = ");
}

TEST_F(MakerDecoders, ExposureInfo2SpellsOutTheShotValues) {
  // Positions count from 0 here too: element 7 is the white balance, 8 the sequence number, 10 the
  // zoom step, 13 the AF point, 15 the flash bias and 18 the distance. The bias 65524 stands for
  // 65524 - 65536 = -12 and reads -0.33 EV.
  const std::string input =
      Rendered({0, 0, 0, 0, 0, 0, 0, 4, 3, 0, 96, 0, 0, 12290, 0, 65524, 0, 0, 1500});
  // The AF point stays a plain number here, whereas DecodeExposureInfo1 turns such a value into a
  // name.
  EXPECT_EQ(DecodeExposureInfo2(input), input +
                                            "\r\nWhite balance = Flourescent"
                                            "\r\nSequence Number =  3"
                                            "\r\nOpticalZoom Step =  96"
                                            "\r\nAF point =  12290"
                                            "\r\nFlash bias = -0.33 EV"
                                            "\r\nDistance =  1500");
  // With no elements the text starts directly with the first line break, and all the labels are
  // still written. DecodeCustomFunctions differs: it adds nothing for an empty input.
  EXPECT_EQ(DecodeExposureInfo2(""),
            "\r\nWhite balance = \r\nSequence Number = \r\nOpticalZoom Step = "
            "\r\nAF point = \r\nFlash bias = \r\nDistance = ");
}

struct CustomFunctionsCase {
  const char* Name;
  std::string Input;
  std::string Added;  // what follows the input text
  friend void PrintTo(const CustomFunctionsCase& c, std::ostream* os) { *os << c.Name; }
};

class CustomFunctionsTest : public MakerDecoders,
                            public testing::WithParamInterface<CustomFunctionsCase> {};

TEST_P(CustomFunctionsTest, AddsOneLinePerFunctionSet) {
  // The input is expected back unchanged in front, so an empty Added means that the decoder
  // returns just what it was given.
  EXPECT_EQ(DecodeCustomFunctions(GetParam().Input), GetParam().Input + GetParam().Added);
}

// An element is function * 256 + setting: 257 is function 1 with setting 1, and 3329 = 13 * 256 +
// 1 is function 13 with setting 1. Functions 1 to 13 give a line, so 3584 = 14 * 256 and negative
// numbers add nothing. AllFunctions leaves out function 7, which AebSequenceList covers with 1792
// to 1795. In BeyondInt32, 4294967553 is 2^32 + 257; cut to 32 bits it would pass for 257 and add
// a second Noise Reduction line.
INSTANTIATE_TEST_SUITE_P(
    Elements, CustomFunctionsTest,
    testing::Values(
        // 32 is function 0; 770 is function 3 with setting 2, which its list does not name.
        CustomFunctionsCase{"FirstThreeFunctions", "32, 257, 513, 770",
                            "\r\nNoise Reduction =  On"
                            "\r\nShutter AE Lock Button = AE lock/AF"
                            "\r\nMirror Lockup = "},
        CustomFunctionsCase{"FunctionZeroOnly", "32", ""},
        CustomFunctionsCase{"LastElementCounts", "0, 3329", "\r\nSensor Cleaning = Enable"},
        CustomFunctionsCase{"OutOfRangeFunctions", "-257, 3584, 65535, -1", ""},
        // The list's commas inside its names make settings 0 to 3 read "0", "", " -", " -".
        CustomFunctionsCase{"AebSequenceList", "1792, 1793, 1794, 1795",
                            "\r\nAEB Sequence = 0"
                            "\r\nAEB Sequence = "
                            "\r\nAEB Sequence =  -"
                            "\r\nAEB Sequence =  -"},
        CustomFunctionsCase{"AllFunctions",
                            "256, 514, 768, 1025, 1281, 1537, 2049, 2306, 2560, 2817, 3075, 3328",
                            "\r\nNoise Reduction =  Off"
                            "\r\nShutter AE Lock Button = AF/AF lock"
                            "\r\nMirror Lockup = Disable"
                            "\r\nExposure Level = 1/3 stop"
                            "\r\nAF Assist = Off"
                            "\r\nAV Shutter Speed =  1/200 (fixed)"
                            "\r\nShutter Sync =  2nd-curtain sync"
                            "\r\nLens AF Button = Lock AE and start timer"
                            "\r\nFill Flash Reduction = Enable"
                            "\r\nMenu Return = Previous (volatile)"
                            "\r\nSet Button = Select parameters"
                            "\r\nSensor Cleaning = Disable"},
        // Elements that are no whole number add nothing; the next ones still count.
        CustomFunctionsCase{"RationalsSkipped", "257/1, 513",
                            "\r\nShutter AE Lock Button = AE lock/AF"},
        CustomFunctionsCase{"QuotedText", "\"Canon\"", ""},
        CustomFunctionsCase{"EmptyElements", ", 257,", "\r\nNoise Reduction =  On"},
        CustomFunctionsCase{"TrailingGarbage", "257x, 2 57, 513",
                            "\r\nShutter AE Lock Button = AE lock/AF"},
        CustomFunctionsCase{"BeyondInt32", "99999999999, 4294967553, 257",
                            "\r\nNoise Reduction =  On"},
        CustomFunctionsCase{"ExplicitPlus", "+257", "\r\nNoise Reduction =  On"},
        CustomFunctionsCase{"Empty", "", ""}),
    CaseName);
