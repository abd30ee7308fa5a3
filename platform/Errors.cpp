// SPDX-License-Identifier: GPL-3.0-or-later
#include "Errors.h"

#include <cstring>

namespace Platform {

std::string SystemReason(int Error) {
  char buffer[256];
  // The GNU form answers the text, which may or may not be the buffer.
  return strerror_r(Error, buffer, sizeof buffer);
}

}  // namespace Platform
