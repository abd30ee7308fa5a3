// Test cases of a table carry a Name; failure messages show it instead of the case's bytes.
#pragma once

#include <ostream>

template <typename Case>
requires requires(const Case& c) {
  c.Name;
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.Name;
}
