// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "BoxBuilder.h"
#include "ClipDate.h"
#include "CountingSource.h"
#include "Cr3Tiffs.h"
#include "Errors.h"
#include "HeifExif.h"
#include "ImageInfo.h"
#include "IsoBoxes.h"
#include "NamedCase.h"
#include "TempFolder.h"

using namespace ExifReader;
using namespace TestSupport;
using namespace std::string_literals;

namespace {

const std::string CreationDate = "com.apple.quicktime.creationdate";
// 2019-07-24 08:25:57 UTC, in seconds since 1904.
constexpr uint64_t HeaderTime = 0xD95DC695;
const std::optional<std::string> HeaderDate = "2019:07:24 08:25:57";

Box Handler() {
  return Box::Full("hdlr", 0).raw(Be32(0) + "mdta" + std::string(13, '\0'));
}

// QuickTime's `meta` has no version and flags; the ISO one has.
Box QuickTimeMeta(const Box& Keys, const Box& Ilst) {
  return Box("meta").add(Handler()).add(Keys).add(Ilst);
}
Box IsoMeta(const Box& Keys, const Box& Ilst) {
  return Box::Full("meta", 0).add(Handler()).add(Keys).add(Ilst);
}

Box Moov(const Box& Meta, uint64_t Time = HeaderTime) {
  return Box("moov").add(Mvhd(0, Time)).add(Box("trak", "track")).add(Meta);
}

// The usual camera layout: the media data first, the movie box at the end.
std::string Clip(const Box& Moov) {
  return Ftyp("qt  ") + Box("wide").bytes() + Box("mdat", "frames").bytes() + Moov.bytes();
}

std::string ClipDated(std::string_view Text) {
  return Clip(Moov(QuickTimeMeta(Keys({"com.apple.quicktime.make", CreationDate}),
                                 Box("ilst").add(IlstText(1, "Apple")).add(IlstText(2, Text)))));
}

std::optional<std::string> Found(const std::string& File) {
  TestSupport::TCountingMemory access(File);
  return FindClipDate(access);
}

struct DateText {
  const char* Name;
  std::string Text;
  std::optional<std::string> Expected;  // the movie header's date when the text is malformed
  friend void PrintTo(const DateText& c, std::ostream* os) { *os << c.Name; }
};

class ClipDateText : public ::testing::TestWithParam<DateText> {};

// The wall-clock time is taken as written, whatever the zone; a text that is no such date leaves
// the movie header's.
TEST_P(ClipDateText, GivesTheWallClockTimeOrTheMovieHeaders) {
  EXPECT_EQ(Found(ClipDated(GetParam().Text)), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ClipDateText,
    ::testing::Values(
        DateText{"ZoneWithoutColon", "2019-07-24T11:25:40+0300", "2019:07:24 11:25:40"},
        DateText{"ZoneWithColon", "2021-12-31T23:59:59+05:30", "2021:12:31 23:59:59"},
        DateText{"WestOfUtcOnLeapDay", "2020-02-29T00:00:00-07:00", "2020:02:29 00:00:00"},
        DateText{"Utc", "2019-07-24T11:25:40Z", "2019:07:24 11:25:40"},
        DateText{"Fraction", "2019-07-24T11:25:40.123+0200", "2019:07:24 11:25:40"},
        DateText{"FractionUtc", "2019-07-24T11:25:40.5Z", "2019:07:24 11:25:40"},
        DateText{"NoZone", "2019-07-24T11:25:40", "2019:07:24 11:25:40"},
        DateText{"TerminatingZero", "2019-07-24T11:25:40+0300\0"s, "2019:07:24 11:25:40"},
        DateText{"SpaceForT", "2019-07-24 11:25:40+0300", HeaderDate},
        DateText{"Month13", "2019-13-24T11:25:40+0300", HeaderDate},
        DateText{"NoLeapDay", "2019-02-29T11:25:40+0300", HeaderDate},
        DateText{"Hour24", "2019-07-24T24:00:00+0300", HeaderDate},
        DateText{"Second60", "2019-07-24T11:25:60Z", HeaderDate},
        DateText{"YearZero", "0000-07-24T11:25:40Z", HeaderDate},
        DateText{"SignInYear", "+019-07-24T11:25:40Z", HeaderDate},
        DateText{"ZoneHoursOnly", "2019-07-24T11:25:40+03", HeaderDate},
        DateText{"ZoneMinutes60", "2019-07-24T11:25:40+03:60", HeaderDate},
        DateText{"EmptyFraction", "2019-07-24T11:25:40.Z", HeaderDate},
        DateText{"TextAfterZone", "2019-07-24T11:25:40+0300x", HeaderDate},
        DateText{"DateOnly", "2019-07-24", HeaderDate}, DateText{"Empty", "", HeaderDate}),
    CaseName);

TEST(ClipDate, ReadsKeysInQuickTimeAndIsoMeta) {
  // The date's key is the third; the entries come in another order.
  const Box keys = Keys({"com.apple.quicktime.make", "com.apple.quicktime.model", CreationDate});
  const Box ilst = Box("ilst")
                       .add(IlstText(3, "2015-10-11T14:41:44+0200"))
                       .add(IlstText(1, "2099-01-01T00:00:00Z"))
                       .add(IlstText(2, "2098-01-01T00:00:00Z"));
  EXPECT_EQ(Found(Clip(Moov(QuickTimeMeta(keys, ilst)))), "2015:10:11 14:41:44");
  EXPECT_EQ(Found(Clip(Moov(IsoMeta(keys, ilst)))), "2015:10:11 14:41:44");
}

TEST(ClipDate, TakesTheMovieHeaderWithoutTheKeysDate) {
  const Box ilst = Box("ilst").add(IlstText(1, "2015-10-11T14:41:44+0200"));
  // No such key, a key without its entry, no `ilst`, a value too long to be a date.
  EXPECT_EQ(Found(Clip(Moov(QuickTimeMeta(Keys({"com.apple.quicktime.make"}), ilst)))), HeaderDate);
  EXPECT_EQ(Found(Clip(Moov(QuickTimeMeta(Keys({"a", CreationDate}), ilst)))), HeaderDate);
  EXPECT_EQ(Found(Clip(Moov(Box("meta").add(Handler()).add(Keys({CreationDate}))))), HeaderDate);
  EXPECT_EQ(Found(Clip(Moov(QuickTimeMeta(
                Keys({CreationDate}),
                Box("ilst").add(IlstText(1, "2015-10-11T14:41:44Z" + std::string(5000, ' '))))))),
            HeaderDate);
  EXPECT_EQ(Found(Clip(Box("moov").add(Mvhd(1, HeaderTime)))), HeaderDate);
}

TEST(ClipDate, FindsTheMovieBoxAroundLargeAndOpenEndedMediaData) {
  const std::string moov = Moov(Box("free")).bytes();
  EXPECT_EQ(Found(Ftyp("3gp5") + Box("mdat", "frames").large().bytes() + moov), HeaderDate);
  EXPECT_EQ(Found(Ftyp("mp42") + moov + Box("mdat", "frames").toEnd().bytes()), HeaderDate);
}

TEST(ClipDate, FindsNothingWithoutADate) {
  EXPECT_EQ(Found(Ftyp("qt  ") + Box("mdat", "frames").toEnd().bytes()), std::nullopt);
  EXPECT_EQ(Found(Clip(Box("moov").add(Box("trak")))), std::nullopt);
  // Zero is the header's "not set".
  EXPECT_EQ(Found(Clip(Box("moov").add(Mvhd(0, 0)))), std::nullopt);
}

// A clip of 4.5 GB whose movie box is at its end: a few small reads find the date.
TEST(ClipDate, ReadsOnlyHeadersOfAHugeClip) {
  TempFolder folder;
  const std::string name = folder / "huge.mov";
  const std::string head = Ftyp("qt  ");
  const uint64_t mediaSize = 4'500'000'000;
  const std::string mdatHeader = Be32(1) + "mdat" + Be64(mediaSize);
  const std::string moov = Moov(QuickTimeMeta(Keys({CreationDate}),
                                              Box("ilst").add(IlstText(1, "2019-07-24T11:25:40Z"))))
                               .bytes();
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const std::string start = head + mdatHeader;
  const off_t moovAt = static_cast<off_t>(head.size() + mediaSize);
  const bool written =
      ::pwrite(fd, start.data(), start.size(), 0) == static_cast<ssize_t>(start.size()) &&
      ::pwrite(fd, moov.data(), moov.size(), moovAt) == static_cast<ssize_t>(moov.size());
  ::close(fd);
  if (!written)
    GTEST_SKIP() << "this file system holds no sparse file of 4.5 GB";

  TestSupport::TCountingFile file(name);
  EXPECT_EQ(FindClipDate(file), "2019:07:24 11:25:40");
  // Three top-level headers, four in `moov`, four in `meta`, `keys`, the entry and its value.
  EXPECT_LE(file.Reads(), 16u);
  EXPECT_LE(file.BytesRead(), 512u);
}

// A QuickTime user-data text: its length, its language code, the text.
Box UserDataText(const char* Type, std::string_view Text, uint16_t Language = 0x15C7) {
  return Box(Type, Be16(static_cast<uint16_t>(Text.size())) + Be16(Language) + std::string(Text));
}

struct TCamera {
  std::optional<std::string> Date;
  std::string Make, Model;
  bool operator==(const TCamera&) const = default;
  friend void PrintTo(const TCamera& c, std::ostream* os) {
    *os << (c.Date ? *c.Date : "no date") << ", '" << c.Make << "', '" << c.Model << "'";
  }
};

TCamera CameraOf(const std::string& File) {
  ResetImageInfo(ImageInfo);
  const std::optional<std::string> date = Found(File);
  return {date, ImageInfo.MakeText.str(), ImageInfo.ModelText.str()};
}

const std::string KeysDate = "2015:10:11 14:41:44";

// The keys name the camera where they do; else the user data's texts, Macintosh text as ASCII and
// UTF-8 in the record's Windows-1252.
TEST(ClipCamera, ComesFromTheKeysElseTheUserData) {
  const Box keys = Keys({"com.apple.quicktime.model", CreationDate, "com.apple.quicktime.make"});
  const Box ilst = Box("ilst")
                       .add(IlstText(1, "iPhone 12 mini"))
                       .add(IlstText(2, "2015-10-11T14:41:44+0200"))
                       .add(IlstText(3, "Apple\0"s));
  const Box userData = Box("udta")
                           .add(UserDataText("\xA9mak", "Caf\xC3\xA9 \xE2\x82\xAC"))
                           .add(UserDataText("\xA9mod", "Mod\x8Ele", 0));
  EXPECT_EQ(CameraOf(Clip(Moov(QuickTimeMeta(keys, ilst)).add(userData))),
            (TCamera{KeysDate, "Apple", "iPhone 12 mini"}));
  EXPECT_EQ(CameraOf(Clip(Moov(Box("free")).add(userData))),
            (TCamera{HeaderDate, "Caf\xE9 ?", "Mod?le"}));
  // The user data before the movie header and metadata is met on the way as well.
  EXPECT_EQ(CameraOf(Clip(Box("moov").add(userData).add(Mvhd(0, HeaderTime)))),
            (TCamera{HeaderDate, "Caf\xE9 ?", "Mod?le"}));
  EXPECT_EQ(CameraOf(Clip(Moov(Box("free")))), (TCamera{HeaderDate, "", ""}));
}

// The camera is only shown: its lies cost the date nothing, nor each other.
TEST(ClipCamera, ThatLiesCostsTheDateNothing) {
  const Box dated = IlstText(1, "2015-10-11T14:41:44+0200");
  const std::string makeBeyondEntry = Clip(Moov(
      QuickTimeMeta(Keys({CreationDate, "com.apple.quicktime.make", "com.apple.quicktime.model"}),
                    Box("ilst")
                        .add(dated)
                        .add(IlstText(3, "EOS R5"))
                        .add(Box(2).add(Box("data", Be32(1) + Be32(0)).sizeField(99))))));
  EXPECT_EQ(CameraOf(makeBeyondEntry), (TCamera{KeysDate, "", "EOS R5"}));
  const std::string entryBeyondIlst =
      Clip(Moov(QuickTimeMeta(Keys({CreationDate, "com.apple.quicktime.make"}),
                              Box("ilst").add(dated).add(IlstText(2, "Canon").sizeField(500)))));
  EXPECT_EQ(CameraOf(entryBeyondIlst), (TCamera{KeysDate, "", ""}));
  const std::string keyBeyondTable = Clip(Moov(QuickTimeMeta(
      Box::Full("keys", 0).raw(Be32(2) + Be32(8 + CreationDate.size()) + "mdta" + CreationDate +
                               Be32(200) + "mdta" + "com.apple.quicktime.make"),
      Box("ilst").add(dated))));
  EXPECT_EQ(CameraOf(keyBeyondTable), (TCamera{KeysDate, "", ""}));
  const std::string textBeyondRecord =
      Clip(Moov(Box("free"))
               .add(Box("udta")
                        .add(Box("\xA9mak", Be16(40) + Be16(0) + "Sony"))
                        .add(UserDataText("\xA9mod", "ILCE-7M3"))));
  EXPECT_EQ(CameraOf(textBeyondRecord), (TCamera{HeaderDate, "", "ILCE-7M3"}));
}

class ZoneFixture : public ::testing::Test {
 protected:
  void SetZone(const char* Zone) {
    ::setenv("TZ", Zone, 1);
    ::tzset();
  }
  void TearDown() override {
    if (saved_)
      ::setenv("TZ", saved_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> saved_ =
      std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

struct HeaderTimeCase {
  const char* Name;
  const char* Zone;  // POSIX zone rules, so no zone database is needed
  uint8_t Version;
  uint64_t Since1904;
  std::optional<std::string> Expected;
  friend void PrintTo(const HeaderTimeCase& c, std::ostream* os) { *os << c.Name; }
};

class MovieHeaderTime : public ZoneFixture, public ::testing::WithParamInterface<HeaderTimeCase> {};

// Seconds since 1904 in UTC, shown in the local zone.
TEST_P(MovieHeaderTime, IsTurnedIntoLocalTime) {
  const HeaderTimeCase& c = GetParam();
  SetZone(c.Zone);
  EXPECT_EQ(Found(Clip(Box("moov").add(Mvhd(c.Version, c.Since1904)))), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Times, MovieHeaderTime,
    ::testing::Values(
        HeaderTimeCase{"Version0Utc", "UTC0", 0, HeaderTime, "2019:07:24 08:25:57"},
        HeaderTimeCase{"Version0SummerTimeEast", "CET-1CEST,M3.5.0,M10.5.0/3", 0, HeaderTime,
                       "2019:07:24 10:25:57"},
        HeaderTimeCase{"Version0West", "EST5", 0, HeaderTime, "2019:07:24 03:25:57"},
        HeaderTimeCase{"Version1Beyond32Bits", "UTC0", 1, 1ull << 32, "2040:02:06 06:28:16"},
        HeaderTimeCase{"Version1IntoTheYearBefore", "EST5", 1, 1, "1903:12:31 19:00:01"},
        HeaderTimeCase{"Version1ZeroIsNoDate", "UTC0", 1, 0, std::nullopt},
        HeaderTimeCase{"UnknownVersion", "UTC0", 2, HeaderTime, std::nullopt},
        HeaderTimeCase{"Version1BeyondYear9999", "UTC0", 1, ~uint64_t{0}, std::nullopt},
        HeaderTimeCase{"Version1EndOfYear9999", "UTC0", 1, 253'402'300'799 + 2'082'844'800,
                       "9999:12:31 23:59:59"},
        HeaderTimeCase{"Version1LocalYear10000", "EST-5", 1, 253'402'300'799 + 2'082'844'800,
                       std::nullopt}),
    CaseName);

struct LyingClip {
  const char* Name;
  std::string File;
  friend void PrintTo(const LyingClip& c, std::ostream* os) { *os << c.Name; }
};

class LyingClips : public ::testing::TestWithParam<LyingClip> {};

TEST_P(LyingClips, RaiseTheRangeError) {
  TestSupport::TCountingMemory access(GetParam().File);
  EXPECT_THROW(FindClipDate(access), Platform::RangeError);
  EXPECT_LE(access.BytesRead(), 4096u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LyingClips,
    ::testing::Values(
        LyingClip{"MovieBoxBeyondFile", Clip(Moov(Box("free")).sizeField(1 << 20))},
        LyingClip{"MediaDataBeyondFile", Ftyp("qt  ") + Box("mdat", "x").large(1ull << 33).bytes() +
                                             Moov(Box("free")).bytes()},
        LyingClip{"ChildSmallerThanHeader",
                  Clip(Box("moov").add(Box("trak").sizeField(4)).add(Mvhd(0, HeaderTime)))},
        LyingClip{"MovieHeaderCutShort", Clip(Box("moov").add(Box::Full("mvhd", 0).raw("\1")))}),
    CaseName);

struct BrokenMeta {
  const char* Name;
  Box Meta;
  friend void PrintTo(const BrokenMeta& c, std::ostream* os) { *os << c.Name; }
};

class BrokenMetadata : public ::testing::TestWithParam<BrokenMeta> {};

// Metadata that lies counts as missing: the movie header still dates the clip, and without one
// there is no date. Neither reads more than the few small boxes.
TEST_P(BrokenMetadata, LeavesTheMovieHeadersDate) {
  const std::string dated = Clip(Moov(GetParam().Meta));
  TestSupport::TCountingMemory access(dated);
  EXPECT_EQ(FindClipDate(access), HeaderDate);
  EXPECT_LE(access.BytesRead(), 4096u);
  EXPECT_EQ(Found(Clip(Box("moov").add(GetParam().Meta))), std::nullopt);
}

BrokenMeta WithKeys(const char* Name, const Box& Keys, const Box& Ilst) {
  return {Name, QuickTimeMeta(Keys, Ilst)};
}

const Box DatedIlst = Box("ilst").add(IlstText(1, "2019-07-24T11:25:40Z"));

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenMetadata,
    ::testing::Values(
        WithKeys("KeySmallerThanItsHeader", Box::Full("keys", 0).raw(Be32(1) + Be32(4) + "mdta"),
                 DatedIlst),
        WithKeys("KeyBeyondItsTable",
                 Box::Full("keys", 0).raw(Be32(1) + Be32(200) + "mdta" + CreationDate), DatedIlst),
        WithKeys("KeysWithoutTheirCount", Box::Full("keys", 0).raw("\0\0"), DatedIlst),
        WithKeys("EntryBeyondIlst", Keys({CreationDate}),
                 Box("ilst").add(IlstText(1, "2019-07-24T11:25:40Z").sizeField(500))),
        WithKeys("DataBoxBeyondEntry", Keys({CreationDate}),
                 Box("ilst").add(Box(1).add(Box("data", Be32(1) + Be32(0)).sizeField(99)))),
        WithKeys("DataBoxWithoutTypeAndLocale", Keys({CreationDate}),
                 Box("ilst").add(Box(1).add(Box("data", Be32(1))))),
        BrokenMeta{"MetaChildBeyondMeta",
                   Box("meta").add(Handler()).add(Keys({CreationDate}).sizeField(1 << 16))}),
    CaseName);

}  // namespace
