// SPDX-License-Identifier: GPL-3.0-or-later
#include "AvchdReader.h"

#include <algorithm>

#include "BcdDigits.h"
#include "DateText.h"
#include "DateTime.h"

namespace ExifReader {
namespace {

using namespace std::string_view_literals;

constexpr std::size_t PacketSize = 188;
constexpr std::size_t ArrivalTimeSize = 4;
constexpr char SyncByte = 0x47;
// Whole packets per read: about 48 KiB.
constexpr std::size_t PacketsPerRead = 256;

constexpr uint8_t NalTypeMask = 0x1F;
constexpr uint8_t SeiNalType = 6;
constexpr uint32_t UserDataUnregistered = 5;
constexpr std::string_view MdpmUuid =
    "\x17\xEE\x8C\x60\xF8\x4D\x11\xD9\x8C\xD6\x08\x00\x20\x0C\x9A\x66"sv;
constexpr std::string_view MdpmMark = "MDPM";
constexpr std::size_t MdpmTagSize = 5;
constexpr uint8_t YearMonthTag = 0x18;
constexpr uint8_t DayTimeTag = 0x19;

uint8_t Byte(std::string_view Bytes, std::size_t At) {
  return static_cast<uint8_t>(Bytes[At]);
}

// The date of the MDPM tags that follow the mark: a count, then tags of a byte and four bytes of
// data. 0x18: a zone byte, the year's two pairs of digits, the month; 0x19: day, hour, minute,
// second.
std::optional<std::string> MdpmDate(std::string_view Data) {
  if (Data.empty())
    return std::nullopt;
  const std::size_t count = std::min<std::size_t>(Byte(Data, 0), (Data.size() - 1) / MdpmTagSize);
  std::string_view yearMonth, dayTime;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view tag = Data.substr(1 + i * MdpmTagSize, MdpmTagSize);
    if (Byte(tag, 0) == YearMonthTag && yearMonth.empty())
      yearMonth = tag.substr(1);
    else if (Byte(tag, 0) == DayTimeTag && dayTime.empty())
      dayTime = tag.substr(1);
  }
  if (yearMonth.empty() || dayTime.empty())
    return std::nullopt;
  const int century = BcdDigits(Byte(yearMonth, 1)), year = BcdDigits(Byte(yearMonth, 2));
  const Platform::TDateTimeParts parts{century < 0 || year < 0 ? 0 : century * 100 + year,
                                       BcdDigits(Byte(yearMonth, 3)),
                                       BcdDigits(Byte(dayTime, 0)),
                                       BcdDigits(Byte(dayTime, 1)),
                                       BcdDigits(Byte(dayTime, 2)),
                                       BcdDigits(Byte(dayTime, 3))};
  if (!Platform::IsCalendarTime(parts))
    return std::nullopt;
  return ExifDateText(parts);
}

// The payload of an SEI unit without its emulation prevention bytes (the 3 of 00 00 03).
std::string Unescaped(std::string_view Unit) {
  std::string out;
  out.reserve(Unit.size());
  int zeros = 0;
  for (const char c : Unit) {
    if (zeros >= 2 && c == 3) {
      zeros = 0;
      continue;
    }
    zeros = c == 0 ? zeros + 1 : 0;
    out.push_back(c);
  }
  return out;
}

// An SEI value (message type or size): bytes of 255 add up until a smaller one ends it; -1 where
// the unit ends first.
int64_t SeiValue(std::string_view Bytes, std::size_t& At) {
  int64_t value = 0;
  while (At < Bytes.size()) {
    const uint8_t b = Byte(Bytes, At++);
    value += b;
    if (b != 0xFF)
      return value;
  }
  return -1;
}

// The NAL units of the video stream as its bytes come, packet by packet: start codes found
// across packet boundaries, the bytes of SEI units kept, every other unit skipped.
class TNalScanner {
 public:
  void Feed(std::string_view Bytes) {
    std::size_t i = 0;
    while (i < Bytes.size() && !found_) {
      if (!inSei_ && !atHeader_ && zeros_ == 0) {
        // The units in between, slices mostly, are passed over at the speed of a search.
        const std::size_t start = Bytes.find("\0\0\1"sv, i);
        if (start == std::string_view::npos) {
          const std::size_t last = Bytes.find_last_not_of('\0');
          const std::size_t trailing = last == std::string_view::npos || last < i
                                           ? Bytes.size() - i
                                           : Bytes.size() - last - 1;
          zeros_ = static_cast<int>(std::min<std::size_t>(2, trailing));
          return;
        }
        i = start + 2;
        zeros_ = 2;
      }
      Take(Byte(Bytes, i++));
    }
  }

  // The stream ends (or the bound): a unit cut short is read as far as it came.
  void End() {
    if (inSei_ && !found_)
      TakeSei();
  }

  bool Found() const { return found_; }
  const std::optional<std::string>& Date() const { return date_; }

