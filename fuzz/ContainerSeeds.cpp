// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContainerSeeds.h"

#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "AvchdReader.h"
#include "CamcorderBuilder.h"
#include "CameraTiff.h"
#include "ChunkBuilder.h"
#include "CiffBuilder.h"
#include "DvReader.h"
#include "JpegBuilder.h"
#include "JxlBuilder.h"
#include "TiffBuilder.h"

namespace KalvoFuzz {
namespace {

using namespace TestSupport;
using namespace std::string_literals;

constexpr std::size_t MaxInput = 70000;
// What is left of a chunk of image data.
constexpr std::size_t KeptImageBytes = 16;

// A raw file's directories far from each other: the Exif directory after image data.
std::string FarExifRaw() {
  const uint32_t exifAt = 4096;
  TiffBuilder ifd0;
  ifd0.addDirectory()
      .ascii(0x010F, "NIKON CORPORATION")
      .ascii(0x0132, "2004:06:09 16:02:00")
      .offsetValue(0x8769, TiffLong, 1, exifAt);
  TiffBuilder exif;
  exif.addDirectory().ascii(0x9003, "2004:06:09 16:02:35");
  std::string file = ifd0.tiff();
  file.resize(exifAt, '\xAB');
  return file + exif.makerNote("", exifAt);
}

// Chunks of a PNG file with every image data chunk cut to a few bytes.
std::string ShrunkPng(const std::string& Bytes) {
  std::string out = Bytes.substr(0, 8);
  std::size_t at = 8;
  while (at + 12 <= Bytes.size()) {
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<uint8_t>(Bytes[at + i]);
    if (length > Bytes.size() - at - 12)
      break;
    const std::string type = Bytes.substr(at + 4, 4);
    std::string body = Bytes.substr(at + 8, length);
    if (type == "IDAT")
      body.resize(std::min(body.size(), KeptImageBytes));
    out += BigEndian32(static_cast<uint32_t>(body.size())) + type + body +
           Bytes.substr(at + 8 + length, 4);
    at += 12 + length;
  }
  return out;
}

// Chunks of a WebP file with the image and alpha data cut to a few bytes.
std::string ShrunkWebp(const std::string& Bytes) {
  std::string chunks;
  std::size_t at = 12;
  while (at + 8 <= Bytes.size()) {
    uint32_t size = 0;
    for (int i = 3; i >= 0; --i) size = size << 8 | static_cast<uint8_t>(Bytes[at + 4 + i]);
    if (size > Bytes.size() - at - 8)
      break;
    const std::string type = Bytes.substr(at, 4);
    std::string body = Bytes.substr(at + 8, size);
    if (type == "VP8 " || type == "VP8L" || type == "ALPH" || type == "ICCP")
      body.resize(std::min(body.size(), KeptImageBytes));
    chunks += type + LittleEndian32(static_cast<uint32_t>(body.size())) + body;
    if (body.size() % 2 != 0)
      chunks.push_back('\0');
    at += 8 + size + (size & 1);
  }
  return "RIFF" + LittleEndian32(static_cast<uint32_t>(4 + chunks.size())) + "WEBP" + chunks;
}

// A JPEG up to the end of its sections before the image data.
std::string JpegHead(const std::string& Bytes) {
  std::size_t at = 2;
  while (at + 4 <= Bytes.size() && static_cast<uint8_t>(Bytes[at]) == 0xFF) {
    const auto marker = static_cast<uint8_t>(Bytes[at + 1]);
    at += 2 + (static_cast<uint8_t>(Bytes[at + 2]) * 256u + static_cast<uint8_t>(Bytes[at + 3]));
    if (marker == 0xDA || marker == 0xD9)
      break;
  }
  return Bytes.substr(0, std::min({at, Bytes.size(), MaxInput}));
}

// A CRW file's heaps as a camera lays them out: the captured time and sub-heaps in the image
// properties heap.
std::string CameraCrw(ByteOrder Order) {
  CiffHeap description(Order);
  description.entry(0x0805, "Kalvo"s + '\0').entry(0x0815, "Canon EOS D60"s + '\0');
  CiffHeap properties(Order);
  properties.inEntry(0x5817, "\x01\0\0\0"s)
      .entry(0x180E, CapturedTime(Order, 1068485966))
      .heap(0x2804, description)
      .heap(0x300B, CiffHeap(Order).entry(0x102A, std::string(66, '\1')));
  CiffHeap root(Order);
  root.entry(0x2005, "raw").entry(0x2007, "preview").heap(0x300A, properties);
  return CrwFile(root);
}

}  // namespace

void ContainerBuilderSeeds(const TSeedWriter& Seed) {
  for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
    const std::string tiff = CameraTiff(order);
    const std::string tag = order == ByteOrder::Intel ? "II" : "MM";
    Seed("fuzz_raw_tiff", "camera-" + tag, tiff + std::string(512, '\xAB'));
    std::string variant = tiff;
    variant.replace(0, 4, order == ByteOrder::Intel ? "IIRO" : "MMOR");
    Seed("fuzz_raw_tiff", "orf-" + tag, variant);
    Seed("fuzz_raf", "raf-" + tag, RafFile(JpegBuilder().exif(tiff).bytes()));
    Seed("fuzz_png", "exif-chunk-" + tag, PngWithExif(tiff));
    Seed("fuzz_webp", "exif-chunk-" + tag,
         WebpBuilder()
             .chunk("VP8X", std::string(10, '\0'))
             .chunk("VP8 ", "odd")
             .chunk("EXIF", tiff)
             .bytes());
    Seed("fuzz_crw", "camera-" + tag, CameraCrw(order));
    Seed("fuzz_psd", "exif-resource-" + tag,
         PsdFile(PsdResource(0x0404, "iptc") + PsdResource(0x03ED, "odd", "name") +
                 PsdResource(0x0422, tiff)));
    Seed("fuzz_mrw", "ttw-" + tag,
         MrwFile(MrwBlock("\0PRD"s, "27200001") + MrwBlock("\0TTW"s, tiff) +
                 MrwBlock("\0WBG"s, std::string(12, '\2'))));
    Seed("fuzz_jxl", "exif-box-" + tag,
         JxlContainer(Box("jxlc", JxlCodestream).bytes() + JxlExifBox(tiff).bytes()));
    Seed("fuzz_jxl", "brob-box-" + tag,
         JxlContainer(JxlBrobExif(tiff).bytes() + Box("jxlc", JxlCodestream).bytes()));
  }
  const char* const dates[] = {"Mon Mar 10 15:04:43 2003\n", "Mon Mar  3 15:04:43 2003",
                               "2009/10/27 12:14:34", "2009:10:27 12:14:34"};
  for (std::size_t i = 0; i < std::size(dates); ++i)
    Seed("fuzz_avi", "idit-" + std::to_string(i), AviFile(dates[i]));
  // Camcorder streams: MDPM data after another message in both packet sizes; DV sequences with
  // the packs in VAUX or subcode blocks, and a frame without a time before one with it.
  for (const std::size_t size : {std::size_t{188}, std::size_t{192}}) {
    const std::string units =
        NalUnit(9, "\x10") +
        SeiUnit({SeiMessage(1, "\x12\x34"),
                 SeiMessage(5, MdpmUserData(MdpmDateTags(2008, 12, 31, 23, 16, 24)))}) +
        NalUnit(5, std::string(400, '\x9C'));
    Seed("fuzz_avchd", "mdpm-" + std::to_string(size),
         ProgramTablePacket(size) + TsPackets(0x1011, PesPacket(0xE0, units), size));
  }
  const std::string date = DvDatePack(10, 2, 16), time = DvTimePack(21, 36, 28);
  Seed("fuzz_dv", "pal-vaux", DvSequence(0, {date, time}, {}) + DvSequence(1, {}, {}));
  Seed("fuzz_dv", "ntsc-subcode", DvSequence(0, {}, {DvNoPack, date, time}, false));
  Seed("fuzz_avi", "dv-frames",
       RiffChunks()
           .list("hdrl", RiffChunks().chunk("avih", std::string(56, '\0')))
           .list("movi",
                 RiffChunks().chunk("ix00", "index").chunk("00dc", DvSequence(0, {date, time}, {})))
           .riff("AVI "));
  Seed("fuzz_dv", "time-in-second-frame",
       DvSequence(0, {date}, {}) + DvSequence(0, {date, time}, {}));

