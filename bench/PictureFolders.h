// SPDX-License-Identifier: GPL-3.0-or-later
// Folders of camera pictures for the run benchmarks.
#pragma once

#include <filesystem>

namespace KalvoBench {

// A fresh folder under the system's temporary folder, removed with all it holds.
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Files camera pictures of the sample corpus, copied round-robin once per number of files and
// named "<camera>_<nnnnn>.jpg": the number at the end keeps the new names apart, since they end
// in the old names' last twelve characters.
const TTempFolder& CameraPictureFolder(int Files);

// Hard links in To to every file of From, so that each run renames fresh names of the same
// (cached) pictures.
void LinkEveryFile(const TTempFolder& From, const TTempFolder& To);

}  // namespace KalvoBench
