// SPDX-License-Identifier: GPL-3.0-or-later
// Where a picture's moment comes from when its EXIF date cannot name it: EXIF's other dates, XMP,
// IPTC, a Google Takeout JSON beside it; and how that JSON is paired and follows its picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ChunkBuilder.h"
#include "FileTimes.h"
#include "JpegBuilder.h"
#include "MetadataBuilder.h"
#include "NamedCase.h"
#include "RenameRun.h"
#include "RunFiles.h"
#include "Sidecars.h"
#include "StepText.h"
#include "Takeout.h"
#include "TempFolder.h"
#include "TiffBuilder.h"
#include "XmpPacket.h"

namespace {

using namespace std::string_literals;
using TestSupport::IptcCreated;
using TestSupport::JpegBuilder;
using TestSupport::TiffBuilder;
using TestSupport::XmpCreated;
using TestSupport::XmpPacket;

constexpr std::time_t July15 = 1089914589;  // 2004-07-15 18:03:09 UTC

// A JPEG with its Exif dates (DateTimeOriginal, DateTime, DateTimeDigitized; none where null), an
// XMP packet and an IPTC record where given.
std::string Jpeg(const char* Original, const char* Main = nullptr, const char* Digitized = nullptr,
                 const std::string& Xmp = "", const std::string& Iptc = "") {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  if (Main != nullptr)
    ifd0.ascii(0x0132, Main);
  ifd0.subDirectory(0x8769, exif);
  if (Original != nullptr)
    exif.ascii(0x9003, Original);
  if (Digitized != nullptr)
    exif.ascii(0x9004, Digitized);
  JpegBuilder jpeg;
  jpeg.exif(tiff.tiff());
  if (!Xmp.empty())
    jpeg.section(0xE1, std::string(ExifReader::XmpJpegHeader) + Xmp);
  if (!Iptc.empty())
    jpeg.section(0xED, "Photoshop 3.0\0"s + TestSupport::PsdResource(0x0404, Iptc));
  return jpeg.section(0xDA, "scan").raw("image data").bytes();
}

// A PNG with an XMP packet and nothing else: its reader finds no date of its own.
std::string PngWithXmp(const std::string& Xmp) {
  return TestSupport::PngBuilder().chunk("IHDR", std::string(13, '\0')).bytes() +
         TestSupport::PngBuilder(false).internationalText("XML:com.adobe.xmp", Xmp, false).bytes() +
         TestSupport::PngBuilder(false).chunk("IEND", "").bytes();
}

// A JPEG whose Exif section, holding DateTimeOriginal, comes after an XMP section and a comment.
std::string JpegWithLateExif(const char* Original, const std::string& Xmp) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.subDirectory(0x8769, exif);
  exif.ascii(0x9003, Original);
  return JpegBuilder()
      .section(0xE1, std::string(ExifReader::XmpJpegHeader) + Xmp)
      .section(0xFE, "comment")
      .exif(tiff.tiff())
      .section(0xDA, "scan")
      .raw("image data")
      .bytes();
}

// A scanner's TIFF: its directory, with DateTime and a SubIFDs entry of type IFD after it, laid
// out after the image data.
std::string ScannedTiff(const char* Main) {
  TiffBuilder tiff;
  tiff.addDirectory().ascii(0x0132, Main).entry(0x014A, 13, 1, std::string(4, '\0'));
  return tiff.tiffAfter(std::string(3000, '\xFF'));
}

// A PNG keeping its XMP packet as a raw profile text.
std::string PngWithXmpProfile(const std::string& Xmp) {
  return TestSupport::PngBuilder().chunk("IHDR", std::string(13, '\0')).bytes() +
         TestSupport::PngBuilder(false)
             .text("Raw profile type xmp", TestSupport::RawProfileText(Xmp, "xmp"))
             .chunk("IEND", "")
             .bytes();
}

const std::string XmpWithTime = XmpCreated("2006-01-02T10:11:12.25+01:00");
const std::string XmpDayOnly = XmpPacket(R"(photoshop:DateCreated="2006-01-02")");
// Both with a time: photoshop:DateCreated is the moment taken, xmp:CreateDate the file's making.
const std::string XmpCreatedTwice =
    XmpPacket(R"(photoshop:DateCreated="2006-01-02T10:11:12")",
              "<xmp:CreateDate>2005-03-04T05:06:07</xmp:CreateDate>");
const std::string IptcWithTime = IptcCreated("20070304", "050607+0200");
const std::string IptcDayOnly = IptcCreated("20070304");

struct TSourceCase {
  const char* Name;
  const char* FileName;
  std::string Bytes;
  const char* NewName;
  const char* Source;
  friend void PrintTo(const TSourceCase& c, std::ostream* os) { *os << c.Name; }
};

class DateSources : public ::testing::TestWithParam<TSourceCase> {};

std::string LineOf(const std::string& Folder, const std::string& Name, const Rename::TMode& Mode) {
  const std::vector<Rename::TStep> steps =
      Rename::PlanRun(Rename::TListedFolder(Folder, {Name}), {true}, Mode);
  return steps.size() == 1 ? TestSupport::StepLine(steps.front()) : "no step";
}

}  // namespace

