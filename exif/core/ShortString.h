// SPDX-License-Identifier: GPL-3.0-or-later
// A text of bounded length: storing a longer text keeps its first N bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ExifReader {

template <std::size_t N>
class ShortString {
 public:
  static constexpr std::size_t Capacity = N;

  ShortString() = default;
  ShortString(std::string_view text) { *this = text; }  // NOLINT: stores like an assignment
  ShortString& operator=(std::string_view text) {
    text_.assign(text.substr(0, N));
    return *this;
  }

  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT: reads like a string
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  void clear() { text_.clear(); }

  friend bool operator==(const ShortString& a, std::string_view b) { return a.text_ == b; }

 private:
  std::string text_;
};

}  // namespace ExifReader
