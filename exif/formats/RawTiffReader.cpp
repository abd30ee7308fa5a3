// SPDX-License-Identifier: GPL-3.0-or-later
#include "RawTiffReader.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <vector>

#include "ByteReader.h"
#include "DirectoryEntry.h"
#include "Errors.h"
#include "ExifBlock.h"
#include "IptcRecord.h"
#include "ValueRendering.h"
#include "XmpPacket.h"

namespace ExifReader {
namespace {

// A dump line shows no more than PrintableLength characters, and every component renders to at
// least one, so no more components are ever shown.
constexpr uint64_t ShownComponents = PrintableLength;

// The walk follows sub-directories from any directory; real files have four (first, Exif, GPS,
// interoperability). More are a loop or an attack.
constexpr std::size_t MaxDirectories = 32;

// Entries whose values are read, in all directories together: a few hundred in real files. The
// values of further ones are left unread, so that a file of tiny values cannot cost a read each
// by the hundred thousand.
constexpr std::size_t MaxEntries = 16384;

// Values closer than this are read together: one read instead of many, at the cost of the few
// bytes between them.
constexpr uint64_t MergeGap = 512;

constexpr std::size_t HeaderSize = 8;

struct TRange {
  uint64_t Offset;
  uint64_t Count;
};

// The pieces read so far, at their TIFF offsets; every read goes through here and is held to
// the read and layout limits.
class TPieces {
 public:
  explicit TPieces(Platform::TByteSource& File) : file_(File) {}

  // Up to Count bytes from Offset: fewer where the file, the layout limit or the read budget
  // ends first.
  std::string_view Read(uint64_t Offset, uint64_t Count) {
    if (Offset >= RawLayoutLimit)
      return {};
    Count = std::min({Count, RawLayoutLimit - Offset, RawReadLimit - read_});
    if (Count == 0)
      return {};
    std::string bytes = file_.ReadUpTo(Offset, static_cast<std::size_t>(Count));
    // An offset beyond the end of the file must not stretch the layout.
    if (bytes.empty())
      return {};
    read_ += bytes.size();
    end_ = std::max(end_, Offset + bytes.size());
    pieces_.push_back({Offset, std::move(bytes)});
    return pieces_.back().Bytes;
  }

  uint64_t Left() const { return RawReadLimit - read_; }

  // The Exif block: its leading bytes, then every piece at its offset, zero bytes between.
  std::string Layout() const {
    std::string block = ExifBlockOf({});
    block.resize(ExifBlockPrefix + end_, '\0');
    for (const TPiece& p : pieces_)
      block.replace(ExifBlockPrefix + p.Offset, p.Bytes.size(), p.Bytes);
    return block;
  }

 private:
  struct TPiece {
    uint64_t Offset;
    std::string Bytes;
  };
  Platform::TByteSource& file_;
  // A deque keeps every piece's bytes in place while more are added.
  std::deque<TPiece> pieces_;
  uint64_t read_ = 0;
  uint64_t end_ = 0;
};

class TRawCollector {
 public:
  TRawCollector(TPieces& Pieces, bool BigEndian) : pieces_(Pieces), bigEndian_(BigEndian) {}

  // Reads the directories reached from the first one, breadth first, then their values.
  void Collect(uint32_t FirstDir) {
    std::vector<uint32_t> queue{FirstDir};
    for (std::size_t next = 0; next < queue.size() && next < MaxDirectories; ++next)
      CollectDirectory(queue[next], queue);
    ReadValues();
  }

