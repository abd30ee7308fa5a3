// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateRename.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "ExifReader.h"
#include "FileFacts.h"
#include "FileRename.h"
#include "NewNameRule.h"
#include "Sidecars.h"

namespace KalvoMainU {
namespace {

std::string FolderWithSlash(const std::string& Folder) {
  std::string folder = Folder;
  if (!folder.empty() && folder.back() != '/')
    folder += '/';
  return folder;
}

// The selected sidecars of Names[Picture], which was just renamed to PictureNewName, renamed
// after it. A refused rename leaves a sidecar under its old name. Answers how many were renamed.
int RenameSidecarsAfter(const std::string& Folder, const std::vector<std::string>& Names,
                        const std::vector<bool>& Selected, const TSidecars& Sidecars,
                        std::size_t Picture, const std::string& PictureNewName) {
  int done = 0;
  for (const std::size_t s : Sidecars.Following(Picture))
    if (Selected[s] &&
        Platform::RenameFile(
            Folder + Names[s],
            Folder + SidecarNewName(Names[s], Sidecars.Of(s)->Convention, PictureNewName)))
      ++done;
  return done;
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
  return Platform::RenameFile(folder + OldName, folder + NewNameByDate(folder, OldName, YearText));
}

int RenameRun(const std::string& Folder, const std::vector<std::string>& Names,
              const std::vector<bool>& Selected, const std::string& YearText, TRunMode Mode,
              const std::function<void(std::size_t Index)>& AfterFile) {
  if (Selected.size() != Names.size())
    throw std::invalid_argument("RenameRun: Selected and Names differ in size");
  const std::string folder = FolderWithSlash(Folder);
  const TSidecars sidecars(Names);
  // Only the files that are read: a sidecar's date is its picture's.
  std::vector<std::string> paths;
  paths.reserve(Names.size());
  for (std::size_t i = 0; i < Names.size(); ++i)
    if (Selected[i] && !sidecars.IsSidecar(i))
      paths.push_back(folder + Names[i]);
  // Goes with the run however it ends: what is still in flight is cancelled, every descriptor
  // closed.
  Platform::TReadAhead ahead(paths, ReadAheadDepth);
  int done = 0;
  std::size_t read = 0;  // of paths
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (!Selected[i])
      continue;
    if (!sidecars.IsSidecar(i)) {
      const std::string newName = NewNameByDate(folder, Names[i], YearText, ahead.Take(read));
      if (Mode == TRunMode::NameOnly ? !newName.empty()
                                     : Platform::RenameFile(paths[read], folder + newName)) {
        ++done;
        if (Mode == TRunMode::Rename)
          done += RenameSidecarsAfter(folder, Names, Selected, sidecars, i, newName);
      }
      ++read;
    }
    AfterFile(i);
  }
  return done;
}

}  // namespace KalvoMainU
