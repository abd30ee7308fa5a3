// SPDX-License-Identifier: GPL-3.0-or-later
// The finders of the ISO base media family (HEIF Exif item, CR3 TIFF structures, clip date) and
// the content test of clips on any bytes. A size that lies may raise the range error; anything
// else leaving a finder is a fault, and so is an answer that could not have come from the input
// (an Exif item's extents may repeat bytes, so only its cap bounds it).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ClipDate.h"
#include "Cr3Tiffs.h"
#include "Errors.h"
#include "HeifExif.h"
#include "IsoBoxes.h"

namespace {

template <typename Find>
void Run(Find&& Finder) {
  try {
    Finder();
  } catch (const Platform::RangeError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  using namespace ExifReader;
  const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
  // Any first box and size may reach the content test of clips.
  IsClipStart(bytes.substr(0, 16), Size);
  // A fresh access per finder, as each file is opened for one of them.
  Run([&] {
    Platform::TMemorySource file(bytes);
    FindHeifExif(file);
  });
  Run([&] {
    Platform::TMemorySource file(bytes);
    const std::optional<TCr3Tiffs> tiffs = FindCr3Tiffs(file);
    if (tiffs && tiffs->Cmt1.size() + tiffs->Cmt2.size() > Size)
      __builtin_trap();
  });
  Run([&] {
    Platform::TMemorySource file(bytes);
    const std::optional<std::string> date = FindClipDate(file);
    if (date && (date->size() != 19 || (*date)[4] != ':' || (*date)[10] != ' '))
      __builtin_trap();
  });
  return 0;
}
