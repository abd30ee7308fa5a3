// SPDX-License-Identifier: GPL-3.0-or-later
// The XMP packet and IPTC-IIM record of every container, read through the reader's entry: found
// beside the EXIF date or alone, and never costing the picture its EXIF date or its answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxBuilder.h"
#include "CameraTiff.h"
#include "CaseBytes.h"
#include "ChunkBuilder.h"
#include "CountingSource.h"
#include "ExifReader.h"
#include "ImageInfo.h"
#include "JpegBuilder.h"
#include "JxlBuilder.h"
#include "MetadataBuilder.h"
#include "NamedCase.h"
#include "TempFolder.h"
#include "TiffBuilder.h"
#include "XmpPacket.h"

using namespace ExifReader;
using namespace TestSupport;
using namespace std::string_literals;

namespace {

constexpr const char* Taken = "2005:07:18 08:27:14";
const std::string Tiff = DatedTiff(Taken);
const std::string Xmp = XmpCreated("2006-01-02T10:11:12+01:00");
constexpr const char* XmpDay = "2006:01:02 10:11:12";
const std::string Iptc = IptcCreated("20070304", "050607+0000");
constexpr const char* IptcDay = "2007:03:04 05:06:07";
const std::string BrokenXmp = Xmp.substr(0, Xmp.size() / 2);

// JPEG: APP1 with the XMP header, APP13 with Photoshop's image resources.
std::string XmpSection(std::string_view Packet) {
  return std::string(XmpJpegHeader) + std::string(Packet);
}
std::string IptcSection(std::string_view Resources) {
  return "Photoshop 3.0\0"s + std::string(Resources);
}
std::string Jpeg(const std::vector<std::pair<uint8_t, std::string>>& Sections) {
  JpegBuilder jpeg;
  for (const auto& [marker, body] : Sections) jpeg.section(marker, body);
  return jpeg.section(0xDA, "scan").raw("image data").bytes();
}
const std::pair<uint8_t, std::string> Jfif{0xE0, "JFIF\0\1\1"s};
const std::pair<uint8_t, std::string> ExifApp1{0xE1, "Exif\0\0"s + Tiff};

// TIFF: the first directory's tags 700 and 33723, after a value of FillBytes.
std::string DatedTiffWith(std::string_view Packet, std::string_view Record,
                          std::size_t FillBytes = 0) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  ifd0.ascii(0x0132, Taken);
  if (FillBytes > 0)
    ifd0.undefined(0x8773, std::string(FillBytes, '\x5A'));
  if (!Packet.empty())
    ifd0.undefined(0x02BC, Packet);
  if (!Record.empty())
    ifd0.undefined(0x83BB, Record);
  return tiff.tiff() + std::string(512, '\x11');
}

// XMP with padding, as writers leave room to edit it in place.
std::string PaddedXmp(std::size_t Size) {
  const std::size_t end = Xmp.rfind("<?xpacket end");
  return Xmp.substr(0, end) + std::string(Size - Xmp.size(), ' ') + Xmp.substr(end);
}

// PNG and WebP.
std::string Chunk(std::string_view Type, std::string_view Body) {
  return PngBuilder(false).chunk(Type, Body).bytes();
}
std::string Png(const std::vector<std::string>& Chunks) {
  std::string png = PngBuilder().chunk("IHDR", std::string(13, '\0')).bytes();
  for (const std::string& chunk : Chunks) png += chunk;
  return png + Chunk("IEND", "");
}
std::string XmpText(std::string_view Packet, bool Compressed) {
  return PngBuilder(false).internationalText("XML:com.adobe.xmp", Packet, Compressed).bytes();
}
// The hexadecimal text chunks some converters keep profiles in: "Raw profile type NAME".
std::string RawProfile(std::string_view Name, std::string_view Bytes, bool Compressed = false) {
  const std::string keyword = "Raw profile type " + std::string(Name);
  const std::string text = RawProfileText(Bytes, Name);
  return Compressed ? PngBuilder(false).compressedText(keyword, text).bytes()
                    : PngBuilder(false).text(keyword, text).bytes();
}

