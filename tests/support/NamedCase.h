// SPDX-License-Identifier: GPL-3.0-or-later
// Test cases of a table carry a Name, and each case struct shows it through a PrintTo of its own
// (a friend defined in the struct, which GoogleTest's printer finds wherever the struct lives):
//
//   struct TSomeCase {
//     const char* Name;
//     ...
//     friend void PrintTo(const TSomeCase& c, std::ostream* os) { *os << c.Name; }
//   };
//
// Failure messages and CTest's test names then show the name instead of the case's bytes.
#pragma once

#include <ostream>
#include <string>

// The test name generator of INSTANTIATE_TEST_SUITE_P for such a table.
inline constexpr auto CaseName = [](const auto& Info) { return std::string(Info.param.Name); };
