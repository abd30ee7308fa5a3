// SPDX-License-Identifier: GPL-3.0-or-later
// Google Takeout's JSON and the names it pairs by, on arbitrary bytes: the taken time of any text,
// and the JSON names and edited copy's original of any picture name.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Takeout.h"

namespace {

void Check(bool Holds) {
  if (!Holds)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view input(reinterpret_cast<const char*>(Data), Size);
  (void)Rename::TakeoutTakenTime(input);

  const std::string name(input.substr(0, 300));
  for (const std::string& json : Rename::TakeoutJsonNames(name)) {
    Check(json.ends_with(".json"));
    // The part before ".json" is cut, and a copy's number stands before ".json".
    Check(json.size() <= name.size() + std::string_view(".supplemental-metadata.json").size());
  }
  if (const auto original = Rename::EditedCopyOriginal(name))
    Check(original->size() < name.size());
  return 0;
}
