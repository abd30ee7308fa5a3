// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "BoxBuilder.h"
#include "ClipDate.h"
#include "CountingSource.h"
#include "Cr3Tiffs.h"
#include "Errors.h"
#include "HeifExif.h"
#include "IsoBoxes.h"
#include "TiffBuilder.h"

using namespace ExifReader;
using namespace TestSupport;
using namespace std::string_literals;

namespace {

// Checks that FindCr3Tiffs goes through moov to the uuid box with this identifier and returns the
// bodies of its CMT1 and CMT2 boxes. The helpers build small files in memory: CanonBox wraps the
// two TIFF structures, Cr3 sets the moov between ftyp and mdat, and Found runs the finder over the
// bytes. The two structures differ in content, so results that were swapped would fail the
// comparison.
const std::string CanonUuid = "\x85\xC0\xB6\x87\x82\x0F\x11\xE0\x81\x11\xF4\xCE\x46\x2B\x6A\x48"s;

std::string FirstDirectory() {
  TiffBuilder tiff;
  tiff.addDirectory().ascii(0x010F, "Canon").ascii(0x0110, "Canon EOS R");
  return tiff.tiff();
}

std::string ExifDirectory() {
  TiffBuilder tiff;
  tiff.addDirectory().ascii(0x9003, "2018:10:27 13:31:42");
  return tiff.tiff();
}

// Canon's box as cameras write it: the codec's boxes, then the TIFF structures and previews.
Box CanonBox(bool Cmt1 = true, bool Cmt2 = true) {
  Box uuid("uuid", CanonUuid);
  uuid.add(Box("CNCV", "CanonCR3_001/00.09.00/00.00.00")).add(Box("CCTP", std::string(12, '\0')));
  if (Cmt1)
    uuid.add(Box("CMT1", FirstDirectory()));
  if (Cmt2)
    uuid.add(Box("CMT2", ExifDirectory()));
  return uuid.add(Box("CMT3", "maker note")).add(Box("THMB", "preview"));
}

std::string Cr3(const Box& Moov) {
  return Ftyp("crx ") + Moov.bytes() + Box("mdat", "raw data").bytes();
}

std::optional<TCr3Tiffs> Found(const std::string& File) {
  TestSupport::TCountingMemory access(File);
  return FindCr3Tiffs(access);
}

TEST(Cr3Tiffs, FindsBothStructuresInCanonsBox) {
  // Another vendor's uuid box comes first and is passed over.
  const std::optional<TCr3Tiffs> tiffs =
      Found(Cr3(Box("moov").add(Box("uuid", std::string(16, '\x11') + "other")).add(CanonBox())));
  ASSERT_TRUE(tiffs);
  EXPECT_EQ(tiffs->Cmt1, FirstDirectory());
  EXPECT_EQ(tiffs->Cmt2, ExifDirectory());
}

TEST(Cr3Tiffs, LeavesAMissingStructureEmpty) {
  // One structure is enough for a result: the optional is set and the absent CMT1 is an empty
  // string, not nullopt.
  const std::optional<TCr3Tiffs> tiffs = Found(Cr3(Box("moov").add(CanonBox(false, true))));
  ASSERT_TRUE(tiffs);
  EXPECT_EQ(tiffs->Cmt1, "");
  EXPECT_EQ(tiffs->Cmt2, ExifDirectory());
}

TEST(Cr3Tiffs, FindsNothingWithoutThem) {
  EXPECT_EQ(Found(Ftyp("crx ") + Box("mdat", "raw").bytes()), std::nullopt);
  // The body has 5 bytes, fewer than the 16 of an identifier, and the box is passed over without
  // an error.
  EXPECT_EQ(Found(Cr3(Box("moov").add(Box("uuid", "short")))), std::nullopt);
  EXPECT_EQ(Found(Cr3(Box("moov").add(CanonBox(false, false)))), std::nullopt);
}

TEST(Cr3Tiffs, RaisesTheRangeErrorForSizesThatLie) {
  // Only the CMT2 size lies here, inside a uuid box of true size; in the next line the uuid box
  // itself claims 9999 bytes and so reaches past its moov.
  const Box cmt2Beyond = Box("uuid", CanonUuid).add(Box("CMT2", ExifDirectory()).sizeField(9999));
  const Box uuidBeyond = Box("uuid", CanonUuid).add(Box("CMT1", FirstDirectory())).sizeField(9999);
  for (const Box& uuid : {cmt2Beyond, uuidBeyond}) {
    const std::string file = Cr3(Box("moov").add(uuid));
    TestSupport::TCountingMemory access(file);
    EXPECT_THROW(FindCr3Tiffs(access), Platform::RangeError);
  }
}

}  // namespace
