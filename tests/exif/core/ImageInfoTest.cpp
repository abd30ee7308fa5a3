// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ImageInfo.h"
#include "ReaderState.h"

using namespace ExifReader;

// A record that no reading has touched is all zeros; the reset gives the per-reading defaults.
TEST(ImageInfo, NewRecordIsZeroAndResetGivesReadingDefaults) {
  TImageInfo info;
  EXPECT_EQ(info.ErrorText, "");
  EXPECT_EQ(info.FileSize, 0);

  // These fields are dirtied first because a fresh record already holds empty texts and false, so
  // the last three checks would pass even if the reset skipped them.
  info.MakeText = "Canon";
  info.TagDumpText = "\r\nMake = \"Canon\"";
  info.MakerNoteDecoded = true;
  ResetImageInfo(info);
  EXPECT_EQ(info.ErrorText, "<none>");
  // -1 tells "not read" apart from a genuine zero, which is what a fresh record holds.
  EXPECT_EQ(info.FileSize, -1);
  EXPECT_EQ(info.ExifImageHeight, -1);
  EXPECT_EQ(info.ExifImageWidth, -1);
  EXPECT_EQ(info.FlashValue, -1);
  EXPECT_EQ(info.SpareNumber1, -1);
  EXPECT_EQ(info.SpareNumber2, -1);
  EXPECT_EQ(info.FocalLength, -1.0);
  EXPECT_EQ(info.ExposureTime, -1.0);
  EXPECT_EQ(info.FNumber, -1.0);
  EXPECT_EQ(info.SubjectDistance, -1.0);
  EXPECT_EQ(info.SensorWidth, -1.0);
  EXPECT_EQ(info.FileWriteTime, 0.0);
  EXPECT_TRUE(info.MakeText.empty());
  EXPECT_TRUE(info.TagDumpText.empty());
  EXPECT_FALSE(info.MakerNoteDecoded);
}

// The cut happens on assignment, with no further call: 40 letters become 32, 50 become 40, and the
// date text keeps 20 characters, its 19-character date plus the blank after it.
TEST(ImageInfo, ShortTextsKeepTheirFirstCharacters) {
  TImageInfo info;
  info.MakeText = std::string(40, 'M');
  info.ModelText = std::string(50, 'm');
  info.DateTimeText = "2004:07:15 18:03:09 plus more";
  EXPECT_EQ(info.MakeText.size(), 32u);
  EXPECT_EQ(info.ModelText.size(), 40u);
  EXPECT_EQ(info.DateTimeText, "2004:07:15 18:03:09 ");
}

TEST(ImageInfo, ResetSectionIndicesTouchesOnlyTheIndices) {
  ExifSectionIndex = 2;
  CommentSectionIndex = 3;
  PhotoshopSectionIndex = 4;
  App0SectionIndex = 1;
  SectionsRead = 5;
  TImageInfo info;
  // 77 is neither the fresh 0 nor the -1 of ResetImageInfo, so a reset that went further than the
  // indices would show here.
  info.FileSize = 77;
  ResetSectionIndices(info);
  EXPECT_EQ(ExifSectionIndex, -1);
  EXPECT_EQ(CommentSectionIndex, -1);
  EXPECT_EQ(PhotoshopSectionIndex, -1);
  EXPECT_EQ(App0SectionIndex, -1);
  EXPECT_EQ(SectionsRead, 5);
  EXPECT_EQ(info.FileSize, 77);
}
