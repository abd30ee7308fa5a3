// SPDX-License-Identifier: GPL-3.0-or-later
#include "MakerTables.h"

#include <cstddef>
#include <iterator>

#include "MakerDecoders.h"

namespace MakerNotes {

namespace {

using ExifReader::TTagTable;

// The walker applies a decoder only past row 0 and the first row of a tag wins, so a table is
// sound only when row 0 has no decoder and no tag repeats.
template <std::size_t N>
constexpr bool IsSoundTable(const TTagTable (&Rows)[N]) {
  // A decoder in row 0 would compile but not be applied, so it is turned down here, at build time.
  // The row count is tested first, so that row 0 is read only if there is one.
  if (N == 0 || Rows[0].Decoder != nullptr)
    return false;
  // Compares each pair of rows once; the 26 Casio rows take 325 comparisons, all during
  // compilation. A repeated tag would leave its later row unreachable.
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (Rows[i].TagNumber == Rows[j].TagNumber)
        return false;
  // Row order, names and value lists are not examined, so a typing error in those still builds.
  return true;
}

// clang-format off
// Older Nikon notes, behind an eight-byte header that begins with "Nikon".
constexpr TTagTable NikonRows1[] = {
    {0x0002, "FamilyID",        ""},
    {0x0003, "Quality",         "1:Vga Basic,2:Vga Normal,3:Vga Fine,4:SXGA Basic,5:SXGA Normal,6:SXGA Fine,10:2 Mpixel Basic,11:2 Mpixel Normal,12:2 Mpixel Fine"},
    {0x0004, "ColorMode",       "1:Color,2:Monochrome"},
    {0x0005, "ImageAdjustment", "0:Normal,1:Bright+,2:Bright-,3:Contrast+,4:Contrast-."},
    {0x0006, "ISOSpeed",        "0:ISO80,2:ISO160,4:ISO320,5:ISO100"},
    {0x0007, "WhiteBalance",    "0:Auto,1:Preset,2:Daylight,3:Incandescense,4:Fluorescence,5:Cloudy,6:SpeedLight"},
    {0x0008, "Focus",           ""},
    {0x0009, "Skip",            ""},
    {0x000A, "DigitalZoom",     ""},
    {0x000B, "Converter",       "0:Not used,1:Used"},
    {0x0F00, "Skip",            ""},
};
// The count catches a row lost or added by accident. A deliberate change must also update the
// number here and the row count noted in MakerTables.h. "Skip" may appear twice, because only tag
// numbers have to be unique.
static_assert(std::size(NikonRows1) == 11 && IsSoundTable(NikonRows1));

// Nikon notes without that header.
constexpr TTagTable NikonRows2[] = {
    {0x0001, "FamilyID",            ""},
    {0x0002, "ISOSpeed",            ""},
    {0x0003, "ColorMode",           ""},
    {0x0004, "Quality",             ""},
    {0x0005, "WhiteBalance",        ""},
    {0x0006, "ImageSharpening",     ""},
    {0x0007, "FocusMode",           ""},
    {0x0008, "FlashSetting",        ""},
    {0x000A, "Skip",                ""},
    {0x000F, "DigitalZoom",         ""},
    {0x0010, "Skip",                ""},
    {0x0080, "ImageAdjustment",     ""},
    {0x0082, "Adapter",             ""},
    {0x0084, "Lens information",    "", DecodeLensInfo},
    {0x0085, "ManualFocusDistance", ""},
    {0x0086, "DigitalZoom",         ""},
    {0x0088, "AFFocusPosition",     ""},
    {0x0089, "Mode",                ""},
    {0x0F00, "Skip",                ""},
};
// The same tag can mean different things in the two Nikon tables: 0x0003 is "Quality" in the first
// and "ColorMode" here. Choosing the wrong table would therefore give plausible but false names.
static_assert(std::size(NikonRows2) == 19 && IsSoundTable(NikonRows2));
// Index 13 is the fourteenth row, tag 0x0084. A row inserted above it shifts the index and stops
// the build until this line follows.
static_assert(NikonRows2[13].Decoder == DecodeLensInfo);

// Olympus.
constexpr TTagTable OlympusRows[] = {
    {0x0200, "SpecialMode",     ""},
    {0x0201, "JpegQual",        "1:SQ,2:HQ,3:SHQ"},
    {0x0202, "Macro",           "0:Normal,1:Macro"},
    {0x0203, "Skip",            ""},
    {0x0204, "DigiZoom",        ""},
    {0x0205, "Skip",            ""},
    {0x0206, "Skip",            ""},
    {0x0207, "SoftwareRelease", ""},
    {0x0208, "PictInfo",        ""},
    {0x0209, "CameraID",        ""},
    {0x0F00, "Skip",            ""},
};
// Tag 0x0201 has value names here but none in the Seiko and Sanyo tables, so these similar tables
// can't stand in for each other.
static_assert(std::size(OlympusRows) == 11 && IsSoundTable(OlympusRows));

// Casio.
constexpr TTagTable CasioRows[] = {
    {0x0001, "RecordingMode",  "1:Single Shutter,2:Panorama,3:Night Scene,4:Portrait,5:Landscape"},
    {0x0002, "Quality",        "1:Economy,2:Normal,3:Fine"},
    {0x0003, "FocusingMode",   "2:Macro,3:Auto Focus,4:Manual Focus,5:Infinity"},
    {0x0004, "FlashMode",      "1:Auto,2:On,3:Off,4:Red Eye Reduction"},
    {0x0005, "FlashIntensity", "11:Weak,13:Normal,15:Strong"},
    {0x0006, "ObjectDistance", ""},
    {0x0007, "WhiteBalance",   "1:Auto,2:Tungsten,3:Daylight,4:Fluorescent,5:Shade,129:Manual"},
    {0x0008, "Skip",           ""},
    {0x0009, "Skip",           ""},
    {0x000A, "DigitalZoom",    "65536:Off,65537:2X Digital Zoom"},
    {0x000B, "Sharpness",      "0:Normal,1:Soft,2:Hard"},
    {0x000C, "Contrast",       "0:Normal,1:Low,2:High"},
    {0x000D, "Saturation",     "0:Normal,1:Low,2:High"},
    {0x000E, "Skip",           ""},
    {0x000F, "Skip",           ""},
    {0x0010, "Skip",           ""},
    {0x0011, "Skip",           ""},
    {0x0012, "Skip",           ""},
    {0x0013, "Skip",           ""},
    {0x0014, "CCDSensitivity", "64:Normal,125:+1.0,250:+2.0,244:+3.0,80:Normal,100:High"},
    {0x0015, "Skip",           ""},
    {0x0016, "Skip",           ""},
    {0x0017, "Skip",           ""},
    {0x0018, "Skip",           ""},
    {0x0019, "Skip",           ""},
    {0x001A, "Skip",           ""},
};
// Tags run from 0x0001 to 0x001A without a gap, hence 26 rows. The "DigitalZoom" keys 65536 and
// 65537 don't fit in 16 bits, so they match only a value read as a wider number.
static_assert(std::size(CasioRows) == 26 && IsSoundTable(CasioRows));

// Fujifilm; its notes are little-endian and count offsets from their own first byte.
constexpr TTagTable FujifilmRows[] = {
    {0x0000, "Version",          ""},
    {0x1000, "Quality",          ""},
    {0x1001, "Sharpness",        "1:Soft,2:Soft,3:Normal,4:Hard,5:Hard"},
    {0x1002, "WhiteBalance",     "0:Auto,256:Daylight,512:Cloudy,768:DaylightColor-fluorescence,769:DaywhiteColor-fluorescence,770:White-fluorescence,1024:Incandenscense,3840:Custom white balance."},
    {0x1003, "Color",            ""},
    {0x1004, "Tone",             ""},
    {0x1010, "FlashMode",        "0:Auto,1:On,2:Off,3:Red-eye reduction"},
    {0x1011, "FlashStrength",    ""},
    {0x1020, "Macro",            "0:Off,1:On"},
    {0x1021, "Focusmode",        "0:Auto Focus,1:Manual Focus"},
    {0x1030, "SlowSync",         "0:Off,1:On"},
    {0x1031, "PictureMode",      "0:Auto,1:Portrait scene,2:Landscape scene,4:Sports scene,5:Night scene,6:Program AE,256:Aperture prior AE,512:Shutter prior AE,768:Manual exposure"},
    {0x1032, "Skip",             ""},
    {0x1100, "ContTake/Bracket", "0:Off,1:On"},
    {0x1200, "Skip",             ""},
    {0x1300, "BlurWarning",      "0:No blur warning,1:Blur warning"},
    {0x1301, "FocusWarning",     "0:Auto Focus good,1:Out of focus"},
    {0x1302, "AEWarning",        "0:AE good,1:Over exposure"},
};
// These keys depend on the byte order the maker layout forces. The two bytes of 256, "Aperture
// prior AE" under "PictureMode", read the other way round give 1, which would be listed as
// "Portrait scene".
static_assert(std::size(FujifilmRows) == 18 && IsSoundTable(FujifilmRows));

// Canon; three values carry packed settings that the decoders spell out.
constexpr TTagTable CanonRows[] = {
    {0x0000, "Skip",               ""},
    {0x0001, "ExposureInfo1",      "", DecodeExposureInfo1},
    {0x0002, "Skip",               ""},
    {0x0003, "Skip",               ""},
    {0x0004, "ExposureInfo2",      "", DecodeExposureInfo2},
    {0x0006, "ImageType",          ""},
    {0x0007, "FirmwareVersion",    ""},
    {0x0008, "ImageNumber",        ""},
    {0x0009, "OwnerName",          ""},
    {0x000A, "Skip",               ""},
    {0x000C, "CameraSerialNumber", ""},
    {0x000D, "Skip",               ""},
    {0x000F, "CustomFunctions",    "", DecodeCustomFunctions},
    {0x0010, "Skip",               ""},
};
// Row 0 is a plain "Skip" row, which leaves the first decoder at row 1, where the walker does
// apply it.
static_assert(std::size(CanonRows) == 14 && IsSoundTable(CanonRows));
// Indexes are row positions, not tags. They agree up to row 4, but tags 0x0005, 0x000B and 0x000E
// have no row, so tag 0x000F, decimal 15, sits at index 12. Pairing a value with the wrong decoder
// would still compile, since all decoders share one signature; this check prevents it.
static_assert(CanonRows[1].Decoder == DecodeExposureInfo1 &&
              CanonRows[4].Decoder == DecodeExposureInfo2 &&
              CanonRows[12].Decoder == DecodeCustomFunctions);

// Seiko; "??" and the lower-case "skip" are the names these notes are listed under.
constexpr TTagTable SeikoRows[] = {
    {0x0200, "Special Mode", ""},
    {0x0201, "JpegQuality",  ""},
    {0x0202, "Macro",        ""},
    {0x0203, "Skip",         ""},
    {0x0204, "DigiZoom",     ""},
    {0x0209, "CameraID",     ""},
    {0x020A, "Comments",     ""},
    {0x020B, "Width",        ""},
    {0x020C, "Height",       ""},
    {0x020D, "SoftRelease",  ""},
    {0x0300, "??",           ""},
    {0x0F00, "skip",         ""},
};
// No row has value names or a decoder. Tag 0x0F00 is "skip" here but "DataDump" for Sanyo,
// although both tables name tags 0x0200 to 0x0204 alike.
static_assert(std::size(SeikoRows) == 12 && IsSoundTable(SeikoRows));

// Sanyo.
constexpr TTagTable SanyoRows[] = {
    {0x0200, "Special Mode", ""},
    {0x0201, "JpegQuality",  ""},
    {0x0202, "Macro",        ""},
    {0x0203, "Skip",         ""},
    {0x0204, "DigiZoom",     ""},
    {0x0F00, "DataDump",     ""},
};
static_assert(std::size(SanyoRows) == 6 && IsSoundTable(SanyoRows));

// Minolta.
constexpr TTagTable MinoltaRows[] = {
    {0x0000, "ModelID", ""},
    {0x0E00, "PIMdata", ""},
};
static_assert(std::size(MinoltaRows) == 2 && IsSoundTable(MinoltaRows));
// clang-format on

}  // namespace

// Initialising at compile time means the tables are ready before any code runs, whatever the order
// in which source files are initialised. The extern declarations in the header give these const
// objects external linkage, which the maker layouts need to take their addresses.
constinit const ExifReader::TTagTableView NikonTable1 = NikonRows1;
// Reached only when a Nikon note doesn't begin with "Nikon", because the layout with that prefix
// is tried first.
constinit const ExifReader::TTagTableView NikonTable2 = NikonRows2;
constinit const ExifReader::TTagTableView OlympusTable = OlympusRows;
constinit const ExifReader::TTagTableView CasioTable = CasioRows;
// The one table whose layout uses a fixed offset reference, 13, in place of the note's position.
constinit const ExifReader::TTagTableView FujifilmTable = FujifilmRows;
// Walked with the note's position minus 8 as the offset reference: a position of 900 gives 892.
constinit const ExifReader::TTagTableView CanonTable = CanonRows;
constinit const ExifReader::TTagTableView SeikoTable = SeikoRows;
constinit const ExifReader::TTagTableView SanyoTable = SanyoRows;
// Found by the first five letters of the make in upper case, so "Minolta" is looked up as "MINOL".
constinit const ExifReader::TTagTableView MinoltaTable = MinoltaRows;

}  // namespace MakerNotes