  const std::string tiff = CameraTiff(ByteOrder::Intel);
  std::string rw2 = tiff;
  rw2.replace(0, 4, "IIU\0"s);
  Seed("fuzz_raw_tiff", "rw2", rw2);
  Seed("fuzz_raw_tiff", "far-exif", FarExifRaw());
  Seed("fuzz_raw_tiff", "jpeg", JpegBuilder().exif(tiff).bytes());
  TiffBuilder cr2;
  cr2.addDirectory().ascii(0x010F, "Canon").ascii(0x0132, "2021:06:05 14:30:00");
  Seed("fuzz_raw_tiff", "cr2", cr2.makerNote("II*\0\x10\0\0\0CR\2\0\0\0\0\0"s, 0));

  const std::string exifHeader = "Exif\0\0"s;
  const std::string profile = RawProfileText(exifHeader + tiff);
  const std::string keyword = "Raw profile type exif";
  Seed("fuzz_png", "exif-chunk-with-header", PngWithExif(exifHeader + tiff));
  Seed("fuzz_png", "text", PngBuilder().text(keyword, profile).chunk("IEND", "").bytes());
  Seed("fuzz_png", "compressed-text",
       PngBuilder().compressedText(keyword, profile).chunk("IEND", "").bytes());
  Seed("fuzz_png", "international-text",
       PngBuilder().internationalText(keyword, profile, true).chunk("IEND", "").bytes());
  Seed("fuzz_webp", "exif-chunk-with-header",
       WebpBuilder().chunk("VP8 ", "frame").chunk("EXIF", exifHeader + tiff).bytes());
  Seed("fuzz_psd", "psb-exif-header",
       PsdFile(PsdResource(0x0422, exifHeader + tiff), 2, std::string(768, '\0')));

