// SPDX-License-Identifier: GPL-3.0-or-later
// The value decoders, the text functions and value rendering on arbitrary texts and bytes. None
// of the decoders and text functions may raise; rendering raises only the run-time errors.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Errors.h"
#include "MakerDecoders.h"
#include "ReaderState.h"
#include "TagTables.h"
#include "TextFunctions.h"
#include "ValueRendering.h"

namespace {

// Drives the text functions, the maker and Exif decoders and the value renderer with pieces of one
// fuzz input, and aborts when a property fails. Text goes straight to the functions and decoders;
// raw bytes are first rendered under a format number, and the result is decoded too, as happens to
// a real maker value. The byte order is shared reader state, so it is set before anything is
// rendered.
void Check(bool Holds) {
  if (!Holds)
    std::abort();
}

void CheckTextFunctions(const std::string& S, const std::string& Sep, int32_t N,
                        const std::string& List) {
  using namespace MakerNotes;
  const std::string before = TextBefore(S, Sep);
  const std::string after = TextAfter(S, Sep);
  if (!Sep.empty() && S.find(Sep) != std::string::npos)
    Check(before + Sep + after == S);

  // Each ListItem call scans from the start of the text, so the cap of 64 keeps the rejoining from
  // growing quadratically on long inputs.
  const int32_t count = SeparatorCount(S, Sep);
  // The pieces put back together with their separators give the text again.
  if (!Sep.empty() && count < 64) {
    // Items count from 1: "a,b,c" split at "," has two separators, items 1 to 3 rebuild it, and
    // item 4 must be empty.
    std::string joined = ListItem(S, Sep, 1);
    for (int32_t k = 2; k <= count + 1; ++k) joined += Sep + ListItem(S, Sep, k);
    Check(joined == S);
    Check(ListItem(S, Sep, count + 2).empty());
  }
  // Results are dropped here: N may be negative or huge, and the calls only have to return.
  ListItem(S, Sep, N);
  ElementName(S, N, List);
  NamedSetting(S, N, List);
  ExifReader::DecodeValueName(List, S);
}

void CheckDecoders(const std::string& S) {
  using namespace MakerNotes;
  Check(DecodeExposureInfo1(S).starts_with(S));
  Check(DecodeExposureInfo2(S).starts_with(S));
  Check(DecodeCustomFunctions(S).starts_with(S));
  DecodeLensInfo(S);
  ExifReader::DecodeGpsTime(S);
  ExifReader::DecodeGpsPosition(S);
  ExifReader::RationalTextToFloat(S);
  std::string printable = S;
  ExifReader::PrintableText(printable);
  Check(printable.size() <= ExifReader::PrintableLength);
  for (char c : printable) Check(static_cast<unsigned char>(c) >= 32);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  FuzzedDataProvider in(Data, Size);
  ExifReader::BigEndianData = in.ConsumeBool();
  const int32_t n = in.ConsumeIntegral<int32_t>();
  // Exif formats run from 1 to 12, so -1, 0 and 13 try the numbers just outside.
  const int32_t format = in.ConsumeIntegralInRange<int32_t>(-1, 13);
  const int decimals = in.ConsumeIntegralInRange<int>(0, 20);
  const double number = in.ConsumeFloatingPoint<double>();
  const std::string sep = in.ConsumeRandomLengthString(8);
  const std::string list = in.ConsumeRandomLengthString(256);
  const std::string text = in.ConsumeRandomLengthString(4096);
  const std::string raw = in.ConsumeRemainingBytesAsString();

  CheckTextFunctions(text, sep, n, list);
  CheckDecoders(text);
  ExifReader::FormatFixed(number, decimals);
  try {
    ExifReader::ValueToNumber(raw, format);
  } catch (const Platform::KalvoError&) {
  }
  try {
    std::string rendered;
    ExifReader::RenderValueText(rendered, raw, format, list);
    CheckDecoders(rendered);
    // A rendering that stops once the shown characters are there begins the whole one.
    std::string shown;
    ExifReader::RenderValueText(shown, raw, format, list, ExifReader::PrintableLength);
    // The limited rendering may run past the limit, but it must be a prefix of the full one and no
    // shorter than the limit or the full text, whichever is less.
    Check(rendered.starts_with(shown) &&
          shown.size() >= std::min(rendered.size(), ExifReader::PrintableLength));
  } catch (const Platform::KalvoError&) {
  }
  return 0;
}
