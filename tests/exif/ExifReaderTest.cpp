// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "ByteSource.h"
#include "CountingSource.h"
#include "DateTime.h"
#include "Errors.h"
#include "ExifReader.h"
#include "FileTimes.h"
#include "JpegBuilder.h"
#include "MakerNotes.h"
#include "NamedCase.h"
#include "ReaderState.h"
#include "SamplePictures.h"
#include "TempFolder.h"
#include "TiffBuilder.h"

using namespace ExifReader;
using TestSupport::ByteOrder;
using TestSupport::JpegBuilder;
using TestSupport::SetFileTime;
using TestSupport::TiffBuilder;

namespace {

std::string CanonTiff(ByteOrder order = ByteOrder::Intel) {
  TiffBuilder tiff(order);
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.ascii(0x010F, "Canon").subDirectory(0x8769, exif);
  exif.ascii(0x9003, "2004:07:15 18:03:09");
  return tiff.tiff();
}

struct Outcome {
  const char* Name;
  std::string File;  // relative to the temporary folder; written unless `folder`
  std::string Bytes;
  bool Folder;
  bool Answer;
  const char* ErrorText;
  friend void PrintTo(const Outcome& c, std::ostream* os) { *os << c.Name; }
};

class ReadExifInfoOutcome : public ::testing::TestWithParam<Outcome> {};

}  // namespace

TEST_P(ReadExifInfoOutcome, AnswerAndErrorText) {
  const Outcome& o = GetParam();
  TempFolder dir;
  const std::string file = dir / o.File;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  if (o.Folder)
    std::filesystem::create_directory(file);
  else
    dir.Write(o.File, o.Bytes);

  EXPECT_EQ(ReadExifInfo(file), o.Answer);
  EXPECT_EQ(ImageInfo.ErrorText, o.ErrorText);
  EXPECT_EQ(ImageInfo.FileName, file) << "the search found the name";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadExifInfoOutcome,
    ::testing::Values(
        Outcome{"JpegByUpperCaseExtension", "IMG_0001.JPG", JpegBuilder().exif(CanonTiff()).bytes(),
                false, true, "<none>"},
        Outcome{"TiffByUpperCaseExtension", "scan.TIF", CanonTiff(ByteOrder::Motorola), false, true,
                "<none>"},
        Outcome{"JpegExtensionJpe", "a.jpe", JpegBuilder().exif(CanonTiff()).bytes(), false, true,
                "<none>"},
        Outcome{"ExifContentWithTextExtension", "notes.txt",
                JpegBuilder().exif(CanonTiff()).bytes(), false, false, "Not an EXIF file"},
        Outcome{"ExtensionOnlyInTheMiddle", "a.jpg.bak", JpegBuilder().exif(CanonTiff()).bytes(),
                false, false, "Not an EXIF file"},
        Outcome{"NoExtension", "README", "text", false, false, "Not an EXIF file"},
        Outcome{"DotOnlyInTheFolderName", "Fotos.jpg/bild", JpegBuilder().exif(CanonTiff()).bytes(),
                false, false, "Not an EXIF file"},
        Outcome{"JpegWithoutStartOfImage", "x.jpg", "GIF89a", false, false, "Not an EXIF file"},
        Outcome{"JpegWithoutExifSection", "x.jpg", JpegBuilder().section(0xE0, "JFIF").bytes(),
                false, false, "Not an EXIF file"},
        Outcome{"TiffWithBitmapMark", "x.tif", "BM....", false, false, "Not an EXIF file"},
        Outcome{"BrokenSectionLength", "x.jpg", std::string("\xFF\xD8\xFF\xE1\x00\x01", 6), false,
                false, "Illegal Exif construction"},
        Outcome{"RefusedByteOrderStillAnswersTrue", "x.jpg",
                JpegBuilder().section(0xE1, std::string("Exif\0\0XY", 8)).bytes(), false, true,
                "<none>"},
        Outcome{"FolderNamedLikeAPicture", "album.jpg", "", true, false, "<none>"}),
    CaseName);

TEST(ReadExifInfo, MissingNameLeavesTheResetRecord) {
  TempFolder dir;
  ImageInfo.MakeText = "stale";
  EXPECT_FALSE(ReadExifInfo(dir / "gone.jpg"));
  EXPECT_EQ(ImageInfo.ErrorText, "<none>");
  EXPECT_EQ(ImageInfo.FileName, "");
  EXPECT_EQ(ImageInfo.FileSize, -1);
  EXPECT_EQ(ImageInfo.FocalLength, -1.0);
  EXPECT_TRUE(ImageInfo.MakeText.empty());
}