// HEIF: ftyp, mdat holding the items' bytes, meta naming and locating them.
std::string Heif(bool WithExif, std::string_view Packet, uint64_t PacketLength) {
  const std::string fileType = Ftyp("heic");
  const uint64_t dataStart = fileType.size() + 8;
  const std::string exif = ExifItem(Tiff);
  const std::string picture = "hevc-data";
  std::vector<Box> entries{Infe(2, 1, "hvc1")};
  std::vector<IlocItem> items{{1, {{dataStart, picture.size()}}}};
  std::string data = picture;
  if (WithExif) {
    entries.push_back(Infe(2, 2, "Exif"));
    items.push_back({2, {{dataStart + data.size(), exif.size()}}});
    data += exif;
  }
  if (!Packet.empty()) {
    entries.push_back(Infe(2, 3, "mime", "XMP").raw("application/rdf+xml\0"s));
    items.push_back({3, {{dataStart + data.size(), PacketLength}}});
    data += Packet;
  }
  const Box meta = Box::Full("meta", 0)
                       .add(Box::Full("hdlr", 0).raw(Be32(0) + "pict" + std::string(13, '\0')))
                       .add(Box("pitm", "\0\0\0\0\0\1"s))
                       .add(Iinf(0, entries))
                       .add(Iloc(0, 4, 4, 0, items));
  return fileType + Box("mdat", data).bytes() + meta.bytes();
}

// Clips: the XMP `uuid` box.
Box XmpUuid(std::string_view Packet) {
  return Box("uuid", "\xBE\x7A\xCF\xCB\x97\xA9\x42\xE8\x9C\x71\x99\x94\x91\xE3\xAF\xAC"s +
                         std::string(Packet));
}
// 2019-07-24 08:25:57 UTC, in seconds since 1904; the tests run in UTC.
const std::string Moov = Box("moov").add(Mvhd(0, 0xD95DC695)).bytes();
constexpr const char* ClipDay = "2019:07:24 08:25:57";

struct TContainerCase {
  const char* Name;
  const char* File;
  TCaseBytes Bytes;
  bool Answer;
  const char* ErrorText;
  const char* Date;
  const char* XmpDate;  // xmp:CreateDate
  const char* IptcDate;
  friend void PrintTo(const TContainerCase& c, std::ostream* os) { *os << c.Name; }
};

class MetadataContainers : public testing::TestWithParam<TContainerCase> {};

TEST_P(MetadataContainers, RecordWhatTheyHold) {
  const TContainerCase& c = GetParam();
  TempFolder dir;
  EXPECT_EQ(ReadExifInfo(dir.Write(c.File, c.Bytes())), c.Answer);
  EXPECT_EQ(ImageInfo.ErrorText, c.ErrorText);
  EXPECT_EQ(ImageInfo.DateTimeText, c.Date);
  EXPECT_EQ(XmpDateTexts(ImageInfo)[XmpCreateDate], c.XmpDate);
  EXPECT_EQ(ImageInfo.IptcDateText, c.IptcDate);
}

constexpr const char* None = "<none>";
constexpr const char* NotExif = "Not an EXIF file";

