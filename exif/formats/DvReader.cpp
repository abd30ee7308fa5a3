// SPDX-License-Identifier: GPL-3.0-or-later
#include "DvReader.h"

#include <algorithm>
#include <cstddef>

#include "BcdDigits.h"
#include "DateText.h"
#include "DateTime.h"

namespace ExifReader {
namespace {

// Searches DV data for the first frame that carries both a valid recording date and a valid time.
// FindDvDateAt reads the data in pieces, steps through the leading blocks of each sequence and
// hands their packs to one TFramePacks. That collector is cleared at a frame's first header block
// and asked for its text after each block, so the search ends as soon as both halves are there.
constexpr std::size_t BlockSize = 80;
constexpr uint64_t SequenceSize = 150 * BlockSize;
// Header, two subcode and three VAUX blocks lead every DIF sequence.
constexpr std::size_t LeadingBlocks = 6;
constexpr std::size_t LeadingSize = LeadingBlocks * BlockSize;
constexpr uint64_t SequencesPerRead = 16;

constexpr std::size_t BlockIdSize = 3;
constexpr std::size_t PackSize = 5;
constexpr std::size_t VauxPacks = 15;
// A subcode block's sync blocks: two bytes of id, one of parity, then a pack.
constexpr std::size_t SyncBlocks = 6;
constexpr std::size_t SyncBlockSize = 8;
// The pack ends its sync block exactly: 3 + 5 = 8 bytes.
constexpr std::size_t SyncBlockPackAt = 3;

constexpr uint8_t HeaderSection = 0;
constexpr uint8_t SubcodeSection = 1;
constexpr uint8_t VauxSection = 2;
constexpr uint8_t RecordingDatePack = 0x62;
constexpr uint8_t RecordingTimePack = 0x63;

uint8_t Byte(std::string_view Bytes, std::size_t At) {
  return static_cast<uint8_t>(Bytes[At]);
}

uint8_t SectionOf(std::string_view Block) {
  return Byte(Block, 0) >> 5;
}

uint8_t SequenceOf(std::string_view Block) {
  return Byte(Block, 1) >> 4;
}

// The packs of one frame: its first valid date and time.
class TFramePacks {
 public:
  // The first valid pack of each kind wins; an invalid one leaves its field empty, so a later copy
  // in the same frame can still fill it.
  void Pack(std::string_view P) {
    if (Byte(P, 0) == RecordingDatePack && !date_) {
      // The masks drop the bits above the tens digit but keep the low nibble whole, so an unset
      // 0xFF still gives -1: 0xFF & 0x3F is 0x3F, whose low nibble is 15.
      const int day = BcdDigits(Byte(P, 2) & 0x3F), month = BcdDigits(Byte(P, 3) & 0x1F),
                year = BcdDigits(Byte(P, 4));
      // The year is tested before the century is added, since -1 would otherwise pass as 1999. 68
      // becomes 2068, 69 becomes 1969.
      if (year >= 0 && Platform::IsCalendarDay(year < 69 ? 2000 + year : 1900 + year, month, day))
        date_ = Platform::TDateTimeParts{year < 69 ? 2000 + year : 1900 + year, month, day};
    } else if (Byte(P, 0) == RecordingTimePack && !time_) {
      // The date here only fills the structure for the calendar check; Text takes just the clock
      // fields.
      const Platform::TDateTimeParts time{2000,
                                          1,
                                          1,
                                          BcdDigits(Byte(P, 4) & 0x3F),
                                          BcdDigits(Byte(P, 3) & 0x7F),
                                          BcdDigits(Byte(P, 2) & 0x7F)};
      if (Platform::IsCalendarTime(time))
        time_ = time;
    }
  }

  std::optional<std::string> Text() const {
    if (!date_ || !time_)
      return std::nullopt;
    Platform::TDateTimeParts parts = *date_;
    parts.Hour = time_->Hour;
    parts.Minute = time_->Minute;
    parts.Second = time_->Second;
    return ExifDateText(parts);
  }

 private:
  std::optional<Platform::TDateTimeParts> date_, time_;
};

}  // namespace

bool IsDvStart(std::string_view Start) {
  // Section 0 with its reserved bit set, sequence 0 of channel 0, block 0; the header's reserved
  // bits beside the 625/50 flag are ones and its zero bit is zero.
  return Start.size() >= 4 && (Byte(Start, 0) & 0xF0) == 0x10 && (Byte(Start, 1) & 0xF8) == 0 &&
         Byte(Start, 2) == 0 && (Byte(Start, 3) & 0x7F) == 0x3F;
}

std::optional<std::string> FindDvDateAt(Platform::TByteSource& File, uint64_t Offset,
                                        uint64_t Length) {
  const uint64_t end = std::min(Length, DvReadLimit);
  TFramePacks frame;
  // The first read covers one sequence's 480 leading bytes, enough to reject other data cheaply;
  // later reads span 16 sequences.
  uint64_t sequences = 1;
  for (uint64_t at = 0; at < end; at += sequences * SequenceSize, sequences = SequencesPerRead) {
    // The last sequence of a piece needs only its leading blocks: 15 * 12000 + 480 = 180480 bytes.
    const uint64_t wanted = std::min((sequences - 1) * SequenceSize + LeadingSize, end - at);
    const std::string piece = File.ReadUpTo(Offset + at, static_cast<std::size_t>(wanted));
    if (at == 0 && !IsDvStart(piece))
      return std::nullopt;
    for (std::size_t s = 0; s * SequenceSize < piece.size(); ++s) {
      const std::string_view leading =
          std::string_view(piece).substr(s * SequenceSize, LeadingSize);
      // A block cut off by the end of the piece is skipped.
      for (std::size_t b = 0; (b + 1) * BlockSize <= leading.size(); ++b) {
        const std::string_view block = leading.substr(b * BlockSize, BlockSize);
        if (SectionOf(block) == HeaderSection && SequenceOf(block) == 0) {
          // Starting afresh keeps one frame's date from being joined to another's time.
          frame = {};
        } else if (SectionOf(block) == SubcodeSection) {
          for (std::size_t i = 0; i < SyncBlocks; ++i)
            frame.Pack(block.substr(BlockIdSize + i * SyncBlockSize + SyncBlockPackAt, PackSize));
        } else if (SectionOf(block) == VauxSection) {
          for (std::size_t i = 0; i < VauxPacks; ++i)
            frame.Pack(block.substr(BlockIdSize + i * PackSize, PackSize));
        }
        if (const std::optional<std::string> text = frame.Text())
          return text;
      }
    }
    // A short read means the file ended before Length did.
    if (piece.size() < wanted)
      break;
  }
  return std::nullopt;
}

std::optional<std::string> FindDvDate(Platform::TByteSource& File) {
  return FindDvDateAt(File, 0, File.Size());
}

}  // namespace ExifReader
