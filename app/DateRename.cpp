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

// The new name of Path, whose last part is OldName.
std::string NewNameOf(const std::string& Path, const std::string& OldName,
                      const std::string& YearText) {
  const std::string suffix = NewNameSuffix(OldName);
  const TNameNumbers numbers =
      ExifReader::ReadExifInfo(Path)
          ? NameNumbersFromDateText(ExifReader::ImageInfo.DateTimeText.str(), YearText)
          : NameNumbersFromFileTime(Platform::FileAge(Path));
  return FormatNewName(numbers, suffix);
}

}  // namespace

std::string NewNameByDate(const std::string& Folder, const std::string& OldName,
                          const std::string& YearText) {
  return NewNameOf(FolderWithSlash(Folder) + OldName, OldName, YearText);
}

bool RenameFileByDate(const std::string& Folder, const std::string& OldName,
                      const std::string& YearText) {
  const std::string folder = FolderWithSlash(Folder);
  const std::string path = folder + OldName;
  return Platform::RenameFile(path, folder + NewNameOf(path, OldName, YearText));
}

}  // namespace KalvoMainU
