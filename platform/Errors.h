// SPDX-License-Identifier: GPL-3.0-or-later
// The run-time errors of the program: exceptions that carry the user's German message.
#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

class KalvoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An index outside its bounds, a negative count or offset, a rounded value beyond 32 bits.
class RangeError : public KalvoError {
 public:
  RangeError() : KalvoError("Fehler bei Bereichsprüfung") {}
};

// 32-bit integer arithmetic that would leave its range.
class OverflowError : public KalvoError {
 public:
  OverflowError() : KalvoError("Integerüberlauf") {}
};

// Integer or floating-point division by zero.
class DivisionError : public KalvoError {
 public:
  DivisionError() : KalvoError("Division durch Null") {}
};

// A text that is not a valid 32-bit integer.
class ConversionError : public KalvoError {
 public:
  explicit ConversionError(const std::string& text)
      : KalvoError("'" + text + "' ist kein gültiger Integerwert") {}
};

// A packed file time that is no valid date (the value -1 included).
class DateEncodingError : public KalvoError {
 public:
  DateEncodingError() : KalvoError("Ungültiges Argument für Codierung des Datums") {}
};

// A file that could not be opened for reading because it is missing or not the user's to read:
// the reading answers that it found no picture.
class FileOpenError : public KalvoError {
 public:
  explicit FileOpenError(const std::string& fileName)
      : KalvoError("Datei " + fileName + " kann nicht geöffnet werden") {}
};

// What the system says about a refused request, in the user's language where it has one.
std::string SystemReason(int error);

// A file the system could not read or look up (an I/O error of a disk, a lost share, a stale
// handle): unlike the end of the data and the errors above, it says nothing about what the file
// holds, so the reader's handlers of those let it pass, and a run stops at the file.
class FileReadError : public std::runtime_error {
 public:
  FileReadError(const std::string& fileName, int error)
      : std::runtime_error("Datei " + fileName +
                           " kann nicht gelesen werden: " + SystemReason(error)) {}
};

// A rename the system refused for another cause than a file of the new name or a missing old
// name (a read-only file system, no permission, a lost share): a run stops at the file.
class FileRenameError : public std::runtime_error {
 public:
  FileRenameError(const std::string& fileName, int error)
      : std::runtime_error("Datei " + fileName +
                           " kann nicht umbenannt werden: " + SystemReason(error)) {}
};

}  // namespace Platform
