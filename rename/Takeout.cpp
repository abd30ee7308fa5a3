// SPDX-License-Identifier: GPL-3.0-or-later
#include "Takeout.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <utility>

#include "ByteSource.h"
#include "Errors.h"
#include "FileFacts.h"
#include "TextPieces.h"

namespace Rename {
namespace {

// Takeout cuts the part of a JSON's name before its copy number and ".json" to this many UTF-16
// units,
constexpr std::size_t JsonNameLimit = 46;
// and a picture's name before its extension to this many.
constexpr std::size_t PictureNameLimit = 47;
// A Takeout JSON holds a few kilobytes of metadata.
constexpr std::size_t JsonSizeLimit = 1 << 20;

constexpr std::string_view NewerJsonForm = ".supplemental-metadata";

// What Takeout puts after the name of an edited copy or of an effect made from a picture, in the
// export languages' words; lower case, matched in any ASCII letter case.
constexpr std::string_view EditedSuffixes[] = {
    "-edited",  "-bearbeitet", "-modifié",  "-ha editado", "-editado", "-modificato",
    "-bewerkt", "-redigerad",  "-編集済み", "-已修改",     "-effects", "-smile",
};

// The length of the character at Pos in UTF-16 units, and its bytes; a byte that belongs to no
// UTF-8 sequence is one unit.
struct TCharacter {
  std::size_t Bytes;
  std::size_t Units;
};
TCharacter CharacterAt(std::string_view Text, std::size_t Pos) {
  char32_t codePoint = 0;
  const std::size_t bytes = Platform::DecodeUtf8(Text, Pos, codePoint);
  if (bytes == 0)
    return {1, 1};
  return {bytes, codePoint > 0xFFFF ? 2u : 1u};
}

std::size_t UnitCount(std::string_view Text) {
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < Text.size();) {
    const TCharacter c = CharacterAt(Text, pos);
    pos += c.Bytes;
    units += c.Units;
  }
  return units;
}

// The first Limit UTF-16 units of Text. A character beyond U+FFFF whose first half would be the
// last unit is left out whole: a name is never cut inside a character.
std::string_view FirstUnits(std::string_view Text, std::size_t Limit) {
  std::size_t pos = 0;
  for (std::size_t units = 0; pos < Text.size();) {
    const TCharacter c = CharacterAt(Text, pos);
    if (units + c.Units > Limit)
      break;
    pos += c.Bytes;
    units += c.Units;
  }
  return Text.substr(0, pos);
}

// Name as its part before the last dot and the rest, the dot with it.
std::pair<std::string_view, std::string_view> SplitExtension(std::string_view Name) {
  const std::size_t dot = Name.rfind('.');
  if (dot == std::string_view::npos)
    return {Name, ""};
  return {Name.substr(0, dot), Name.substr(dot)};
}

bool EndsWithAsciiFolded(std::string_view Text, std::string_view LowerSuffix) {
  if (Text.size() < LowerSuffix.size())
    return false;
  const std::string_view end = Text.substr(Text.size() - LowerSuffix.size());
  return std::equal(end.begin(), end.end(), LowerSuffix.begin(), [](char A, char B) {
    return (A >= 'A' && A <= 'Z' ? static_cast<char>(A - 'A' + 'a') : A) == B;
  });
}

// The "(1)" at the end of Stem, where Stem holds more before it; else "".
std::string_view CopyNumberOf(std::string_view Stem) {
  if (Stem.size() < 4 || Stem.back() != ')')
    return "";
  const std::size_t open = Stem.rfind('(');
  if (open == std::string_view::npos || open == 0 || open + 2 >= Stem.size())
    return "";
  const std::string_view digits = Stem.substr(open + 1, Stem.size() - open - 2);
  return digits.find_first_not_of("0123456789") == std::string_view::npos ? Stem.substr(open) : "";
}

// "IMG_1234(1).JPG" as "IMG_1234.JPG" and "(1)"; nothing for a name without a copy number.
std::optional<std::pair<std::string, std::string_view>> SplitCopyNumber(std::string_view Name) {
  const auto [stem, extension] = SplitExtension(Name);
  const std::string_view number = CopyNumberOf(stem);
  if (number.empty())
    return std::nullopt;
  return std::pair{
      std::string(stem.substr(0, stem.size() - number.size())) + std::string(extension), number};
}

// The file a picture takes its JSON from, by the picture's name; nothing where the rule does not
// apply to it.
using TWhose = std::optional<std::string> (*)(std::string_view Name);

std::optional<std::string> OwnName(std::string_view Name) {
  return std::string(Name);
}

// IMG_1234-edited.JPG, -bearbeitet(2).JPG: IMG_1234.JPG, IMG_1234(2).JPG; a number after the suffix
// is the original's copy number. A name of 47 units before its extension may end in the first
// part of a suffix, where Takeout cut it.
std::optional<std::string> EditedOriginal(std::string_view Name) {
  const std::pair<std::string_view, std::string_view> split = SplitExtension(Name);
  const std::string_view fullStem = split.first;
  const std::string_view extension = split.second;
  const std::string_view number = CopyNumberOf(fullStem);
  const std::string_view stem = fullStem.substr(0, fullStem.size() - number.size());
  const auto original = [&](std::size_t SuffixSize) {
    return std::string(stem.substr(0, stem.size() - SuffixSize)) + std::string(number) +
           std::string(extension);
  };
  for (const std::string_view suffix : EditedSuffixes)
    if (stem.size() > suffix.size() && EndsWithAsciiFolded(stem, suffix))
      return original(suffix.size());
  if (!number.empty() || UnitCount(stem) != PictureNameLimit)
    return std::nullopt;
  for (const std::string_view suffix : EditedSuffixes)
    for (std::size_t kept = CharacterAt(suffix, 0).Bytes; kept < suffix.size();
         kept += CharacterAt(suffix, kept).Bytes)
      if (stem.size() > kept && EndsWithAsciiFolded(stem, suffix.substr(0, kept)))
        return original(kept);
  return std::nullopt;
}

// PXL_20230518_101010123.MP, and a second one PXL_….MP~2: the motion part of the motion photo
// PXL_20230518_101010123.MP.jpg.
std::optional<std::string> MotionStill(std::string_view Name) {
  std::string_view motion = Name;
  if (const std::size_t tilde = motion.rfind('~');
      tilde != std::string_view::npos && tilde + 1 < motion.size() &&
      motion.find_first_not_of("0123456789", tilde + 1) == std::string_view::npos)
    motion = motion.substr(0, tilde);
  if (motion.size() <= 3 || !EndsWithAsciiFolded(motion, ".mp"))
    return std::nullopt;
  return std::string(motion) + ".jpg";
}

// IMG_0001(1).jpg: IMG_0001.jpg.
std::optional<std::string> FirstCopy(std::string_view Name) {
  if (auto split = SplitCopyNumber(Name))
    return std::move(split->first);
  return std::nullopt;
}

// IMG_1234-edited(1).JPG: IMG_1234.JPG.
std::optional<std::string> EditedOriginalsFirstCopy(std::string_view Name) {
  const std::optional<std::string> original = EditedOriginal(Name);
  return original ? FirstCopy(*original) : std::nullopt;
}

struct TPairingRule {
  TWhose Whose;
  TTakeoutForm Form;
  bool Follows;
};

// A picture takes the first JSON these rules find for it, in this order: its own before another
// file's, the more exact name first.
// clang-format off
constexpr TPairingRule PairingRules[] = {
    // whose JSON               the form of its name             follows
    // IMG_1234.JPG; Foo(38).JPG: Foo(38).JPG.json, its "(38)" the title's own; cut to 46 units:
    // Urlaub in Knaufspesch in der Schneifel (38).JPG: …in der Schneifel (38).JP.json
    {OwnName,                   TTakeoutForm::WholeName,         true},
    // IMG_1234(1).JPG: IMG_1234.JPG.supplemental-metadata(1).json, IMG_1234.JPG(1).json
    {OwnName,                   TTakeoutForm::CopyNumber,        true},
    // 27_06_12 - 2.jpg: 27_06_12 - 2.json
    {OwnName,                   TTakeoutForm::WithoutExtension,  true},
    // IMG_1234-edited.JPG, IMG_1234-ha editado.JPG, …nuevo_001-ha edi.JPG: IMG_1234.JPG.json
    {EditedOriginal,            TTakeoutForm::WholeName,         false},
    // IMG_1234-bearbeitet(2).JPG: IMG_1234.JPG(2).json
    {EditedOriginal,            TTakeoutForm::CopyNumber,        false},
    // 27_06_12 - 2-edited.jpg: 27_06_12 - 2.json
    {EditedOriginal,            TTakeoutForm::WithoutExtension,  false},
    // PXL_20230518_101010123.MP, PXL_20230518_101010123.MP~2: PXL_20230518_101010123.MP.jpg.json
    {MotionStill,               TTakeoutForm::WholeName,         false},
    // IMG_0001(1).jpg without IMG_0001.jpg(1).json: IMG_0001.jpg.json
    {FirstCopy,                 TTakeoutForm::WholeName,         false},
    // IMG_1234-edited(1).JPG without IMG_1234.JPG(1).json: IMG_1234.JPG.json
    {EditedOriginalsFirstCopy,  TTakeoutForm::WholeName,         false},
};
// clang-format on
// A JSON follows the picture whose own name it carries, and no other.
static_assert(std::ranges::all_of(PairingRules, [](const TPairingRule& Rule) {
  return Rule.Follows == (Rule.Whose == OwnName);
}));

// The names of the JSON of Whose in Form, the newer first; none where Form does not apply.
void AddJsonNames(std::string_view Whose, TTakeoutForm Form, std::vector<std::string>& Names) {
  std::string before;
  std::string_view number;  // after the cut
  switch (Form) {
    case TTakeoutForm::WholeName:
      before = Whose;
      break;
    case TTakeoutForm::CopyNumber: {
      auto split = SplitCopyNumber(Whose);
      if (!split)
        return;
      before = std::move(split->first);
      number = split->second;
      break;
    }
    case TTakeoutForm::WithoutExtension: {
      const std::string_view stem = SplitExtension(Whose).first;
      if (stem.empty() || stem.size() == Whose.size())
        return;
      before = stem;
      break;
    }
  }
  for (const std::string& name : {before + std::string(NewerJsonForm), before})
    Names.push_back(std::string(FirstUnits(name, JsonNameLimit)) + std::string(number) + ".json");
}

}  // namespace