TEST_P(DateSources, NameThePicture) {
  const TSourceCase& c = GetParam();
  TempFolder dir;
  TestSupport::SetFileTime(dir.Write(c.FileName, c.Bytes), July15);
  EXPECT_EQ(LineOf(dir.path(), c.FileName, Rename::TRebuildNames{}),
            std::string(c.FileName) + "\t" + c.NewName + "\t" + c.Source + "\trename\n");
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, DateSources,
    ::testing::Values(
        TSourceCase{"ExifOnly", "a.jpg", Jpeg("2004:07:15 18:03:09"), "2004-07-15-18-03-09 A.JPG",
                    "inside"},
        TSourceCase{"XmpOnly", "a.jpg", Jpeg(nullptr, nullptr, nullptr, XmpWithTime),
                    "2006-01-02-10-11-12 A.JPG", "xmp"},
        TSourceCase{"IptcOnly", "a.jpg", Jpeg(nullptr, nullptr, nullptr, "", IptcWithTime),
                    "2007-03-04-05-06-07 A.JPG", "iptc"},
        TSourceCase{"XmpBeforeIptc", "a.jpg",
                    Jpeg(nullptr, nullptr, nullptr, XmpWithTime, IptcWithTime),
                    "2006-01-02-10-11-12 A.JPG", "xmp"},
        // XMP's day alone beside IPTC's day and time: the time wins.
        TSourceCase{"TimeBeatsADayAlone", "a.jpg",
                    Jpeg(nullptr, nullptr, nullptr, XmpDayOnly, IptcWithTime),
                    "2007-03-04-05-06-07 A.JPG", "iptc"},
        TSourceCase{"DayAloneAtMidnight", "a.jpg",
                    Jpeg(nullptr, nullptr, nullptr, XmpDayOnly, IptcDayOnly),
                    "2006-01-02-00-00-00 A.JPG", "xmp"},
        TSourceCase{"ExifBeatsXmp", "a.jpg",
                    Jpeg("2004:07:15 18:03:09", nullptr, nullptr, XmpWithTime),
                    "2004-07-15-18-03-09 A.JPG", "inside"},
        TSourceCase{"BlankExifThenXmp", "a.jpg",
                    Jpeg("    :  :     :  :  ", nullptr, nullptr, XmpWithTime),
                    "2006-01-02-10-11-12 A.JPG", "xmp"},
        TSourceCase{"ZeroExifThenIptc", "a.jpg",
                    Jpeg("0000:00:00 00:00:00", nullptr, nullptr, "", IptcWithTime),
                    "2007-03-04-05-06-07 A.JPG", "iptc"},
        TSourceCase{"OriginalBlankThenDateTime", "a.jpg",
                    Jpeg("    :  :     :  :  ", "2003:02:01 01:02:03"), "2003-02-01-01-02-03 A.JPG",
                    "inside"},
        TSourceCase{"DigitizedAlone", "a.jpg", Jpeg(nullptr, nullptr, "2002:01:01 12:00:00"),
                    "2002-01-01-12-00-00 A.JPG", "inside"},
        TSourceCase{"BrokenXmpThenFileTime", "a.jpg",
                    Jpeg(nullptr, nullptr, nullptr, XmpWithTime.substr(0, 200)),
                    "2004-07-15-18-03-08 A.JPG", "file-time"},
        TSourceCase{"NothingThenTheName", "IMG_20190614_101010.jpg", Jpeg(nullptr),
                    "2019-06-14-10-10-10 4_101010.JPG", "name"},
        TSourceCase{"PngWithXmpOnly", "a.png", PngWithXmp(XmpWithTime), "2006-01-02-10-11-12 A.PNG",
                    "xmp"},
        TSourceCase{"PngWithXmpProfile", "a.png", PngWithXmpProfile(XmpWithTime),
                    "2006-01-02-10-11-12 A.PNG", "xmp"},
        TSourceCase{"ExifAfterXmpAndComment", "a.jpg",
                    JpegWithLateExif("2004:07:15 18:03:09", XmpWithTime),
                    "2004-07-15-18-03-09 A.JPG", "inside"},
        TSourceCase{"ScannedTiff", "scan.tif", ScannedTiff("2003:02:01 01:02:03"),
                    "2003-02-01-01-02-03 SCAN.TIF", "inside"},
        TSourceCase{"IptcTimeWithFractionsAndZone", "a.jpg",
                    Jpeg(nullptr, nullptr, nullptr, "", IptcCreated("20070304", "050607.054-0600")),
                    "2007-03-04-05-06-07 A.JPG", "iptc"}),
    CaseName);

