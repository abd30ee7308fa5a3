// SPDX-License-Identifier: GPL-3.0-or-later
// Google Takeout's JSON and the names it pairs by, on arbitrary bytes: the taken time of any text,
// the JSON names that any picture name asks for, and the pairs among the lines of the input read
// as one folder's names.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Sidecars.h"
#include "Takeout.h"
#include "TextPieces.h"

namespace {

void Check(bool Holds) {
  if (!Holds)
    std::abort();
}

bool IsUtf8(std::string_view Text) {
  for (std::size_t pos = 0; pos < Text.size();) {
    char32_t codePoint = 0;
    const std::size_t length = Platform::DecodeUtf8(Text, pos, codePoint);
    if (length == 0)
      return false;
    pos += length;
  }
  return true;
}

constexpr std::string_view LongestEnd = ".supplemental-metadata.json";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view input(reinterpret_cast<const char*>(Data), Size);
  (void)Rename::TakeoutTakenTime(input);

  const std::string name(input.substr(0, 300));
  // Every JSON name the picture may ask for, none held; then the first held is the one asked.
  std::vector<std::string> asked;
  Check(!Rename::FirstTakeoutAsk(name, [&](std::string_view Json) {
    Check(Json.ends_with(".json"));
    // The part before ".json" is cut, and a copy's number stands before ".json"; a motion part's
    // still is its name and ".jpg".
    Check(Json.size() <= name.size() + std::string_view(".jpg").size() + LongestEnd.size());
    // Never cut inside a character.
    Check(!IsUtf8(name) || IsUtf8(Json));
    asked.emplace_back(Json);
    return false;
  }));
  if (!asked.empty()) {
    const auto ask =
        Rename::FirstTakeoutAsk(name, [&](std::string_view Json) { return Json == asked.back(); });
    Check(ask && ask->Json == asked.back());
    // Only a JSON of the picture's own name follows it.
    Check(!ask->Follows || ask->Whose == name);
  }

  // The lines as a folder's names, each picture's JSON a JSON of the folder, and a JSON that
  // follows a picture also the one that picture takes its date from.
  std::vector<std::string> names;
  for (std::size_t from = 0; from <= input.size() && names.size() < 32;) {
    const std::size_t end = std::min(input.find('\n', from), input.size());
    names.emplace_back(input.substr(from, std::min<std::size_t>(end - from, 300)));
    from = end + 1;
  }
  const Rename::TSidecars sidecars(names);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (const auto json = sidecars.TakeoutJsonOf(i)) {
      Check(*json < names.size() && Rename::IsJsonName(names[*json]));
      Check(!sidecars.IsSidecar(i));
    }
    if (const auto of = sidecars.Of(i);
        of && of->Convention == Rename::TSidecarConvention::TakeoutJson) {
      // A JSON that keeps its name is some picture's, but follows none.
      if (of->Picture == Rename::NoPicture) {
        bool lent = false;
        for (std::size_t k = 0; k < names.size(); ++k)
          lent = lent || sidecars.TakeoutJsonOf(k) == i;
        Check(lent);
      } else {
        Check(sidecars.TakeoutJsonOf(of->Picture) == i);
      }
    }
  }
  return 0;
}
