#include "DateRename.h"

#include "ExifReader.h"
#include "FileFacts.h"
#include "FileRename.h"
#include "NewNameRule.h"

namespace KalvoMainU {

bool RenameFileByDate(const std::string& Folder, const std::string& OldName,
                      const std::string& YearText) {
  std::string folder = Folder;
  if (!folder.empty() && folder.back() != '/')
    folder += '/';
  const std::string suffix = NewNameSuffix(OldName);
  const std::string path = folder + OldName;

  const TNameNumbers numbers =
      ExifReader::ReadExifInfo(path)
          ? NameNumbersFromDateText(ExifReader::ImageInfo.DateTimeText.str(), YearText)
          : NameNumbersFromFileTime(Platform::FileAge(path));
  return Platform::RenameFile(path, folder + FormatNewName(numbers, suffix));
}

}  // namespace KalvoMainU
