// SPDX-License-Identifier: GPL-3.0-or-later
// make_seeds OUT_DIR [PICTURES_DIR [FORMATS_DIR...]]: writes a seed folder per fuzz target under
// OUT_DIR. Seeds are made by the test builders (every maker's layout, sub-directories, both byte
// orders, the boxes of HEIF, CR3 and clips, the chunks of raw, RAF, PNG and WebP files, AVI, CRW,
// Photoshop, MRW, AVCHD and DV files) and, when corpus folders are given, cut from the real files
// there: a JPEG up to its image data, a TIFF file's walked stretch, the Exif section and maker note
// each reading finds, a picture or clip of boxes with its media data shrunk, a raw, PNG or WebP
// file with its image data shrunk, the files of older cameras and camcorders as they are.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "BoxBuilder.h"
#include "CameraTiff.h"
#include "ChunkBuilder.h"
#include "ClipDate.h"
#include "ContainerSeeds.h"
#include "Cr3Tiffs.h"
#include "ExifReader.h"
#include "HeifExif.h"
#include "ImageInfo.h"
#include "IsoBoxes.h"
#include "JpegBuilder.h"
#include "JxlBuilder.h"
#include "MetadataBuilder.h"
#include "ReaderState.h"
#include "ShrinkMedia.h"
#include "TiffBuilder.h"
#include "XmpPacket.h"

namespace fs = std::filesystem;
using TestSupport::Box;
using TestSupport::ByteOrder;
using TestSupport::JpegBuilder;
using TestSupport::TiffBuilder;

