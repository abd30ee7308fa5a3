// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextFunctions.h"

#include "ReaderState.h"
#include "TagTables.h"

namespace MakerNotes {

namespace {

// The piece after Skip separators, as a view into S; pieces beyond the last are empty.
std::string_view Piece(std::string_view S, std::string_view Sep, int32_t Skip) {
  // An empty separator is found at position 0 without advancing, so the text counts as one
  // undivided piece.
  if (Sep.empty())
    return S;
  for (; Skip > 0; --Skip) {
    const auto at = S.find(Sep);
    if (at == std::string_view::npos)
      return {};
    S.remove_prefix(at + Sep.size());
  }
  // For "a,b,c" and a skip of 2, the loop leaves "c", and the missing separator makes substr
  // return all of it.
  return S.substr(0, S.find(Sep));
}

}  // namespace

std::string TextBefore(std::string_view S, std::string_view Sep) {
  if (Sep.empty())
    return std::string(S);
  return std::string(S.substr(0, S.find(Sep)));
}

std::string TextAfter(std::string_view S, std::string_view Sep) {
  if (Sep.empty())
    return std::string(S);
  const auto at = S.find(Sep);
  // Without a separator TextBefore returns the whole text, so the part after it is empty.
  if (at == std::string_view::npos)
    return {};
  return std::string(S.substr(at + Sep.size()));
}

std::string ListItem(std::string_view S, std::string_view Sep, int32_t N) {
  // Subtracting only when N is above 1 avoids overflow at the lowest integer; zero and negative
  // numbers give the first item.
  return std::string(Piece(S, Sep, N > 1 ? N - 1 : 0));
}

int32_t SeparatorCount(std::string_view S, std::string_view Sep) {
  if (Sep.empty())
    return 0;
  int32_t count = 0;
  // Matches don't overlap: "aa" occurs twice in "aaaa", which agrees with how Piece cuts.
  for (auto at = S.find(Sep); at != std::string_view::npos; at = S.find(Sep, at + Sep.size()))
    ++count;
  return count;
}

std::string ElementName(std::string_view S, int32_t K, std::string_view List) {
  // K counts from 0, unlike ListItem's N, and a negative K means the first element.
  return ExifReader::DecodeValueName(List, Piece(S, ExifReader::ListSeparator, K > 0 ? K : 0));
}

std::string NamedSetting(std::string_view Label, int32_t N, std::string_view List) {
  return std::string(Label) + std::string(ExifReader::NameValueSeparator) +
         ExifReader::DecodeValueName(List, std::to_string(N));
}

}  // namespace MakerNotes
