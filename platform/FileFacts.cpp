// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFacts.h"

#include <sys/stat.h>

namespace Platform {

TFileFacts FileFactsOf(uint32_t Mode, uint64_t Size, int64_t WriteTime) {
  TFileFacts facts;
  facts.Found = true;
  facts.IsDirectory = S_ISDIR(Mode);
  facts.IsRegularFile = S_ISREG(Mode);
  // A folder's st_size depends on the file system; the search record gives folders no size.
  facts.Size = facts.IsDirectory ? 0 : static_cast<int32_t>(static_cast<uint32_t>(Size));
  facts.DosDateTime = DosDateTimeFromFileTime(static_cast<std::time_t>(WriteTime));
  return facts;
}

TFileFacts FindFile(const std::string& FileName) {
  struct stat st {};
  // A name with a zero byte would be cut short by the system call and find another file.
  if (FileName.find('\0') != std::string::npos || ::stat(FileName.c_str(), &st) != 0)
    return {};
  return FileFactsOf(st.st_mode, static_cast<uint64_t>(st.st_size), st.st_mtim.tv_sec);
}

bool FileExists(const TFileFacts& Facts) {
  return Facts.Found && Facts.IsRegularFile && Facts.DosDateTime != NoDosDateTime;
}

bool FileExists(const std::string& FileName) {
  return FileExists(FindFile(FileName));
}

int32_t FileAge(const TFileFacts& Facts) {
  return Facts.Found && !Facts.IsDirectory ? Facts.DosDateTime : NoDosDateTime;
}

int32_t FileAge(const std::string& FileName) {
  return FileAge(FindFile(FileName));
}

}  // namespace Platform
