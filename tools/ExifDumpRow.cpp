// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExifDumpRow.h"

#include <array>

#include "ImageInfo.h"

namespace ExifDump {
namespace {

// A dump line is one CR LF.
std::size_t LineCount(std::string_view dump) {
  std::size_t lines = 0;
  // Each search resumes two characters past the last match, so "a\r\nb\r\n" counts 2, and text
  // after the final CR LF adds nothing.
  for (std::size_t at = dump.find("\r\n"); at != std::string_view::npos;
       at = dump.find("\r\n", at + 2))
    ++lines;
  return lines;
}

const char* Bool(bool value) {
  return value ? "true" : "false";
}

}  // namespace

std::string Escaped(std::string_view text) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed: 0xE9 would then be negative and index before the start of Digits.
    // As unsigned it gives 14 and 9, written \xe9.
    const auto byte = static_cast<unsigned char>(c);
    // Escaping tab, CR and LF keeps a value from splitting the row or its columns; escaping the
    // backslash keeps a literal "\x41" distinct from an escaped byte.
    if (byte < 0x20 || byte > 0x7E || byte == '\\') {
      out += "\\x";
      out += Digits[byte >> 4];
      out += Digits[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string Row(std::string_view file, bool answer) {
  const ExifReader::TImageInfo& info = ExifReader::ImageInfo;
  // The order here is the column order of the output.
  const std::array<std::string, 10> fields = {
      Escaped(file),
      Bool(answer),
      Escaped(info.ErrorText),
      Escaped(info.DateTimeText),
      Escaped(info.MakeText),
      Escaped(info.ModelText),
      Bool(info.MakerNoteDecoded),
      Escaped(info.MakerName),
      std::to_string(LineCount(info.TagDumpText)),
      std::to_string(LineCount(info.MakerTagDumpText)),
  };
  std::string row;
  for (const std::string& field : fields) {
    if (!row.empty())
      row += '\t';
    row += field;
  }
  return row;
}

}  // namespace ExifDump
