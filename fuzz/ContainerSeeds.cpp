#include "ContainerSeeds.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "ChunkBuilder.h"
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

// A camera's Exif data: first, Exif, GPS and interoperability directories and a maker note whose
// offsets count from the TIFF header.
std::string CameraTiff(ByteOrder Order) {
  TiffBuilder tiff(Order);
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  auto& gps = tiff.addDirectory();
  auto& interop = tiff.addDirectory();
  ifd0.ascii(0x010F, "Canon")
      .ascii(0x0110, "Canon EOS Kalvo")
      .ascii(0x0132, "2021:06:05 14:29:59")
      .longs(0x0111, {100000})
      .subDirectory(0x8769, exif)
      .subDirectory(0x8825, gps);
  exif.rationals(0x829A, {{1, 60}})
      .ascii(0x9003, "2021:06:05 14:30:00")
      .shorts(0x9209, {1})
      .subDirectory(0xA005, interop)
      .placed(0x927C, [Order](uint32_t ownOffset) {
        TiffBuilder note(Order);
        note.addDirectory().ascii(0x0006, "Canon EOS Kalvo image").shorts(0x0001, {1, 2, 3});
        return note.makerNote("", ownOffset);
      });
  gps.ascii(0x0001, "N").rationals(0x0002, {{48, 1}, {8, 1}, {1234, 100}});
  interop.ascii(0x0001, "R98");
  return tiff.tiff();
}

// A raw file's directories far from each other: the Exif directory after image data.
std::string FarExifRaw() {
  const uint32_t exifAt = 4096;
  TiffBuilder ifd0;
  ifd0.addDirectory()
      .ascii(0x010F, "NIKON CORPORATION")
      .ascii(0x0132, "2004:06:09 16:02:00")
      .offsetValue(0x8769, kLong, 1, exifAt);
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
    Seed("fuzz_jxl", "exif-box-" + tag,
         JxlContainer(Box("jxlc", JxlCodestream).bytes() + JxlExifBox(tiff).bytes()));
    Seed("fuzz_jxl", "brob-box-" + tag,
         JxlContainer(JxlBrobExif(tiff).bytes() + Box("jxlc", JxlCodestream).bytes()));
  }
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
  if (Bytes.starts_with("\x89PNG")) {
    Seed("fuzz_png", name, ShrunkPng(Bytes).substr(0, MaxInput));
  } else if (Bytes.starts_with("RIFF")) {
    Seed("fuzz_webp", name, ShrunkWebp(Bytes).substr(0, MaxInput));
  } else if (Bytes.starts_with("II") || Bytes.starts_with("MM")) {
    // Raw files' directories lie at their start.
    Seed("fuzz_raw_tiff", name, Bytes.substr(0, MaxInput));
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