// Where two dates of one kind are there, the earlier in their order names the picture: DateTime
// before DateTimeDigitized, which an editor may have written later; XMP's DateCreated before
// CreateDate.
INSTANTIATE_TEST_SUITE_P(
    Order, DateSources,
    ::testing::Values(TSourceCase{"DateTimeBeforeDigitized", "a.jpg",
                                  Jpeg("    :  :     :  :  ", "2003:02:01 01:02:03",
                                       "2002:01:01 12:00:00"),
                                  "2003-02-01-01-02-03 A.JPG", "inside"},
                      TSourceCase{"DateCreatedBeforeCreateDate", "a.jpg",
                                  Jpeg(nullptr, nullptr, nullptr, XmpCreatedTwice),
                                  "2006-01-02-10-11-12 A.JPG", "xmp"}),
    CaseName);

// The typed year and the shift change a date inside from XMP or IPTC as they change EXIF's.
TEST(DateSources, ModesChangeXmpAndIptcDates) {
  TempFolder dir;
  dir.Write("a.jpg", Jpeg(nullptr, nullptr, nullptr, XmpWithTime));
  EXPECT_EQ(LineOf(dir.path(), "a.jpg", Rename::TReplaceYear{"1999"}),
            "a.jpg\t1999-01-02-10-11-12 A.JPG\txmp\trename\n");
  EXPECT_EQ(LineOf(dir.path(), "a.jpg", Rename::ShiftMode("-1 00:00")),
            "a.jpg\t2006-01-01-10-11-12 A.JPG\txmp\trename\n");
}

namespace {

// For each picture of Names that takes a Takeout JSON: "PICTURE > JSON", and " moves" where the
// JSON follows it.
std::vector<std::string> PairsOf(const std::vector<std::string>& Names) {
  const Rename::TSidecars sidecars(Names);
  std::vector<std::string> pairs;
  for (std::size_t i = 0; i < Names.size(); ++i) {
    const std::optional<std::size_t> json = sidecars.TakeoutJsonOf(i);
    if (!json)
      continue;
    const auto of = sidecars.Of(*json);
    const bool moves = of && of->Picture == i;
    pairs.push_back(Names[i] + " > " + Names[*json] + (moves ? " moves" : ""));
  }
  // A JSON follows only a picture that takes its date from it; one whose picture is elsewhere
  // follows none.
  for (std::size_t i = 0; i < Names.size(); ++i) {
    const auto of = sidecars.Of(i);
    if (of && of->Convention == Rename::TSidecarConvention::TakeoutJson &&
        of->Picture != Rename::NoPicture) {
      EXPECT_EQ(sidecars.TakeoutJsonOf(of->Picture), i) << Names[i];
    }
  }
  return pairs;
}

struct TTakeoutPairCase {
  const char* Name;
  std::vector<std::string> Names;  // one folder's, in the list's order
  std::vector<std::string> Pairs;
  friend void PrintTo(const TTakeoutPairCase& c, std::ostream* os) { *os << c.Name; }
};

class TakeoutPairing : public ::testing::TestWithParam<TTakeoutPairCase> {};

// 47 characters.
const std::string LongName = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnop1.jpg";
const std::string LongCopy = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnop1(1).jpg";
const std::string LongJson = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnop1.jp.json";

}  // namespace

