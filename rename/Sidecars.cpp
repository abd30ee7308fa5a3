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
  // The first JSON of its folder that each picture asks for, by its own name: a JSON lies in its
  // picture's folder.
  struct TClaim {
    std::size_t Picture;
    std::size_t Json;
    TTakeoutAsk Ask;
  };
  std::vector<TClaim> claims;
  for (std::size_t i = 0; i < Names.size(); ++i) {
    // A sidecar of any kind is no picture here, and a JSON has none of its own.
    if ((!of_.empty() && of_[i]) || IsJsonName(Names[i]))
      continue;
    std::size_t json = 0;
    const std::string folder(FolderPartOf(Names[i]));
    std::optional<TTakeoutAsk> ask =
        FirstTakeoutAsk(FileNameOf(Names[i]), [&](std::string_view Json) {
          const auto found = jsons.find(folder + std::string(Json));
          if (found != jsons.end())
            json = found->second;
          return found != jsons.end();
        });
    if (ask)
      claims.push_back({i, json, std::move(*ask)});
  }
  // Whose each claimed JSON is, by its index: the name that asks for it in the most exact form.
  // Two names that ask for it in that form leave it no one's: its title would be the only clue.
  struct TOwner {
    const TTakeoutAsk* Ask = nullptr;
    bool Ambiguous = false;
  };
  std::vector<TOwner> owners(Names.size());
  for (const TClaim& c : claims) {
    TOwner& owner = owners[c.Json];
    if (owner.Ask == nullptr || c.Ask.Form < owner.Ask->Form)
      owner = TOwner{&c.Ask, false};
    else if (c.Ask.Form == owner.Ask->Form && c.Ask.Whose != owner.Ask->Whose)
      owner.Ambiguous = true;
  }
  constexpr std::size_t None = static_cast<std::size_t>(-1);
  for (const TClaim& c : claims) {
    const TOwner& owner = owners[c.Json];
    if (owner.Ambiguous || c.Ask.Whose != owner.Ask->Whose)
      continue;
    if (takeout_.empty())
      takeout_.assign(Names.size(), None);
    takeout_[c.Picture] = c.Json;
    // Only the picture whose own name the JSON carries moves it; an edited copy, a motion part or
    // a second copy takes the date of another file's JSON and leaves it.
    if (!c.Ask.Follows)
      continue;
    if (of_.empty())
      of_.resize(Names.size());
    of_[c.Json] = TSidecarOf{c.Picture, TSidecarConvention::TakeoutJson};
    Following.emplace_back(c.Picture, c.Json);
  }
  // A JSON whose date an edit, a motion part or a copy takes while its own picture is elsewhere
  // (another album's folder): renamed by the time of the download it would pair with nothing.
  for (const TClaim& c : claims) {
    if (takeout_.empty() || takeout_[c.Picture] != c.Json || (!of_.empty() && of_[c.Json]))
      continue;
    if (of_.empty())
      of_.resize(Names.size());
    of_[c.Json] = TSidecarOf{NoPicture, TSidecarConvention::TakeoutJson};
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
