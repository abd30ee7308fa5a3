// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "MakerTables.h"
#include "NamedCase.h"
#include "TagTables.h"

using namespace MakerNotes;
using ExifReader::DecodeValueName;
using ExifReader::FindTag;
using ExifReader::FindValueNames;
using ExifReader::TTagTableView;

struct ValueNameCase {
  const char* Name;
  const TTagTableView* Table;
  int32_t Tag;
  std::string TagName;
  std::string Value;
  std::string Expected;
  friend void PrintTo(const ValueNameCase& c, std::ostream* os) { *os << c.Name; }
};

class MakerValueNames : public testing::TestWithParam<ValueNameCase> {};

TEST_P(MakerValueNames, NameTheValuesOfTheirTag) {
  const ValueNameCase& c = GetParam();
  const int32_t row = FindTag(*c.Table, c.Tag);
  ASSERT_GE(row, 0);
  EXPECT_EQ((*c.Table)[static_cast<size_t>(row)].TagName, c.TagName);
  EXPECT_EQ(DecodeValueName(FindValueNames(*c.Table, c.Tag), c.Value), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, MakerValueNames,
    testing::Values(
        ValueNameCase{"NikonQualitySxgaFine", &NikonTable1, 0x0003, "Quality", "6", "SXGA Fine"},
        ValueNameCase{"NikonQuality2MpBasic", &NikonTable1, 0x0003, "Quality", "10",
                      "2 Mpixel Basic"},
        ValueNameCase{"NikonQualityUnnamed", &NikonTable1, 0x0003, "Quality", "7", ""},
        ValueNameCase{"NikonContrastMinus", &NikonTable1, 0x0005, "ImageAdjustment", "4",
                      "Contrast-."},
        ValueNameCase{"NikonConverter", &NikonTable1, 0x000B, "Converter", "1", "Used"},
        ValueNameCase{"OlympusMacroOff", &OlympusTable, 0x0202, "Macro", "0", "Normal"},
        ValueNameCase{"OlympusMacroOn", &OlympusTable, 0x0202, "Macro", "1", "Macro"},
        ValueNameCase{"OlympusQuality", &OlympusTable, 0x0201, "JpegQual", "3", "SHQ"},
        ValueNameCase{"CasioDigitalZoom", &CasioTable, 0x000A, "DigitalZoom", "65537",
                      "2X Digital Zoom"},
        ValueNameCase{"CasioSensitivity", &CasioTable, 0x0014, "CCDSensitivity", "244", "+3.0"},
        ValueNameCase{"CasioManualWhite", &CasioTable, 0x0007, "WhiteBalance", "129", "Manual"},
        ValueNameCase{"FujifilmCustomWhite", &FujifilmTable, 0x1002, "WhiteBalance", "3840",
                      "Custom white balance."},
        ValueNameCase{"FujifilmPictureMode", &FujifilmTable, 0x1031, "PictureMode", "768",
                      "Manual exposure"},
        ValueNameCase{"FujifilmAEWarning", &FujifilmTable, 0x1302, "AEWarning", "1",
                      "Over exposure"},
        ValueNameCase{"NikonLensUnnamed", &NikonTable2, 0x0084, "Lens information", "1", ""},
        ValueNameCase{"CanonCustomFunctions", &CanonTable, 0x000F, "CustomFunctions", "1", ""},
        ValueNameCase{"SeikoOddName", &SeikoTable, 0x0300, "??", "0", ""},
        ValueNameCase{"SeikoLowerSkip", &SeikoTable, 0x0F00, "skip", "0", ""},
        ValueNameCase{"SanyoDataDump", &SanyoTable, 0x0F00, "DataDump", "0", ""},
        ValueNameCase{"MinoltaModel", &MinoltaTable, 0x0000, "ModelID", "0", ""}),
    CaseName);