 private:
  void Take(uint8_t B) {
    if (atHeader_) {
      atHeader_ = false;
      inSei_ = (B & NalTypeMask) == SeiNalType;
      sei_.clear();
      zeros_ = B == 0 ? 1 : 0;
      return;
    }
    if (B == 1 && zeros_ >= 2) {
      if (inSei_) {
        // The zeros of the start code are none of the unit's.
        sei_.erase(sei_.find_last_not_of('\0') + 1);
        TakeSei();
      }
      inSei_ = false;
      atHeader_ = true;
      zeros_ = 0;
      return;
    }
    zeros_ = B == 0 ? zeros_ + 1 : 0;
    if (inSei_ && sei_.size() < AvchdSeiLimit)
      sei_.push_back(static_cast<char>(B));
  }

  // The messages of the SEI unit in turn, up to the first MDPM user data.
  void TakeSei() {
    const std::string payload = Unescaped(sei_);
    std::size_t at = 0;
    while (at < payload.size()) {
      const int64_t type = SeiValue(payload, at);
      const int64_t size = SeiValue(payload, at);
      if (type < 0 || size < 0 || static_cast<uint64_t>(size) > payload.size() - at)
        return;
      const std::string_view message = std::string_view(payload).substr(at, size);
      at += static_cast<std::size_t>(size);
      if (type == UserDataUnregistered && message.starts_with(MdpmUuid) &&
          message.substr(MdpmUuid.size()).starts_with(MdpmMark)) {
        found_ = true;
        date_ = MdpmDate(message.substr(MdpmUuid.size() + MdpmMark.size()));
        return;
      }
    }
  }

  bool atHeader_ = false;
  bool inSei_ = false;
  int zeros_ = 0;
  std::string sei_;
  bool found_ = false;
  std::optional<std::string> date_;
};

// The size of the file's packets, from the sync bytes of the first two; 0 for none.
std::size_t PacketSizeOf(std::string_view Head) {
  for (const std::size_t lead : {std::size_t{0}, ArrivalTimeSize}) {
    const std::size_t size = PacketSize + lead;
    if (Head.size() > lead && Head[lead] == SyncByte &&
        (Head.size() <= size + lead || Head[size + lead] == SyncByte))
      return size;
  }
  return 0;
}

class TDemuxer {
 public:
  // False once the packets lose their sync.
  bool Packet(std::string_view P) {
    if (P[0] != SyncByte)
      return false;
    const uint8_t flags = Byte(P, 1);
    // A packet the camcorder marked as damaged carries nothing to trust.
    if ((flags & 0x80) != 0)
      return true;
    const bool unitStart = (flags & 0x40) != 0;
    const unsigned pid = (flags & 0x1Fu) << 8 | Byte(P, 2);
    const uint8_t control = Byte(P, 3) >> 4 & 3;
    if ((control & 1) == 0)
      return true;
    std::size_t start = 4;
    if ((control & 2) != 0)
      start += 1 + Byte(P, 4);
    if (start >= P.size())
      return true;
    std::string_view payload = P.substr(start);
    if (unitStart) {
      // A PES header: start code, a video stream's id, length, two bytes of flags and the length
      // of the rest of the header.
      const bool video = payload.size() >= 9 && payload.starts_with("\0\0\1"sv) &&
                         (Byte(payload, 3) & 0xF0) == 0xE0;
      if (!videoPid_ && video)
        videoPid_ = pid;
      if (pid != videoPid_)
        return true;
      if (!video || 9u + Byte(payload, 8) > payload.size())
        return true;
      payload.remove_prefix(9u + Byte(payload, 8));
    } else if (pid != videoPid_) {
      return true;
    }
    scanner_.Feed(payload);
    return true;
  }

  TNalScanner& Scanner() { return scanner_; }

 private:
  std::optional<unsigned> videoPid_;
  TNalScanner scanner_;
};

}  // namespace

bool IsTransportStreamStart(std::string_view Start) {
  return (!Start.empty() && Start[0] == SyncByte) ||
         (Start.size() > ArrivalTimeSize && Start[ArrivalTimeSize] == SyncByte);
}

std::optional<std::string> FindAvchdDate(Platform::TByteSource& File) {
  std::size_t wanted = PacketsPerRead * (PacketSize + ArrivalTimeSize);
  std::string piece = File.ReadUpTo(0, wanted);
  const std::size_t packetSize = PacketSizeOf(piece);
  if (packetSize == 0)
    return std::nullopt;
  const std::size_t lead = packetSize - PacketSize;
  TDemuxer demuxer;
  uint64_t offset = 0;
  while (true) {
    const std::size_t packets = piece.size() / packetSize;
    for (std::size_t i = 0; i < packets; ++i) {
      if (!demuxer.Packet(std::string_view(piece).substr(i * packetSize + lead, PacketSize)))
        return std::nullopt;
      if (demuxer.Scanner().Found())
        return demuxer.Scanner().Date();
    }
    // A packet cut by the read is read again whole with the next piece.
    offset += packets * packetSize;
    if (packets == 0 || piece.size() < wanted || offset >= AvchdReadLimit)
      break;
    wanted = static_cast<std::size_t>(
        std::min<uint64_t>(PacketsPerRead * packetSize, AvchdReadLimit - offset));
    piece = File.ReadUpTo(offset, wanted);
  }
  demuxer.Scanner().End();
  return demuxer.Scanner().Date();
}

}  // namespace ExifReader
