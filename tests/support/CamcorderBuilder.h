// SPDX-License-Identifier: GPL-3.0-or-later
// Camcorder streams built in code, so a test shows their layers:
//
//   // AVCHD: MDPM tags in an SEI message, in an H.264 unit, in a PES packet, in TS packets.
//   std::string units = NalUnit(9, "\x10") +
//                       SeiUnit({SeiMessage(5, MdpmUserData(MdpmDateTags(2008, 12, 31, 23, 16,
//                       24)))}) + NalUnit(5, slice);
//   std::string clip = ProgramTablePacket(192) + TsPackets(0x1011, PesPacket(0xE0, units), 192);
//
//   // DV: a PAL frame of 12 DIF sequences whose VAUX blocks hold the recording date and time.
//   std::string dv = DvFrame({DvDatePack(10, 2, 16), DvTimePack(21, 36, 28)}, {}, 12);
//
// A TS packet is the sync byte 0x47, the unit-start flag and 13-bit PID, the adaptation and
// payload flags with a continuity counter, then (where the payload is short) an adaptation field
// of stuffing bytes; 192-byte packets have four bytes of arrival time before it. A NAL unit is a
// start code, its header byte and its payload with emulation prevention bytes (00 00 03) put in.
// A DIF block is three bytes of id (section, sequence, block number) and 77 bytes of data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

inline char Bcd(int Value) {
  return static_cast<char>((Value / 10) << 4 | Value % 10);
}

// ---- AVCHD ------------------------------------------------------------------------------------

inline const std::string MdpmUuid =
    std::string("\x17\xEE\x8C\x60\xF8\x4D\x11\xD9\x8C\xD6\x08\x00\x20\x0C\x9A\x66", 16);

inline std::string MdpmTag(uint8_t Tag, std::string_view Data) {
  return static_cast<char>(Tag) + std::string(Data.substr(0, 4));
}

// Tag 0x18 (a zone byte, the year's two pairs of digits, the month) and 0x19 (day, hour, minute,
// second), as camcorders write them; Zone 0x02 is +01:00.
inline std::vector<std::string> MdpmDateTags(int Year, int Month, int Day, int Hour, int Minute,
                                             int Second, uint8_t Zone = 0x02) {
  return {MdpmTag(0x18, std::string{static_cast<char>(Zone), Bcd(Year / 100), Bcd(Year % 100),
                                    Bcd(Month)}),
          MdpmTag(0x19, std::string{Bcd(Day), Bcd(Hour), Bcd(Minute), Bcd(Second)})};
}

inline std::string MdpmUserData(const std::vector<std::string>& Tags,
                                const std::string& Uuid = MdpmUuid) {
  std::string data = Uuid + "MDPM" + static_cast<char>(Tags.size());
  for (const std::string& tag : Tags) data += tag;
  return data;
}

// An SEI message: its type and size, each as runs of 255 and a last byte, then its payload.
inline std::string SeiMessage(uint32_t Type, const std::string& Payload) {
  std::string message;
  for (uint32_t value : {Type, static_cast<uint32_t>(Payload.size())}) {
    for (; value >= 255; value -= 255) message += '\xFF';
    message += static_cast<char>(value);
  }
  return message + Payload;
}

inline std::string NalUnit(uint8_t Type, std::string_view Payload) {
  std::string unit("\0\0\0\1", 4);
  unit += static_cast<char>(Type == 6 ? Type : 0x60 | Type);
  int zeros = 0;
  for (const char c : Payload) {
    if (zeros >= 2 && static_cast<uint8_t>(c) <= 3) {
      unit += '\3';
      zeros = 0;
    }
    zeros = c == 0 ? zeros + 1 : 0;
    unit += c;
  }
  return unit;
}

// An SEI unit of the messages and the stop bit.
inline std::string SeiUnit(const std::vector<std::string>& Messages) {
  std::string payload;
  for (const std::string& m : Messages) payload += m;
  return NalUnit(6, payload + '\x80');
}

// A PES packet with a presentation time stamp, its length left open as video streams have it.
inline std::string PesPacket(uint8_t StreamId, const std::string& Data) {
  return std::string("\0\0\1", 3) + static_cast<char>(StreamId) +
         std::string("\0\0\x80\x80\x05\x21\x00\x01\x00\x01", 10) + Data;
}

// One packet of PID; a payload shorter than 184 bytes is padded with an adaptation field.
inline std::string TsPacket(uint16_t Pid, bool UnitStart, std::string_view Payload,
                            std::size_t PacketSize = 192, uint8_t Counter = 0) {
  std::string packet = PacketSize == 192 ? std::string("\0\0\0\0", 4) : std::string();
  packet += '\x47';
  packet += static_cast<char>((UnitStart ? 0x40 : 0) | (Pid >> 8 & 0x1F));
  packet += static_cast<char>(Pid & 0xFF);
  const std::size_t room = 184;
  if (Payload.size() >= room) {
    packet += static_cast<char>(0x10 | (Counter & 0x0F));
    return packet + std::string(Payload.substr(0, room));
  }
  packet += static_cast<char>(0x30 | (Counter & 0x0F));
  const std::size_t fieldLength = room - Payload.size() - 1;
  packet += static_cast<char>(fieldLength);
  if (fieldLength > 0)
    packet += '\0' + std::string(fieldLength - 1, '\xFF');
  return packet + std::string(Payload);
}