  // Partial codestream boxes, other compressed boxes, the Exif header in front of the data.
  const std::string parts =
      Box("jxlp", Be32(0) + JxlCodestream).bytes() + Box("jxlp", Be32(0x80000001) + "rest").bytes();
  Seed("fuzz_jxl", "exif-header-after-parts",
       JxlContainer(parts + JxlBrob("xml ", "<x:xmpmeta/>").bytes() +
                    JxlExifBox(tiff, exifHeader).bytes()));
  Seed("fuzz_jxl", "brob-exif-header",
       JxlContainer(Box("jxll", "\x05").bytes() + JxlBrobExif(tiff, exifHeader).bytes()));
  Seed("fuzz_jxl", "codestream", JxlCodestream + "pixels");

  for (int level : {0, 1, 9}) {
    Seed("fuzz_inflate", "profile-" + std::to_string(level), ZlibCompressed(profile, level));
    Seed("fuzz_inflate", "tiff-" + std::to_string(level), ZlibCompressed(tiff, level));
  }
}

bool ContainerSeedsFromFile(const std::filesystem::path& File, const std::string& Bytes,
                            const TSeedWriter& Seed) {
  const std::string name = File.filename().string();
  // The files of older cameras and camcorders are small and read as they are.
  if (Bytes.size() >= 12 && Bytes.starts_with("RIFF") && Bytes.substr(8, 4) == "AVI ") {
    Seed("fuzz_avi", name, Bytes.substr(0, MaxInput));
  } else if (Bytes.size() > 14 && Bytes.substr(6, 8) == "HEAPCCDR") {
    Seed("fuzz_crw", name, Bytes.substr(0, MaxInput));
  } else if (Bytes.starts_with("8BPS")) {
    Seed("fuzz_psd", name, Bytes.substr(0, MaxInput));
  } else if (Bytes.starts_with("\0MRM"s)) {
    Seed("fuzz_mrw", name, Bytes.substr(0, MaxInput));
  } else if (Bytes.starts_with("\x89PNG")) {
    Seed("fuzz_png", name, ShrunkPng(Bytes).substr(0, MaxInput));
  } else if (Bytes.starts_with("RIFF")) {
    Seed("fuzz_webp", name, ShrunkWebp(Bytes).substr(0, MaxInput));
  } else if (Bytes.starts_with("II") || Bytes.starts_with("MM")) {
    // Raw files' directories lie at their start.
    Seed("fuzz_raw_tiff", name, Bytes.substr(0, MaxInput));
  } else if (ExifReader::IsDvStart(Bytes)) {
    Seed("fuzz_dv", name, Bytes.substr(0, MaxInput));
  } else if (File.extension() == ".mts" && ExifReader::IsTransportStreamStart(Bytes)) {
    Seed("fuzz_avchd", name, Bytes.substr(0, MaxInput));
  } else if (Bytes.starts_with("\xFF\xD8")) {
    const std::string head = JpegHead(Bytes);
    Seed("fuzz_raw_tiff", name, head);
    Seed("fuzz_raf", name, RafFile(head));
  } else {
    return false;
  }
  return true;
}

}  // namespace KalvoFuzz
