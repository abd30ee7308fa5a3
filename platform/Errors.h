// SPDX-License-Identifier: GPL-3.0-or-later
// The run-time errors of the program: exceptions that carry the user's German message.
#pragma once

#include <cstring>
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

// A file that could not be opened for reading.
class FileOpenError : public KalvoError {
 public:
  explicit FileOpenError(const std::string& fileName)
      : KalvoError("Datei " + fileName + " kann nicht geöffnet werden") {}
};

// A read of an open file that the system refused (an I/O error of a disk or a share): unlike the
// end of the data and the errors above, it says nothing about what the file holds, so the
// reader's handlers of those let it pass.
class FileReadError : public std::runtime_error {
 public:
  FileReadError(const std::string& fileName, int error)
      : std::runtime_error("Datei " + fileName +
                           " kann nicht gelesen werden: " + SystemReason(error)) {}

 private:
  static std::string SystemReason(int error) {
    char buffer[256];
    // The GNU form answers the text, which may or may not be the buffer.
    return strerror_r(error, buffer, sizeof buffer);
  }
};

}  // namespace Platform
