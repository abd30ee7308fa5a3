#include "DateRename.h"

#include <optional>

#include "ExifReader.h"
#include "FileFacts.h"
#include "FileRename.h"
#include "NewNameRule.h"
#include "ReadAhead.h"

namespace KalvoMainU {
namespace {

std::string FolderWithSlash(const std::string& Folder) {
  std::string folder = Folder;
  if (!folder.empty() && folder.back() != '/')
    folder += '/';
  return folder;
}

// The new name of Path, whose last part is OldName; Ahead is the file as read ahead, when it was.
std::string NewNameOf(const std::string& Path, const std::string& OldName,
                      const std::string& YearText,
                      std::optional<Platform::TReadAheadFile> Ahead = std::nullopt) {
  const std::string suffix = NewNameSuffix(OldName);
  // A file read ahead needs no second look-up for its time.
  const std::optional<int32_t> aheadAge =
      Ahead ? std::optional<int32_t>(Platform::FileAge(Ahead->Facts)) : std::nullopt;
  const bool read =
      Ahead ? ExifReader::ReadExifInfo(Path, std::move(*Ahead)) : ExifReader::ReadExifInfo(Path);
  const TNameNumbers numbers =
      read ? NameNumbersFromDateText(ExifReader::ImageInfo.DateTimeText.str(), YearText)
           : NameNumbersFromFileTime(aheadAge ? *aheadAge : Platform::FileAge(Path));
  return FormatNewName(numbers, suffix);
}

}  // namespace

unsigned ReadAheadDepth = Platform::TReadAhead::DefaultDepth;
unsigned ListingDepth = Platform::TReadAhead::DefaultDepth;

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
    const std::string newName = NewNameOf(paths[i], Names[i], YearText, ahead.Take(i));
    if (Mode == TRunMode::NameOnly ? !newName.empty()
                                   : Platform::RenameFile(paths[i], folder + newName))
      ++done;
    AfterFile(i);
  }
  return done;
}

}  // namespace KalvoMainU