 private:
  void CollectDirectory(uint32_t Offset, std::vector<uint32_t>& Queue) {
    const std::string_view countBytes = pieces_.Read(Offset, DirectoryCountSize);
    if (countBytes.size() < DirectoryCountSize)
      return;
    const uint32_t count = TByteReader(countBytes, bigEndian_).U16();
    const std::string_view body =
        pieces_.Read(uint64_t{Offset} + DirectoryCountSize,
                     uint64_t{DirectoryEntrySize} * count + DirectoryLinkSize);
    // The file's end may cut the entries short: those that are whole are read.
    const std::size_t whole = std::min<std::size_t>(count, body.size() / DirectoryEntrySize);
    TByteReader entries(body, bigEndian_);
    for (std::size_t i = 0; i < whole; ++i) {
      if (++entries_ > MaxEntries)
        return;
      entries.Seek(i * DirectoryEntrySize);
      const uint32_t tag = entries.U16();
      const uint32_t format = entries.U16();
      const uint32_t components = entries.U32();
      const uint32_t field = entries.U32();
      // The walk refuses such entries itself; there is nothing to read for them.
      if (format == 0 || format >= FormatByteSizes.size())
        continue;
      const auto size = static_cast<uint64_t>(FormatByteSizes[format]);
      const uint64_t bytes = size * components;
      if (bytes > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        continue;
      const bool subDirectory = IsSubDirectoryTag(tag);
      if (bytes <= EntryValueBytes) {
        if (subDirectory)
          Enqueue(field, Queue);
        continue;
      }
      const bool whole = bytes <= RawWholeValueLimit || tag == TagMakerNote ||
                         (tag == TagXmpPacket && bytes <= XmpPacketLimit) ||
                         (tag == TagIptcRecord && bytes <= IptcRecordLimit);
      values_.push_back({field, whole ? bytes : std::min(bytes, ShownComponents * size)});
      // A sub-directory whose offset lies out of the entry: the walk takes it from there.
      if (subDirectory) {
        const std::string_view link = pieces_.Read(field, 4);
        if (link.size() == 4)
          Enqueue(TByteReader(link, bigEndian_).U32(), Queue);
      }
    }
  }

  static void Enqueue(uint32_t Offset, std::vector<uint32_t>& Queue) {
    if (std::find(Queue.begin(), Queue.end(), Offset) == Queue.end())
      Queue.push_back(Offset);
  }

  // Values close together in one read each; when they would not all fit in what is left to
  // read, the small ones first, as the dates and names are small.
  void ReadValues() {
    std::sort(values_.begin(), values_.end(),
              [](const TRange& a, const TRange& b) { return a.Offset < b.Offset; });
    std::vector<TRange> merged;
    uint64_t total = 0;
    for (const TRange& v : values_) {
      if (!merged.empty() && v.Offset <= merged.back().Offset + merged.back().Count + MergeGap) {
        TRange& last = merged.back();
        const uint64_t end = std::max(last.Offset + last.Count, v.Offset + v.Count);
        total += end - (last.Offset + last.Count);
        last.Count = end - last.Offset;
      } else {
        merged.push_back(v);
        total += v.Count;
      }
    }
    if (total > pieces_.Left()) {
      merged = values_;
      std::stable_sort(merged.begin(), merged.end(),
                       [](const TRange& a, const TRange& b) { return a.Count < b.Count; });
    }
    for (const TRange& r : merged) pieces_.Read(r.Offset, r.Count);
  }

  TPieces& pieces_;
  bool bigEndian_;
  std::vector<TRange> values_;
  std::size_t entries_ = 0;
};

}  // namespace

bool IsTiffHeader(std::string_view Start) {
  const std::string_view head = Start.substr(0, 4);
  return head == std::string_view("II*\0", 4) || head == std::string_view("MM\0*", 4) ||
         head == "IIRO" || head == "MMOR" || head == std::string_view("IIU\0", 4);
}

std::optional<TRawExif> ReadRawExif(Platform::TByteSource& File) {
  TPieces pieces(File);
  const std::string_view header = pieces.Read(0, HeaderSize);
  if (header.size() < HeaderSize || !IsTiffHeader(header))
    return std::nullopt;
  const bool bigEndian = header[0] == 'M';
  TByteReader fields(header, bigEndian);
  fields.Skip(4);
  const uint32_t firstDir = fields.U32();
  if (firstDir >= RawLayoutLimit - 2 || firstDir > File.Size() - 2)
    throw Platform::RangeError();
  TRawCollector(pieces, bigEndian).Collect(firstDir);

  // The walk's end bound, as for a JPEG section holding the whole file: its size plus two.
  constexpr uint64_t MaxLength =
      static_cast<uint64_t>(std::numeric_limits<int32_t>::max() - ExifBlockOffsetBase);
  const uint64_t length = std::min(File.Size() + 2, MaxLength);
  return TRawExif{pieces.Layout(), ExifBlockOffsetBase + static_cast<int32_t>(firstDir),
                  static_cast<int32_t>(length)};
}

void WalkRawExif(Platform::TByteSource& File) {
  if (const std::optional<TRawExif> raw = ReadRawExif(File)) {
    BeginExifBlock();
    WalkExifBlock(raw->Block, raw->DirStart, raw->DataLength);
  }
}

}  // namespace ExifReader