std::optional<TTakeoutAsk> FirstTakeoutAsk(
    std::string_view PictureName, const std::function<bool(std::string_view Json)>& Holds) {
  std::vector<std::string> names;
  for (const TPairingRule& rule : PairingRules) {
    std::optional<std::string> whose = rule.Whose(PictureName);
    if (!whose)
      continue;
    names.clear();
    AddJsonNames(*whose, rule.Form, names);
    for (std::string& name : names)
      if (Holds(name))
        return TTakeoutAsk{std::move(name), std::move(*whose), rule.Form, rule.Follows};
  }
  return std::nullopt;
}

bool IsJsonName(std::string_view Name) {
  return Name.size() > 5 && Platform::AsciiLowerCase(Name.substr(Name.size() - 5)) == ".json";
}

std::optional<int64_t> TakeoutTakenTime(std::string_view Json) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(
      QByteArray::fromRawData(Json.data(), static_cast<qsizetype>(Json.size())), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject())
    return std::nullopt;
  const QJsonValue timestamp = document.object()
                                   .value(QStringLiteral("photoTakenTime"))
                                   .toObject()
                                   .value(QStringLiteral("timestamp"));
  if (timestamp.isString()) {
    bool number = false;
    const qlonglong seconds = timestamp.toString().toLongLong(&number);
    if (number && !timestamp.toString().startsWith(QLatin1Char('+')))
      return seconds;
  } else if (timestamp.isDouble()) {
    const double seconds = timestamp.toDouble();
    // Whole seconds within the years a calendar date can name (checked before the conversion,
    // which is undefined beyond the range of the integer).
    if (seconds > -1e11 && seconds < 1e12 &&
        seconds == static_cast<double>(static_cast<int64_t>(seconds)))
      return static_cast<int64_t>(seconds);
  }
  return std::nullopt;
}

std::optional<int64_t> ReadTakeoutTime(const std::string& Path) {
  // Looked up and opened as a picture is: a missing or forbidden JSON, or a folder or FIFO of its
  // name, is no date; the disk or share failing on it stops the run.
  const Platform::TFileFacts facts = Platform::FindFile(Path);
  Platform::RaiseIfUnreadable(facts, Path);
  if (!facts.IsRegularFile || facts.Identity.Size > JsonSizeLimit)
    return std::nullopt;
  try {
    Platform::TFileSource file(Path);
    return TakeoutTakenTime(file.ReadUpTo(0, JsonSizeLimit));
  } catch (const Platform::FileOpenError&) {
    return std::nullopt;
  }
}

}  // namespace Rename
