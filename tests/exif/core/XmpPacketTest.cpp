// SPDX-License-Identifier: GPL-3.0-or-later
// XMP packets: the three dates in their element and attribute forms, told by their namespaces,
// and the date texts ISO 8601 and EXIF writers put there.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ImageInfo.h"
#include "MetadataBuilder.h"
#include "NamedCase.h"
#include "XmpPacket.h"

using namespace ExifReader;
using TestSupport::XmpCreated;
using TestSupport::XmpPacket;

namespace {

struct TDateCase {
  const char* Name;
  const char* Text;
  const char* Expected;
  friend void PrintTo(const TDateCase& c, std::ostream* os) { *os << c.Name; }
};

class XmpDateText : public testing::TestWithParam<TDateCase> {};

TEST_P(XmpDateText, IsTheWallClockTimeAsWritten) {
  EXPECT_EQ(ExifDateOfXmp(GetParam().Text), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, XmpDateText,
    testing::Values(TDateCase{"Seconds", "2004-07-15T18:03:09", "2004:07:15 18:03:09"},
                    TDateCase{"ZoneOffset", "2004-07-15T18:03:09+02:00", "2004:07:15 18:03:09"},
                    TDateCase{"WestZoneNoColon", "2004-07-15T18:03:09-0700", "2004:07:15 18:03:09"},
                    TDateCase{"ZoneHoursOnly", "2004-07-15T18:03:09+05", "2004:07:15 18:03:09"},
                    TDateCase{"Utc", "2004-07-15T18:03:09Z", "2004:07:15 18:03:09"},
                    TDateCase{"Fraction", "2004-07-15T18:03:09.25+02:00", "2004:07:15 18:03:09"},
                    TDateCase{"Minutes", "2004-07-15T18:03", "2004:07:15 18:03:00"},
                    TDateCase{"MinutesAndZone", "2004-07-15T18:03Z", "2004:07:15 18:03:00"},
                    TDateCase{"DateOnly", "2004-07-15", "2004:07:15"},
                    TDateCase{"ExifForm", "2004:07:15 18:03:09", "2004:07:15 18:03:09"},
                    TDateCase{"ExifDateOnly", "2004:07:15", "2004:07:15"},
                    TDateCase{"LeapDay", "2004-02-29T00:00:00", "2004:02:29 00:00:00"},
                    TDateCase{"YearAndMonth", "2004-07", ""}, TDateCase{"YearOnly", "2004", ""},
                    TDateCase{"NoLeapDay", "2100-02-29", ""},
                    TDateCase{"Month13", "2004-13-01", ""},
                    TDateCase{"ExifZeros", "0000:00:00 00:00:00", ""},
                    TDateCase{"Hour24", "2004-07-15T24:00:00", ""},
                    TDateCase{"LeapSecond", "2004-07-15T23:59:60Z", ""},
                    TDateCase{"EmptyFraction", "2004-07-15T18:03:09.+02:00", ""},
                    TDateCase{"ZoneOutOfRange", "2004-07-15T18:03:09+24:00", ""},
                    TDateCase{"MixedSeparators", "2004-07:15", ""},
                    TDateCase{"OtherSeparator", "2004-07-15X18:03:09", ""},
                    TDateCase{"HourAlone", "2004-07-15T18", ""},
                    TDateCase{"TrailingText", "2004-07-15T18:03:09 noon", ""},
                    TDateCase{"Empty", "", ""}),
    CaseName);

std::array<std::string, 3> Dates(const char* Original, const char* Created, const char* Create) {
  return {Original, Created, Create};
}

constexpr const char* Taken = "2004:07:15 18:03:09";

struct TPacketCase {
  const char* Name;
  std::string Packet;
  std::array<std::string, 3> Expected;
  friend void PrintTo(const TPacketCase& c, std::ostream* os) { *os << c.Name; }
};

class XmpPacketDates : public testing::TestWithParam<TPacketCase> {};

TEST_P(XmpPacketDates, AreFoundByNamespace) {
  EXPECT_EQ(XmpDates(GetParam().Packet), GetParam().Expected);
}

const std::string RdfStart =
    R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">)";
const std::string RdfEnd = "</rdf:RDF></x:xmpmeta>";

// Entities that would give a date, and others that would grow without end.
const std::string Laughs = R"(<?xml version="1.0"?>
<!DOCTYPE x:xmpmeta [
<!ENTITY day "2006-01-02">
<!ENTITY a "laugh">
<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
<!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
]>)";

INSTANTIATE_TEST_SUITE_P(
    Packets, XmpPacketDates,
    testing::Values(
        TPacketCase{"Elements",
                    XmpPacket({},
                              "<xmp:CreateDate>2006-01-02</xmp:CreateDate>"
                              "<photoshop:DateCreated>2005-01-02T03:04:05</photoshop:DateCreated>"
                              "<exif:DateTimeOriginal>2004-07-15T18:03:09.5+02:00"
                              "</exif:DateTimeOriginal>"),
                    Dates(Taken, "2005:01:02 03:04:05", "2006:01:02")},
        TPacketCase{"Attributes",
                    XmpPacket(R"(exif:DateTimeOriginal="2004-07-15T18:03:09Z" )"
                              R"(photoshop:DateCreated="2005-01-02" xmp:CreateDate="2006-01")"),
                    Dates(Taken, "2005:01:02", "")},
        TPacketCase{"ElementTextTrimmed",
                    XmpPacket({},
                              "<exif:DateTimeOriginal>\n  2004-07-15T18:03:09\n "
                              "</exif:DateTimeOriginal>"),
                    Dates(Taken, "", "")},
        TPacketCase{
            "OwnPrefixes",
            RdfStart +
                R"(<rdf:Description xmlns:e="http://ns.adobe.com/exif/1.0/" xmlns:a="http://ns.adobe.com/xap/1.0/" a:CreateDate="2006-01-02">)"
                "<e:DateTimeOriginal>2004-07-15T18:03:09</e:DateTimeOriginal>"
                "</rdf:Description>" +
                RdfEnd,
            Dates(Taken, "", "2006:01:02")},
        TPacketCase{
            "OtherNamespacesUnderTheSamePrefixes",
            RdfStart +
                R"(<rdf:Description xmlns:exif="http://example.org/exif/" xmlns:xmp="http://ns.adobe.com/xap/1.0/mm/" xmp:CreateDate="2006-01-02">)"
                "<exif:DateTimeOriginal>2004-07-15T18:03:09</exif:DateTimeOriginal>"
                "</rdf:Description>" +
                RdfEnd,
            Dates("", "", "")},
        TPacketCase{
            "FirstDescriptionWins",
            RdfStart +
                R"(<rdf:Description xmlns:xmp="http://ns.adobe.com/xap/1.0/" xmp:CreateDate="2006-01-02"/>)"
                R"(<rdf:Description xmlns:xmp="http://ns.adobe.com/xap/1.0/"><xmp:CreateDate>1999-01-01</xmp:CreateDate></rdf:Description>)" +
                RdfEnd,
            Dates("", "", "2006:01:02")},
        TPacketCase{"StructuredValueIsNoDate",
                    XmpPacket({},
                              "<xmp:CreateDate><rdf:Alt><rdf:li>2006-01-02</rdf:li></rdf:Alt>"
                              "</xmp:CreateDate>"),
                    Dates("", "", "")},
        TPacketCase{
            "OutsideADescription",
            RdfStart +
                R"(<xmp:CreateDate xmlns:xmp="http://ns.adobe.com/xap/1.0/">2006-01-02</xmp:CreateDate>)" +
                RdfEnd,
            Dates("", "", "")},
        TPacketCase{"NotACalendarDate", XmpCreated("2006-02-30T10:00:00"), Dates("", "", "")},
        TPacketCase{"TrailingZeroBytes", XmpCreated("2006-01-02") + std::string(40, '\0'),
                    Dates("", "", "2006:01:02")},
        TPacketCase{"Broken",
                    XmpPacket(R"(exif:DateTimeOriginal="2004-07-15T18:03:09")",
                              "<xmp:CreateDate>2006-01-02</xmp:Create>"),
                    Dates("", "", "")},
        TPacketCase{"CutShort", XmpCreated("2006-01-02").substr(0, 400), Dates("", "", "")},
        // An editor that wrote a shorter packet over a longer one leaves the older one's end.
        TPacketCase{"StaleBytesAfterTheRoot",
                    XmpCreated("2006-01-02") + "\xFF\xFE</rdf:Description></rdf:RDF>\0<x:",
                    Dates("", "", "2006:01:02")},
        TPacketCase{"OlderPacketAfterTheRoot", XmpCreated("2006-01-02") + XmpCreated("1999-01-01"),
                    Dates("", "", "2006:01:02")},
        TPacketCase{"TrailerCutShort",
                    [] {
                      const std::string packet = XmpCreated("2006-01-02");
                      return packet.substr(0, packet.rfind("end=") + 2);
                    }(),
                    Dates("", "", "2006:01:02")},
        TPacketCase{
            "RdfAsTheRootThenStaleBytes",
            R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">)"
            R"(<rdf:Description xmlns:xmp="http://ns.adobe.com/xap/1.0/" xmp:CreateDate="2006-01-02"/>)"
            "</rdf:RDF>\n</x:xmpmeta>",
            Dates("", "", "2006:01:02")},
        TPacketCase{"BrokenBeforeTheRootEnds",
                    XmpPacket({}, "<xmp:CreateDate>2006-01-02</xmp:CreateDate><a></b>"),
                    Dates("", "", "")},
        TPacketCase{"EntitiesRefused",
                    Laughs + XmpPacket(R"(photoshop:DateCreated="&d;")",
                                       "<xmp:CreateDate>&day;</xmp:CreateDate>"),
                    Dates("", "", "")},
        TPacketCase{
            "ExternalDoctypeRefused",
            R"(<!DOCTYPE x:xmpmeta SYSTEM "file:///etc/hostname">)" + XmpCreated("2006-01-02"),
            Dates("", "", "")},
        TPacketCase{"NotXml", "2006-01-02T10:00:00", Dates("", "", "")},
        TPacketCase{"Empty", "", Dates("", "", "")}),
    CaseName);

// Packets in UTF-16, with or without a byte-order mark, are parsed as those in UTF-8, zero padding
// and all.
TEST(XmpPacketDates, Utf16) {
  const std::string ascii =
      RdfStart +
      R"(<rdf:Description xmlns:xmp="http://ns.adobe.com/xap/1.0/" xmp:CreateDate="2006-01-02"/>)" +
      RdfEnd;
  std::string little = "\xFF\xFE", big;
  for (const char c : ascii) {
    little += std::string{c, '\0'};
    big += std::string{'\0', c};
  }
  EXPECT_EQ(XmpDates(little + std::string(6, '\0'))[XmpCreateDate], "2006:01:02");
  EXPECT_EQ(XmpDates(big)[XmpCreateDate], "2006:01:02");
}

// A packet up to the limit is parsed, a larger one is no date: padding counts as writers add it,
// ahead of the packet's end.
TEST(XmpPacketDates, LargerThanTheLimitIsNoDate) {
  const std::string packet = XmpCreated("2006-01-02");
  const std::size_t end = packet.rfind("<?xpacket end");
  const auto padded = [&](std::size_t Size) {
    return packet.substr(0, end) + std::string(Size - packet.size(), ' ') + packet.substr(end);
  };
  EXPECT_EQ(XmpDates(padded(XmpPacketLimit))[XmpCreateDate], "2006:01:02");
  EXPECT_EQ(XmpDates(padded(XmpPacketLimit + 1))[XmpCreateDate], "");
}

}  // namespace
