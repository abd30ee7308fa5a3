// SPDX-License-Identifier: GPL-3.0-or-later
// The clock dialog through the window, on a 1024 × 768 screen: what is typed is taken exactly as
// typed or refused with a word why, the shift and the new name follow the typing, the dialog
// names the file and its camera, and shows HEIF pictures decoded, never larger than the screen.
#include <gtest/gtest.h>
#include <libheif/heif.h>

#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "GuiTestSupport.h"
#include "JpegBuilder.h"
#include "KalvoMainU.h"
#include "NamedCase.h"
#include "RadioGroup.h"
#include "SamplePictures.h"
#include "ShiftDialog.h"
#include "TiffBuilder.h"
#include "WindowFolderTest.h"

namespace {

using KalvoMainU::TShiftDialog;
using TestSupport::JpegBuilder;
using TestSupport::TiffBuilder;

using TestSupport::CameraExif;

// A picture Qt decodes, of Size, with its camera's Exif data in front of its image data.
std::string CameraJpeg(QSize Size, const char* Make = "NIKON", const char* Model = "E5700",
                       const char* DateText = "2022:08:14 14:41:59") {
  QImage image(Size, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  // Without its start of image, which the builder writes.
  return JpegBuilder().exif(CameraExif(Make, Model, DateText)).bytes() +
         encoded.mid(2).toStdString();
}

template <auto Free>
struct THeifFree {
  template <typename T>
  void operator()(T* Object) const {
    Free(Object);
  }
};

// A HEIC picture of Width × Height pixels, stored turned: a reader that applies its rotation
// shows it Height wide and Width high. Its Exif item dates it. Empty where libheif cannot
// encode HEVC here.
std::string RotatedHeic(int Width, int Height, const char* DateText) {
#ifdef __SANITIZE_ADDRESS__
  // x265 keeps a block from opening its encoder for good, which only this fixture does.
  const __lsan::ScopedDisabler x265KeepsABlock;
#endif
  if (heif_have_encoder_for_format(heif_compression_HEVC) == 0)
    return {};
  std::unique_ptr<heif_context, THeifFree<heif_context_free>> context(heif_context_alloc());
  heif_image* raw = nullptr;
  heif_image_create(Width, Height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &raw);
  std::unique_ptr<heif_image, THeifFree<heif_image_release>> image(raw);
  heif_image_add_plane(image.get(), heif_channel_interleaved, Width, Height, 8);
  int stride = 0;
  uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width * 3; ++x) plane[y * stride + x] = static_cast<uint8_t>(x * 7 + y);
  heif_encoder* encoder = nullptr;
  heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &encoder);
  std::unique_ptr<heif_encoder, THeifFree<heif_encoder_release>> owned(encoder);
  heif_encoder_set_lossy_quality(encoder, 50);
  std::unique_ptr<heif_encoding_options, THeifFree<heif_encoding_options_free>> options(
      heif_encoding_options_alloc());
  options->image_orientation = heif_orientation_rotate_90_cw;
  heif_image_handle* handle = nullptr;
  if (heif_context_encode_image(context.get(), image.get(), encoder, options.get(), &handle).code !=
      heif_error_Ok)
    return {};
  const std::string exif = CameraExif("Apple", "iPhone 12 mini", DateText);
  heif_context_add_exif_metadata(context.get(), handle, exif.data(), static_cast<int>(exif.size()));
  heif_image_handle_release(handle);
  std::string bytes;
  heif_writer writer{1, [](heif_context*, const void* Data, size_t Size, void* Out) {
                       static_cast<std::string*>(Out)->append(static_cast<const char*>(Data), Size);
                       return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
                     }};
  heif_context_write(context.get(), &writer, &bytes);
  return bytes;
}

// Types Text as a keyboard does, into whatever has the focus.
void Type(QWindow* Window, const std::string& Text) {
  for (const char c : Text) QTest::keyClick(Window, c);
}

class ShiftDialogTest : public KalvoTest::TWindowFolderTest {
 protected:
  // Opens the dialog on Row: Act plays the user's part while it is shown, and Enter closes it.
  // Answers whether it was accepted.
  bool Dialog(int Row, const std::function<void(TShiftDialog& Dialog)>& Act) {
    bool accepted = false;
    bool shown = false;
    const auto saved = KalvoMainU::RunShiftDialog;
    KalvoMainU::RunShiftDialog = [&](TShiftDialog& Dialog) {
      shown = true;
      Dialog.show();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&Dialog));
      Act(Dialog);
      if (Dialog.isVisible())
        QTest::keyClick(Dialog.windowHandle(), Qt::Key_Return);
      accepted = Dialog.result() == QDialog::Accepted;
      return accepted;
    };
    form_.EnterTrueTime(Row);
    KalvoMainU::RunShiftDialog = saved;
    EXPECT_TRUE(shown);
    return accepted;
  }

  void ListOne(const QString& Name, const std::string& Bytes) {
    Write(Name, Bytes);
    form_.show();
    List();
  }
};

