// SPDX-License-Identifier: GPL-3.0-or-later
#include "TagTables.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "ReaderState.h"
#include "TextPieces.h"
#include "ValueRendering.h"

namespace ExifReader {

namespace {

// clang-format off
// Value lists: value, ":" and name, separated by ",".
constexpr std::string_view OrientationNames      =
    "1:Normal,3:Rotated 180\xB0,6:CounterClockwise 90\xB0,"
    "8:Clockwise 90\xB0";
constexpr std::string_view ResolutionUnitNames   = "1:None Specified,2:Inch,3:Centimeter";
constexpr std::string_view YCbCrPositioningNames = "1:Centered,2:Cosited";
constexpr std::string_view ExposureProgramNames  =
    "0:Unidentified,1:Manual,2:Normal,3:Aperture priority,"
    "4:Shutter priority,5:Creative(slow),6:Action(high-speed),"
    "7:Portrait mode,8:Landscape mode";
constexpr std::string_view MeteringModeNames     = "1:Average,4:MultiSpot,5:Multi,2:Center,3:Spot";
constexpr std::string_view LightSourceNames      =
    "0:Unidentified,1:Daylight,2:Fluorescent,3:Tungsten,10:Flash,17:Std A,"
    "18:Std B,19:Std C";
constexpr std::string_view FlashNames            = "0:Off,1:On";
constexpr std::string_view ColorSpaceNames       = "0:sBW,1:sRGB";
constexpr std::string_view FocalPlaneUnitNames   =
    "1:Inch,2:Meter,3:Centimeter,4:Millimeter,5:Micrometer";
constexpr std::string_view SensingMethodNames    =
    "0:Unknown,1:MonochromeArea,2:OneChipColorArea,3:TwoChipColorArea,"
    "4:ThreeChipColorArea,5:ColorSequentialArea,6:MonochromeLinear,"
    "7:TriLinear,8:ColorSequentialLinear";

constexpr std::array<TTagTable, 108> MainTagRows = {{
    // Interoperability directory.
    {0x0001, "InteroperabilityIndex",       {}},
    {0x0002, "InteroperabilityVersion",     {}},
    // Image file directory: image structure, strips, tiles, JPEG and YCbCr data.
    {0x00FE, "NewSubfileType",              {}},
    {0x00FF, "SubfileType",                 {}},
    {0x0100, "ImageWidth",                  {}},
    {0x0101, "ImageLength",                 {}},
    {0x0102, "BitsPerSample",               {}},
    {0x0103, "Compression",                 {}},
    {0x0106, "PhotometricInterpretation",   {}},
    {0x010A, "FillOrder",                   {}},
    {0x010D, "DocumentName",                {}},
    {0x010E, "ImageDescription",            {}},
    {0x010F, "Make",                        {}},
    {0x0110, "Model",                       {}},
    {0x0111, "StripOffsets",                {}},
    {0x0112, "Orientation",                 OrientationNames},
    {0x0115, "SamplesPerPixel",             {}},
    {0x0116, "RowsPerStrip",                {}},
    {0x0117, "StripByteCounts",             {}},
    {0x011A, "XResolution",                 {}},
    {0x011B, "YResolution",                 {}},
    {0x011C, "PlanarConfiguration",         {}},
    {0x0128, "ResolutionUnit",              ResolutionUnitNames},
    {0x012D, "TransferFunction",            {}},
    {0x0131, "Software",                    {}},
    {0x0132, "DateTime",                    {}},
    {0x013B, "Artist",                      {}},
    {0x013D, "Predictor",                   {}},
    {0x013E, "WhitePoint",                  {}},
    {0x013F, "PrimaryChromaticities",       {}},
    {0x0142, "TileWidth",                   {}},
    {0x0143, "TileLength",                  {}},
    {0x0144, "TileOffsets",                 {}},
    {0x0145, "TileByteCounts",              {}},
    {0x014A, "SubIFDs",                     {}},
    {0x015B, "JPEGTables",                  {}},
    {0x0156, "TransferRange",               {}},
    {0x0200, "JPEGProc",                    {}},
    {0x0201, "JPEGInterchangeFormat",       {}},
    {0x0202, "JPEGInterchangeFormatLength", {}},
    {0x0211, "YCbCrCoefficients",           {}},
    {0x0212, "YCbCrSubSampling",            {}},
    {0x0213, "YCbCrPositioning",            YCbCrPositioningNames},
    {0x0214, "ReferenceBlackWhite",         {}},
    // Related image size.
    {0x1001, "Related Image Width",         {}},
    {0x1002, "Related Image Height",        {}},
    // TIFF/EP fields, sub-directory links and capture settings.
    {0x828D, "CFARepeatPatternDim",         {}},
    {0x828E, "CFAPattern",                  {}},
    {0x828F, "BatteryLevel",                {}},
    {0x8298, "Copyright",                   {}},
    {0x829A, "ExposureTime",                {}},
    {0x829D, "FNumber",                     {}},
    {0x83BB, "IPTC/NAA",                    {}},
    {0x8769, "ExifOffset",                  {}},
    {0x8773, "InterColorProfile",           {}},
    {0x8822, "ExposureProgram",             ExposureProgramNames},
    {0x8824, "SpectralSensitivity",         {}},
    {0x8825, "GPSInfo",                     {}},
    {0x8827, "ISOSpeedRatings",             {}},
    {0x8828, "OECF",                        {}},
    {0x8829, "Interlace",                   {}},
    {0x882A, "TimeZoneOffset",              {}},
    {0x882B, "SelfTimerMode",               {}},
    // Exif directory: versions, dates, exposure, maker note and comments.
    {0x9000, "ExifVersion",                 {}},
    {0x9003, "DateTimeOriginal",            {}},
    {0x9004, "DateTimeDigitized",           {}},
    {0x9101, "ComponentsConfiguration",     {}},
    {0x9102, "CompressedBitsPerPixel",      {}},
    {0x9201, "ShutterSpeedValue",           {}},
    {0x9202, "ApertureValue",               {}},
    {0x9203, "BrightnessValue",             {}},
    {0x9204, "ExposureBiasValue",           {}},
    {0x9205, "MaxApertureValue",            {}},
    {0x9206, "SubjectDistance",             {}},
    {0x9207, "MeteringMode",                MeteringModeNames},
    {0x9208, "LightSource",                 LightSourceNames},
    {0x9209, "Flash",                       FlashNames},
    {0x920A, "FocalLength",                 {}},
    {0x920B, "FlashEnergy",                 {}},
    {0x920C, "SpatialFrequencyResponse",    {}},
    {0x920D, "Noise",                       {}},
    {0x9211, "ImageNumber",                 {}},
    {0x9212, "SecurityClassification",      {}},
    {0x9213, "ImageHistory",                {}},
    {0x9214, "SubjectLocation",             {}},
    {0x9215, "ExposureIndex",               {}},
    {0x9216, "TIFF/EPStandardID",           {}},
    {0x927C, "MakerNote",                   {}},
    {0x9286, "UserComment",                 {}},
    {0x9290, "SubSecTime",                  {}},
    {0x9291, "SubSecTimeOriginal",          {}},
    {0x9292, "SubSecTimeDigitized",         {}},
    {0xA000, "FlashPixVersion",             {}},
    {0xA001, "ColorSpace",                  ColorSpaceNames},
    // Exif directory: colour space, image size, sensor.
    {0xA002, "ExifImageWidth",              {}},
    {0xA003, "ExifImageLength",             {}},
    {0xA005, "InteroperabilityOffset",      {}},
    {0xA20B, "FlashEnergy",                 {}},
    {0xA20C, "SpatialFrequencyResponse",    {}},
    {0xA20E, "FocalPlaneXResolution",       {}},
    {0xA20F, "FocalPlaneYResolution",       {}},
    {0xA210, "FocalPlaneResolutionUnit",    FocalPlaneUnitNames},
    {0xA214, "SubjectLocation",             {}},
    {0xA215, "ExposureIndex",               {}},
    {0xA217, "SensingMethod",               SensingMethodNames},
    {0xA300, "FileSource",                  {}},
    {0xA301, "SceneType",                   {}},
    // End row: tag 0 with no name.
    {0x0000, "",                            {}},
}};

constexpr std::array<TTagTable, 27> GpsTagRows = {{
    // Version, position and altitude.
    {0x0000, "GPSVersionID",         {},            nullptr},
    {0x0001, "GPSLatitudeRef",       {},            nullptr},
    {0x0002, "GPSLatitude",          {},            DecodeGpsPosition},
    {0x0003, "GPSLongitudeRef",      {},            nullptr},
    {0x0004, "GPSLongitude",         {},            DecodeGpsPosition},
    {0x0005, "GPSAltitudeRef",       "0:Sealevel",  nullptr},
    {0x0006, "GPSAltitude",          {},            nullptr},
    // Time, satellites and the quality of the fix.
    {0x0007, "GPSTimeStamp",         {},            DecodeGpsTime},
    {0x0008, "GPSSatellites",        {},            nullptr},
    {0x0009, "GPSStatus",            {},            nullptr},
    {0x000A, "GPSMeasureMode",       {},            nullptr},
    {0x000B, "GPSDOP",               {},            nullptr},
    // Movement and direction.
    {0x000C, "GPSSpeedRef",          {},            nullptr},
    {0x000D, "GPSSpeed",             {},            nullptr},
    {0x000E, "GPSTrackRef",          {},            nullptr},
    {0x000F, "GPSTrack",             {},            nullptr},
    {0x0010, "GPSImageDirectionRef", {},            nullptr},
    {0x0011, "GPSImageDirection",    {},            nullptr},
    // Map datum and destination.
    {0x0012, "GPSMapDatum",          {},            nullptr},
    {0x0013, "GPSDestLatitudeRef",   {},            nullptr},
    {0x0014, "GPSDestLatitude",      {},            DecodeGpsPosition},
    {0x0015, "GPSDestLongitudeRef",  {},            nullptr},
    {0x0016, "GPSDestLongitude",     {},            DecodeGpsPosition},
    {0x0017, "GPSDestBearingkRef",   {},            nullptr},
    {0x0018, "GPSDestBearing",       {},            nullptr},
    {0x0019, "GPSDestDistanceRef",   {},            nullptr},
    {0x001A, "GPSDestDistance",      {},            nullptr},
}};
// clang-format on

constexpr int32_t IndexOf(const auto& Table, uint16_t Tag) {
  for (std::size_t i = 0; i < Table.size(); ++i) {
    if (Table[i].TagNumber == Tag)
      return static_cast<int32_t>(i);
  }
  return -1;
}

constexpr bool TagsAreUnique(const auto& Table) {
  for (std::size_t i = 0; i < Table.size(); ++i) {
    if (IndexOf(Table, Table[i].TagNumber) != static_cast<int32_t>(i))
      return false;
  }
  return true;
}

// Indexes are behaviour (the first match wins, row 0 never decodes): a mistyped row fails here.
static_assert(IndexOf(MainTagRows, 0x0112) == 15);
static_assert(IndexOf(MainTagRows, 0x0000) == 107);
static_assert(IndexOf(MainTagRows, 0x8769) == 53);
static_assert(IndexOf(MainTagRows, 0xA217) == 104);
static_assert(MainTagRows[107].TagName.empty());
static_assert(IndexOf(GpsTagRows, 0x0000) == 0);
static_assert(IndexOf(GpsTagRows, 0x001A) == 26);
static_assert(TagsAreUnique(MainTagRows) && TagsAreUnique(GpsTagRows));
static_assert(MainTagRows[0].Decoder == nullptr && GpsTagRows[0].Decoder == nullptr);

// Each big table's rows sorted by tag, made at compile time: a directory entry finds its row
// in a few steps instead of a walk through every row. The tags are unique, so the row found is
// the first match.
struct TTagRow {
  uint16_t Tag;
  int32_t Row;
};

template <std::size_t N>
constexpr std::array<TTagRow, N> SortedByTag(const std::array<TTagTable, N>& Table) {
  std::array<TTagRow, N> rows{};
  for (std::size_t i = 0; i < N; ++i) rows[i] = {Table[i].TagNumber, static_cast<int32_t>(i)};
  std::sort(rows.begin(), rows.end(), [](TTagRow a, TTagRow b) { return a.Tag < b.Tag; });
  return rows;
}

constexpr auto MainTagsByNumber = SortedByTag(MainTagRows);
constexpr auto GpsTagsByNumber = SortedByTag(GpsTagRows);

int32_t FindSorted(std::span<const TTagRow> Rows, int32_t Tag) {
  const auto at = std::lower_bound(Rows.begin(), Rows.end(), Tag,
                                   [](TTagRow row, int32_t tag) { return row.Tag < tag; });
  return at != Rows.end() && at->Tag == Tag ? at->Row : -1;
}

}  // namespace

const std::span<const TTagTable> MainTagTable{MainTagRows};
const std::span<const TTagTable> GpsTagTable{GpsTagRows};

int32_t FindTag(TTagTableView Table, int32_t Tag) {
  if (Table.data() == MainTagRows.data() && Table.size() == MainTagRows.size())
    return FindSorted(MainTagsByNumber, Tag);
  if (Table.data() == GpsTagRows.data() && Table.size() == GpsTagRows.size())
    return FindSorted(GpsTagsByNumber, Tag);
  for (std::size_t i = 0; i < Table.size(); ++i) {
    if (Table[i].TagNumber == Tag)
      return static_cast<int32_t>(i);
  }
  return -1;
}

std::string_view FindValueNames(TTagTableView Table, int32_t Tag) {
  const int32_t row = FindTag(Table, Tag);
  return row < 0 ? std::string_view{} : Table[static_cast<std::size_t>(row)].ValueNames;
}

std::string DecodeValueName(std::string_view ValueNames, std::string_view ValueText) {
  // The first ",value:" in "," + ValueNames + ",", found in place: it can only start at the
  // leading comma or at one of the list's own, and cannot reach into the closing one.
  const std::string_view value = Platform::Trim(ValueText);
  const auto keyAt = [&](std::size_t From) {
    return ValueNames.size() > From + value.size() &&
           ValueNames.substr(From, value.size()) == value && ValueNames[From + value.size()] == ':';
  };
  std::size_t from = 0;
  while (!keyAt(from)) {
    const std::size_t comma = ValueNames.find(ListSeparator, from);
    if (comma == std::string_view::npos)
      return {};
    from = comma + ListSeparator.size();
  }
  const std::string_view tail = ValueNames.substr(from + value.size() + 1);
  return std::string(tail.substr(0, tail.find(ListSeparator)));
}

}  // namespace ExifReader
