// SPDX-License-Identifier: GPL-3.0-or-later
#include "Brotli.h"

#include <brotli/decode.h>

#include <cstdint>
#include <memory>

namespace ExifReader {
namespace {

// The output grows by this much at a time, so a small stream never reserves the whole limit.
constexpr std::size_t OutputStep = 64 << 10;

struct TDecoderFree {
  void operator()(BrotliDecoderState* State) const { BrotliDecoderDestroyInstance(State); }
};

}  // namespace

std::optional<std::string> DecompressBrotli(std::string_view Data, std::size_t Limit) {
  const std::unique_ptr<BrotliDecoderState, TDecoderFree> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder)
    return std::nullopt;
  std::size_t availableIn = Data.size();
  const uint8_t* nextIn = reinterpret_cast<const uint8_t*>(Data.data());
  std::string out;
  std::size_t produced = 0;
  for (;;) {
    // One byte beyond the limit tells a stream that ends there from one that goes on.
    const std::size_t left = Limit - produced;
    out.resize(produced + (left < OutputStep ? left + 1 : OutputStep));
    std::size_t availableOut = out.size() - produced;
    uint8_t* nextOut = reinterpret_cast<uint8_t*>(out.data()) + produced;
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &availableIn, &nextIn, &availableOut, &nextOut, nullptr);
    produced = out.size() - availableOut;
    if (produced > Limit)
      return std::nullopt;
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        if (availableIn != 0)
          return std::nullopt;
        out.resize(produced);
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        break;
      default:
        // An error, or a stream cut short: every byte of the input was given.
        return std::nullopt;
    }
  }
}

}  // namespace ExifReader