TEST_P(TakeoutPairing, GoesByTheNamesTakeoutWrites) {
  EXPECT_EQ(PairsOf(GetParam().Names), GetParam().Pairs);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, TakeoutPairing,
    ::testing::Values(
        TTakeoutPairCase{"NewerFormBeforeOlder",
                         {"IMG_1234.JPG", "IMG_1234.JPG.json",
                          "IMG_1234.JPG.supplemental-metadata.json", "old.jpg", "old.jpg.json"},
                         {"IMG_1234.JPG > IMG_1234.JPG.supplemental-metadata.json moves",
                          "old.jpg > old.jpg.json moves"}},
        TTakeoutPairCase{
            "CutTo46",
            {"Screenshot_from_messenger_app.jpg",
             "Screenshot_from_messenger_app.jpg.supplemental.json", LongName, LongJson},
            {"Screenshot_from_messenger_app.jpg > "
             "Screenshot_from_messenger_app.jpg.supplemental.json moves",
             LongName + " > " + LongJson + " moves"}},
        // Counted in UTF-16 units: an umlaut is one, an emoji two.
        TTakeoutPairCase{"UmlautsCountOne",
                         {"Überraschung beim Geburtstag von Jürgen und Käthe.jpg",
                          "Überraschung beim Geburtstag von Jürgen und Kä.json"},
                         {"Überraschung beim Geburtstag von Jürgen und Käthe.jpg > "
                          "Überraschung beim Geburtstag von Jürgen und Kä.json moves"}},
        TTakeoutPairCase{"EmojiCountsTwo",
                         {"🎂 Geburtstag von Jürgen und Käthe im Garten.jpg",
                          "🎂 Geburtstag von Jürgen und Käthe im Garten.jp.json",
                          "🎂 Geburtstag von Jürgen und Käthe im Garten.j.json"},
                         {"🎂 Geburtstag von Jürgen und Käthe im Garten.jpg > "
                          "🎂 Geburtstag von Jürgen und Käthe im Garten.j.json moves"}},
        // Its first half would be the 46th unit: the emoji is left out whole.
        TTakeoutPairCase{"EmojiAtTheCutIsLeftOut",
                         {"Geburtstagsfeier von Jürgen und Käthe im Gart🎂.jpg",
                          "Geburtstagsfeier von Jürgen und Käthe im Gart🎂.json",
                          "Geburtstagsfeier von Jürgen und Käthe im Gart.json"},
                         {"Geburtstagsfeier von Jürgen und Käthe im Gart🎂.jpg > "
                          "Geburtstagsfeier von Jürgen und Käthe im Gart.json moves"}},
        // Bytes that are no UTF-8 count one unit each.
        TTakeoutPairCase{
            "StrayBytesCountOne",
            {std::string(50, '\xFF') + ".jpg", std::string(46, '\xFF') + ".json"},
            {std::string(50, '\xFF') + ".jpg > " + std::string(46, '\xFF') + ".json moves"}},
        TTakeoutPairCase{"SecondCopy",
                         {"IMG_1234(1).JPG", "IMG_1234(2).JPG", "IMG_1234.JPG(2).json",
                          "IMG_1234.JPG.supplemental-metadata(1).json"},
                         {"IMG_1234(1).JPG > IMG_1234.JPG.supplemental-metadata(1).json moves",
                          "IMG_1234(2).JPG > IMG_1234.JPG(2).json moves"}},
        // The number stands after the cut, never inside the 46 units.
        TTakeoutPairCase{
            "CopyOfALongNameNumberedAfterTheCut",
            {LongCopy, LongName, "abcdefghijklmnopqrstuvwxyzabcdefghijklmnop1.jp(1).json",
             LongJson},
            {LongCopy + " > abcdefghijklmnopqrstuvwxyzabcdefghijklmnop1.jp(1).json moves",
             LongName + " > " + LongJson + " moves"}},
        TTakeoutPairCase{
            "NumberOfTheTitle",
            {"Foo(38).JPG", "Foo(38).JPG.json", "Urlaub in Knaufspesch in der Schneifel (38).JPG",
             "Urlaub in Knaufspesch in der Schneifel (38).JP.json"},
            {"Foo(38).JPG > Foo(38).JPG.json moves",
             "Urlaub in Knaufspesch in der Schneifel (38).JPG > "
             "Urlaub in Knaufspesch in der Schneifel (38).JP.json moves"}},
        TTakeoutPairCase{"TitleWithoutExtension",
                         {"27_06_12 - 2.jpg", "27_06_12 - 2.json"},
                         {"27_06_12 - 2.jpg > 27_06_12 - 2.json moves"}},
        TTakeoutPairCase{"EditedCopyBesideItsOriginal",
                         {"IMG_1234-bearbeitet.JPG", "IMG_1234.JPG", "IMG_1234.JPG.json"},
                         {"IMG_1234-bearbeitet.JPG > IMG_1234.JPG.json",
                          "IMG_1234.JPG > IMG_1234.JPG.json moves"}},
        TTakeoutPairCase{"EditedCopyAlone",
                         {"IMG_1234-edited.JPG", "IMG_1234.JPG.supplemental-metadata.json"},
                         {"IMG_1234-edited.JPG > IMG_1234.JPG.supplemental-metadata.json"}},
        TTakeoutPairCase{
            "EditedCopyWithAJsonOfItsOwn",
            {"image-edited.jpg", "image-edited.jpg.json", "image.jpg", "image.jpg.json"},
            {"image-edited.jpg > image-edited.jpg.json moves", "image.jpg > image.jpg.json moves"}},
        // The number after the suffix is the original's; without that copy's JSON, the first's.
        TTakeoutPairCase{
            "NumberAfterTheSuffix",
            {"IMG_1234-edited(1).JPG", "IMG_1234-bearbeitet(2).JPG", "IMG_1234.JPG(1).json",
             "IMG_1234.JPG(2).json", "DSC-modifié(1).jpg", "DSC.jpg.json"},
            {"IMG_1234-edited(1).JPG > IMG_1234.JPG(1).json",
             "IMG_1234-bearbeitet(2).JPG > IMG_1234.JPG(2).json",
             "DSC-modifié(1).jpg > DSC.jpg.json"}},
        TTakeoutPairCase{
            "EditSuffixesOfTheExportsLanguages",
            {"a-ha editado.jpg", "a.jpg.json", "b-effects.jpg", "b.jpg.json", "c-smile.jpg",
             "c.jpg.json", "d-編集済み.jpg", "d.jpg.json", "e-已修改.jpg", "e.jpg.json",
             "f-EDITED.jpg", "f.jpg.json", "g-modificato.jpg", "g.jpg.json"},
            {"a-ha editado.jpg > a.jpg.json", "b-effects.jpg > b.jpg.json",
             "c-smile.jpg > c.jpg.json", "d-編集済み.jpg > d.jpg.json", "e-已修改.jpg > e.jpg.json",
             "f-EDITED.jpg > f.jpg.json", "g-modificato.jpg > g.jpg.json"}},
        // Takeout cut the name at 47 units, inside the suffix.
        TTakeoutPairCase{"EditCutInsideItsSuffix",
                         {"Paseo en la playa con el perro nuevo_001-ha edi.JPG",
                          "Paseo en la playa con el perro nuevo_001.JPG.json",
                          "清水寺で撮った家族写真、京都 "
                          "2019年8月15日の夕方、とても綺麗な景色だった日の夜-編集済.jpg",
                          "清水寺で撮った家族写真、京都 "
                          "2019年8月15日の夕方、とても綺麗な景色だった日の夜.jp.json"},
                         {"Paseo en la playa con el perro nuevo_001-ha edi.JPG > "
                          "Paseo en la playa con el perro nuevo_001.JPG.json",
                          "清水寺で撮った家族写真、京都 "
                          "2019年8月15日の夕方、とても綺麗な景色だった日の夜-編集済.jpg > "
                          "清水寺で撮った家族写真、京都 "
                          "2019年8月15日の夕方、とても綺麗な景色だった日の夜.jp.json"}},
        TTakeoutPairCase{
            "MotionPartBesideItsStill",
            {"PXL_20230518_101010123.MP", "PXL_20230518_101010123.MP.jpg",
             "PXL_20230518_101010123.MP.jpg.supplemental-met.json", "PXL_20230518_101010123.MP~2"},
            {"PXL_20230518_101010123.MP > "
             "PXL_20230518_101010123.MP.jpg.supplemental-met.json",
             "PXL_20230518_101010123.MP.jpg > "
             "PXL_20230518_101010123.MP.jpg.supplemental-met.json moves",
             "PXL_20230518_101010123.MP~2 > "
             "PXL_20230518_101010123.MP.jpg.supplemental-met.json"}},
        TTakeoutPairCase{"MotionPartAlone",
                         {"PXL_20230518_101010123.MP", "PXL_20230518_101010123.MP.jpg.json"},
                         {"PXL_20230518_101010123.MP > PXL_20230518_101010123.MP.jpg.json"}},
        TTakeoutPairCase{
            "SecondCopyTakesTheFirstsJson",
            {"IMG_0001(1).jpg", "IMG_0001.jpg", "IMG_0001.jpg.json", "IMG_0002(1).jpg",
             "IMG_0002.jpg.json"},
            {"IMG_0001(1).jpg > IMG_0001.jpg.json", "IMG_0001.jpg > IMG_0001.jpg.json moves",
             "IMG_0002(1).jpg > IMG_0002.jpg.json"}},
        TTakeoutPairCase{"SecondCopyWithAJsonOfItsOwn",
                         {"IMG_0001(1).jpg", "IMG_0001.jpg.json", "IMG_0001.jpg(1).json"},
                         {"IMG_0001(1).jpg > IMG_0001.jpg(1).json moves"}},
        // The whole name is the more exact claim.
        TTakeoutPairCase{
            "WholeNameBeforeTitleWithoutExtension", {"Y", "Y.jpg", "Y.json"}, {"Y > Y.json moves"}},
        TTakeoutPairCase{"JsonOfAnotherPicture",
                         {"IMG_0002.jpg", "IMG_0001.jpg.json", "IMG_0003.jpg", "IMG_0003.JPG.json"},
                         {}},
        TTakeoutPairCase{"EditSuffixNotAtTheEnd",
                         {"IMG-edited-2.jpg", "IMG-edited_x.jpg", "IMG-edited.jpg.png",
                          "IMG.jpg.json", "-edited.jpg", ".jpg.json"},
                         {}},
        TTakeoutPairCase{"CopyNumberDiffers",
                         {"IMG_1(2).jpg", "IMG_1.jpg(1).json", "IMG_2(1).jpg",
                          "IMG_2.jpg.supplemental-metadata(2).json"},
                         {}},
        // Only a name of 47 units can have been cut.
        TTakeoutPairCase{"SuffixCutInAShortName", {"IMG_1234-ha edi.JPG", "IMG_1234.JPG.json"}, {}},
        TTakeoutPairCase{"NoMotionPart",
                         {"PXL_1.MP~x", "PXL_1.MP.jpg.json", "clip.MP4", "clip.MP.jpg.json"},
                         {}},
        // Two pictures whose long names are cut to one JSON's pair with neither, nor does an
        // edit of one of them.
        TTakeoutPairCase{"TwoNamesAskForOneJson",
                         {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstu_1-edited.jpg",
                          "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstu_1.jpg",
                          "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstu_2.jpg",
                          "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrst.json", "27_06_12 - 2.jpg",
                          "27_06_12 - 2.json", "27_06_12 - 2.mp4"},
                         {}},
        // So are two edits of such pictures without them.
        TTakeoutPairCase{"TwoOriginalsAskForOneJson",
                         {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstu_1-edited.jpg",
                          "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstu_2-edited.jpg",
                          "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrst.json"},
                         {}}),
    CaseName);

