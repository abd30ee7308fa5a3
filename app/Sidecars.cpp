// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sidecars.h"

#include <algorithm>
#include <string_view>

#include "TextPieces.h"

namespace KalvoMainU {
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

std::string_view StemOf(std::string_view Name) {
  const std::size_t dot = Name.rfind('.');
  return dot == std::string_view::npos ? Name : Name.substr(0, dot);
}

}  // namespace

TSidecars::TSidecars(const std::vector<std::string>& Names) {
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
  // names: no scan per candidate, however large the folder.
  constexpr std::size_t None = static_cast<std::size_t>(-1);
  std::unordered_map<std::string_view, std::size_t> byName;
  std::unordered_map<std::string_view, std::size_t> byStem;
  const auto baseOf = [&Names](const TCandidate& C) {
    return std::string_view(Names[C.Index]).substr(0, Names[C.Index].size() - SuffixSize);
  };
  for (const TCandidate& c : candidates) {
    const std::string_view base = baseOf(c);
    if (base.empty())
      continue;
    if (c.Suffix->WholeName)
      byName.emplace(base, None);
    if (c.Suffix->Stem)
      byStem.emplace(base, None);
  }
  std::size_t next = 0;  // the next candidate, which is no picture
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (next < candidates.size() && candidates[next].Index == i) {
      ++next;
      continue;
    }
    if (const auto found = byName.find(Names[i]); found != byName.end() && found->second == None)
      found->second = i;
    const std::string_view stem = StemOf(Names[i]);
    if (stem.empty())
      continue;
    if (const auto found = byStem.find(stem); found != byStem.end() && found->second == None)
      found->second = i;
  }

  for (const TCandidate& c : candidates) {
    const std::string_view base = baseOf(c);
    std::optional<TSidecarOf> of;
    const auto whole = byName.find(base);
    const auto stem = byStem.find(base);
    if (c.Suffix->WholeName && whole != byName.end() && whole->second != None)
      of = TSidecarOf{whole->second, TSidecarConvention::WholeName};
    else if (c.Suffix->Stem && stem != byStem.end() && stem->second != None)
      of = TSidecarOf{stem->second, TSidecarConvention::Stem};
    if (!of)
      continue;
    if (FOf.empty())
      FOf.resize(Names.size());
    FOf[c.Index] = of;
    FFollowing[of->Picture].push_back(c.Index);
  }
}

const std::vector<std::size_t>& TSidecars::Following(std::size_t Picture) const {
  static const std::vector<std::size_t> none;
  const auto found = FFollowing.find(Picture);
  return found != FFollowing.end() ? found->second : none;
}

std::string SidecarNewName(const std::string& SidecarName, TSidecarConvention Convention,
                           const std::string& PictureNewName) {
  const std::string suffix =
      SidecarName.size() >= SuffixSize ? SidecarName.substr(SidecarName.size() - SuffixSize) : "";
  if (Convention == TSidecarConvention::WholeName)
    return PictureNewName + suffix;
  // A picture's new name without a dot has no extension left to replace.
  return std::string(StemOf(PictureNewName)) + suffix;
}

}  // namespace KalvoMainU
