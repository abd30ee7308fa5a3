#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QLocale>
#include <cstring>
#include <vector>

#include "DateRename.h"
#include "FolderListModel.h"
#include "RenameRun.h"

namespace KalvoBench {
namespace {

// The folder's files as the window lists them: every entry but ".", ".." and folders (a link
// to a folder counts as one).
std::optional<std::vector<KalvoMainU::TListRow>> FilesOf(const std::string& Folder) {
  DIR* dir = opendir(Folder.c_str());
  if (dir == nullptr)
    return std::nullopt;
  std::vector<KalvoMainU::TListRow> rows;
  while (const dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || entry->d_type == DT_DIR)
      continue;
    // Only a link or an entry of unknown type may still be a folder.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      if (fstatat(dirfd(dir), name, &st, 0) == 0 && S_ISDIR(st.st_mode))
        continue;
    }
    KalvoMainU::TListRow row;
    row.RawName = QByteArray(name);
    row.Name = QFile::decodeName(row.RawName);
    rows.push_back(std::move(row));
  }
  closedir(dir);
  return rows;
}

}  // namespace

std::optional<int> RenameRun(const std::string& Folder, bool Dry) {
  const auto rows = FilesOf(Folder);
  if (!rows)
    return std::nullopt;
  const std::vector<std::size_t> order = KalvoMainU::TFolderListModel::NameOrder(*rows, QLocale());
  if (Dry) {
    int named = 0;
    for (const std::size_t i : order)
      if (!KalvoMainU::NewNameByDate(Folder, (*rows)[i].RawName.toStdString(), "").empty())
        ++named;
    return named;
  }
  int renamed = 0;
  for (const std::size_t i : order)
    if (KalvoMainU::RenameFileByDate(Folder, (*rows)[i].RawName.toStdString(), ""))
      ++renamed;
  return renamed;
}

}  // namespace KalvoBench
