// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryWalker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "ByteOrder.h"
#include "Checked.h"
#include "DirectoryEntry.h"
#include "Errors.h"
#include "ImageInfo.h"
#include "IptcRecord.h"
#include "ReaderState.h"
#include "TextPieces.h"
#include "ValueRendering.h"
#include "XmpPacket.h"

namespace ExifReader {

std::optional<TValueSpan> XmpOutsideData;
std::optional<TValueSpan> IptcOutsideData;

namespace {

using Platform::CheckedAdd;
using Platform::CheckedMul;
using Platform::Trim;

// The walk's budgets. A walk that follows every sub-directory to any depth and hands every value
// to its decoder, as the directory structure alone asks, would let a crafted file of a few
// kilobytes could make it loop or run for minutes. Each budget is far beyond what a camera writes;
// running out of one raises a range error where it happens, which ends what any other fault of the
// data there would end.

// Real files nest two levels (image directory, Exif, interoperability); anything deeper is a
// loop or an attack.
constexpr int MaxNesting = 16;

// Sub-directories stop once a reading has walked this many entries in all: a few hundred is much
// for a camera, and directories that many entries share must not multiply the work.
constexpr int32_t MaxEntries = 16384;

// Value bytes a walk may hand to decoders, which see the whole value. Twice the largest buffer,
// so values that lie side by side never reach it; only entries sharing one long value can, and
// a few thousand of them must not render it a few thousand times.
constexpr std::size_t MaxDecodedBytes = 128 * 1024;

// The directories being walked, outermost first: one met again on its own path is a loop. One
// walked before and left again may be walked again, as another entry may lead there too.
std::vector<int32_t> WalkPath;
int32_t EntriesWalked = 0;
std::size_t DecodedBytes = 0;

// FocalPlaneResolutionUnit 1 to 5 (inch, metre, centimetre, millimetre, micrometre) in mm.
constexpr std::array<double, 5> MillimetresPerUnit = {25.4, 1000.0, 10.0, 1.0, 0.001};

// One entry with its value located and cut out of ExifBuffer.
struct Entry {
  int32_t Pos;
  int32_t Tag;
  int32_t Format;
  int32_t ByteCount;
  int32_t ValuePos;
  std::string_view Raw;  // into ExifBuffer, which no walk changes while it runs
};

// Larger values lie at ValueBase + the stored offset, others in the entry.
Entry DecodeEntry(int32_t EntryPos, int32_t ValueBase) {
  Entry e{};
  e.Pos = EntryPos;
  e.Tag = ReadWordAt(CheckedAdd(EntryPos, EntryTagAt));
  e.Format = ReadWordAt(CheckedAdd(EntryPos, EntryFormatAt));
  const int32_t components = ReadSignedLongAt(CheckedAdd(EntryPos, EntryComponentsAt));
  if (components < 0)
    throw Platform::RangeError();
  e.ByteCount = CheckedMul(FormatByteSize(e.Format), components);
  const int32_t field = CheckedAdd(EntryPos, EntryValueAt);
  if (e.ByteCount > EntryValueBytes) {
    const int32_t offset = ReadSignedLongAt(field);
    if (offset < 0)
      throw Platform::RangeError();
    e.ValuePos = CheckedAdd(ValueBase, offset);
  } else {
    e.ValuePos = field;
  }
  // A position below 1 reads from 1 and the end of the buffer cuts the value; neither raises.
  e.Raw = Platform::Copy(ExifBuffer, e.ValuePos, e.ByteCount);
  return e;
}

// Where entry Index of the directory at DirStart lies; Index = count gives the link after them.
int32_t EntryPosition(int32_t DirStart, int32_t Index) {
  return CheckedAdd(DirStart, DirectoryCountSize + DirectoryEntrySize * Index);
}

// The value without its terminating byte.
std::string_view TextPart(const Entry& e) {
  return Platform::Copy(ExifBuffer, e.ValuePos, e.ByteCount - 1);
}

// A date's text. Some cameras (Kodak among them) count the nineteen characters of the date without
// a terminating zero, so dropping the last byte as for other texts would drop the last digit of
// the seconds: a whole value whose last byte is not zero is kept whole. A value cut by the end of
// the data loses its last byte, as other texts do.
std::string_view DateTextPart(const Entry& e) {
  const bool whole = e.ByteCount > 0 && e.Raw.size() == static_cast<std::size_t>(e.ByteCount);
  return whole && e.Raw.back() != '\0' ? e.Raw : TextPart(e);
}

std::string_view RowName(TTagTableView Table, int32_t Row) {
  return Row < 0 ? std::string_view("Unknown") : Table[static_cast<std::size_t>(Row)].TagName;
}

// Text handed to a decoder; kept between entries so that its storage is reused.
std::string DecoderInput;

// Appends the entry's dump line "\r\n<name> = <value text>". The text is built in place; a
// failure on the way leaves Dump as it was.
void AppendLine(std::string& Dump, const Entry& e, TTagTableView Table, int32_t Row) {
  // The first row of a table never decodes.
  const TDecoder decoder = Row > 0 ? Table[static_cast<std::size_t>(Row)].Decoder : nullptr;
  if (decoder != nullptr) {
    DecodedBytes += e.Raw.size();
    if (DecodedBytes > MaxDecodedBytes)
      throw Platform::RangeError();
  }
  // The row found for the entry is the first with its tag, as FindValueNames would find.
  const std::string_view names =
      Row < 0 ? std::string_view() : Table[static_cast<std::size_t>(Row)].ValueNames;

  struct TUndo {
    std::string& Dump;
    std::size_t Size;
    bool Done = false;
    ~TUndo() {
      if (!Done)
        Dump.resize(Size);
    }
  } undo{Dump, Dump.size()};
  Dump += "\r\n";
  Dump += RowName(Table, Row);
  Dump += NameValueSeparator;

  std::string& text = decoder != nullptr ? DecoderInput : Dump;
  if (decoder != nullptr)
    text.clear();
  const std::size_t from = text.size();
  // A decoder sees the whole value; otherwise no more is rendered than is shown: thousands of
  // entries sharing one long value must not cost a full rendering each.
  const std::size_t shown = decoder != nullptr ? std::string::npos : PrintableLength;
  if (e.Format == 2 || e.Format == 7) {
    text += '"';
    text += (e.Format == 2 ? TextPart(e) : e.Raw).substr(0, shown);
    text += '"';
  } else {
    RenderValueText(text, e.Raw, e.Format, names, shown);
  }
  if (decoder != nullptr)
    Dump += decoder(text);
  else
    PrintableText(Dump, from);
  undo.Done = true;
}

// Nearest integer, halves to even; a result beyond 32 bits (or NaN) is a range error.
int32_t Round(double Value) {
  const double r = std::nearbyint(Value);
  if (!(r >= -2147483648.0 && r <= 2147483647.0))
    throw Platform::RangeError();
  return static_cast<int32_t>(r);
}

bool IsSkipName(std::string_view Name) {
  return Name.size() == 4 && Platform::AsciiUpperCase(Name) == "SKIP";
}

TTagTableView TableOfKind(int32_t TableKind) {
  if (TableKind == MainTableKind)
    return MainTagTable;
  if (TableKind == GpsTableKind)
    return GpsTagTable;
  return {};
}

void Walk(int32_t DirStart, int32_t OffsetBase, int32_t DataLength, int32_t TableKind, int Depth);

// Errors inside a sub-directory end that sub-directory only; what it stored stays.
void WalkSubDirectory(const Entry& e, int32_t OffsetBase, int32_t DataLength, int32_t Kind,
                      int Depth) {
  try {
    const int32_t start = CheckedAdd(ReadSignedLongAt(e.ValuePos), OffsetBase);
    Walk(start, OffsetBase, DataLength, Kind, Depth + 1);
  } catch (const Platform::KalvoError&) {
  }
}

// The first directory's XMP packet or IPTC-IIM record: taken where the walked data holds it whole,
// else located for the reader to read from the file.
void HandleMetadataBlock(const Entry& e, int32_t OffsetBase, int Depth,
                         void (*Take)(std::string_view), std::optional<TValueSpan>& Outside) {
  if (Depth != 0)
    return;
  if (e.Raw.size() == static_cast<std::size_t>(e.ByteCount))
    Take(e.Raw);
  else
    Outside = TValueSpan{int64_t{e.ValuePos} - OffsetBase, e.ByteCount};
}

void HandleTag(const Entry& e, int32_t OffsetBase, int32_t DataLength, int Depth) {
  TImageInfo& info = ImageInfo;
  const auto v = [&e] { return ValueToNumber(e.Raw, e.Format); };
  switch (e.Tag) {
    case 0x010F:
      info.MakeText = TextPart(e);
      break;
    case 0x0110:
      info.ModelText = TextPart(e);
      break;
    case 0x0132:
      info.DateTimePos = e.ValuePos;
      info.DateTimeText = Trim(DateTextPart(e));
      info.DateTimeMainText = info.DateTimeText;
      break;
    case TagXmpPacket:
      HandleMetadataBlock(e, OffsetBase, Depth, TakeXmpPacket, XmpOutsideData);
      break;
    case TagIptcRecord:
      HandleMetadataBlock(e, OffsetBase, Depth, TakeIptcRecord, IptcOutsideData);
      break;
    case 0x829A:
      info.ExposureTime = v();
      break;
    case 0x829D:
      info.FNumber = v();
      break;
    case TagExifOffset:
    case TagInteroperabilityOffset:
      WalkSubDirectory(e, OffsetBase, DataLength, MainTableKind, Depth);
      break;
    case TagGpsInfo:
      WalkSubDirectory(e, OffsetBase, DataLength, GpsTableKind, Depth);
      break;
    case 0x9003:
      info.DateTimeOriginalPos = e.ValuePos;
      info.DateTimeText = Trim(DateTextPart(e));
      info.DateTimeOriginalText = info.DateTimeText;
      break;
    case 0x9004:
      info.DateTimeDigitizedPos = e.ValuePos;
      info.DateTimeDigitizedText = Trim(DateTextPart(e));
      break;
    case 0x9201:
      // Derived only where no ExposureTime entry came first.
      if (info.ExposureTime == -1.0)
        info.ExposureTime = std::exp2(-v());
      break;
    case 0x9202:
    case 0x9205:
      // Derived only where the FNumber entry said 0.
      if (info.FNumber == 0.0)
        info.FNumber = std::exp2(v() * 0.5);
      break;
    case 0x9206:
      info.SubjectDistance = v();
      break;
    case 0x9209:
      info.FlashValue = Round(v());
      break;
    case 0x920A:
      info.FocalLength = v();
      break;
    case TagMakerNote:
      info.MakerNoteData.assign(e.Raw);
      MakerNotePos = e.ValuePos;
      break;
    case 0x9286:
      info.UserCommentText.assign(Trim(TextPart(e)));
      info.UserCommentPos = e.ValuePos;
      info.UserCommentLength = e.ByteCount - 1;
      break;
    case 0xA002:
      info.ExifImageWidthPos = CheckedAdd(e.Pos, 8);
      info.ExifImageWidth = Round(v());
      break;
    case 0xA003:
      info.ExifImageHeightPos = CheckedAdd(e.Pos, 8);
      info.ExifImageHeight = Round(v());
      break;
    case 0xA20E:
      FocalPlaneXRes = v();
      break;
    case 0xA210: {
      const int32_t unit = Round(v());
      if (unit >= 1 && unit <= 5)
        FocalPlaneUnit = MillimetresPerUnit[unit - 1];
      break;
    }
    default:
      break;
  }
}

void Walk(int32_t DirStart, int32_t OffsetBase, int32_t DataLength, int32_t TableKind, int Depth) {
  if (Depth > MaxNesting || std::find(WalkPath.begin(), WalkPath.end(), DirStart) != WalkPath.end())
    throw Platform::RangeError();
  WalkPath.push_back(DirStart);
  struct LeavePath {
    ~LeavePath() { WalkPath.pop_back(); }
  } leave;
  const TTagTableView table = TableOfKind(TableKind);
  TImageInfo& info = ImageInfo;

  const int32_t count = ReadWordAt(DirStart);
  const int32_t linkPos = EntryPosition(DirStart, count);
  const int32_t end = CheckedAdd(OffsetBase, DataLength);
  if (linkPos > end)
    info.ErrorText = "Illegally sized directory";

  if (TableKind == MainTableKind && info.NextDirOffset == 0) {
    const int32_t link = ReadSignedLongAt(linkPos);
    if (link < 0)
      throw Platform::RangeError();
    info.NextDirOffset = link;
    info.NextDirSpan = Platform::CheckedSub(end, link);
  }

  for (int32_t i = 0; i < count; ++i) {
    if (++EntriesWalked > MaxEntries && Depth > 0)
      throw Platform::RangeError();
    const Entry e = DecodeEntry(EntryPosition(DirStart, i), OffsetBase);
    AppendLine(info.TagDumpText, e, table, FindTag(table, e.Tag));
    HandleTag(e, OffsetBase, DataLength, Depth);
  }
}

}  // namespace

void WalkDirectory(int32_t DirStart, int32_t OffsetBase, int32_t DataLength, int32_t TableKind) {
  XmpOutsideData.reset();
  IptcOutsideData.reset();
  WalkPath.clear();
  EntriesWalked = 0;
  DecodedBytes = 0;
  Walk(DirStart, OffsetBase, DataLength, TableKind, 0);
}

bool WalkMakerDirectory(const std::string& Data, TTagTableView Table, int32_t HeaderSize,
                        int32_t OffsetRef) {
  const int32_t dirPos = CheckedAdd(HeaderSize, 1);
  const int32_t valueBase = CheckedAdd(Platform::CheckedSub(HeaderSize, OffsetRef), 2);
  ExifBuffer = Data;
  DecodedBytes = 0;

  if (!WordFitsAt(dirPos))
    return false;
  const int32_t count = ReadWordAt(dirPos);
  std::string& dump = ImageInfo.MakerTagDumpText;
  for (int32_t i = 0; i < count; ++i) {
    const Entry e = DecodeEntry(EntryPosition(dirPos, i), valueBase);
    const int32_t row = FindTag(Table, e.Tag);
    const std::string_view name = RowName(Table, row);
    // Rows named "Skip" (in any case) hide their entries.
    if (IsSkipName(name))
      continue;
    AppendLine(dump, e, Table, row);
  }
  return true;
}

}  // namespace ExifReader
