// SPDX-License-Identifier: GPL-3.0-or-later
// A table case for a whole file read through the reader's entry: what ReadExifInfo answers, the
// error text it leaves and the date it finds.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ExifReader.h"
#include "ImageInfo.h"
#include "TempFolder.h"

namespace TestSupport {

struct AnswerCase {
  const char* Name;
  const char* File;  // the name it is written under, which picks the format by its extension
  std::string Bytes;
  bool Answer;
  const char* ErrorText;
  const char* Date;
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.Name; }
};

inline void ExpectReadingAnswer(const AnswerCase& c) {
  TempFolder dir;
  EXPECT_EQ(ExifReader::ReadExifInfo(dir.Write(c.File, c.Bytes)), c.Answer);
  EXPECT_EQ(ExifReader::ImageInfo.ErrorText, c.ErrorText);
  EXPECT_EQ(ExifReader::ImageInfo.DateTimeText, c.Date);
}

}  // namespace TestSupport