namespace {

struct TJsonCase {
  const char* Name;
  std::string Json;
  std::optional<int64_t> Time;
  friend void PrintTo(const TJsonCase& c, std::ostream* os) { *os << c.Name; }
};

class TakeoutTimes : public ::testing::TestWithParam<TJsonCase> {};

}  // namespace

TEST_P(TakeoutTimes, AreReadOrNone) {
  EXPECT_EQ(Rename::TakeoutTakenTime(GetParam().Json), GetParam().Time);
}

INSTANTIATE_TEST_SUITE_P(
    Jsons, TakeoutTimes,
    ::testing::Values(
        TJsonCase{"Takeouts",
                  R"({"title":"IMG_1234.JPG","photoTakenTime":{"timestamp":"1561027843",)"
                  R"("formatted":"20.06.2019, 10:50:43 UTC"},"creationTime":{"timestamp":"1"}})",
                  1561027843},
        TJsonCase{"NumberTimestamp", R"({"photoTakenTime":{"timestamp":1561027843}})", 1561027843},
        TJsonCase{"AnotherToolsJson", R"({"title":"x","date":"2019-06-20"})", std::nullopt},
        TJsonCase{"Broken", R"({"photoTakenTime":{"timestamp":"1561027843")", std::nullopt},
        TJsonCase{"NotAnObject", R"(["photoTakenTime"])", std::nullopt},
        // Far beyond any date: no conversion to an integer may be tried.
        TJsonCase{"HugeNumber", R"({"photoTakenTime":{"timestamp":1e300}})", std::nullopt},
        TJsonCase{"FractionOfASecond", R"({"photoTakenTime":{"timestamp":1.5}})", std::nullopt},
        TJsonCase{"TimestampNotDigits", R"({"photoTakenTime":{"timestamp":"soon"}})", std::nullopt},
        TJsonCase{"Empty", "", std::nullopt}),
    CaseName);