TEST(ReadExifInfo, RecordsTheFilesTimeAndSize) {
  TempFolder dir;
  const std::string bytes = JpegBuilder().exif(CanonTiff()).bytes();
  const std::string file = dir.Write("a.jpg", bytes);
  SetFileTime(file, 1089914589);  // 2004-07-15 18:03:09 UTC; tests run with TZ=UTC
  ASSERT_TRUE(ReadExifInfo(file));
  EXPECT_EQ(ImageInfo.FileSize, static_cast<int32_t>(bytes.size()));
  EXPECT_EQ(ImageInfo.FileWriteTime, Platform::EncodeDateTime({2004, 7, 15, 18, 3, 8}));
  EXPECT_EQ(ImageInfo.DateTimeText, "2004:07:15 18:03:09");
}

TEST(ReadExifInfo, FileTimeBefore1980IsNotReadAtAll) {
  TempFolder dir;
  const std::string file = dir.Write("old.jpg", JpegBuilder().exif(CanonTiff()).bytes());
  SetFileTime(file, 315532799);  // 1979-12-31 23:59:59 UTC
  EXPECT_FALSE(ReadExifInfo(file));
  EXPECT_EQ(ImageInfo.ErrorText, "<none>");
  EXPECT_EQ(ImageInfo.FileName, file);
  EXPECT_EQ(ImageInfo.FileWriteTime, 0.0);
  EXPECT_TRUE(ImageInfo.DateTimeText.empty());
}

TEST(ReadExifInfo, FifoIsNeverOpened) {
  TempFolder dir;
  const std::string fifo = dir / "pipe.jpg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(ReadExifInfo(fifo));
  EXPECT_EQ(ImageInfo.ErrorText, "<none>");
}

TEST(ReadExifInfo, FailedWalkKeepsWhatItStored) {
  TiffBuilder tiff;
  tiff.addDirectory().ascii(0x010F, "Canon").entry(0x0112, 13, 1, "");
  TempFolder dir;
  const std::string file = dir.Write("a.jpg", JpegBuilder().exif(tiff.tiff()).bytes());
  EXPECT_FALSE(ReadExifInfo(file));
  EXPECT_EQ(ImageInfo.ErrorText, "Illegal Exif construction");
  EXPECT_EQ(ImageInfo.MakeText, "Canon");
}

// A maker note the dispatch cannot list (missing, cut, in another layout) must not cost the
// picture its date.
TEST(ReadExifInfo, MakerNoteErrorKeepsTheReadingAndItsDate) {
  TempFolder dir;
  const std::string missingNote = dir.Write("a.jpg", JpegBuilder().exif(CanonTiff()).bytes());
  ASSERT_TRUE(ReadExifInfo(missingNote));
  EXPECT_EQ(ImageInfo.ErrorText, "<none>");
  EXPECT_EQ(ImageInfo.DateTimeText, "2004:07:15 18:03:09");
  EXPECT_FALSE(ImageInfo.MakerNoteDecoded);
  EXPECT_EQ(ImageInfo.MakerName, "");

  // The first entry lists; the second has format 13 and raises.
  TiffBuilder note;
  note.addDirectory().shorts(0x7001, {7}).entry(0x7002, 13, 1, "");
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.ascii(0x010F, "Canon").subDirectory(0x8769, exif);
  exif.ascii(0x9003, "2004:07:15 18:03:09").undefined(0x927C, note.makerNote("", 0));
  const std::string brokenNote = dir.Write("b.jpg", JpegBuilder().exif(tiff.tiff()).bytes());
  ASSERT_TRUE(ReadExifInfo(brokenNote));
  EXPECT_EQ(ImageInfo.DateTimeText, "2004:07:15 18:03:09");
  EXPECT_FALSE(ImageInfo.MakerNoteDecoded);
  EXPECT_EQ(ImageInfo.MakerName, "");
  EXPECT_EQ(ImageInfo.MakerTagDumpText, "\r\nUnknown = 7");
}

