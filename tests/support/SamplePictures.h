// SPDX-License-Identifier: GPL-3.0-or-later
// Small pictures built in code for tests that only care when they were taken.
#pragma once

#include <string>

#include "JpegBuilder.h"
#include "TiffBuilder.h"

namespace TestSupport {

// A JPEG whose Exif directory holds DateText as DateTimeOriginal; no date tag when it is null.
inline std::string JpegTaken(const char* DateText) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.ascii(0x010F, "NIKON").subDirectory(0x8769, exif);
  if (DateText != nullptr)
    exif.ascii(0x9003, DateText);
  return JpegBuilder().exif(tiff.tiff()).bytes();
}

// The Exif data of a camera, its Make and Model where they are not null, that took its picture at
// DateText.
inline std::string CameraExif(const char* Make, const char* Model, const char* DateText) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  if (Make != nullptr)
    ifd0.ascii(0x010F, Make);
  if (Model != nullptr)
    ifd0.ascii(0x0110, Model);
  ifd0.subDirectory(0x8769, exif);
  exif.ascii(0x9003, DateText);
  return tiff.tiff();
}

// A JPEG of that camera, with its image data after the Exif section.
inline std::string JpegOfCamera(const char* Make, const char* Model, const char* DateText) {
  return JpegBuilder().exif(CameraExif(Make, Model, DateText)).section(0xDA, "scan").bytes();
}

// A big-endian TIFF file whose first directory holds DateText as DateTime.
inline std::string TiffTaken(const char* DateText) {
  TiffBuilder tiff(ByteOrder::Motorola);
  tiff.addDirectory().ascii(0x0132, DateText);
  return tiff.tiff();
}

}  // namespace TestSupport