namespace {

fs::path OutDir;
int Written = 0;

void Seed(const std::string& Target, const std::string& Name, const std::string& Bytes) {
  const fs::path dir = OutDir / Target;
  fs::create_directories(dir);
  std::ofstream(dir / Name, std::ios::binary) << Bytes;
  ++Written;
}

std::string Slurp(const fs::path& File) {
  std::ifstream in(File, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes before a JPEG's image data: what the section reader can look at.
std::string JpegHead(const std::string& Bytes) {
  std::size_t at = 2;
  while (at + 4 <= Bytes.size() && static_cast<uint8_t>(Bytes[at]) == 0xFF) {
    const auto marker = static_cast<uint8_t>(Bytes[at + 1]);
    const std::size_t length =
        static_cast<uint8_t>(Bytes[at + 2]) * 256u + static_cast<uint8_t>(Bytes[at + 3]);
    at += 2 + length;
    if (marker == 0xDA || marker == 0xD9)
      break;
  }
  return Bytes.substr(0, std::min(at, Bytes.size()));
}

// The first Exif APP1 section's bytes from its length on, as the walker gets them.
std::string ExifSection(const std::string& Head) {
  std::size_t at = 2;
  while (at + 4 <= Head.size() && static_cast<uint8_t>(Head[at]) == 0xFF) {
    const std::size_t length =
        static_cast<uint8_t>(Head[at + 2]) * 256u + static_cast<uint8_t>(Head[at + 3]);
    if (static_cast<uint8_t>(Head[at + 1]) == 0xE1)
      return Head.substr(at + 2, length);
    at += 2 + length;
  }
  return {};
}

// The fuzz_maker_directory selector of a make, as the maker dispatch chooses the table.
int MakerTable(const std::string& Make, const std::string& Note) {
  std::string key = Make.substr(0, 5);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::vector<std::string> keys = {"NIKON", "NIKON", "OLYMP", "CASIO", "FUJIF",
                                         "CANON", "SEIKO", "SANYO", "MINOL"};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (key != keys[i] || (i == 0 && !Note.starts_with("Nikon")))
      continue;
    return static_cast<int>(i);
  }
  return -1;
}

std::string MakerSeed(int Table, bool BigEndian, int16_t OffsetRef, const std::string& Note) {
  std::string seed;
  seed += static_cast<char>(Table << 1 | (BigEndian ? 1 : 0));
  seed += static_cast<char>(static_cast<uint16_t>(OffsetRef) >> 8);
  seed += static_cast<char>(OffsetRef & 0xFF);
  return seed + Note;
}

void SeedsFromPicture(const fs::path& File) {
  const std::string name = File.filename().string();
  const std::string bytes = Slurp(File);
  const bool tiff = bytes.starts_with("II") || bytes.starts_with("MM");
  if (tiff) {
    const std::string head = bytes.substr(0, 2050);
    Seed("fuzz_tiff", name, head);
    if (head.size() > 8)
      for (char order : {4, 5, 6, 7})
        Seed("fuzz_directory", name + "-" + char('0' + order),
             std::string(1, order) + head.substr(8));
  } else {
    const std::string head = JpegHead(bytes);
    Seed("fuzz_jpeg", name, head);
    const std::size_t xmp = head.find(ExifReader::XmpJpegHeader);
    if (xmp != std::string::npos && xmp >= 2) {
      const std::size_t length =
          static_cast<uint8_t>(head[xmp - 2]) * 256u + static_cast<uint8_t>(head[xmp - 1]);
      const std::size_t at = xmp + ExifReader::XmpJpegHeader.size();
      if (length >= 2 + ExifReader::XmpJpegHeader.size())
        Seed("fuzz_xmp", name, head.substr(at, length - 2 - ExifReader::XmpJpegHeader.size()));
    }
    // The IPTC resource's data: its length follows the id and an empty name.
    const std::size_t iptc = head.find(std::string("8BIM\x04\x04\0\0", 8));
    if (iptc != std::string::npos && iptc + 12 <= head.size()) {
      uint32_t length = 0;
      for (std::size_t i = 8; i < 12; ++i)
        length = length << 8 | static_cast<uint8_t>(head[iptc + i]);
      Seed("fuzz_iptc", name, head.substr(iptc + 12, length));
    }
    const std::string exif = ExifSection(head);
    if (exif.size() > 10)
      for (char order : {0, 1, 2, 3})
        Seed("fuzz_directory", name + "-" + char('0' + order), std::string(1, order) + exif);
  }

  if (!ExifReader::ReadExifInfo(File.string()))
    return;
  const ExifReader::TImageInfo& info = ExifReader::ImageInfo;
  const int table = MakerTable(info.MakeText.str(), info.MakerNoteData);
  if (table < 0 || info.MakerNoteData.empty())
    return;
  // The offset reference the dispatch would pass (counted as the JPEG reader counts).
  const int32_t pos = ExifReader::MakerNotePos + (tiff ? 16 : 0);
  const int16_t ref =
      table == 4 ? 13
                 : static_cast<int16_t>(pos + (table == 0 || table == 2 || table >= 6 ? 0 : -8));
  Seed("fuzz_maker_directory", name,
       MakerSeed(table, ExifReader::BigEndianData, ref, info.MakerNoteData));
}

// Pictures built in code: every maker's layout in both byte orders, with the sub-directories.
void BuilderSeeds() {
  struct Maker {
    const char* Make;
    std::string Header;
    uint16_t Tag;  // a tag with a value list or a decoder in that maker's table
    int Table;
  };
  const std::vector<Maker> makers = {
      {"NIKON", std::string("Nikon\0\2\0", 8), 0x0003, 0},
      {"NIKON", "", 0x0084, 1},
      {"OLYMPUS", std::string("OLYMP\0\1\0", 8), 0x0201, 2},
      {"CASIO", "", 0x0001, 3},
      {"FUJIFILM", std::string("FUJIFILM\x0C\0\0\0", 12), 0x1001, 4},
      {"Canon", "", 0x0001, 5},
      {"SEIKO EPSON", std::string("SEIKO\0\1\0", 8), 0x0201, 6},
      {"SANYO", std::string("SANYO\0\1\0", 8), 0x0201, 7},
      {"MINOLTA", "", 0x0001, 8},
  };
  for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
    const bool big = order == ByteOrder::Motorola;
    for (const Maker& m : makers) {
      TiffBuilder note(order);
      note.addDirectory()
          .shorts(m.Tag, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
          .rationals(0x0084, {{180, 10}, {700, 10}, {35, 10}, {45, 10}})
          .shorts(0x000F, {0x0101, 0x0201, 0x0700})
          .ascii(0x0002, "Kalvo-1");
      const std::string tag = std::string(m.Make).substr(0, 5) + (big ? "-MM" : "-II");
      // Offsets counted from the note itself.
      Seed("fuzz_maker_directory", tag, MakerSeed(m.Table, big, -8, note.makerNote(m.Header, 0)));

      TiffBuilder tiff(order);
      auto& ifd0 = tiff.addDirectory();
      auto& exif = tiff.addDirectory();
      auto& gps = tiff.addDirectory();
      auto& interop = tiff.addDirectory();
      ifd0.ascii(0x010F, m.Make)
          .ascii(0x0110, "Kalvo Test")
          .shorts(0x0112, {6})
          .ascii(0x0132, "2004:07:15 18:03:09")
          .subDirectory(0x8769, exif)
          .subDirectory(0x8825, gps);
      exif.rationals(0x829A, {{1, 60}})
          .rationals(0x829D, {{28, 10}})
          .ascii(0x9003, "2004:07:15 18:03:09")
          .srationals(0x9201, {{6, 1}})
          .shorts(0x9209, {1})
          .rationals(0x920A, {{50, 1}})
          .longs(0xA002, {640})
          .longs(0xA003, {480})
          .rationals(0xA20E, {{3000, 1}})
          .shorts(0xA210, {2})
          .undefined(0x9286, std::string("ASCII\0\0\0Kalvo", 13))
          .subDirectory(0xA005, interop);
      const std::string noteBytes = note.makerNote(m.Header, 0);
      exif.undefined(0x927C, noteBytes);
      gps.bytes(0x0000, {2, 2, 0, 0})
          .ascii(0x0001, "N")
          .rationals(0x0002, {{48, 1}, {8, 1}, {1234, 100}})
          .rationals(0x0007, {{18, 1}, {3, 1}, {9, 1}});
      interop.ascii(0x0001, "R98");
      const std::string bytes = tiff.tiff();
      Seed("fuzz_tiff", tag, bytes);
      Seed("fuzz_jpeg", tag,
           JpegBuilder()
               .section(0xE0, "JFIF")
               .exif(bytes)
               .section(0xFE, "comment")
               .section(0xDA, "scan")
               .bytes());
      Seed("fuzz_directory", tag, std::string(1, big ? 5 : 4) + bytes.substr(8));
      Seed("fuzz_directory", tag + "-jpeg",
           std::string(1, big ? 1 : 0) + std::string("\0\0Exif\0\0", 8) + bytes);
    }
  }

  // Many entries sharing one long decoded value: the walks' decoded-bytes bound.
  {
    const auto build = [](TiffBuilder& note, uint32_t shared) {
      auto& dir = note.addDirectory();
      dir.entry(0x0001, TestSupport::TiffShort, 4000, std::string(8000, '\x07'));
      for (int i = 0; i < 40; ++i) dir.offsetValue(0x0001, TestSupport::TiffShort, 4000, shared);
    };
    TiffBuilder draft;
    build(draft, 0);
    TiffBuilder note;
    build(note, draft.valueOffset(0, 0x0001));
    Seed("fuzz_maker_directory", "CANON-shared", MakerSeed(5, false, -8, note.makerNote("", 0)));
    Seed("fuzz_directory", "GPS-shared", std::string(1, 6) + note.tiff().substr(8));
  }

  const std::vector<std::string> texts = {
      "180/10, 700/10, 35/10, 45/10",
      "48/1, 8/1, 1234/100",
      "18/1, 3/1, 0/1",
      "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32",
      "257,513,1793,3329",
      "-1/0, 2147483647/-2147483648",
      "1:Normal,3:Rotated 180\xB0"};
  for (std::size_t i = 0; i < texts.size(); ++i)
    Seed("fuzz_value_text", "text" + std::to_string(i), std::string(24, '\x01') + texts[i]);

  const std::vector<std::string> integers = {
      "0",    "  42", "-2147483648", "2147483647", "2147483648", "$7FFFFFFF",
      "0x1f", "X10",  "+7",          "12 ",        "",           "-$1"};
  for (std::size_t i = 0; i < integers.size(); ++i)
    Seed("fuzz_integer", "int" + std::to_string(i), integers[i]);

  const std::vector<std::string> names = {"IMG_0001.JPG",
                                          "straße-überall.jpeg",
                                          "\xFF\xFE bad utf8.jpg",
                                          "ǅemal ışık.tif",
                                          "a",
                                          "2004-07-15-18-03-09 A.JPG",
                                          "2004-07-15-18-03-09 2004-07-15-18-03-09 "};
  for (std::size_t i = 0; i < names.size(); ++i)
    Seed("fuzz_new_name", "name" + std::to_string(i),
         std::string("\x34\x12\x56\x31\x04"
                     "2004"
                     "\x13"
                     "2004:07:15 18:03:09",
                     29) +
             names[i]);

  // The packed file time first (2019-06-14 18:40:10, little-endian), then the name.
  const std::string sameDay("\x05\x95\xCE\x4E", 4);
  const std::vector<std::string> dated = {
      "IMG-20190614-WA0007.jpg",          "WhatsApp Image 2022-11-20 at 08.05.33.jpeg",
      "Screenshot_20230105-214455.png",   "Bildschirmfoto 2023-01-05 um 21.44.55.png",
      "PXL_20230105_214455123.jpg",       "DSC_20191340_101010.jpg",
      "20191340 2020.01.01T10_10_10.jpg", "F\xC3\xBCr Oma 2000-02-29.jpg"};
  for (std::size_t i = 0; i < dated.size(); ++i)
    Seed("fuzz_name_date", "name" + std::to_string(i), sameDay + dated[i]);
  Seed("fuzz_takeout", "takeout",
       R"({"title":"IMG_1234.JPG","photoTakenTime":{"timestamp":"1561027843"}})");
  Seed("fuzz_takeout", "number", R"({"photoTakenTime":{"timestamp":1561027843}})");
  Seed("fuzz_takeout", "copy", "IMG_1234(1).JPG");
  Seed("fuzz_takeout", "edited", "IMG_1234-bearbeitet.JPG");
  Seed("fuzz_takeout", "edited-copy", "IMG_1234-modifi\xC3\xA9(1).JPG");
  Seed("fuzz_takeout", "edited-cut", "Paseo en la playa con el perro nuevo_001-ha edi.JPG");
  Seed("fuzz_takeout", "emoji",
       "\xF0\x9F\x8E\x82 Geburtstag von J\xC3\xBCrgen und K\xC3\xA4the im Garten.jpg");
  Seed("fuzz_takeout", "motion", "PXL_20230518_101010123.MP~2");
  Seed("fuzz_takeout", "folder",
       "IMG_1234.JPG\nIMG_1234.JPG.supplemental-metadata.json\nIMG_1234-edited.JPG\n"
       "IMG_1234(1).JPG\nIMG_1234.JPG.supplemental-metadata(1).json\nPXL_1.MP\nPXL_1.MP.jpg.json\n"
       "27_06_12 - 2.jpg\n27_06_12 - 2.json\nIMG_0001(1).jpg\nIMG_0001.jpg.json");
}

// XMP packets and IPTC-IIM records, alone and in each container that holds them.
void MetadataSeeds() {
  using namespace TestSupport;
  using namespace std::string_literals;
  const std::string dated = XmpPacket(R"(exif:DateTimeOriginal="2004-07-15T18:03:09.25+02:00")",
                                      "<photoshop:DateCreated>2004-07-15</photoshop:DateCreated>"
                                      "<xmp:CreateDate>2004:07:15 18:03:09</xmp:CreateDate>");
  Seed("fuzz_xmp", "dated", dated);
  Seed("fuzz_xmp", "attributes",
       XmpPacket(R"(xmp:CreateDate="2004-07-15T18:03Z" photoshop:DateCreated="2004-07")"));
  Seed("fuzz_xmp", "structured",
       XmpPacket({},
                 "<xmp:CreateDate><rdf:Alt><rdf:li>2004-07-15</rdf:li></rdf:Alt>"
                 "</xmp:CreateDate>"));
  Seed("fuzz_xmp", "doctype",
       "<!DOCTYPE x [<!ENTITY a \"2004-07-15\"><!ENTITY b \"&a;&a;\">]>" +
           XmpPacket({}, "<xmp:CreateDate>&a;</xmp:CreateDate>"));
  Seed("fuzz_xmp", "utf16", "\xFF\xFE<\0x\0 \0x\0m\0l\0n\0s\0=\0\"\0a\0\"\0/\0>\0"s);
  Seed("fuzz_xmp", "stale-bytes", dated + dated.substr(0, dated.size() / 2));

  const std::string record = IptcCreated("20040715", "180309+0200");
  Seed("fuzz_iptc", "dated", record);
  Seed("fuzz_iptc", "date-only", IptcCreated("20040715"));
  Seed("fuzz_iptc", "fractions", IptcCreated("20040715", "180309.054-0600"));
  Seed("fuzz_iptc", "extended-length",
       "\x1C\x02\x78\x80\x04\0\0\0\x05words"s + record + std::string(3, '\0'));

  const std::string tiff = TestSupport::DatedTiff("2004:07:15 18:03:09");
  Seed("fuzz_jpeg", "xmp-iptc",
       JpegBuilder()
           .exif(tiff)
           .section(0xE1, std::string(ExifReader::XmpJpegHeader) + dated)
           .section(0xED, "Photoshop 3.0\0"s + PsdResource(0x0404, record))
           .section(0xDA, "scan")
           .bytes());
  TiffBuilder withBlocks;
  withBlocks.addDirectory()
      .ascii(0x0132, "2004:07:15 18:03:09")
      .undefined(0x02BC, dated)
      .undefined(0x83BB, record);
  Seed("fuzz_tiff", "xmp-iptc", withBlocks.tiff());
  // Directories after the image data, with an entry the walk refuses after the date.
  TiffBuilder scan;
  scan.addDirectory()
      .ascii(0x0132, "2004:07:15 18:03:09")
      .entry(0x014A, 13, 1, std::string(4, '\0'))
      .undefined(0x02BC, dated);
  Seed("fuzz_tiff", "after-image-data", scan.tiffAfter(std::string(600, '\xFF')));
  // The Exif section after an XMP section and a comment.
  Seed("fuzz_jpeg", "late-exif",
       JpegBuilder()
           .section(0xE1, std::string(ExifReader::XmpJpegHeader) + dated)
           .section(0xFE, "comment")
           .exif(tiff)
           .section(0xDA, "scan")
           .bytes());
  Seed("fuzz_raw_tiff", "xmp-iptc", withBlocks.tiff());
  Seed("fuzz_png", "xmp",
       PngBuilder()
           .chunk("eXIf", tiff)
           .internationalText("XML:com.adobe.xmp", dated, true)
           .chunk("IEND", "")
           .bytes());
  Seed("fuzz_png", "raw-profiles",
       PngBuilder()
           .text("Raw profile type xmp", RawProfileText(dated, "xmp"))
           .compressedText("Raw profile type iptc",
                           RawProfileText(PsdResource(0x0404, record), "iptc"))
           .chunk("IEND", "")
           .bytes());
  Seed("fuzz_webp", "xmp", WebpBuilder().chunk("EXIF", tiff).chunk("XMP ", dated).bytes());
  Seed("fuzz_psd", "xmp-iptc",
       PsdFile(PsdResource(0x0404, record) + PsdResource(0x0422, tiff) +
               PsdResource(0x0424, dated)));
  Seed("fuzz_jxl", "xml",
       JxlContainer(JxlExifBox(tiff).bytes() + Box("xml ", dated).bytes() +
                    JxlBrob("xml ", dated).bytes() + Box("jxlc", "codestream").bytes()));

  const std::string uuid = "\xBE\x7A\xCF\xCB\x97\xA9\x42\xE8\x9C\x71\x99\x94\x91\xE3\xAF\xAC"s;
  Seed("fuzz_iso_media", "clip-xmp",
       Ftyp("mp42") + Box("moov").add(Mvhd(0, 0xD95DC695)).bytes() +
           Box("uuid", uuid + dated).bytes());
  const std::string fileType = Ftyp("heic");
  const uint64_t data = fileType.size() + 8;
  const std::string exif = ExifItem(tiff);
  const Box meta =
      Box::Full("meta", 0)
          .add(Box::Full("hdlr", 0).raw(Be32(0) + "pict" + std::string(13, '\0')))
          .add(Iinf(0,
                    {Infe(2, 1, "Exif"), Infe(2, 2, "mime", "XMP").raw("application/rdf+xml\0"s)}))
          .add(Iloc(0, 4, 4, 0,
                    {{1, {{data, exif.size()}}}, {2, {{data + exif.size(), dated.size()}}}}));
  Seed("fuzz_iso_media", "heif-xmp", fileType + Box("mdat", exif + dated).bytes() + meta.bytes());
}

// Pictures and clips of the ISO base media family built in code: every `iloc` version and field
// size, both kinds of `meta`, both movie header versions, the 64-bit and open-ended sizes.
void IsoMediaSeeds() {
  using namespace TestSupport;
  TiffBuilder tiff(ByteOrder::Motorola);
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.ascii(0x010F, "Apple").ascii(0x0132, "2018:02:05 15:11:44").subDirectory(0x8769, exif);
  exif.ascii(0x9003, "2018:02:05 15:11:44");
  const std::string item = ExifItem(tiff.tiff());
  const std::string picture = "hevc-data";
  const std::string fileType = Ftyp("heic");
  const uint64_t at = fileType.size() + 8 + picture.size();
  struct Layout {
    uint8_t Version;
    int OffsetSize, LengthSize, BaseSize, IndexSize;
  };
  for (const Layout& l : {Layout{0, 4, 4, 0, 0}, Layout{1, 8, 8, 4, 4}, Layout{2, 4, 8, 8, 0}}) {
    const uint64_t base = l.BaseSize > 0 ? at : 0;
    const Box meta =
        Box::Full("meta", 0)
            .add(Box::Full("hdlr", 0).raw(Be32(0) + "pict" + std::string(13, '\0')))
            .add(Iinf(l.Version == 0 ? 0 : 1,
                      {Infe(2, 1, "hvc1"), Infe(l.Version == 2 ? 3 : 2, 2, "Exif")}))
            .add(Iloc(l.Version, l.OffsetSize, l.LengthSize, l.BaseSize,
                      {{1, {{fileType.size() + 8, picture.size()}}},
                       {2, {{at - base, 10}, {at - base + 10, item.size() - 10}}, base}},
                      l.IndexSize));
    Seed("fuzz_iso_media", "heif-iloc" + std::to_string(l.Version),
         fileType + Box("mdat", picture + item).bytes() + meta.bytes());
  }

  TiffBuilder cmt1, cmt2;
  cmt1.addDirectory().ascii(0x010F, "Canon").ascii(0x0110, "Canon EOS R");
  cmt2.addDirectory().ascii(0x9003, "2018:10:27 13:31:42");
  const std::string canonUuid = "\x85\xC0\xB6\x87\x82\x0F\x11\xE0\x81\x11\xF4\xCE\x46\x2B\x6A\x48";
  Seed("fuzz_iso_media", "cr3",
       Ftyp("crx ") +
           Box("moov")
               .add(Box("uuid", canonUuid)
                        .add(Box("CNCV", "CanonCR3_001/00.09.00/00.00.00"))
                        .add(Box("CMT1", cmt1.tiff()))
                        .add(Box("CMT2", cmt2.tiff()))
                        .add(Box("CMT3", "maker note")))
               .bytes() +
           Box("mdat", "raw").bytes());

  const Box keys = Keys({"com.apple.quicktime.make", "com.apple.quicktime.creationdate"});
  const Box ilst =
      Box("ilst").add(IlstText(1, "Apple")).add(IlstText(2, "2019-07-24T11:25:40+0300"));
  const Box handler = Box::Full("hdlr", 0).raw(Be32(0) + "mdta" + std::string(13, '\0'));
  Seed("fuzz_iso_media", "mov-quicktime-meta",
       Ftyp("qt  ") + Box("mdat", "frames").bytes() +
           Box("moov")
               .add(Mvhd(0, 0xD95DC695))
               .add(Box("meta").add(handler).add(keys).add(ilst))
               .bytes());
  Seed("fuzz_iso_media", "mp4-iso-meta",
       Ftyp("mp42") +
           Box("moov")
               .add(Mvhd(1, 0xD95DC695))
               .add(Box::Full("meta", 0).add(handler).add(keys).add(ilst))
               .bytes() +
           Box("mdat", "frames").toEnd().bytes());
  Seed("fuzz_iso_media", "3gp-large-mdat",
       Ftyp("3gp5") + Box("mdat", "frames").large().bytes() +
           Box("moov").add(Mvhd(0, 0xDBB8ED31)).bytes());

  // Older cameras and editors start their clips without a file type box.
  const std::string movie = Box("moov")
                                .add(Mvhd(0, 0xD95DC695))
                                .add(Box("meta").add(handler).add(keys).add(ilst))
                                .bytes();
  Seed("fuzz_iso_media", "mov-wide-first",
       Box("wide").bytes() + Box("mdat", "frames").bytes() + movie);
  Seed("fuzz_iso_media", "mov-moov-first", movie + Box("mdat", "frames").toEnd().bytes());
  Seed("fuzz_iso_media", "mov-pnot-first",
       Box("pnot", std::string(12, '\0')).bytes() + Box("skip", "x").bytes() +
           Box("mdat", "frames").large().bytes() + movie);
}

// A real picture or clip of the ISO base media family, its media data shrunk; and the same
// without its file type box, as older cameras and editors write clips.
void SeedsFromMediaFile(const fs::path& File) {
  const std::string shrunk = KalvoFuzz::ShrinkMediaData(Slurp(File));
  Seed("fuzz_iso_media", File.filename().string(), shrunk);
  if (shrunk.size() < 8)
    return;
  uint32_t fileType = 0;
  for (int i = 0; i < 4; ++i) fileType = fileType << 8 | static_cast<uint8_t>(shrunk[i]);
  if (fileType >= 8 && fileType < shrunk.size())
    Seed("fuzz_iso_media", File.filename().string() + "-without-ftyp", shrunk.substr(fileType));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: make_seeds OUT_DIR [PICTURES_DIR [FORMATS_DIR...]]\n";
    return 2;
  }
  OutDir = argv[1];
  BuilderSeeds();
  KalvoFuzz::ContainerBuilderSeeds(Seed);
  IsoMediaSeeds();
  MetadataSeeds();
  if (argc > 2 && fs::is_directory(argv[2])) {
    for (const auto& entry : fs::recursive_directory_iterator(argv[2])) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() &&
          (ext == ".jpg" || ext == ".JPG" || ext == ".jpeg" || ext == ".tif" || ext == ".tiff"))
        SeedsFromPicture(entry.path());
    }
  }
  for (int folder = 3; folder < argc; ++folder) {
    if (!fs::is_directory(argv[folder]))
      continue;
    for (const auto& entry : fs::recursive_directory_iterator(argv[folder])) {
      if (!entry.is_regular_file())
        continue;
      const std::string bytes = Slurp(entry.path());
      if (ExifReader::IsIsoMedia(bytes))
        SeedsFromMediaFile(entry.path());
      else
        KalvoFuzz::ContainerSeedsFromFile(entry.path(), bytes, Seed);
    }
  }
  std::cout << "make_seeds: " << Written << " seeds in " << OutDir.string() << "\n";
  return 0;
}
