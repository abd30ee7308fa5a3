// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sidecars.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "FolderRows.h"
#include "Takeout.h"
#include "TextPieces.h"

namespace Rename {
namespace {

struct TSuffix {
  const char* Text;  // lower case
  bool WholeName;
  bool Stem;
};

// ".xmp" is written after either convention, by different programs.
// clang-format off
constexpr TSuffix Suffixes[] = {
    // suffix  whole name  stem
    {".xmp",   true,       true},
    {".pp3",   true,       false},
    {".dop",   true,       false},
    {".aae",   false,      true},
    {".thm",   false,      true},
};
// clang-format on
constexpr std::size_t SuffixSize = 4;
static_assert(std::ranges::all_of(Suffixes, [](const TSuffix& S) {
  return std::string_view(S.Text).size() == SuffixSize;
}));

const TSuffix* SidecarSuffix(std::string_view Name) {
  if (Name.size() < SuffixSize || Name[Name.size() - SuffixSize] != '.')
    return nullptr;
  const std::string suffix = Platform::AsciiLowerCase(Name.substr(Name.size() - SuffixSize));
  for (const TSuffix& s : Suffixes)
    if (suffix == s.Text)
      return &s;
  return nullptr;
}

// Name without its extension; a dot in the name of its folder starts none.
std::string_view StemOf(std::string_view Name) {
  const std::size_t dot = Name.rfind('.');
  return dot == std::string_view::npos || dot < FolderPartOf(Name).size() ? Name
                                                                          : Name.substr(0, dot);
}

}  // namespace

TSidecars::TSidecars(const std::vector<std::string>& Names) {
  std::vector<std::pair<std::size_t, std::size_t>> following;  // picture, sidecar
  PairBySuffix(Names, following);
  PairTakeoutJsons(Names, following);
  std::sort(following.begin(), following.end());
  pictures_.reserve(following.size());
  following_.reserve(following.size());
  for (const auto& [picture, sidecar] : following) {
    pictures_.push_back(picture);
    following_.push_back(sidecar);
  }
}

void TSidecars::PairBySuffix(const std::vector<std::string>& Names,
                             std::vector<std::pair<std::size_t, std::size_t>>& Following) {
  struct TCandidate {
    std::size_t Index;
    const TSuffix* Suffix;
  };
  std::vector<TCandidate> candidates;
  for (std::size_t i = 0; i < Names.size(); ++i)
    if (const TSuffix* suffix = SidecarSuffix(Names[i]))
      candidates.push_back({i, suffix});
  // Most folders end here, at one look at each name's end.
  if (candidates.empty())
    return;

  // The pictures the candidates ask for, by whole name and by stem, found in one pass over the
  // names: no scan per candidate, however large the folder. Both conventions ask by the name
  // before the suffix.
  constexpr std::size_t None = static_cast<std::size_t>(-1);
  struct TPartners {
    std::size_t ByName = None;
    std::size_t ByStem = None;
  };
  std::unordered_map<std::string_view, TPartners> wanted;
  wanted.reserve(candidates.size());
  std::vector<TPartners*> partners;  // of each candidate; the map's nodes stay where they are
  partners.reserve(candidates.size());
  for (const TCandidate& c : candidates) {
    const std::string_view base =
        std::string_view(Names[c.Index]).substr(0, Names[c.Index].size() - SuffixSize);
    partners.push_back(FileNameOf(base).empty() ? nullptr : &wanted[base]);
  }
  std::size_t next = 0;  // the next candidate, which is no picture
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (next < candidates.size() && candidates[next].Index == i) {
      ++next;
      continue;
    }
    if (const auto found = wanted.find(Names[i]); found != wanted.end())
      if (found->second.ByName == None)
        found->second.ByName = i;
    const std::string_view stem = StemOf(Names[i]);
    if (FileNameOf(stem).empty())
      continue;
    if (const auto found = wanted.find(stem); found != wanted.end())
      if (found->second.ByStem == None)
        found->second.ByStem = i;
  }

