// SPDX-License-Identifier: GPL-3.0-or-later
// The files that editing programs, phones and cameras keep beside a picture and find by its name:
// they must take its new name with it, or the picture loses its edits. Found from the list's
// names alone, with no request to the file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Rename {

enum class TSidecarConvention : uint8_t {
  // The picture's whole name and ".xmp", ".pp3" or ".dop": IMG_0001.CR2.xmp.
  WholeName,
  // The picture's name with ".xmp", ".aae" or ".thm" in place of its extension: IMG_1034.AAE.
  Stem,
  // The JSON a Google Takeout export writes beside a picture (Takeout.h):
  // IMG_1234.JPG.supplemental-metadata.json; it follows as the picture's new name and ".json".
  TakeoutJson,
};

struct TSidecarOf {
  // Its picture's index in the names; NoPicture for a Takeout JSON whose own picture is not in the
  // folder while another file takes its date: it keeps its name, for the picture it belongs to.
  std::size_t Picture;
  TSidecarConvention Convention;
};
inline constexpr std::size_t NoPicture = static_cast<std::size_t>(-1);

// The pairs among the names of a listing's files, in the list's order; a name of a folder below
// (a path, "2019/IMG_0001.xmp") pairs within that folder alone. Suffixes match in any
// ASCII letter case, the picture's part byte for byte. A file whose name ends in a sidecar's
// suffix is never a picture here: one without a partner is an ordinary file. A name matching
// both conventions goes by its whole name; where the stem matches several pictures, the first
// in the list's order is the partner. A name without a dot is all stem; an empty stem matches
// nothing (".xmp" is no sidecar, ".CR2" has sidecars by its whole name only).
class TSidecars {
 public:
  explicit TSidecars(const std::vector<std::string>& Names);

  std::optional<TSidecarOf> Of(std::size_t Index) const {
    return Index < of_.size() ? of_[Index] : std::nullopt;
  }
  bool IsSidecar(std::size_t Index) const { return Of(Index).has_value(); }

  // The sidecars of the picture Names[Picture], in the list's order.
  std::span<const std::size_t> Following(std::size_t Picture) const;

  // The Takeout JSON that holds the moment of Names[Picture]: its own, or that of the file it
  // comes from (an edited copy's original, a motion part's still, a second copy's first;
  // Takeout.h), which it does not move. Nothing where the JSON its name asks for is another name's
  // too.
  std::optional<std::size_t> TakeoutJsonOf(std::size_t Picture) const;

 private:
  void PairBySuffix(const std::vector<std::string>& Names,
                    std::vector<std::pair<std::size_t, std::size_t>>& Following);
  void PairTakeoutJsons(const std::vector<std::string>& Names,
                        std::vector<std::pair<std::size_t, std::size_t>>& Following);

  std::vector<std::optional<TSidecarOf>> of_;  // empty where the folder has no sidecar
  // The sidecars that have a picture, by their picture's index and then their own; pictures_[k]
  // is the picture of following_[k].
  std::vector<std::size_t> pictures_;
  std::vector<std::size_t> following_;
  std::vector<std::size_t> takeout_;  // the JSON of each picture; empty where there is none
};

// The name a sidecar takes when its picture is renamed to PictureNewName: that name followed by
// the sidecar's suffix as it stands (whole name, Takeout's ".json"), or that name with the
// sidecar's extension as it stands in place of its own (stem).
std::string SidecarNewName(const std::string& SidecarName, TSidecarConvention Convention,
                           const std::string& PictureNewName);

}  // namespace Rename