// A Takeout export's pictures, their JSON files, an edited copy, a second copy, and two pictures
// whose long names claim one cut JSON name.
TEST(TakeoutPairs, GoByTheFilesNames) {
  const std::vector<std::string> names = {
      "IMG_1234(1).JPG",
      "IMG_1234-edited.JPG",
      "IMG_1234.JPG",
      "IMG_1234.JPG.supplemental-metadata(1).json",
      "IMG_1234.JPG.supplemental-metadata.json",
      "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstu_1.jpg",
      "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstu_2.jpg",
      "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrst.json",
      "old.jpg",
      "old.jpg.json",
  };
  const Rename::TSidecars sidecars(names);
  const auto of = [&](std::size_t i) -> std::string {
    const auto s = sidecars.Of(i);
    return s ? names[s->Picture] : "";
  };
  EXPECT_EQ(of(3), "IMG_1234(1).JPG");
  EXPECT_EQ(of(4), "IMG_1234.JPG");
  EXPECT_EQ(of(7), "") << "claimed by two pictures";
  EXPECT_EQ(of(9), "old.jpg");
  EXPECT_EQ(sidecars.TakeoutJsonOf(0), 3u);
  EXPECT_EQ(sidecars.TakeoutJsonOf(1), 4u) << "an edited copy takes its original's";
  EXPECT_EQ(sidecars.TakeoutJsonOf(2), 4u);
  EXPECT_EQ(sidecars.TakeoutJsonOf(5), std::nullopt);
  // The edited copy moves no JSON: only the original's step carries it.
  EXPECT_EQ(sidecars.Following(1).size(), 0u);
  EXPECT_EQ(Rename::SidecarNewName(names[4], Rename::TSidecarConvention::TakeoutJson,
                                   "2019-06-20-10-50-43 IMG_1234.JPG"),
            "2019-06-20-10-50-43 IMG_1234.JPG.json");
}

namespace {

// The computer's zone for one test.
class TZone {
 public:
  explicit TZone(const char* Zone) {
    setenv("TZ", Zone, 1);
    tzset();
  }
  ~TZone() {
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

std::set<std::string> Names(const TempFolder& Dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Dir.path()))
    names.insert(entry.path().filename().string());
  return names;
}

std::string TakeoutJson(int64_t Time) {
  return R"({"title":"whatever","photoTakenTime":{"timestamp":")" + std::to_string(Time) + R"("}})";
}

}  // namespace

