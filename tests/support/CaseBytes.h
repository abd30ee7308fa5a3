// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a test case: given as they are, or made when its test asks for them. Each test runs
// in a program of its own, which builds the cases of all its tests when it starts: a case of
// megabytes built there costs every other test of the program its time and memory, so such a case
// is given as a maker that only its own test calls.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace TestSupport {

class TCaseBytes {
 public:
  TCaseBytes(std::string Bytes) : bytes_(std::move(Bytes)) {}
  TCaseBytes(const char* Bytes) : bytes_(Bytes) {}
  template <class TMake>
  requires std::is_invocable_r_v<std::string, TMake> &&
      (!std::convertible_to<TMake, std::string>)TCaseBytes(TMake Make)
      : make_(std::move(Make)) {}

  std::string operator()() const { return make_ ? make_() : bytes_; }

 private:
  std::string bytes_;
  std::function<std::string()> make_;
};

}  // namespace TestSupport