// A PES packet cut into the payloads of as many packets as it needs.
inline std::string TsPackets(uint16_t Pid, std::string_view Pes, std::size_t PacketSize = 192) {
  std::string packets;
  uint8_t counter = 0;
  for (std::size_t at = 0; at < Pes.size(); at += 184)
    packets += TsPacket(Pid, at == 0, Pes.substr(at, 184), PacketSize, counter++);
  return packets;
}

// The program association table: program 1 on PID 0x0100.
inline std::string ProgramTablePacket(std::size_t PacketSize = 192) {
  return TsPacket(0, true, std::string("\0\0\xB0\x0D\0\0\xC1\0\0\0\1\xE1\0\0\0\0\0", 17),
                  PacketSize);
}

// ---- DV ---------------------------------------------------------------------------------------

constexpr std::size_t DvBlockSize = 80;
constexpr std::size_t DvSequenceBlocks = 150;

// An empty pack: a pack type of 0xFF and no data.
inline const std::string DvNoPack(5, '\xFF');

inline std::string DvPack(uint8_t Type, char A, char B, char C, char D) {
  return std::string{static_cast<char>(Type), A, B, C, D};
}

// Recording date: zone byte unset, then day, month and two-digit year, the reserved bits ones.
inline std::string DvDatePack(int Year, int Month, int Day) {
  return DvPack(0x62, '\xFF', static_cast<char>(0xC0 | static_cast<uint8_t>(Bcd(Day))),
                static_cast<char>(0xE0 | static_cast<uint8_t>(Bcd(Month))), Bcd(Year % 100));
}

// Recording time: frames unset, then second, minute, hour.
inline std::string DvTimePack(int Hour, int Minute, int Second) {
  return DvPack(0x63, '\xFF', static_cast<char>(0x80 | static_cast<uint8_t>(Bcd(Second))),
                static_cast<char>(0x80 | static_cast<uint8_t>(Bcd(Minute))),
                static_cast<char>(0xC0 | static_cast<uint8_t>(Bcd(Hour))));
}

inline std::string DvBlock(uint8_t Section, int Sequence, int Number, std::string Data) {
  Data.resize(DvBlockSize - 3, '\xFF');
  return std::string{static_cast<char>(Section << 5 | 0x1F),
                     static_cast<char>(Sequence << 4 | 0x07), static_cast<char>(Number)} +
         Data;
}

// One DIF sequence: header, two subcode blocks (six sync blocks each, a pack in every one),
// three VAUX blocks (15 packs each), then audio and video blocks.
inline std::string DvSequence(int Sequence, const std::vector<std::string>& VauxPacks,
                              const std::vector<std::string>& SubcodePacks, bool Pal = true) {
  std::string header = Pal ? "\xBF\x78\x78\x78" : "\x3F\x78\x78\x78";
  std::string seq = DvBlock(0, Sequence, 0, header);
  for (int block = 0; block < 2; ++block) {
    std::string data;
    for (std::size_t i = 0; i < 6; ++i) {
      const std::size_t n = block * 6 + i;
      data += std::string{static_cast<char>(n == 0 ? 0x80 : 0), static_cast<char>(n), '\xFF'};
      data += n < SubcodePacks.size() ? SubcodePacks[n] : DvNoPack;
    }
    seq += DvBlock(1, Sequence, block, data);
  }
  for (int block = 0; block < 3; ++block) {
    std::string data;
    for (std::size_t i = 0; i < 15; ++i) {
      const std::size_t n = block * 15 + i;
      data += n < VauxPacks.size() ? VauxPacks[n] : DvNoPack;
    }
    seq += DvBlock(2, Sequence, block, data);
  }
  for (std::size_t b = 6; b < DvSequenceBlocks; ++b)
    seq += DvBlock(b % 16 == 6 ? 3 : 4, Sequence, static_cast<int>(b), std::string(77, '\x5A'));
  return seq;
}

// A frame of Sequences DIF sequences (12 for PAL, 10 for NTSC), every one with the same packs.
inline std::string DvFrame(const std::vector<std::string>& VauxPacks,
                           const std::vector<std::string>& SubcodePacks, int Sequences = 12) {
  std::string frame;
  for (int s = 0; s < Sequences; ++s)
    frame += DvSequence(s, VauxPacks, SubcodePacks, Sequences == 12);
  return frame;
}

}  // namespace TestSupport
