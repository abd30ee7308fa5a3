// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateRename.h"

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <utility>

#include "ByteSource.h"
#include "Errors.h"
#include "ExifReader.h"
#include "FileFacts.h"
#include "FileRename.h"
#include "NameDate.h"
#include "NewNameRule.h"
#include "ReadAhead.h"
#include "Sidecars.h"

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
TNameNumbers NameNumbersWithoutDateInside(const std::string& OldName,
                                          const Platform::TFileFacts& Facts) {
  if (Facts.Found && !Facts.IsDirectory)
    if (const auto nameDate = Platform::NameDateOf(OldName))
      return NameNumbersFromNameDate(*nameDate, Platform::FileAge(Facts));
  return NameNumbersFromFileTime(Platform::FileAge(Facts));
}

// The new name of the file at Path, read at its turn; or, where File is given, looked up and
// opened ahead of it, with Facts as its look-up told them.
std::string NewNameOf(const std::string& Path, const std::string& OldName,
                      const std::string& YearText, const Platform::TFileFacts* Facts,
                      Platform::TByteSource* File) {
  const std::string suffix = NewNameSuffix(OldName);
  const bool read = File != nullptr ? ExifReader::ReadExifInfo(Path, *Facts, *File)
                                    : ExifReader::ReadExifInfo(Path);
  if (read)
    return FormatNewName(
        NameNumbersFromDateText(ExifReader::ImageInfo.DateTimeText.str(), YearText), suffix);
  // A file looked up ahead needs no second look-up for its facts.
  const Platform::TFileFacts facts = Facts != nullptr ? *Facts : Platform::FindFile(Path);
  Platform::RaiseIfUnreadable(facts, Path);
  return FormatNewName(NameNumbersWithoutDateInside(OldName, facts), suffix);
}

// The new name of the file at Path as the run read it ahead of its turn, where it did.
std::string NewNameAtTurn(const std::string& Path, const std::string& OldName,
                          const std::string& YearText,
                          std::optional<Platform::TReadAheadFile> Ahead) {
  if (!Ahead)
    return NewNameOf(Path, OldName, YearText, nullptr, nullptr);
  if (Ahead->Error != 0)
    throw Platform::FileReadError(Path, Ahead->Error);
  Platform::TFileSource file(std::exchange(Ahead->Fd, -1), Path, std::move(Ahead->Head),
                             Ahead->Size);
  return NewNameOf(Path, OldName, YearText, &Ahead->Facts, &file);
}

// Whether OldPath was renamed. A file of the new name, or an old name gone meanwhile, leaves
// nothing to rename and the run goes on; any other refusal stops it at the file.
bool RenameOrStop(Platform::TRenamer& Renamer, const std::string& OldPath,
                  const std::string& NewPath) {
  const int error = Renamer.Rename(OldPath, NewPath);
  if (error == 0)
    return true;
  if (error == EEXIST || error == ENOENT)
    return false;
  throw Platform::FileRenameError(OldPath, error);
}

// The selected sidecars of Names[Picture], which was just renamed to PictureNewName, renamed
// after it. Answers how many were renamed.
int RenameSidecarsAfter(Platform::TRenamer& Renamer, const std::string& Folder,
                        const std::vector<std::string>& Names, const std::vector<bool>& Selected,
                        const TSidecars& Sidecars, std::size_t Picture,
                        const std::string& PictureNewName) {
  int done = 0;
  for (const std::size_t s : Sidecars.Following(Picture))
    if (Selected[s] &&
        RenameOrStop(Renamer, Folder + Names[s],
                     Folder + SidecarNewName(Names[s], Sidecars.Of(s)->Convention, PictureNewName)))
      ++done;
  return done;
}

}  // namespace

unsigned ReadAheadDepth = Platform::TReadAhead::DefaultDepth;

std::string NewNameByDate(const std::string& Folder, const std::string& OldName,
                          const std::string& YearText) {
  return NewNameOf(FolderWithSlash(Folder) + OldName, OldName, YearText, nullptr, nullptr);
}

bool RenameFileByDate(const std::string& Folder, const std::string& OldName,
                      const std::string& YearText) {
  return RenameRun(Folder, {OldName}, {true}, YearText, TRunMode::Rename, [](std::size_t) {}) == 1;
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
  for (std::size_t i = 0; i < Names.size(); ++i)
    if (Selected[i] && !sidecars.IsSidecar(i))
      paths.push_back(folder + Names[i]);
  // Goes with the run however it ends: what is still in flight is cancelled, every descriptor
  // closed.
  Platform::TReadAhead ahead(paths, ReadAheadDepth);
  Platform::TRenamer renamer;
  int done = 0;
  std::size_t read = 0;  // of paths
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (!Selected[i])
      continue;
    if (!sidecars.IsSidecar(i)) {
      const std::string newName = NewNameAtTurn(paths[read], Names[i], YearText, ahead.Take(read));
      if (Mode == TRunMode::NameOnly) {
        done += newName.empty() ? 0 : 1;
      } else if (RenameOrStop(renamer, paths[read], folder + newName)) {
        done += 1 + RenameSidecarsAfter(renamer, folder, Names, Selected, sidecars, i, newName);
      }
      ++read;
    }
    AfterFile(i);
  }
  return done;
}

}  // namespace KalvoMainU
