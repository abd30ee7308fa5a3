// SPDX-License-Identifier: GPL-3.0-or-later
// The new-name rule on arbitrary names, date texts, typed years and packed file times, and a
// second run over the names it makes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "Errors.h"
#include "NewNameRule.h"

namespace {

// Cuts one fuzz input into a packed time, a typed year, a date text and an old name, and aborts
// when a result breaks a rule. The old name yields the suffix that both later checks share; the
// date text and the packed time each yield numbers to be formatted with it. The listed conversion,
// range and date errors are accepted answers, while any other exception escapes and ends the run.
void Check(bool Holds) {
  if (!Holds)
    std::abort();
}

void CheckNumbers(const Rename::TNameNumbers& n, const std::string& Suffix) {
  const std::string name = Rename::FormatNewName(n, Suffix);
  Check(name.size() <= 6 * 5 + 5 + 1 + Suffix.size());
  Check(name.ends_with(" " + Suffix));
  // A second run by the same moment keeps what the first made: a name with a four-digit year.
  if (n.Year <= 9999 && n.Month <= 99 && n.Day <= 99 && n.Hour <= 99 && n.Minute <= 99 &&
      n.Second <= 99)
    Check(Rename::NewNameSuffix(name) == Suffix);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  using namespace Rename;
  FuzzedDataProvider in(Data, Size);
  const int32_t packedTime = in.ConsumeIntegral<int32_t>();
  const std::string year = in.ConsumeRandomLengthString(16);
  const std::string date = in.ConsumeRandomLengthString(64);
  const std::string oldName = in.ConsumeRemainingBytesAsString();

  const std::string suffix = NewNameSuffix(oldName);
  // A new name must stay a name in the same folder: no separator, no end mark it did not have.
  if (oldName.find('/') == std::string::npos)
    Check(suffix.find('/') == std::string::npos);
  if (oldName.find('\0') == std::string::npos)
    Check(suffix.find('\0') == std::string::npos);
  Check(suffix.size() <= 12 * 4);
  if (oldName.size() <= 12 &&
      oldName.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos &&
      oldName.find_first_not_of(" !\"#$%&'()*+,-.0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ_") ==
          std::string::npos)
    Check(suffix == oldName);

  try {
    CheckNumbers(NameNumbersFromDateText(date, year), suffix);
  } catch (const Platform::ConversionError&) {
  } catch (const Platform::RangeError&) {
  }
  try {
    const TNameNumbers n = NameNumbersFromFileTime(packedTime);
    Check(n.Year >= 1980 && n.Year <= 2107 && n.Month >= 1 && n.Month <= 12 && n.Day >= 1 &&
          n.Day <= 31 && n.Hour <= 23 && n.Minute <= 59 && n.Second <= 59);
    CheckNumbers(n, suffix);
  } catch (const Platform::DateEncodingError&) {
  }
  return 0;
}
