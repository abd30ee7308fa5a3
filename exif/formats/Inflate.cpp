// SPDX-License-Identifier: GPL-3.0-or-later
#include "Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace ExifReader {

std::optional<std::string> InflateZlib(std::string_view Data, std::size_t Limit) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK)
    return std::nullopt;
  struct TEnd {
    z_stream& Stream;
    ~TEnd() { inflateEnd(&Stream); }
  } end{stream};

  // zlib counts in 32 bits; a PNG chunk is shorter than 2^31 bytes anyway.
  if (Data.size() > UINT_MAX)
    return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data.data()));
  stream.avail_in = static_cast<uInt>(Data.size());

  // One byte beyond the limit tells output that would pass it from output that ends there.
  std::string out;
  constexpr std::size_t Step = 64 * 1024;
  int status = Z_OK;
  while (status == Z_OK) {
    const std::size_t have = out.size();
    const std::size_t room = std::min(Step, Limit + 1 - have);
    if (room == 0)
      return std::nullopt;
    out.resize(have + room);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + have);
    stream.avail_out = static_cast<uInt>(room);
    status = inflate(&stream, Z_NO_FLUSH);
    out.resize(have + (room - stream.avail_out));
    if (out.size() > Limit)
      return std::nullopt;
    // Output room was left and no input either: the data is cut short.
    if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
      return std::nullopt;
  }
  if (status != Z_STREAM_END)
    return std::nullopt;
  return out;
}

}  // namespace ExifReader
