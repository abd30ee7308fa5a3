// SPDX-License-Identifier: GPL-3.0-or-later
// XMP packets (RDF/XML) and the dates they hold: exif:DateTimeOriginal, photoshop:DateCreated and
// xmp:CreateDate, told by their namespaces' URIs, as an element's text or an attribute of
// rdf:Description. The packet is parsed by expat with namespace processing.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ExifReader {

class TImageInfo;

// A packet larger than this is no date and is not parsed: real ones are a few kilobytes, those
// with a large thumbnail some hundred.
inline constexpr std::size_t XmpPacketLimit = 1 << 20;

// The JPEG APP1 header in front of a packet.
inline constexpr std::string_view XmpJpegHeader{"http://ns.adobe.com/xap/1.0/\0", 29};

// The three dates in the order of XmpDateTimeOriginal, XmpDateCreated and XmpCreateDate, each
// normalised as ExifDateOfXmp does. The packet is parsed up to the end of its root element
// (x:xmpmeta, or rdf:RDF where that is the root): what follows it is left out. All are empty for a
// packet that is no well-formed XML up to there, that holds a document type declaration (refused
// before any entity can be expanded) or that is larger than XmpPacketLimit. The zero bytes that
// writers pad a packet with are left out. UTF-8 and UTF-16 packets are read. Never raises.
std::array<std::string, 3> XmpDates(std::string_view Packet);

// An ISO 8601 date as XMP writes it ("2004-07-15", "2004-07-15T18:03", "...T18:03:09.25+02:00")
// or an EXIF date text ("2004:07:15 18:03:09") as "YYYY:MM:DD hh:mm:ss", or "YYYY:MM:DD" for a day
// alone: the wall-clock time as written, the zone and fractions of a second left out. Empty for a
// year or month alone and for anything that is no day or time of the calendar.
std::string ExifDateOfXmp(std::string_view Text);

// Whether the reading still looks for an XMP packet: none was found yet.
bool WantsXmpPacket();
// The reading's first packet goes into ImageInfo.XmpPacket; later ones are passed over.
void TakeXmpPacket(std::string_view Packet);

// The dates of the reading's XMP packet (XmpDates of ImageInfo.XmpPacket).
std::array<std::string, 3> XmpDateTexts(const TImageInfo& Info);
// A packet found but too large to read: the reading's packet all the same, with no date.
void RefuseXmpPacket();

}  // namespace ExifReader