// The JSON names a picture without a date inside in the computer's zone for that date, on each
// side of the change to summer time, and follows it under the picture's new name.
TEST(TakeoutRun, NamesThePictureAndFollowsIt) {
  const TZone berlin("Europe/Berlin");
  TempFolder dir;
  // 2021-03-28 00:30 UTC is 01:30 in winter time; an hour later it is 03:30 in summer time.
  dir.Write("IMG_0001.JPG", Jpeg(nullptr));
  dir.Write("IMG_0001.JPG.supplemental-metadata.json", TakeoutJson(1616891400));
  dir.Write("IMG_0002.JPG", Jpeg(nullptr));
  dir.Write("IMG_0002.JPG.json", TakeoutJson(1616895000));
  dir.Write("IMG_0002-bearbeitet.JPG", Jpeg(nullptr));
  // A picture with a date inside keeps it; its JSON still follows.
  dir.Write("IMG_0003.JPG", Jpeg("2004:07:15 18:03:09"));
  dir.Write("IMG_0003.JPG.json", TakeoutJson(1616895000));
  // Another tool's JSON and a broken one give no date.
  TestSupport::SetFileTime(dir.Write("IMG_0004.JPG", Jpeg(nullptr)), July15);
  dir.Write("IMG_0004.JPG.json", R"({"date":"2021-03-28"})");
  TestSupport::SetFileTime(dir.Write("IMG_0005.JPG", Jpeg(nullptr)), July15);
  dir.Write("IMG_0005.JPG.json", "{broken");
  const std::set<std::string> listed = Names(dir);
  const std::vector<std::string> names(listed.begin(), listed.end());
  EXPECT_EQ(TestSupport::RunOver(dir.path(), names, std::vector<bool>(names.size(), true), ""), 11);
  EXPECT_EQ(Names(dir), (std::set<std::string>{
                            "2021-03-28-01-30-00 IMG_0001.JPG",
                            "2021-03-28-01-30-00 IMG_0001.JPG.json",
                            "2021-03-28-03-30-00 IMG_0002.JPG",
                            "2021-03-28-03-30-00 IMG_0002.JPG.json",
                            "2021-03-28-03-30-00 ARBEITET.JPG",
                            "2004-07-15-18-03-09 IMG_0003.JPG",
                            "2004-07-15-18-03-09 IMG_0003.JPG.json",
                            "2004-07-15-20-03-08 IMG_0004.JPG",
                            "2004-07-15-20-03-08 IMG_0004.JPG.json",
                            "2004-07-15-20-03-08 IMG_0005.JPG",
                            "2004-07-15-20-03-08 IMG_0005.JPG.json",
                        }));
}

