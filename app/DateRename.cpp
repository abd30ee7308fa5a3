// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateRename.h"

#include <optional>
#include <utility>

#include "ExifReader.h"
#include "FileFacts.h"
#include "FileRename.h"
#include "NameDate.h"
#include "NewNameRule.h"

namespace KalvoMainU {
namespace {

std::string FolderWithSlash(const std::string& Folder) {
  std::string folder = Folder;
  if (!folder.empty() && folder.back() != '/')
    folder += '/';
  return folder;
}

// A file whose reading found no date: the first date in its name, else its last-write time. A
// file gone since the listing keeps the date-encoding error; one whose time lies outside the
// packed range still takes its name's date.
TNameNumbers NameNumbersWithoutDateInside(const std::string& Path, const std::string& OldName,
                                          const std::optional<Platform::TFileFacts>& AheadFacts) {
  const Platform::TFileFacts facts = AheadFacts ? *AheadFacts : Platform::FindFile(Path);
  if (facts.Found && !facts.IsDirectory)
    if (const auto nameDate = Platform::NameDateOf(OldName))
      return NameNumbersFromNameDate(*nameDate, Platform::FileAge(facts));
  return NameNumbersFromFileTime(Platform::FileAge(facts));
}

}  // namespace

unsigned ReadAheadDepth = Platform::TReadAhead::DefaultDepth;
unsigned ListingDepth = Platform::TReadAhead::DefaultDepth;

std::string NewNameByDate(const std::string& Folder, const std::string& OldName,
                          const std::string& YearText,
                          std::optional<Platform::TReadAheadFile> Ahead) {
  const std::string path = FolderWithSlash(Folder) + OldName;
  const std::string suffix = NewNameSuffix(OldName);
  // A file read ahead needs no second look-up for its facts.
  const std::optional<Platform::TFileFacts> aheadFacts =
      Ahead ? std::optional<Platform::TFileFacts>(Ahead->Facts) : std::nullopt;
  const bool read =
      Ahead ? ExifReader::ReadExifInfo(path, std::move(*Ahead)) : ExifReader::ReadExifInfo(path);
  const TNameNumbers numbers =
      read ? NameNumbersFromDateText(ExifReader::ImageInfo.DateTimeText.str(), YearText)
           : NameNumbersWithoutDateInside(path, OldName, aheadFacts);
  return FormatNewName(numbers, suffix);
}

bool RenameFileByDate(const std::string& Folder, const std::string& OldName,
                      const std::string& YearText) {
  const std::string folder = FolderWithSlash(Folder);
  return Platform::RenameFile(folder + OldName, folder + NewNameByDate(folder, OldName, YearText));
}

int RenameRun(const std::string& Folder, const std::vector<std::string>& Names,
              const std::string& YearText, TRunMode Mode,
              const std::function<void(std::size_t Index)>& AfterFile) {
  const std::string folder = FolderWithSlash(Folder);
  std::vector<std::string> paths;
  paths.reserve(Names.size());
  for (const std::string& name : Names) paths.push_back(folder + name);
  // Goes with the run however it ends: what is still in flight is cancelled, every descriptor
  // closed.
  Platform::TReadAhead ahead(paths, ReadAheadDepth);
  int done = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string newName = NewNameByDate(folder, Names[i], YearText, ahead.Take(i));
    if (Mode == TRunMode::NameOnly ? !newName.empty()
                                   : Platform::RenameFile(paths[i], folder + newName))
      ++done;
    AfterFile(i);
  }
  return done;
}

}  // namespace KalvoMainU
