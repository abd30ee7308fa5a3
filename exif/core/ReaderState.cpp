// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReaderState.h"

namespace ExifReader {

std::string ExifBuffer;
bool BigEndianData = false;
std::array<tSection, MaxSections + 1> Sections;
int32_t SectionsRead = 0;
int32_t ExifSectionIndex = -1;
int32_t CommentSectionIndex = -1;
int32_t PhotoshopSectionIndex = -1;
int32_t App0SectionIndex = -1;
int32_t MakerNotePos = 0;
bool ReadingTiff = false;
double FocalPlaneXRes = 0.0;
double FocalPlaneUnit = 0.0;
int32_t SensorWidthPixels = 0;
bool XmpPacketFound = false;
bool IptcRecordFound = false;
std::string DecimalSeparator = ".";

}  // namespace ExifReader
