// SPDX-License-Identifier: GPL-3.0-or-later
// The camera a reading keeps: made from the make and model that a picture's EXIF data or a clip's
// metadata names, as a person reads it.
#include <gtest/gtest.h>

#include <string>

#include "BoxBuilder.h"
#include "JpegBuilder.h"
#include "Moment.h"
#include "NamedCase.h"
#include "SamplePictures.h"
#include "TempFolder.h"
#include "TiffBuilder.h"

namespace {

using namespace std::string_literals;
using namespace TestSupport;

struct TCameraCase {
  const char* Name;
  std::string Make, Model;
  const char* Shown;
  friend void PrintTo(const TCameraCase& c, std::ostream* os) { *os << c.Name; }
};

class CameraTexts : public ::testing::TestWithParam<TCameraCase> {};

TEST_P(CameraTexts, ReadAsAPersonReadsThem) {
  EXPECT_EQ(Rename::CameraText(GetParam().Make, GetParam().Model), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraTexts,
    ::testing::Values(
        TCameraCase{"MakeAndModel", "Apple", "iPhone 12 mini", "Apple iPhone 12 mini"},
        TCameraCase{"ModelRepeatsTheMake", "Canon", "Canon EOS 5D", "Canon EOS 5D"},
        TCameraCase{"ModelRepeatsTheMakeInOtherCase", "CANON", "Canon EOS 5D", "Canon EOS 5D"},
        TCameraCase{"ModelRepeatsTheMakesFirstWord", "NIKON CORPORATION", "NIKON D70", "NIKON D70"},
        TCameraCase{"ModelIsTheMake", "Kalvo", "Kalvo", "Kalvo"},
        // A make that the model only begins with, not as a word of its own, stays.
        TCameraCase{"MakeNotAWordOfTheModel", "LG", "LGE-H850", "LG LGE-H850"},
        TCameraCase{"PaddedWithZerosAndBlanks", "SONY\0\0\0"s, "  DSC-RX100 \0junk"s,
                    "SONY DSC-RX100"},
        TCameraCase{"ModelAlone", "", "GoPro Max", "GoPro Max"},
        TCameraCase{"MakeAlone", " Panasonic ", "", "Panasonic"},
        TCameraCase{"BlanksAlone", "   ", "\0"s, ""}, TCameraCase{"Neither", "", "", ""},
        // The reader's texts are Windows-1252; the camera's is UTF-8.
        TCameraCase{"Windows1252", "Kalvo\x80", "Mod\xE8le \x99", "Kalvo€ Modèle ™"}),
    CaseName);

std::string JpegOf(const char* Make, const char* Model) {
  return JpegOfCamera(Make, Model, "2021:06:05 14:30:00");
}

// A QuickTime user-data text: length, language, text.
Box UserDataText(const char* Type, std::string_view Text, uint16_t Language) {
  return Box(Type, Be16(static_cast<uint16_t>(Text.size())) + Be16(Language) + std::string(Text));
}

std::string ClipOf(const Box& Moov) {
  return Ftyp("qt  ") + Box("mdat", "frames").bytes() + Moov.bytes();
}

Box PhoneMeta() {
  return Box("meta")
      .add(Box::Full("hdlr", 0).raw(Be32(0) + "mdta" + std::string(13, '\0')))
      .add(Keys({"com.apple.quicktime.make", "com.apple.quicktime.model",
                 "com.apple.quicktime.creationdate"}))
      .add(Box("ilst")
               .add(IlstText(1, "Apple"))
               .add(IlstText(2, "iPhone 12 mini"))
               .add(IlstText(3, "2021-06-05T14:30:00+0200")));
}

struct TFileCase {
  const char* Name;
  const char* FileName;
  std::string Bytes;
  const char* Camera;
  friend void PrintTo(const TFileCase& c, std::ostream* os) { *os << c.Name; }
};

class FileCameras : public ::testing::TestWithParam<TFileCase> {};

TEST_P(FileCameras, AreKeptWithTheReading) {
  TempFolder folder;
  const std::string path = folder.Write(GetParam().FileName, GetParam().Bytes);
  EXPECT_EQ(Rename::ReadFileAt(path, std::nullopt).Camera, GetParam().Camera);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileCameras,
    ::testing::Values(
        TFileCase{"JpegMakeAndModel", "a.jpg", JpegOf("SONY", "DSC-RX100"), "SONY DSC-RX100"},
        TFileCase{"JpegModelRepeatsTheMake", "a.jpg", JpegOf("Canon", "Canon EOS 5D"),
                  "Canon EOS 5D"},
        TFileCase{"JpegWithoutCamera", "a.jpg", JpegOf(nullptr, nullptr), ""},
        TFileCase{"ClipMetadataKeys", "a.mov",
                  ClipOf(Box("moov").add(Mvhd(0, 0xD95DC695)).add(PhoneMeta())),
                  "Apple iPhone 12 mini"},
        TFileCase{"ClipUserData", "a.mp4",
                  ClipOf(Box("moov")
                             .add(Mvhd(0, 0xD95DC695))
                             .add(Box("udta")
                                      .add(UserDataText("\xA9mak", "Panasonic", 0))
                                      .add(UserDataText("\xA9mod", "DMC-GH4", 0x15C7)))),
                  "Panasonic DMC-GH4"},
        TFileCase{"ClipWithoutCamera", "a.mov", ClipOf(Box("moov").add(Mvhd(0, 0xD95DC695))), ""},
        TFileCase{"NoPicture", "notes.txt", "no picture", ""}),
    CaseName);

}  // namespace
