// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateRename.h"

#include <optional>
#include <utility>

#include "ExifReader.h"
#include "FileFacts.h"
#include "FileRename.h"
#include "NewNameRule.h"

namespace KalvoMainU {
namespace {

std::string FolderWithSlash(const std::string& Folder) {
  std::string folder = Folder;
  if (!folder.empty() && folder.back() != '/')
    folder += '/';
  return folder;
}

}  // namespace

unsigned ReadAheadDepth = Platform::TReadAhead::DefaultDepth;
unsigned ListingDepth = Platform::TReadAhead::DefaultDepth;

std::string NewNameByDate(const std::string& Folder, const std::string& OldName,
                          const std::string& YearText,
                          std::optional<Platform::TReadAheadFile> Ahead) {
  const std::string path = FolderWithSlash(Folder) + OldName;
  const std::string suffix = NewNameSuffix(OldName);
  // A file read ahead needs no second look-up for its time.
  const std::optional<int32_t> aheadAge =
      Ahead ? std::optional<int32_t>(Platform::FileAge(Ahead->Facts)) : std::nullopt;
  const bool read =
      Ahead ? ExifReader::ReadExifInfo(path, std::move(*Ahead)) : ExifReader::ReadExifInfo(path);
  const TNameNumbers numbers =
      read ? NameNumbersFromDateText(ExifReader::ImageInfo.DateTimeText.str(), YearText)
           : NameNumbersFromFileTime(aheadAge ? *aheadAge : Platform::FileAge(path));
  return FormatNewName(numbers, suffix);
}

bool RenameFileByDate(const std::string& Folder, const std::string& OldName,
                      const std::string& YearText) {
  const std::string folder = FolderWithSlash(Folder);
  return Platform::RenameFile(folder + OldName,
                              folder + NewNameByDate(folder, OldName, YearText));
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
