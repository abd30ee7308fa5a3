// SPDX-License-Identifier: GPL-3.0-or-later
// The files beyond JPEG and TIFF through ReadExifInfo: the extension chooses the reading, the
// content the reader, and the answer follows what was found.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "BoxBuilder.h"
#include "CameraTiff.h"
#include "ChunkBuilder.h"
#include "ExifDumpRow.h"
#include "ExifReader.h"
#include "Formats.h"
#include "JpegBuilder.h"
#include "JxlBuilder.h"
#include "NamedCase.h"
#include "TempFolder.h"
#include "TiffBuilder.h"

using namespace ExifReader;
using namespace std::string_literals;
using TestSupport::Box;
using TestSupport::ByteOrder;
using TestSupport::ByteWriter;
using TestSupport::JpegBuilder;
using TestSupport::PngBuilder;
using TestSupport::PngWithExif;
using TestSupport::RafFile;
using TestSupport::RawProfileText;
using TestSupport::TiffBuilder;
using TestSupport::WebpBuilder;

using TestSupport::DatedTiff;

namespace {

constexpr const char* Taken = "2021:06:05 14:30:00";

// DatedTiff with its first directory where FirstDir says, after a header that puts it there and
// padding up to it; every other offset counts from the TIFF header as before.
std::string TiffWithFirstDirectoryAt(uint32_t FirstDir, ByteOrder Order = ByteOrder::Intel) {
  TiffBuilder tiff(Order);
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.ascii(0x010F, "Kalvo").subDirectory(0x8769, exif);
  exif.ascii(0x9003, Taken);
  const ByteWriter writer(Order);
  std::string header =
      (Order == ByteOrder::Intel ? "II" : "MM") + writer.u16(42) + writer.u32(FirstDir);
  header.resize(FirstDir < 8 ? 8 : FirstDir, '\0');
  return tiff.makerNote(header, 0);
}

// A raw file: the TIFF structure with Mark in place of its first bytes, then image data.
std::string RawFile(ByteOrder Order, std::string_view Mark = {}) {
  std::string raw = DatedTiff(Taken, Order) + std::string(4096, '\xAB');
  raw.replace(0, Mark.size(), Mark);
  return raw;
}

// A CR2 file's header: the first directory at 16, after the raw mark and the raw data's offset.
std::string Cr2File() {
  TiffBuilder tiff;
  tiff.addDirectory().ascii(0x010F, "Canon").ascii(0x0132, Taken);
  return tiff.makerNote("II*\0\x10\0\0\0CR\2\0\0\0\0\0"s, 0);
}

std::string PngWithText(std::function<void(PngBuilder&)> AddText) {
  PngBuilder png;
  png.chunk("IHDR", std::string(13, '\0'));
  AddText(png);
  png.chunk("IDAT", "image data").chunk("IEND", "");
  return png.bytes();
}

std::string Webp(std::string_view Exif) {
  return WebpBuilder()
      .chunk("VP8X", std::string(10, '\0'))
      .chunk("VP8 ", "frame")
      .chunk("EXIF", Exif)
      .bytes();
}

// A first directory whose second entry has format 13, which ends the walk.
std::string TiffFailingAfterItsMake() {
  TiffBuilder tiff;
  tiff.addDirectory().ascii(0x010F, "Kalvo").entry(0x0112, 13, 1, "");
  return tiff.tiff();
}

// A HEIF picture: its Exif item in the media data, found through the item tables.
std::string Heif(const std::string& Tiff) {
  using namespace TestSupport;
  const std::string fileType = Ftyp("heic");
  const std::string item = ExifItem(Tiff);
  const Box meta = Box::Full("meta", 0)
                       .add(Box::Full("hdlr", 0).raw(Be32(0) + "pict" + std::string(13, '\0')))
                       .add(Iinf(0, {Infe(2, 1, "Exif")}))
                       .add(Iloc(0, 4, 4, 0, {{1, {{fileType.size() + 8, item.size()}}}}));
  return fileType + Box("mdat", item).bytes() + meta.bytes();
}

// A movie box with a movie header time of 2019-07-24 08:25:57 UTC and, unless CreationDate is
// empty, the QuickTime creation date in its keys metadata (KeysBox in place of the keys).
Box MovieBox(std::string_view CreationDate, std::optional<Box> KeysBox = std::nullopt) {
  using namespace TestSupport;
  Box moov("moov");
  moov.add(Mvhd(0, 0xD95DC695));
  if (!CreationDate.empty())
    moov.add(Box("meta")
                 .add(Box::Full("hdlr", 0).raw(Be32(0) + "mdta" + std::string(13, '\0')))
                 .add(KeysBox.value_or(Keys({"com.apple.quicktime.creationdate"})))
                 .add(Box("ilst").add(IlstText(1, CreationDate))));
  return moov;
}

// A clip whose movie box comes after the media data.
std::string Clip(std::string_view CreationDate) {
  return TestSupport::Ftyp("qt  ") + Box("mdat", "frames").bytes() + MovieBox(CreationDate).bytes();
}

// A clip of an older camera or editor: no file type box, First the first box.
std::string ClipWithoutFileType(const Box& First) {
  return First.bytes() + Box("mdat", "frames").bytes() + MovieBox("").bytes();
}

struct ContainerCase {
  const char* Name;
  const char* File;
  std::string Bytes;
  bool Answer;
  const char* ErrorText;
  const char* Date;  // DateTimeText after the reading
  friend void PrintTo(const ContainerCase& c, std::ostream* os) { *os << c.Name; }
};

class ReadContainerFile : public ::testing::TestWithParam<ContainerCase> {};

TEST_P(ReadContainerFile, AnswerErrorTextAndDate) {
  const ContainerCase& c = GetParam();
  TempFolder dir;
  const std::string file = dir.Write(c.File, c.Bytes);
  EXPECT_EQ(ReadExifInfo(file), c.Answer);
  EXPECT_EQ(ImageInfo.ErrorText, c.ErrorText);
  EXPECT_EQ(ImageInfo.DateTimeText, c.Date);
  // Exif data that was read keeps its listing, with or without a date; where nothing was found
  // there is none.
  std::string extension = std::filesystem::path(c.File).extension().string();
  for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (c.ErrorText == "<none>"s && FormatOfExtension(extension)->Name != "Clip") {
    EXPECT_NE(ImageInfo.TagDumpText, "");
  }
  if (c.ErrorText == "Not an EXIF file"s) {
    EXPECT_EQ(ImageInfo.TagDumpText, "");
  }
}

const std::string ExifHeader = "Exif\0\0"s;
const std::string RawProfile = RawProfileText(ExifHeader + DatedTiff(Taken));
constexpr const char* ProfileKeyword = "Raw profile type exif";

INSTANTIATE_TEST_SUITE_P(
    Containers, ReadContainerFile,
    ::testing::Values(
        // Raw files by their TIFF headers, in both byte orders.
        ContainerCase{"DngRaw", "a.dng", RawFile(ByteOrder::Intel), true, "<none>", Taken},
        ContainerCase{"NefBigEndianUpperCase", "A.NEF", RawFile(ByteOrder::Motorola), true,
                      "<none>", Taken},
        ContainerCase{"OrfMarkIIRO", "a.orf", RawFile(ByteOrder::Intel, "IIRO"), true, "<none>",
                      Taken},
        ContainerCase{"OrfMarkMMOR", "a.orf", RawFile(ByteOrder::Motorola, "MMOR"), true, "<none>",
                      Taken},
        ContainerCase{"Rw2MarkIIU", "a.rw2", RawFile(ByteOrder::Intel, "IIU\0"s), true, "<none>",
                      Taken},
        // The same layout under Leica's extension and Panasonic's older one; a raw file of that
        // older name from other cameras, their sensor data without any header, holds no date.
        ContainerCase{"RwlMarkIIU", "L1000123.RWL", RawFile(ByteOrder::Intel, "IIU\0"s), true,
                      "<none>", Taken},
        ContainerCase{"RawMarkIIU", "P1000123.RAW", RawFile(ByteOrder::Intel, "IIU\0"s), true,
                      "<none>", Taken},
        ContainerCase{"RawSensorDataOnly", "a.raw", std::string(4096, '\x3C'), false,
                      "Not an EXIF file", ""},
        // GoPro's DNG and Kodak's TIFF raw files.
        ContainerCase{"GprDng", "GOPR0001.GPR", RawFile(ByteOrder::Intel), true, "<none>", Taken},
        ContainerCase{"DcrBigEndian", "a.dcr", RawFile(ByteOrder::Motorola), true, "<none>", Taken},
        ContainerCase{"Cr2FirstDirectoryWhereTheHeaderSays", "a.cr2", Cr2File(), true, "<none>",
                      Taken},
        // JPEG content whatever the extension, and the RAF's preview.
        ContainerCase{"NefHoldingAJpeg", "a.nef", JpegBuilder().exif(DatedTiff(Taken)).bytes(),
                      true, "<none>", Taken},
        ContainerCase{"RafPreview", "a.raf", RafFile(JpegBuilder().exif(DatedTiff(Taken)).bytes()),
                      true, "<none>", Taken},
        // PNG: eXIf after the image data, and the raw profile text in each text chunk.
        ContainerCase{"PngExifChunk", "a.png", PngWithExif(DatedTiff(Taken)), true, "<none>",
                      Taken},
        ContainerCase{"PngExifChunkWithExifHeader", "a.png",
                      PngWithExif(ExifHeader + DatedTiff(Taken)), true, "<none>", Taken},
        ContainerCase{"PngRawProfileText", "a.png",
                      PngWithText([](PngBuilder& p) { p.text(ProfileKeyword, RawProfile); }), true,
                      "<none>", Taken},
        ContainerCase{"PngRawProfileCompressedText", "a.png", PngWithText([](PngBuilder& p) {
                        p.compressedText(ProfileKeyword, RawProfile);
                      }),
                      true, "<none>", Taken},
        ContainerCase{"PngRawProfileInternationalText", "a.png", PngWithText([](PngBuilder& p) {
                        p.internationalText(ProfileKeyword, RawProfile, false);
                      }),
                      true, "<none>", Taken},
        ContainerCase{"PngRawProfileCompressedInternationalText", "a.png",
                      PngWithText([](PngBuilder& p) {
                        p.internationalText(ProfileKeyword, RawProfile, true);
                      }),
                      true, "<none>", Taken},
        // WebP: the EXIF chunk with and without the JPEG's Exif header, after an odd-sized
        // chunk and its padding byte.
        ContainerCase{"WebpExifChunk", "a.webp", Webp(DatedTiff(Taken, ByteOrder::Motorola)), true,
                      "<none>", Taken},
        // Found Exif data is walked from the first directory its header names.
        ContainerCase{"PngFirstDirectoryAt24", "a.png", PngWithExif(TiffWithFirstDirectoryAt(24)),
                      true, "<none>", Taken},
        ContainerCase{"WebpFirstDirectoryAt16BigEndian", "a.webp",
                      Webp(TiffWithFirstDirectoryAt(16, ByteOrder::Motorola)), true, "<none>",
                      Taken},
        ContainerCase{"PngFirstDirectoryPastTheEnd", "a.png",
                      PngWithExif(DatedTiff(Taken).replace(4, 4, "\xFF\xFF\x00\x00"s)), false,
                      "Illegal Exif construction", ""},
        ContainerCase{"WebpExifChunkWithExifHeader", "a.webp", Webp(ExifHeader + DatedTiff(Taken)),
                      true, "<none>", Taken},
        // Canon's thumbnail beside a raw file or clip and a multi-picture file: JPEG content,
        // named by its file time where it holds no Exif data.
        ContainerCase{"ThmWithExif", "CRW_1602.THM", JpegBuilder().exif(DatedTiff(Taken)).bytes(),
                      true, "<none>", Taken},
        ContainerCase{"ThmWithoutExif", "MVI_1602.thm",
                      JpegBuilder().section(0xE0, "JFIF\0\1\1"s).section(0xDA, "scan").bytes(),
                      false, "Not an EXIF file", ""},
        ContainerCase{"MpoFirstPicture", "a.MPO",
                      JpegBuilder()
                              .exif(DatedTiff(Taken))
                              .section(0xE2, "MPF\0"s)
                              .section(0xDA, "scan")
                              .raw("\xFF\xD9")
                              .bytes() +
                          JpegBuilder().exif(DatedTiff("2021:06:05 14:30:01")).bytes(),
                      true, "<none>", Taken},
        // The ISO base media family: the group of the extension tells a picture from a clip.
        ContainerCase{"HeifExifItem", "a.heic", Heif(DatedTiff(Taken)), true, "<none>", Taken},
        ContainerCase{"ClipCreationDate", "a.MOV", Clip("2019-07-24T11:25:40+0300"), true, "<none>",
                      "2019:07:24 11:25:40"},
        ContainerCase{"ClipMovieHeaderTime", "a.mp4", Clip(""), true, "<none>",
                      "2019:07:24 08:25:57"},
        // Clips of 360 and action cameras, and their previews.
        ContainerCase{"InsvClip", "VID_20230105_214455_00_001.insv",
                      Clip("2019-07-24T11:25:40+0300"), true, "<none>", "2019:07:24 11:25:40"},
        ContainerCase{"GoProMaxClip", "GS010001.360", Clip(""), true, "<none>",
                      "2019:07:24 08:25:57"},
        ContainerCase{"GoProPreview", "GL010001.LRV", Clip(""), true, "<none>",
                      "2019:07:24 08:25:57"},
        ContainerCase{"InspPhoto", "IMG_20230105_214455_00_001.insp",
                      JpegBuilder().exif(DatedTiff(Taken)).bytes(), true, "<none>", Taken},
        ContainerCase{"HeifNamedAsAClip", "a.mp4", Heif(DatedTiff(Taken)), false,
                      "Not an EXIF file", ""},
        ContainerCase{"ClipNamedAsAPicture", "a.heic", Clip(""), false, "Not an EXIF file", ""},
        ContainerCase{"IsoMediaNamedAsPng", "a.png", Heif(DatedTiff(Taken)), false,
                      "Not an EXIF file", ""},
        ContainerCase{"ClipBoxLongerThanTheFile", "a.3gp",
                      TestSupport::Ftyp("3gp5") + Box("moov", "x").sizeField(1 << 20).bytes(),
                      false, "Illegal Exif construction", ""},
        // Older clips start without a file type box; pictures keep needing one.
        ContainerCase{"MovStartingWithWideThenMdatThenMoov", "a.mov",
                      ClipWithoutFileType(Box("wide")), true, "<none>", "2019:07:24 08:25:57"},
        ContainerCase{"Mp4StartingWithMoov", "a.mp4",
                      MovieBox("").bytes() + Box("mdat", "frames").bytes(), true, "<none>",
                      "2019:07:24 08:25:57"},
        ContainerCase{"HeicStartingWithMoov", "a.heic", MovieBox("").bytes(), false,
                      "Not an EXIF file", ""},
        ContainerCase{"MovStartingWithFreeBoxPastTheEnd", "a.mov",
                      ClipWithoutFileType(Box("free").sizeField(1 << 20)), false,
                      "Not an EXIF file", ""},
        // Broken keys metadata leaves the movie header's time.
        ContainerCase{"ClipWithBrokenKeys", "a.mov",
                      TestSupport::Ftyp("qt  ") +
                          MovieBox("2019-07-24T11:25:40+0300",
                                   Box::Full("keys", 0).raw(TestSupport::Be32(1) +
                                                            TestSupport::Be32(4) + "mdta"))
                              .bytes(),
                      true, "<none>", "2019:07:24 08:25:57"},
        // The content decides, not the extension.
        ContainerCase{"PngNamedFileHoldingATiff", "a.png", RawFile(ByteOrder::Intel), true,
                      "<none>", Taken},
        ContainerCase{"HeicNamedFileHoldingAWebp", "a.heic", Webp(DatedTiff(Taken)), true, "<none>",
                      Taken},
        // Exif data without a date: named by file time, the dumps kept.
        ContainerCase{"RawWithoutDate", "a.dng", DatedTiff(nullptr), false, "<none>", ""},
        ContainerCase{"WebpExifWithoutDate", "a.webp", Webp(DatedTiff(nullptr)), false, "<none>",
                      ""},
        // Nothing found.
        ContainerCase{"PngWithoutExif", "a.png",
                      PngBuilder().chunk("IHDR", std::string(13, '\0')).chunk("IEND", "").bytes(),
                      false, "Not an EXIF file", ""},
        ContainerCase{"PngWithOtherText", "a.png",
                      PngWithText([](PngBuilder& p) { p.text("Comment", "Kalvo"); }), false,
                      "Not an EXIF file", ""},
        ContainerCase{"UnknownContent", "a.cr2", "plain text", false, "Not an EXIF file", ""},
        ContainerCase{"EmptyFile", "a.heic", "", false, "Not an EXIF file", ""},
        ContainerCase{"JpegWithoutExifSection", "a.nef",
                      JpegBuilder().section(0xE1, "http://ns.adobe.com/xap/1.0/\0<x/>"s).bytes(),
                      false, "Not an EXIF file", ""},
        // Readings that fail.
        ContainerCase{"RawFirstDirectoryBeyondTheFile", "a.dng",
                      "II*\0"s + ByteWriter(ByteOrder::Intel).u32(100000) + "data", false,
                      "Illegal Exif construction", ""},
        ContainerCase{
            "PngChunkLongerThanTheFile", "a.png",
            PngBuilder().chunk("IHDR", std::string(13, '\0')).chunk("IDAT", "x", 1 << 20).bytes(),
            false, "Illegal Exif construction", ""},
        ContainerCase{"PngCompressedTextBroken", "a.png", PngWithText([](PngBuilder& p) {
                        p.chunk("zTXt", std::string(ProfileKeyword) + "\0\0not zlib"s);
                      }),
                      false, "Illegal Exif construction", ""},
        ContainerCase{"PngRawProfileShortOfItsLength", "a.png", PngWithText([](PngBuilder& p) {
                        p.text(ProfileKeyword, "\nexif\n  100\n4949");
                      }),
                      false, "Illegal Exif construction", ""},
        ContainerCase{"ExifWithRefusedByteOrderMark", "a.png", PngWithExif("XX*\0\x08\0\0\0"s),
                      false, "Illegal Exif construction", ""},
        ContainerCase{"WebpChunkLongerThanTheFile", "a.webp",
                      WebpBuilder().chunk("VP8 ", "frame", 1 << 20).bytes(), false,
                      "Illegal Exif construction", ""},
        ContainerCase{"RafPreviewBeyondTheFile", "a.raf",
                      RafFile(JpegBuilder().exif(DatedTiff(Taken)).bytes()).substr(0, 120), false,
                      "Illegal Exif construction", ""},
        ContainerCase{"JpegWalkFailsAfterTheMake", "a.nef",
                      JpegBuilder().exif(TiffFailingAfterItsMake()).bytes(), false,
                      "Illegal Exif construction", ""}),
    CaseName);

struct Wrapping {
  const char* Name;
  const char* File;
  std::function<std::string(const std::string& Tiff)> Wrap;
  friend void PrintTo(const Wrapping& w, std::ostream* os) { *os << w.Name; }
};

class SameExifInEveryContainer : public ::testing::TestWithParam<Wrapping> {};

// What a JPEG holding the data gives, the container must give: row, both dumps, maker note.
TEST_P(SameExifInEveryContainer, ReadsAsTheJpegHoldingIt) {
  const std::string tiff = TestSupport::CameraTiff(ByteOrder::Motorola);
  TempFolder dir;
  const bool jpegAnswer = ReadExifInfo(dir.Write("a.jpg", JpegBuilder().exif(tiff).bytes()));
  ASSERT_TRUE(jpegAnswer);
  ASSERT_TRUE(ImageInfo.MakerNoteDecoded);
  const std::string row = ExifDump::Row("file", jpegAnswer);
  const std::string tagDump = ImageInfo.TagDumpText;
  const std::string makerDump = ImageInfo.MakerTagDumpText;

  const bool answer = ReadExifInfo(dir.Write(GetParam().File, GetParam().Wrap(tiff)));
  EXPECT_EQ(ExifDump::Row("file", answer), row);
  EXPECT_EQ(ImageInfo.TagDumpText, tagDump);
  EXPECT_EQ(ImageInfo.MakerTagDumpText, makerDump);
}

INSTANTIATE_TEST_SUITE_P(
    Containers, SameExifInEveryContainer,
    ::testing::Values(
        Wrapping{"RawFile", "a.dng",
                 [](const std::string& t) { return t + std::string(100000, '\xAB'); }},
        Wrapping{"NefHoldingAJpeg", "a.nef",
                 [](const std::string& t) { return JpegBuilder().exif(t).bytes(); }},
        Wrapping{"RafPreview", "a.raf",
                 [](const std::string& t) { return RafFile(JpegBuilder().exif(t).bytes()); }},
        Wrapping{"PngExifChunk", "a.png", [](const std::string& t) { return PngWithExif(t); }},
        Wrapping{"PngRawProfile", "a.png",
                 [](const std::string& t) {
                   return PngWithText([&t](PngBuilder& p) {
                     p.compressedText(ProfileKeyword, RawProfileText(ExifHeader + t));
                   });
                 }},
        Wrapping{"WebpExifChunk", "a.webp", [](const std::string& t) { return Webp(t); }},
        Wrapping{"HeifExifItem", "a.HEIC", [](const std::string& t) { return Heif(t); }},
        Wrapping{"JxlExifBox", "a.jxl",
                 [](const std::string& t) {
                   return TestSupport::JxlContainer(TestSupport::JxlExifBox(t).bytes());
                 }},
        Wrapping{"JxlBrobBox", "a.jxl",
                 [](const std::string& t) {
                   return TestSupport::JxlContainer(TestSupport::JxlBrobExif(t).bytes());
                 }}),
    CaseName);

// A CR3 file's first directory (CMT1) and Exif directory (CMT2) make one listing, as a JPEG's
// directories do; its maker note is not read.
TEST(ReadCr3File, BothDirectoriesInTurnMakeOneListing) {
  using namespace TestSupport;
  TiffBuilder first;
  first.addDirectory()
      .ascii(0x010F, "Canon")
      .ascii(0x0110, "Canon EOS R")
      .ascii(0x0132, "2018:10:27 13:31:40");
  TiffBuilder exif(ByteOrder::Motorola);
  exif.addDirectory().ascii(0x9003, "2018:10:27 13:31:42").rationals(0x829A, {{1, 60}});
  const std::string uuid = "\x85\xC0\xB6\x87\x82\x0F\x11\xE0\x81\x11\xF4\xCE\x46\x2B\x6A\x48"s;
  const auto cr3 = [&](bool withFirst) {
    Box canon("uuid", uuid);
    if (withFirst)
      canon.add(Box("CMT1", first.tiff()));
    canon.add(Box("CMT2", exif.tiff())).add(Box("CMT3", "maker note"));
    return Ftyp("crx ") + Box("moov").add(canon).bytes() + Box("mdat", "raw data").bytes();
  };
  TempFolder dir;

  EXPECT_TRUE(ReadExifInfo(dir.Write("a.cr3", cr3(true))));
  EXPECT_EQ(ImageInfo.ErrorText, "<none>");
  EXPECT_EQ(ImageInfo.DateTimeText, "2018:10:27 13:31:42");
  EXPECT_EQ(ImageInfo.MakeText, "Canon");
  EXPECT_EQ(ImageInfo.ModelText, "Canon EOS R");
  EXPECT_EQ(ImageInfo.TagDumpText,
            "\r\nMake = \"Canon\"\r\nModel = \"Canon EOS R\"\r\nDateTime = \"2018:10:27 13:31:40\""
            "\r\nDateTimeOriginal = \"2018:10:27 13:31:42\"\r\nExposureTime = 1/60");
  EXPECT_FALSE(ImageInfo.MakerNoteDecoded);
  EXPECT_EQ(ImageInfo.MakerTagDumpText, "");

  EXPECT_TRUE(ReadExifInfo(dir.Write("b.cr3", cr3(false))));
  EXPECT_EQ(ImageInfo.DateTimeText, "2018:10:27 13:31:42");
  EXPECT_EQ(ImageInfo.TagDumpText,
            "\r\nDateTimeOriginal = \"2018:10:27 13:31:42\"\r\nExposureTime = 1/60");
}

}  // namespace