// A folder as an export holds it: originals, edited copies with and without their original,
// copies, a motion photo's still and motion part, long names. The files whose own JSON it is come
// first in the list, so each has moved its JSON before the files that take its date have their
// turn; the JSONs of originals that are not there are left out of the selection.
TEST(TakeoutRun, NamesAnExportsFolder) {
  TempFolder dir;
  const std::vector<std::pair<std::string, int64_t>> jsons = {
      {"IMG_1234.JPG.supplemental-metadata.json", 1561027843},     // 2019-06-20 10:50:43
      {"IMG_1234.JPG.supplemental-metadata(1).json", 1561114243},  // 06-21
      {"IMG_5678.JPG.json", 1561200643},                           // 06-22
      {"PXL_20230518_101010123.MP.jpg.supplemental-met.json", 1561287043},
      {"IMG_0001.jpg.json", 1561373443},
      {"Urlaub in Knaufspesch in der Schneifel (38).JP.json", 1561459843},
      {"Paseo en la playa con el perro nuevo_001.JPG.json", 1561546243},
      {"27_06_12 - 2.json", 1561632643},  // 06-27
  };
  for (const auto& [name, time] : jsons) dir.Write(name, TakeoutJson(time));
  const std::vector<std::string> pictures = {
      "IMG_1234.JPG",
      "IMG_1234(1).JPG",
      "PXL_20230518_101010123.MP.jpg",
      "IMG_0001.jpg",
      "Urlaub in Knaufspesch in der Schneifel (38).JPG",
      "27_06_12 - 2.jpg",
      "IMG_1234-edited.JPG",
      "IMG_5678-bearbeitet.JPG",
      "PXL_20230518_101010123.MP",
      "IMG_0001(1).jpg",
      "Paseo en la playa con el perro nuevo_001-ha edi.JPG",
  };
  for (const std::string& name : pictures)
    TestSupport::SetFileTime(dir.Write(name, Jpeg(nullptr)), July15);
  std::vector<std::string> names = pictures;
  for (const auto& [name, time] : jsons) names.push_back(name);
  std::vector<bool> selected(names.size(), true);
  selected[names.size() - jsons.size() + 2] = false;  // IMG_5678.JPG.json
  selected[names.size() - jsons.size() + 6] = false;  // Paseo en la playa …
  // The pictures, then the JSONs that follow them, in the list's order.
  const std::vector<std::string> expected = {
      "IMG_1234.JPG\t2019-06-20-10-50-43 IMG_1234.JPG\ttakeout\trename\n",
      "IMG_1234(1).JPG\t2019-06-21-10-50-43 _1234(1).JPG\ttakeout\trename\n",
      "PXL_20230518_101010123.MP.jpg\t2019-06-23-10-50-43 10123.MP.JPG\ttakeout\trename\n",
      "IMG_0001.jpg\t2019-06-24-10-50-43 IMG_0001.JPG\ttakeout\trename\n",
      "Urlaub in Knaufspesch in der Schneifel (38).JPG\t2019-06-25-10-50-43 FEL (38).JPG\ttakeout"
      "\trename\n",
      "27_06_12 - 2.jpg\t2019-06-27-10-50-43 6_12 - 2.JPG\ttakeout\trename\n",
      "IMG_1234-edited.JPG\t2019-06-20-10-50-43 4-EDITED.JPG\ttakeout\trename\n",
      "IMG_5678-bearbeitet.JPG\t2019-06-22-10-50-43 ARBEITET.JPG\ttakeout\trename\n",
      "PXL_20230518_101010123.MP\t2019-06-23-10-50-43 101010123.MP\ttakeout\trename\n",
      "IMG_0001(1).jpg\t2019-06-24-10-50-43 _0001(1).JPG\ttakeout\trename\n",
      "Paseo en la playa con el perro nuevo_001-ha edi.JPG\t2019-06-26-10-50-43 1-HA EDI.JPG"
      "\ttakeout\trename\n",
      "IMG_1234.JPG.supplemental-metadata.json\t2019-06-20-10-50-43 IMG_1234.JPG.json\tsidecar"
      "\trename\n",
      "IMG_1234.JPG.supplemental-metadata(1).json\t2019-06-21-10-50-43 _1234(1).JPG.json\tsidecar"
      "\trename\n",
      "PXL_20230518_101010123.MP.jpg.supplemental-met.json\t2019-06-23-10-50-43 10123.MP.JPG.json"
      "\tsidecar\trename\n",
      "IMG_0001.jpg.json\t2019-06-24-10-50-43 IMG_0001.JPG.json\tsidecar\trename\n",
      "Urlaub in Knaufspesch in der Schneifel (38).JP.json\t2019-06-25-10-50-43 FEL (38).JPG.json"
      "\tsidecar\trename\n",
      "27_06_12 - 2.json\t2019-06-27-10-50-43 6_12 - 2.JPG.json\tsidecar\trename\n",
  };
  const Rename::TListedFolder listed = TestSupport::ListedAs(dir.path(), names);
  EXPECT_EQ(TestSupport::StepLines(Rename::PlanRun(listed, selected, Rename::TRebuildNames{})),
            expected);

  std::vector<Rename::TStep> done;
  const Rename::TRunRecord record = Rename::RenameRun(
      listed, selected, Rename::TRebuildNames{}, [](std::size_t) {},
      [&done](const Rename::TStep& Step) { done.push_back(Step); });
  ASSERT_FALSE(record.Stop);
  EXPECT_EQ(TestSupport::StepLines(done), expected);

  // A later import pairs each moved JSON with its picture again.
  const std::set<std::string> after = Names(dir);
  EXPECT_EQ(PairsOf({after.begin(), after.end()}),
            (std::vector<std::string>{
                "2019-06-20-10-50-43 IMG_1234.JPG > 2019-06-20-10-50-43 IMG_1234.JPG.json moves",
                "2019-06-21-10-50-43 _1234(1).JPG > 2019-06-21-10-50-43 _1234(1).JPG.json moves",
                "2019-06-23-10-50-43 10123.MP.JPG > 2019-06-23-10-50-43 10123.MP.JPG.json moves",
                "2019-06-24-10-50-43 IMG_0001.JPG > 2019-06-24-10-50-43 IMG_0001.JPG.json moves",
                "2019-06-25-10-50-43 FEL (38).JPG > 2019-06-25-10-50-43 FEL (38).JPG.json moves",
                "2019-06-27-10-50-43 6_12 - 2.JPG > 2019-06-27-10-50-43 6_12 - 2.JPG.json moves",
            }));
}

// A JSON whose own picture is not in the folder lends its date to the edited copy and keeps its
// name, for its picture in another album's folder: renamed by the download's time it would pair
// with nothing.
TEST(TakeoutRun, AJsonLentToAnEditKeepsItsName) {
  TempFolder dir;
  TestSupport::SetFileTime(dir.Write("IMG_5678.JPG.json", TakeoutJson(1561200643)), July15);
  TestSupport::SetFileTime(dir.Write("IMG_5678-bearbeitet.JPG", Jpeg(nullptr)), July15);
  const Rename::TListedFolder listed =
      TestSupport::ListedAs(dir.path(), {"IMG_5678-bearbeitet.JPG", "IMG_5678.JPG.json"});
  std::vector<std::string> lines;
  for (const Rename::TStep& step : Rename::PlanRun(listed, {true, true}, Rename::TRebuildNames{}))
    lines.push_back(TestSupport::StepLine(step));
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "IMG_5678-bearbeitet.JPG\t2019-06-22-10-50-43 ARBEITET.JPG\ttakeout\trename\n",
                "IMG_5678.JPG.json\tIMG_5678.JPG.json\tsidecar\tkeep: picture not renamed\n",
            }));
  EXPECT_EQ(TestSupport::RunOver(dir.path(), {"IMG_5678-bearbeitet.JPG", "IMG_5678.JPG.json"},
                                 {true, true}, ""),
            1);
  EXPECT_EQ(Names(dir),
            (std::set<std::string>{"IMG_5678.JPG.json", "2019-06-22-10-50-43 ARBEITET.JPG"}));
}