INSTANTIATE_TEST_SUITE_P(
    Containers, MetadataContainers,
    testing::Values(
        TContainerCase{"JpegXmpOnly", "a.jpg", Jpeg({Jfif, {0xE1, XmpSection(Xmp)}}), true, None,
                       "", XmpDay, ""},
        TContainerCase{"JpegIptcOnly", "a.jpg",
                       Jpeg({Jfif, {0xED, IptcSection(PsdResource(0x0404, Iptc))}}), true, None,
                       "", "", IptcDay},
        TContainerCase{"JpegExifXmpAndIptc", "a.jpg",
                       Jpeg({ExifApp1,
                             {0xE1, XmpSection(Xmp)},
                             {0xED, IptcSection(PsdResource(0x03ED, "res") +
                                                PsdResource(0x0404, Iptc))}}),
                       true, None, Taken, XmpDay, IptcDay},
        TContainerCase{"JpegXmpAmongLaterSections", "a.jpg",
                       Jpeg({Jfif, ExifApp1, {0xE2, "ICC_PROFILE"}, {0xE1, XmpSection(Xmp)}}),
                       true, None, Taken, XmpDay, ""},
        TContainerCase{"JpegFirstXmpWins", "a.jpg",
                       Jpeg({ExifApp1, {0xE2, "ICC_PROFILE"}, {0xE1, XmpSection(Xmp)},
                             {0xE1, XmpSection(XmpCreated("1999-01-01"))}}),
                       true, None, Taken, XmpDay, ""},
        TContainerCase{"JpegNeither", "a.jpg", Jpeg({ExifApp1}), true, None, Taken, "", ""},
        TContainerCase{"JpegBrokenXmp", "a.jpg",
                       Jpeg({ExifApp1, {0xE2, "ICC"}, {0xE1, XmpSection(BrokenXmp)}}), true, None,
                       Taken, "", ""},
        TContainerCase{"JpegResourcesLie", "a.jpg",
                       Jpeg({ExifApp1,
                             {0xED, IptcSection("8BIM\x04\x04\0\0"s + BigEndian32(9999) + Iptc)}}),
                       true, None, Taken, "", ""},
        TContainerCase{"RafJpegWithXmp", "a.raf",
                       RafFile(Jpeg({ExifApp1, {0xE2, "ICC"}, {0xE1, XmpSection(Xmp)}})), true,
                       None, Taken, XmpDay, ""},

        TContainerCase{"TiffBlocksInTheStretch", "a.tif", DatedTiffWith(Xmp, Iptc), true, None,
                       Taken, XmpDay, IptcDay},
        TContainerCase{"TiffBlocksBeyondTheStretch", "a.tif", DatedTiffWith(Xmp, Iptc, 4000),
                       true, None, Taken, XmpDay, IptcDay},
        TContainerCase{"TiffNeither", "a.tif", DatedTiffWith({}, {}), true, None, Taken, "", ""},
        TContainerCase{"TiffXmpBeyondTheLimit", "a.tif",
                       [] { return DatedTiffWith(PaddedXmp(XmpPacketLimit + 1), Iptc, 4000); },
                       true, None, Taken, "", IptcDay},
        TContainerCase{"RawLongXmp", "a.dng",
                       [] { return DatedTiffWith(PaddedXmp(100'000), Iptc, 70'000); }, true, None,
                       Taken, XmpDay, IptcDay},

        TContainerCase{"PngXmpOnly", "a.png", Png({XmpText(Xmp, false), Chunk("IDAT", "pixels")}),
                       false, NotExif, "", XmpDay, ""},
        TContainerCase{"PngXmpAfterTheImageData", "a.png",
                       Png({Chunk("IDAT", "pixels"), XmpText(Xmp, true)}), false, NotExif, "",
                       XmpDay, ""},
        TContainerCase{"PngExifThenCompressedXmp", "a.png",
                       Png({Chunk("eXIf", Tiff), XmpText(Xmp, true), Chunk("IDAT", "pixels")}),
                       true, None, Taken, XmpDay, ""},
        TContainerCase{"PngXmpAfterExifAndImageData", "a.png",
                       Png({Chunk("eXIf", Tiff), Chunk("IDAT", "pixels"), XmpText(Xmp, false)}),
                       true, None, Taken, "", ""},
        TContainerCase{"PngBrokenCompressedXmp", "a.png",
                       Png({Chunk("eXIf", Tiff),
                            Chunk("iTXt", "XML:com.adobe.xmp\0\1\0\0\0not zlib"s)}),
                       true, None, Taken, "", ""},
        TContainerCase{"PngXmpRawProfile", "a.png",
                       Png({RawProfile("xmp", Xmp), Chunk("IDAT", "pixels")}), false, NotExif, "",
                       XmpDay, ""},
        TContainerCase{"PngExifThenCompressedXmpRawProfile", "a.png",
                       Png({Chunk("eXIf", Tiff), RawProfile("xmp", Xmp, true),
                            Chunk("IDAT", "pixels")}),
                       true, None, Taken, XmpDay, ""},
        TContainerCase{"PngFirstXmpWinsOverAnXmpRawProfile", "a.png",
                       Png({XmpText(Xmp, false), RawProfile("xmp", XmpCreated("1999-01-01"))}),
                       false, NotExif, "", XmpDay, ""},
        TContainerCase{"PngBrokenXmpRawProfile", "a.png",
                       Png({Chunk("eXIf", Tiff), Chunk("tEXt", "Raw profile type xmp\0\nxmp\n 8\nzz"s),
                            XmpText(Xmp, false)}),
                       true, None, Taken, "", ""},
        TContainerCase{"PngIptcRawProfileOfImageResources", "a.png",
                       Png({RawProfile("iptc", PsdResource(0x03ED, "res") +
                                                   PsdResource(0x0404, Iptc))}),
                       false, NotExif, "", "", IptcDay},
        TContainerCase{"PngIptcRawProfileWithPhotoshopHeader", "a.png",
                       Png({RawProfile("iptc", IptcSection(PsdResource(0x0404, Iptc)), true)}),
                       false, NotExif, "", "", IptcDay},
        TContainerCase{"PngIptcRawProfileOfTheBareRecord", "a.png",
                       Png({Chunk("eXIf", Tiff), RawProfile("iptc", Iptc), Chunk("IDAT", "pixels")}),
                       true, None, Taken, "", IptcDay},
        TContainerCase{"PngIptcRawProfileAfterExifAndImageData", "a.png",
                       Png({Chunk("eXIf", Tiff), Chunk("IDAT", "pixels"), RawProfile("iptc", Iptc)}),
                       true, None, Taken, "", ""},
        TContainerCase{"PngChunkLiesAfterExif", "a.png",
                       PngBuilder().chunk("eXIf", Tiff).chunk("tEXt", "x", 999'999).bytes(), true,
                       None, Taken, "", ""},

        TContainerCase{"WebpExifThenXmp", "a.webp",
                       WebpBuilder()
                           .chunk("VP8X", std::string(10, '\0'))
                           .chunk("VP8 ", "frame")
                           .chunk("EXIF", Tiff)
                           .chunk("XMP ", Xmp)
                           .bytes(),
                       true, None, Taken, XmpDay, ""},
        TContainerCase{"WebpXmpOnly", "a.webp",
                       WebpBuilder().chunk("VP8X", std::string(10, '\0')).chunk("XMP ", Xmp).bytes(),
                       false, NotExif, "", XmpDay, ""},
        TContainerCase{"WebpChunkLiesAfterExif", "a.webp",
                       WebpBuilder().chunk("EXIF", Tiff).chunk("XMP ", Xmp, 999'999).bytes(), true,
                       None, Taken, "", ""},

        TContainerCase{"HeifExifAndXmpItems", "a.heic", Heif(true, Xmp, Xmp.size()), true, None,
                       Taken, XmpDay, ""},
        TContainerCase{"HeifXmpItemOnly", "a.heic", Heif(false, Xmp, Xmp.size()), false, NotExif,
                       "", XmpDay, ""},
        TContainerCase{"HeifXmpItemLies", "a.heic", Heif(true, Xmp, 999'999), true, None, Taken,
                       "", ""},

        TContainerCase{"PsdAllResources", "a.psd",
                       PsdFile(PsdResource(0x0404, Iptc) + PsdResource(0x0422, Tiff) +
                               PsdResource(0x0425, std::string(16, '\x5A')) +
                               PsdResource(0x0424, Xmp)),
                       true, None, Taken, XmpDay, IptcDay},
        TContainerCase{"PsdBlocksOfOtherProgramsPassedOver", "a.psd",
                       PsdFile(PsdResource(0x0424, Xmp, "", "MeSa") + PsdResource(0x0422, Tiff)),
                       true, None, Taken, "", ""},
        TContainerCase{"PsdBlockLiesAfterExif", "a.psd",
                       PsdFile(PsdResource(0x0422, Tiff) + "8BIM\x04\x24\0\0"s +
                               BigEndian32(999'999) + Xmp),
                       true, None, Taken, "", ""},

        TContainerCase{"JxlXmlBoxBeforeExif", "a.jxl",
                       JxlContainer(Box("xml ", Xmp).bytes() + JxlExifBox(Tiff).bytes() +
                                    Box("jxlc", "codestream").bytes()),
                       true, None, Taken, XmpDay, ""},
        TContainerCase{"JxlCompressedXmlAfterExif", "a.jxl",
                       [] {
                         return JxlContainer(JxlExifBox(Tiff).bytes() +
                                             JxlBrob("xml ", Xmp).bytes() +
                                             Box("jxlc", "codestream").bytes());
                       },
                       true, None, Taken, XmpDay, ""},
        TContainerCase{"JxlXmlAfterExifAndCodestream", "a.jxl",
                       JxlContainer(JxlExifBox(Tiff).bytes() + Box("jxlc", "codestream").bytes() +
                                    Box("xml ", Xmp).bytes()),
                       true, None, Taken, "", ""},

        TContainerCase{"ClipXmpAfterTheMovie", "a.mp4",
                       Ftyp("mp42") + Box("mdat", "frames").bytes() + Moov + XmpUuid(Xmp).bytes(),
                       true, None, ClipDay, XmpDay, ""},
        TContainerCase{"ClipXmpBeforeTheMovie", "a.mov",
                       Ftyp("qt  ") + Box("uuid", std::string(16, '\7') + "other").bytes() +
                           XmpUuid(Xmp).bytes() + Box("mdat", "frames").bytes() + Moov,
                       true, None, ClipDay, XmpDay, ""},
        TContainerCase{"ClipXmpInTheUserData", "a.mov",
                       Ftyp("qt  ") + Box("mdat", "frames").bytes() +
                           Box("moov")
                               .add(Mvhd(0, 0xD95DC695))
                               .add(Box("udta").add(Box("\xA9mak", "Kalvo")).add(Box("XMP_", Xmp)))
                               .bytes(),
                       true, None, ClipDay, XmpDay, ""},
        TContainerCase{"ClipUserDataLies", "a.mov",
                       Ftyp("qt  ") + Box("moov")
                                          .add(Mvhd(0, 0xD95DC695))
                                          .add(Box("udta").add(Box("XMP_", Xmp).sizeField(999)))
                                          .bytes(),
                       true, None, ClipDay, "", ""},
        TContainerCase{"ClipBoxLiesAfterTheMovie", "a.mp4",
                       Ftyp("mp42") + Moov + Box("free").sizeField(999'999).bytes(), true, None,
                       ClipDay, "", ""}),
    CaseName);

// Each reading starts afresh: the dates and the first packet and record found are its own.
TEST(MetadataContainers, AReadingKeepsNothingOfTheOneBefore) {
  TempFolder dir;
  const std::string dated = dir.Write(
      "a.jpg",
      Jpeg({ExifApp1, {0xE1, XmpSection(Xmp)}, {0xED, IptcSection(PsdResource(0x0404, Iptc))}}));
  const std::string plain = dir.Write("b.jpg", Jpeg({Jfif}));
  ASSERT_TRUE(ReadExifInfo(dated));
  ASSERT_EQ(XmpDateTexts(ImageInfo)[XmpCreateDate], XmpDay);
  EXPECT_FALSE(ReadExifInfo(plain));
  EXPECT_EQ(ImageInfo.DateTimeOriginalText, "");
  EXPECT_EQ(XmpDateTexts(ImageInfo)[XmpCreateDate], "");
  EXPECT_EQ(ImageInfo.IptcDateText, "");
  EXPECT_TRUE(ReadExifInfo(dated));
  EXPECT_EQ(XmpDateTexts(ImageInfo)[XmpCreateDate], XmpDay);
  EXPECT_EQ(ImageInfo.IptcDateText, IptcDay);
}

// A TIFF file's packet within the walked stretch costs no read more; one beyond it costs one.
TEST(MetadataContainers, TiffBlockBeyondTheStretchCostsOneRead) {
  const auto reads = [](const std::string& File) {
    TCountingMemory access(File);
    ResetImageInfo(ImageInfo);
    EXPECT_TRUE(ReadPicture(access, *FormatOfExtension(".tif")));
    return access.Reads();
  };
  EXPECT_EQ(reads(DatedTiffWith(Xmp, {})), reads(DatedTiffWith({}, {})));
  EXPECT_EQ(reads(DatedTiffWith(Xmp, {}, 4000)), reads(DatedTiffWith({}, {}, 4000)) + 1);
}

}  // namespace
