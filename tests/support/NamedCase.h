// Test cases of a table carry a Name; failure messages and test names show it instead of the
// case's bytes.
#pragma once

#include <ostream>
#include <string>

template <typename Case>
requires requires(const Case& c) {
  c.Name;
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.Name;
}

// The test name generator of INSTANTIATE_TEST_SUITE_P for such a table.
inline constexpr auto CaseName = [](const auto& Info) { return std::string(Info.param.Name); };
