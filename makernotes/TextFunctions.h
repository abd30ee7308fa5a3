// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting and naming the pieces of a rendered value text, for the maker-note decoders.
// None of these raises.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace MakerNotes {

// S before the first Sep; S itself when Sep does not occur (or is empty).
std::string TextBefore(std::string_view S, std::string_view Sep);
// S after the first Sep; empty when Sep does not occur, S itself when Sep is empty.
std::string TextAfter(std::string_view S, std::string_view Sep);
// The N-th piece of S between Seps, counted from 1; N of 1 or less gives the first, a piece
// beyond the last is empty.
std::string ListItem(std::string_view S, std::string_view Sep, int32_t N);
// Occurrences of Sep in S, counted from the left without overlap.
int32_t SeparatorCount(std::string_view S, std::string_view Sep);
// The value-list name of element K, counted from 0, of the comma-separated list S.
std::string ElementName(std::string_view S, int32_t K, std::string_view List);
// "Label = name of N in List".
std::string NamedSetting(std::string_view Label, int32_t N, std::string_view List);

}  // namespace MakerNotes
