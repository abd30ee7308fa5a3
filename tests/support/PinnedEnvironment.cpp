// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every test program: the tests run in the C locale and in UTC whatever the machine
// is set to, so shown dates, numbers and the system's messages are the ones they expect, also
// when a test program is started by hand.
#include <cstdlib>
#include <ctime>

namespace {

const bool Pinned = [] {
  setenv("LC_ALL", "C", 1);
  setenv("TZ", "UTC", 1);
  tzset();
  return true;
}();

}  // namespace
