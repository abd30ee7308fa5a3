// SPDX-License-Identifier: GPL-3.0-or-later
#include "Takeout.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "ByteSource.h"
#include "Errors.h"
#include "FileFacts.h"
#include "TextPieces.h"

namespace Rename {
namespace {

// Takeout cuts the part of a JSON's name before ".json" to this many characters.
constexpr std::size_t JsonNameLimit = 46;
// A Takeout JSON holds a few kilobytes of metadata.
constexpr std::size_t JsonSizeLimit = 1 << 20;

// The suffixes of an edited copy, in the export languages' words.
constexpr std::string_view EditedSuffixes[] = {
    "-edited", "-bearbeitet", "-modifié", "-editado", "-modificato", "-bewerkt", "-redigerad",
};

// The first Count characters of Text, a character being a UTF-8 sequence (a stray byte counts as
// one).
std::string_view FirstCharacters(std::string_view Text, std::size_t Count) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < Count && pos < Text.size(); ++n) {
    ++pos;
    while (pos < Text.size() && (static_cast<unsigned char>(Text[pos]) & 0xC0) == 0x80) ++pos;
  }
  return Text.substr(0, pos);
}

// "IMG_1234(1).JPG" as "IMG_1234.JPG" and "(1)"; any other name as itself and "".
std::pair<std::string, std::string> SplitCopyNumber(std::string_view Name) {
  const std::size_t dot = Name.rfind('.');
  const std::string_view stem = Name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? "" : Name.substr(dot);
  if (stem.size() >= 3 && stem.back() == ')') {
    const std::size_t open = stem.rfind('(');
    if (open != std::string_view::npos && open > 0 && open + 2 < stem.size()) {
      const std::string_view digits = stem.substr(open + 1, stem.size() - open - 2);
      if (digits.find_first_not_of("0123456789") == std::string_view::npos)
        return {std::string(stem.substr(0, open)) + std::string(extension),
                std::string(stem.substr(open))};
    }
  }
  return {std::string(Name), ""};
}

}  // namespace

std::vector<std::string> TakeoutJsonNames(std::string_view PictureName) {
  const auto [original, copy] = SplitCopyNumber(PictureName);
  std::vector<std::string> names;
  for (const std::string& before : {original + ".supplemental-metadata", original})
    names.push_back(std::string(FirstCharacters(before, JsonNameLimit)) + copy + ".json");
  return names;
}

std::optional<std::string> EditedCopyOriginal(std::string_view PictureName) {
  const std::size_t dot = PictureName.rfind('.');
  const std::string_view stem = PictureName.substr(0, dot);
  for (const std::string_view suffix : EditedSuffixes)
    if (stem.size() > suffix.size() && stem.ends_with(suffix))
      return std::string(stem.substr(0, stem.size() - suffix.size())) +
             std::string(dot == std::string_view::npos ? "" : PictureName.substr(dot));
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