  for (std::size_t k = 0; k < candidates.size(); ++k) {
    const TCandidate& c = candidates[k];
    if (partners[k] == nullptr)
      continue;
    std::optional<TSidecarOf> of;
    if (c.Suffix->WholeName && partners[k]->ByName != None)
      of = TSidecarOf{partners[k]->ByName, TSidecarConvention::WholeName};
    else if (c.Suffix->Stem && partners[k]->ByStem != None)
      of = TSidecarOf{partners[k]->ByStem, TSidecarConvention::Stem};
    if (!of)
      continue;
    if (of_.empty())
      of_.resize(Names.size());
    of_[c.Index] = of;
    Following.emplace_back(of->Picture, c.Index);
  }
}

void TSidecars::PairTakeoutJsons(const std::vector<std::string>& Names,
                                 std::vector<std::pair<std::size_t, std::size_t>>& Following) {
  std::unordered_map<std::string_view, std::size_t> jsons;
  for (std::size_t i = 0; i < Names.size(); ++i)
    if (IsJsonName(Names[i]))
      jsons.emplace(Names[i], i);
  if (jsons.empty())
    return;
  constexpr std::size_t None = static_cast<std::size_t>(-1);
  // The JSON each picture's name asks for, and how many pictures (not edited copies) ask for it.
  // A JSON lies in its picture's folder, named after the picture's own name.
  const auto jsonOf = [&](std::string_view Folder, std::string_view Picture) {
    for (const std::string& name : TakeoutJsonNames(Picture))
      if (const auto found = jsons.find(std::string(Folder) + name); found != jsons.end())
        return found->second;
    return None;
  };
  std::vector<std::size_t> asked(Names.size(), None);
  std::unordered_map<std::size_t, int> claims;
  for (std::size_t i = 0; i < Names.size(); ++i) {
    // A sidecar of any kind is no picture here, and a JSON has none of its own.
    if ((!of_.empty() && of_[i]) || jsons.contains(Names[i]))
      continue;
    const std::string_view name = FileNameOf(Names[i]);
    const std::optional<std::string> original = EditedCopyOriginal(name);
    asked[i] = jsonOf(FolderPartOf(Names[i]), original ? *original : name);
    if (asked[i] != None && !original)
      ++claims[asked[i]];
  }
  for (std::size_t i = 0; i < Names.size(); ++i) {
    // Two pictures that claim one JSON pair with neither: its title would be the only clue.
    if (asked[i] == None || claims[asked[i]] != 1)
      continue;
    if (takeout_.empty())
      takeout_.assign(Names.size(), None);
    takeout_[i] = asked[i];
    // An edited copy takes its original's date but moves no JSON.
    if (EditedCopyOriginal(FileNameOf(Names[i])))
      continue;
    if (of_.empty())
      of_.resize(Names.size());
    of_[asked[i]] = TSidecarOf{i, TSidecarConvention::TakeoutJson};
    Following.emplace_back(i, asked[i]);
  }
}

std::optional<std::size_t> TSidecars::TakeoutJsonOf(std::size_t Picture) const {
  if (Picture >= takeout_.size() || takeout_[Picture] == static_cast<std::size_t>(-1))
    return std::nullopt;
  return takeout_[Picture];
}

std::span<const std::size_t> TSidecars::Following(std::size_t Picture) const {
  const auto [from, to] = std::equal_range(pictures_.begin(), pictures_.end(), Picture);
  return std::span(following_)
      .subspan(static_cast<std::size_t>(from - pictures_.begin()),
               static_cast<std::size_t>(to - from));
}

std::string SidecarNewName(const std::string& SidecarName, TSidecarConvention Convention,
                           const std::string& PictureNewName) {
  const std::string suffix =
      SidecarName.size() >= SuffixSize ? SidecarName.substr(SidecarName.size() - SuffixSize) : "";
  if (Convention == TSidecarConvention::TakeoutJson)
    return PictureNewName + SidecarName.substr(SidecarName.size() - 5);
  if (Convention == TSidecarConvention::WholeName)
    return PictureNewName + suffix;
  // A picture's new name without a dot has no extension left to replace.
  return std::string(StemOf(PictureNewName)) + suffix;
}

}  // namespace Rename
