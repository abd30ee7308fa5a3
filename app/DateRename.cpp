// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateRename.h"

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

std::string NewNameByDate(const std::string& Folder, const std::string& OldName,
                          const std::string& YearText) {
  const std::string path = FolderWithSlash(Folder) + OldName;
  const std::string suffix = NewNameSuffix(OldName);
  const TNameNumbers numbers =
      ExifReader::ReadExifInfo(path)
          ? NameNumbersFromDateText(ExifReader::ImageInfo.DateTimeText.str(), YearText)
          : NameNumbersFromFileTime(Platform::FileAge(path));
  return FormatNewName(numbers, suffix);
}

bool RenameFileByDate(const std::string& Folder, const std::string& OldName,
                      const std::string& YearText) {
  const std::string folder = FolderWithSlash(Folder);
  return Platform::RenameFile(folder + OldName, folder + NewNameByDate(folder, OldName, YearText));
}

}  // namespace KalvoMainU
