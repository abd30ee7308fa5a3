// SPDX-License-Identifier: GPL-3.0-or-later
// The run-time errors of the program: exceptions that carry what they are about (the file, the
// system's reason, the text that could not be converted) as values. The window and the command
// line phrase them in the user's language; what() is a technical English text for logs and tools.
#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// The errors about data and conversions; each kind is a type of its own.
class KalvoError : public std::runtime_error {
 protected:
  explicit KalvoError(const std::string& What) : std::runtime_error(What) {}
};

// An index outside its bounds, a negative count or offset, a rounded value beyond 32 bits.
class RangeError : public KalvoError {
 public:
  RangeError() : KalvoError("range check error") {}
};

// 32-bit integer arithmetic that would leave its range.
class OverflowError : public KalvoError {
 public:
  OverflowError() : KalvoError("integer overflow") {}
};

// Integer or floating-point division by zero.
class DivisionError : public KalvoError {
 public:
  DivisionError() : KalvoError("division by zero") {}
};

// A text that is not a valid 32-bit integer.
class ConversionError : public KalvoError {
 public:
  explicit ConversionError(const std::string& Text)
      : KalvoError("'" + Text + "' is not a valid integer"), text_(Text) {}
  // The text as given, zero bytes and all.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// A packed file time that is no valid date (the value -1 included).
class DateEncodingError : public KalvoError {
 public:
  DateEncodingError() : KalvoError("invalid argument for date encoding") {}
};

// A file that could not be opened for reading because it is missing or not the user's to read:
// the reading answers that it found no picture.
class FileOpenError : public KalvoError {
 public:
  explicit FileOpenError(const std::string& FileName)
      : KalvoError("cannot open file " + FileName), fileName_(FileName) {}
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};

// What the system says about a refused request, in the language of the C library's locale.
std::string SystemReason(int Error);

// A request about a file that the system refused, with the file's path and the errno value.
class FileSystemError : public std::runtime_error {
 public:
  const std::string& FileName() const { return fileName_; }
  int Error() const { return error_; }

 protected:
  FileSystemError(const char* What, const std::string& FileName, int Error)
      : std::runtime_error(What + FileName + ": " + SystemReason(Error)),
        fileName_(FileName),
        error_(Error) {}

 private:
  std::string fileName_;
  int error_;
};

// A file the system could not read or look up (an I/O error of a disk, a lost share, a stale
// handle): unlike the end of the data and the errors above, it says nothing about what the file
// holds, so the reader's handlers of those let it pass, and a run stops at the file.
class FileReadError : public FileSystemError {
 public:
  FileReadError(const std::string& FileName, int Error)
      : FileSystemError("cannot read file ", FileName, Error) {}
};

// A rename the system refused for another cause than a file of the new name or a missing old
// name (a read-only file system, no permission, a lost share): a run stops at the file.
class FileRenameError : public FileSystemError {
 public:
  FileRenameError(const std::string& FileName, int Error)
      : FileSystemError("cannot rename file ", FileName, Error) {}
};

}  // namespace Platform
