// SPDX-License-Identifier: GPL-3.0-or-later
// XMP packets and IPTC-IIM records built in code:
//
//   std::string xmp = XmpPacket(R"(exif:DateTimeOriginal="2004-07-15T18:03:09")",
//                               "<xmp:CreateDate>2004-07-15T18:03:09+02:00</xmp:CreateDate>");
//   std::string iptc = IptcDataset(2, 55, "20040715") + IptcDataset(2, 60, "180309+0200");
//
// A packet is the xpacket wrapper around x:xmpmeta, rdf:RDF and one rdf:Description, which
// declares the exif, photoshop and xmp prefixes of the three date namespaces and carries the
// attributes and child elements given. A dataset is the tag marker 0x1C, its record and dataset
// numbers, its big-endian 16-bit length and its value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace TestSupport {

inline std::string XmpPacket(std::string_view attributes, std::string_view properties = {}) {
  return std::string(R"(<?xpacket begin="﻿" id="W5M0MpCehiHzreSzNTczkc9d"?>)"
                     "\n<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
                     R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">)"
                     R"(<rdf:Description rdf:about="" xmlns:exif="http://ns.adobe.com/exif/1.0/")"
                     R"( xmlns:photoshop="http://ns.adobe.com/photoshop/1.0/")"
                     R"( xmlns:xmp="http://ns.adobe.com/xap/1.0/" )") +
         std::string(attributes) + ">" + std::string(properties) +
         "</rdf:Description></rdf:RDF></x:xmpmeta>\n" + std::string(64, ' ') +
         "\n<?xpacket end=\"w\"?>";
}

// A packet whose xmp:CreateDate is `date`.
inline std::string XmpCreated(std::string_view date) {
  return XmpPacket({}, "<xmp:CreateDate>" + std::string(date) + "</xmp:CreateDate>");
}

inline std::string IptcDataset(uint8_t record, uint8_t dataset, std::string_view value) {
  const auto length = static_cast<uint16_t>(value.size());
  return std::string{'\x1C', static_cast<char>(record), static_cast<char>(dataset),
                     static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)} +
         std::string(value);
}

// A record as Photoshop writes it: the record version first, then DateCreated and, unless null,
// TimeCreated.
inline std::string IptcCreated(std::string_view date, const char* time = nullptr) {
  std::string record = IptcDataset(2, 0, std::string("\0\x04", 2)) + IptcDataset(2, 55, date);
  if (time != nullptr)
    record += IptcDataset(2, 60, time);
  return record;
}

}  // namespace TestSupport
