// SPDX-License-Identifier: GPL-3.0-or-later
// 32-bit arithmetic that raises instead of wrapping, as every sum and product on file data must.
#pragma once

#include <cstdint>
#include <limits>

#include "Errors.h"

namespace Platform {

inline int32_t CheckedAdd(int32_t a, int32_t b) {
  int32_t result;
  if (__builtin_add_overflow(a, b, &result))
    throw OverflowError();
  return result;
}

inline int32_t CheckedSub(int32_t a, int32_t b) {
  int32_t result;
  if (__builtin_sub_overflow(a, b, &result))
    throw OverflowError();
  return result;
}

inline int32_t CheckedMul(int32_t a, int32_t b) {
  int32_t result;
  if (__builtin_mul_overflow(a, b, &result))
    throw OverflowError();
  return result;
}

}  // namespace Platform