// As it opens, the field is wholly selected: a whole date and time typed in one go replaces it,
// and Enter fills the shift it gives.
TEST_F(ShiftDialogTest, TakesTheWholeTimeTypedOverTheFieldAsItOpens) {
  ListOne("dscn0042.jpg", CameraJpeg({64, 48}));
  EXPECT_TRUE(Dialog(0, [](TShiftDialog& Dialog) {
    EXPECT_EQ(Dialog.focusWidget(), Dialog.edTrue);
    EXPECT_EQ(Dialog.edTrue->selectedText(), "14.08.2022 14:41:59");
    Type(Dialog.windowHandle(), "14.08.2022 15:42:10");
    EXPECT_EQ(Dialog.edTrue->text(), "14.08.2022 15:42:10");
  }));
  EXPECT_EQ(form_.edVerschiebung->text(), "+1:00:11");
  EXPECT_EQ(form_.RadioGroup->ItemIndex(), 2);
}

struct TEditCase {
  const char* Name;
  std::function<void(QWindow* Window)> Edit;
  const char* Shift;
  friend void PrintTo(const TEditCase& c, std::ostream* os) { *os << c.Name; }
};

class ShiftDialogEdits : public ShiftDialogTest, public ::testing::WithParamInterface<TEditCase> {};

// However the text is edited, the moment is the one the field then shows. The camera wrote
// 14.08.2022 14:41:59.
TEST_P(ShiftDialogEdits, GiveTheMomentTheFieldShows) {
  ListOne("dscn0042.jpg", CameraJpeg({64, 48}));
  EXPECT_TRUE(Dialog(0, [](TShiftDialog& Dialog) { GetParam().Edit(Dialog.windowHandle()); }));
  EXPECT_EQ(form_.edVerschiebung->text(), GetParam().Shift);
}

// Selects Count characters from the At'th, with the keyboard.
void SelectPart(QWindow* Window, int At, int Count) {
  QTest::keyClick(Window, Qt::Key_Home);
  for (int i = 0; i < At; ++i) QTest::keyClick(Window, Qt::Key_Right);
  for (int i = 0; i < Count; ++i) QTest::keyClick(Window, Qt::Key_Right, Qt::ShiftModifier);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ShiftDialogEdits,
    ::testing::Values(
        TEditCase{"HourThenMinuteThenSecond",
                  [](QWindow* Window) {
                    SelectPart(Window, 11, 2);
                    Type(Window, "15");
                    SelectPart(Window, 14, 2);
                    Type(Window, "42");
                    SelectPart(Window, 17, 2);
                    Type(Window, "10");
                  },
                  "+1:00:11"},
        TEditCase{"ClearedThenTyped",
                  [](QWindow* Window) {
                    QTest::keyClick(Window, Qt::Key_Backspace);
                    Type(Window, "14.08.2022 15:42:10");
                  },
                  "+1:00:11"},
        TEditCase{"TimeRetypedFromTheEnd",
                  [](QWindow* Window) {
                    QTest::keyClick(Window, Qt::Key_End);
                    for (int i = 0; i < 8; ++i) QTest::keyClick(Window, Qt::Key_Backspace);
                    Type(Window, "15:42:10");
                  },
                  "+1:00:11"},
        TEditCase{"DayOfAnotherMonth",
                  [](QWindow* Window) {
                    SelectPart(Window, 0, 5);
                    Type(Window, "1.9");
                  },
                  "+18 00:00"},
        TEditCase{"WithoutSeconds", [](QWindow* Window) { Type(Window, "14.08.2022 15:42"); },
                  "+1:00:01"},
        TEditCase{"BlanksAround", [](QWindow* Window) { Type(Window, "  14.8.2022  9:05:00 "); },
                  "-5:36:59"},
        TEditCase{"EarlierYear", [](QWindow* Window) { Type(Window, "31.12.2021 23:59:59"); },
                  "-225 14:42"}),
    CaseName);

struct TRefusedCase {
  const char* Name;
  const char* Text;
  const char* Why;
  friend void PrintTo(const TRefusedCase& c, std::ostream* os) { *os << c.Name; }
};

class RefusedTimes : public ShiftDialogTest, public ::testing::WithParamInterface<TRefusedCase> {};

