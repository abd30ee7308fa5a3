// SPDX-License-Identifier: GPL-3.0-or-later
// The Exif data of a camera built in code, for tests and fuzz seeds alike.
#pragma once

#include <cstdint>
#include <string>

#include "TiffBuilder.h"

namespace TestSupport {

// The least Exif data that dates a picture: a first directory whose Exif directory holds
// DateText as the original date (none where it is null).
inline std::string DatedTiff(const char* DateText, ByteOrder Order = ByteOrder::Intel) {
  TiffBuilder tiff(Order);
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.ascii(0x010F, "Kalvo").subDirectory(0x8769, exif);
  if (DateText != nullptr)
    exif.ascii(0x9003, DateText);
  return tiff.tiff();
}

// A camera's Exif data: first, Exif, GPS and interoperability directories and a maker note whose
// offsets count from the TIFF header.
inline std::string CameraTiff(ByteOrder Order) {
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

}  // namespace TestSupport
