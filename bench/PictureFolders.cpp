// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFolders.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "FolderRun.h"

namespace KalvoBench {

namespace fs = std::filesystem;

TTempFolder::TTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "kalvo-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr)
    path_ = pattern;
}

TTempFolder::~TTempFolder() {
  std::error_code ignored;
  if (!path_.empty())
    fs::remove_all(path_, ignored);
}

const TTempFolder& CameraPictureFolder(int Files) {
  static std::map<int, std::unique_ptr<TTempFolder>> folders;
  std::unique_ptr<TTempFolder>& folder = folders[Files];
  if (folder)
    return *folder;
  folder = std::make_unique<TTempFolder>();
  const fs::path source = fs::path(KALVO_CORPUS_DIR) / "exif-samples" / "jpg";
  const std::size_t cameras = std::size(CameraPictures);
  for (int i = 0; i < Files; ++i) {
    const std::string camera = CameraPictures[std::size_t(i) % cameras];
    char number[16];
    std::snprintf(number, sizeof number, "_%05d.jpg", i);
    fs::copy_file(source / camera, folder->Path() / (camera.substr(0, camera.size() - 4) + number));
  }
  return *folder;
}

void LinkEveryFile(const TTempFolder& From, const TTempFolder& To) {
  for (const fs::directory_entry& entry : fs::directory_iterator(From.Path()))
    fs::create_hard_link(entry.path(), To.Path() / entry.path().filename());
}

}  // namespace KalvoBench