// What is no date and time leaves OK disabled and says why; Enter does nothing then, and Esc
// leaves the window as it was.
TEST_P(RefusedTimes, LeaveOkDisabledAndSayWhy) {
  ListOne("dscn0042.jpg", CameraJpeg({64, 48}));
  EXPECT_FALSE(Dialog(0, [](TShiftDialog& Dialog) {
    QTest::keyClick(Dialog.windowHandle(), Qt::Key_Backspace);
    Type(Dialog.windowHandle(), GetParam().Text);
    EXPECT_FALSE(Dialog.btOk->isEnabled());
    EXPECT_EQ(Dialog.lbShift->text(), QString::fromUtf8(GetParam().Why));
    EXPECT_EQ(Dialog.ShiftSeconds(), std::nullopt);
    QTest::keyClick(Dialog.windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(Dialog.isVisible()) << "Enter took a refused text";
    QTest::keyClick(Dialog.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(Dialog.isVisible());
  }));
  EXPECT_EQ(form_.edVerschiebung->text(), "");
  EXPECT_EQ(form_.RadioGroup->ItemIndex(), 0);
}

const char* const NoForm = "Bitte als TT.MM.JJJJ hh:mm:ss eingeben.";

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedTimes,
    ::testing::Values(
        TRefusedCase{"Empty", "", NoForm}, TRefusedCase{"Words", "gestern", NoForm},
        TRefusedCase{"DateAlone", "14.08.2022", NoForm},
        TRefusedCase{"MinuteOfOneDigit", "14.08.2022 15:4", NoForm},
        TRefusedCase{"TwoDigitYear", "14.08.22 15:42:10", NoForm},
        TRefusedCase{"TextAfterIt", "14.08.2022 15:42:10 Uhr", NoForm},
        TRefusedCase{"IsoOrder", "2022-08-14 15:42:10", NoForm},
        TRefusedCase{"Hour25", "14.08.2022 25:00:00", "Diese Uhrzeit gibt es nicht."},
        TRefusedCase{"Second60", "14.08.2022 15:42:60", "Diese Uhrzeit gibt es nicht."},
        TRefusedCase{"February30", "30.02.2022 15:42:10", "Diesen Tag gibt es nicht."},
        TRefusedCase{"NoLeapDay", "29.02.2023 15:42:10", "Diesen Tag gibt es nicht."},
        TRefusedCase{"Month13", "14.13.2022 15:42:10", "Diesen Tag gibt es nicht."},
        TRefusedCase{"YearZero", "14.08.0000 15:42:10", "Diesen Tag gibt es nicht."}),
    CaseName);

// While typing, the dialog shows the shift OK fills and the new name the rename core gives the
// picture shifted so: the date and the end of its old name, upper-cased. It names the file and
// the camera the file names.
TEST_F(ShiftDialogTest, ShiftAndNewNameFollowTheTyping) {
  ListOne("camera_0001.jpg", CameraJpeg({64, 48}, "Canon", "Canon EOS 5D"));
  Dialog(0, [](TShiftDialog& Dialog) {
    EXPECT_EQ(Dialog.lbName->text(), "camera_0001.jpg");
    EXPECT_EQ(Dialog.lbCamera->text(), "Kamera: Canon EOS 5D");
    EXPECT_EQ(Dialog.lbRecorded->text(), "14.08.2022 14:41:59");
    EXPECT_EQ(Dialog.lbShift->text(), "Verschiebung: +0:00");
    EXPECT_EQ(Dialog.lbNewName->text(), "Neuer Name: 2022-08-14-14-41-59 ERA_0001.JPG");
    Type(Dialog.windowHandle(), "14.08.2022 15:4");
    EXPECT_EQ(Dialog.lbShift->text(), NoForm);
    EXPECT_EQ(Dialog.lbNewName->text(), "Neuer Name: –");
    Type(Dialog.windowHandle(), "2:10");
    EXPECT_EQ(Dialog.lbShift->text(), "Verschiebung: +1:00:11");
    EXPECT_EQ(Dialog.lbNewName->text(), "Neuer Name: 2022-08-14-15-42-10 ERA_0001.JPG");
    // Back across the year's end.
    SelectPart(Dialog.windowHandle(), 0, 10);
    Type(Dialog.windowHandle(), "31.12.1999");
    EXPECT_EQ(Dialog.lbShift->text(), "Verschiebung: -8261 22:59:49");
    EXPECT_EQ(Dialog.lbNewName->text(), "Neuer Name: 1999-12-31-15-42-10 ERA_0001.JPG");
  });
  EXPECT_EQ(form_.edVerschiebung->text(), "-8261 22:59:49");
}

TEST_F(ShiftDialogTest, SaysSoWhereTheFileNamesNoCamera) {
  ListOne("scan.jpg", CameraJpeg({64, 48}, nullptr, nullptr));
  EXPECT_TRUE(Dialog(0, [](TShiftDialog& Dialog) {
    EXPECT_EQ(Dialog.lbCamera->text(), "Kamera: nicht angegeben");
  }));
}

// libheif turns the picture as its file says; the Exif item dates it and names its camera.
TEST_F(ShiftDialogTest, ShowsAHeicPictureDecodedAndTurned) {
  const std::string heic = RotatedHeic(96, 64, "2022:08:14 14:41:59");
  ASSERT_FALSE(heic.empty()) << "libheif encodes no HEVC here";
  ListOne("IMG_1034.HEIC", heic);
  EXPECT_TRUE(Dialog(0, [](TShiftDialog& Dialog) {
    EXPECT_EQ(Dialog.lbCamera->text(), "Kamera: Apple iPhone 12 mini");
    EXPECT_EQ(Dialog.lbPicture->pixmap().size(), QSize(64, 96));
    Type(Dialog.windowHandle(), "14.08.2022 15:42:10");
  }));
  EXPECT_EQ(form_.edVerschiebung->text(), "+1:00:11");
}

// A phone's picture of tiles, as phones write them.
TEST_F(ShiftDialogTest, ShowsAPhonesHeicPicture) {
  const std::filesystem::path sample =
      std::filesystem::path(KALVO_CORPUS_DIR) / "formats/heic/IMG_1034.heic";
  if (!std::filesystem::exists(sample))
    GTEST_SKIP() << "no sample " << sample;
  QFile file(QString::fromStdString(sample.string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  ListOne("IMG_1034.heic", file.readAll().toStdString());
  Dialog(0, [](TShiftDialog& Dialog) {
    const QPixmap picture = Dialog.lbPicture->pixmap();
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(std::max(picture.width(), picture.height()), 320);
  });
}

struct TLargeCase {
  const char* Name;
  QSize Picture;
  int PointSize;  // 0: the tests' font
  friend void PrintTo(const TLargeCase& c, std::ostream* os) { *os << c.Name; }
};

class LargePictures : public ShiftDialogTest, public ::testing::WithParamInterface<TLargeCase> {};

// A picture larger than the screen is scaled into the room the rest of the dialog leaves it, as
// it is: the dialog stays within the screen's free area, frame and all.
TEST_P(LargePictures, AreScaledToFitTheScreen) {
  ListOne("dscn0042.jpg", CameraJpeg(GetParam().Picture, "NIKON CORPORATION", "NIKON D70"));
  std::optional<KalvoTest::TPinnedFont> font;
  if (GetParam().PointSize != 0)
    font.emplace(KalvoTest::DejaVuSans(GetParam().PointSize));
  Dialog(0, [](TShiftDialog& Dialog) {
    const QRect available = Dialog.screen()->availableGeometry();
    ASSERT_EQ(available.size(), QSize(1024, 768)) << "run on the screen of screens/xga.json";
    EXPECT_TRUE(available.contains(Dialog.frameGeometry()))
        << ::testing::PrintToString(Dialog.frameGeometry());
    const QSize picture = Dialog.lbPicture->pixmap().size();
    const QSize given = GetParam().Picture;
    // Whole, not cut by a dialog that the screen holds smaller than it asks.
    const QSize place = Dialog.lbPicture->contentsRect().size();
    EXPECT_TRUE(place.width() >= picture.width() && place.height() >= picture.height())
        << ::testing::PrintToString(place) << " for " << ::testing::PrintToString(picture);
    // Within a pixel of rounding.
    EXPECT_NEAR(picture.height(), picture.width() * given.height() / double(given.width()), 1.0)
        << ::testing::PrintToString(picture);
    // The picture takes the room: its longer side reaches the dialog's edge.
    EXPECT_TRUE(picture.width() >= available.width() / 2 ||
                picture.height() >= available.height() * 3 / 4)
        << ::testing::PrintToString(picture);
  });
}

INSTANTIATE_TEST_SUITE_P(Pictures, LargePictures,
                         ::testing::Values(TLargeCase{"Landscape", {4000, 3000}, 0},
                                           TLargeCase{"Portrait", {3000, 4000}, 0},
                                           TLargeCase{"Panorama", {8000, 1000}, 0},
                                           TLargeCase{"LandscapeAt11Points", {4000, 3000}, 11},
                                           TLargeCase{"PortraitAt13Points", {3000, 4000}, 13}),
                         CaseName);

}  // namespace