// Maker-note offsets count from the TIFF header in both kinds of file, so the same note lists
// the same way from a JPEG and from a TIFF file.
TEST(ReadExifInfo, SameMakerNoteListsAlikeInJpegAndTiff) {
  TiffBuilder tiff(ByteOrder::Motorola);
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.ascii(0x010F, "Canon").subDirectory(0x8769, exif);
  exif.placed(0x927C, [](uint32_t ownOffset) {
    TiffBuilder note(ByteOrder::Motorola);
    note.addDirectory().ascii(0x7001, "a value at an offset").shorts(0x7002, {1, 2});
    return note.makerNote("", ownOffset);
  });
  TempFolder dir;
  const std::string tif = dir.Write("a.tif", tiff.tiff());
  const std::string jpg = dir.Write("a.jpg", JpegBuilder().exif(tiff.tiff()).bytes());

  ASSERT_TRUE(ReadExifInfo(jpg));
  ASSERT_TRUE(ImageInfo.MakerNoteDecoded);
  EXPECT_EQ(ImageInfo.MakerName, "Canon");
  const std::string fromJpeg = ImageInfo.MakerTagDumpText;
  EXPECT_EQ(fromJpeg, "\r\nUnknown = \"a value at an offset\"\r\nUnknown = 1, 2");

  ASSERT_TRUE(ReadExifInfo(tif));
  EXPECT_TRUE(ReadingTiff);
  EXPECT_EQ(ImageInfo.MakerTagDumpText, fromJpeg);
}

namespace {

struct RefusedReadCase {
  const char* Name;
  const char* Extension;
  std::string Bytes;
  uint64_t FailFrom;
  friend void PrintTo(const RefusedReadCase& c, std::ostream* os) { *os << c.Name; }
};

class RefusedRead : public ::testing::TestWithParam<RefusedReadCase> {};

// A JPEG whose Exif section starts beyond the first 64 KiB, where a file read ahead has its head.
std::string JpegWithExifBeyondTheHead() {
  return JpegBuilder()
      .section(0xE0, std::string(65533, 'j'))
      .exif(CanonTiff())
      .section(0xDA, "scan")
      .bytes();
}

// The system's read replaced by one that fails, as a disk or share going away fails it.
class TRefusedReads {
 public:
  TRefusedReads() {
    Platform::Detail::PRead = [](int, void*, std::size_t, off_t) -> ssize_t {
      errno = EIO;
      return -1;
    };
  }
  ~TRefusedReads() { Platform::Detail::PRead = system_; }

 private:
  Platform::Detail::TPRead system_ = Platform::Detail::PRead;
};

}  // namespace

// A read that fails is no picture without a date: its error reaches the caller, for the readers
// whose answer is their own and for those that answer whether a date was found.
TEST_P(RefusedRead, PassesThroughTheReading) {
  const RefusedReadCase& c = GetParam();
  TestSupport::TFailingSource source(c.Bytes, c.FailFrom);
  const TFormat* format = FormatOfExtension(c.Extension);
  ASSERT_NE(format, nullptr);
  EXPECT_THROW(ReadPicture(source, *format), Platform::FileReadError);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RefusedRead,
    ::testing::Values(
        RefusedReadCase{"JpegInItsExifSection", ".jpg", TestSupport::JpegTaken("2004:07:15"), 30},
        RefusedReadCase{"JpegBeyondTheFirstSection", ".jpg", JpegWithExifBeyondTheHead(), 65539},
        RefusedReadCase{"TiffAfterItsHeader", ".tif", CanonTiff(), 8},
        // The content chooses the reader of a raw file's extension: a JPEG inside.
        RefusedReadCase{"ContainerAfterItsContentTest", ".nef",
                        TestSupport::JpegTaken("2004:07:15"), ContentStartBytes}),
    CaseName);

// From a file by its name and from a file read ahead alike: the error names the file and the
// system's reason. A file that is not read at all keeps its answer.
TEST(ReadExifInfo, RefusedReadOfAFileRaisesItsError) {
  TempFolder dir;
  const std::string bytes = JpegWithExifBeyondTheHead();
  const std::string picture = dir.Write("bild.jpg", bytes);
  const std::string notes = dir.Write("notes.txt", "text");
  const std::string message = "cannot read file " + picture + ": Input/output error";
  const Platform::TFileFacts facts = Platform::FindFile(picture);
  // The head from memory, the rest from the open file.
  const auto readAhead = [&] {
    Platform::TFileSource file(open(picture.c_str(), O_RDONLY | O_CLOEXEC), picture,
                               bytes.substr(0, 65536), bytes.size());
    return ReadExifInfo(picture, facts, file);
  };

  ASSERT_TRUE(readAhead());
  EXPECT_EQ(ImageInfo.DateTimeText.str(), "2004:07:15 18:03:09") << "the rest from the file";
  TRefusedReads refused;
  for (const bool ahead : {false, true}) {
    try {
      ahead ? readAhead() : ReadExifInfo(picture);
      ADD_FAILURE() << "no error raised, read ahead: " << ahead;
    } catch (const Platform::FileReadError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
  EXPECT_FALSE(ReadExifInfo(notes));
}
