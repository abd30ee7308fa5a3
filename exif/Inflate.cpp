/*
 * Unpacks zlib data held in memory into a string of at most Limit bytes and checks the result
 * against its Adler-32 sum. InflateZlib tests the two header bytes and runs a TInflater over the
 * rest, whose block methods all draw on one TBitReader, so their reads must follow the order of
 * the stream. Each compressed block gets two Huffman codes from BuildCode, which Codes then
 * decodes with. A fault in the data throws TBadData, which InflateZlib turns into an empty result,
 * so partial output is never returned.
 */
#include "Inflate.h"

#include <array>
#include <cstdint>

#include "ByteOrder.h"

namespace ExifReader {
namespace {

// Any fault in the data ends the inflation; caught at the entry.
struct TBadData {};

constexpr int MaxCodeLength = 15;
// The fixed code has 288 symbols, though 286 and 287 mean no length and are refused in Codes.
constexpr int LiteralCodes = 288;
constexpr int DistanceCodes = 30;
constexpr int EndOfBlock = 256;

// Length codes 257 to 285 and distance codes 0 to 29: base value and extra bits.
constexpr std::array<uint16_t, 29> LengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                 15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                 67, 83, 99, 115, 131, 163, 195, 227, 258};
// Symbol 266 is entry 9: base 13 and one extra bit, so a length of 13 or 14.
constexpr std::array<uint8_t, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> DistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> DistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                   4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                   9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The order in which a dynamic block lists the code lengths of its code-length code.
constexpr std::array<uint8_t, 19> CodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                     11, 4,  12, 3, 13, 2, 14, 1, 15};

// Takes a byte only when a call needs more bits than are held, so fewer than 8 bits are left after
// each call and Position never runs ahead of the byte in use.
class TBitReader {
 public:
  explicit TBitReader(std::string_view Data) : data_(Data) {}

  // Count bits, least significant first.
  uint32_t Bits(int Count) {
    uint32_t value = bits_;
    while (held_ < Count) {
      if (at_ >= data_.size())
        throw TBadData{};
      // The cast to uint8_t stops a byte above 127 from spreading its sign into the higher bits.
      value |= uint32_t{static_cast<uint8_t>(data_[at_++])} << held_;
      held_ += 8;
    }
    bits_ = value >> Count;
    held_ -= Count;
    // From the byte 181 (10110101), Bits(3) returns 5 (101) and keeps 22 (10110) for the next
    // call.
    return value & ((uint32_t{1} << Count) - 1);
  }

  // Drops the bits left of the current byte.
  void AlignToByte() {
    bits_ = 0;
    held_ = 0;
  }

  // Takes whole bytes from at_ and ignores held bits, so AlignToByte must come first.
  std::string_view Bytes(std::size_t Count) {
    if (Count > data_.size() - at_)
      throw TBadData{};
    const std::string_view bytes = data_.substr(at_, Count);
    at_ += Count;
    return bytes;
  }

  std::size_t Position() const { return at_; }

 private:
  std::string_view data_;
  std::size_t at_ = 0;
  uint32_t bits_ = 0;
  int held_ = 0;
};

// A canonical Huffman code: how many codes there are of each length, and the symbols ordered by
// code.
struct THuffman {
  std::array<uint16_t, MaxCodeLength + 1> Count{};
  std::array<uint16_t, LiteralCodes> Symbol{};
};

// Builds the code from the symbols' code lengths. A code that claims more codes than its lengths
// allow is refused; an incomplete one unless allowed or a single code is all there is.
THuffman BuildCode(const uint8_t* Lengths, int Symbols, bool AllowIncomplete = false) {
  THuffman code;
  for (int s = 0; s < Symbols; ++s) ++code.Count[Lengths[s]];
  if (code.Count[0] == Symbols)
    return code;  // no codes at all: decoding with it fails
  // left is the number of codes still free at each length; one more bit doubles it. Lengths 1, 2,
  // 2 give 1, then 0: complete. Lengths 1, 1, 1 give -1: refused.
  int left = 1;
  for (int len = 1; len <= MaxCodeLength; ++len) {
    left = 2 * left - code.Count[len];
    if (left < 0)
      throw TBadData{};
  }
  if (left > 0 && !AllowIncomplete && Symbols - code.Count[0] != 1)
    throw TBadData{};
  std::array<uint16_t, MaxCodeLength + 2> offset{};
  for (int len = 1; len <= MaxCodeLength; ++len)
    offset[len + 1] = static_cast<uint16_t>(offset[len] + code.Count[len]);
  // Symbols go in order of length and, within one length, of value, as the canonical code numbers
  // them. Lengths 2, 1, 3, 3 give Symbol 1, 0, 2, 3.
  for (int s = 0; s < Symbols; ++s)
    if (Lengths[s] != 0)
      code.Symbol[offset[Lengths[s]]++] = static_cast<uint16_t>(s);
  return code;
}

// Reads a bit at a time; first is the lowest code of the current length and index the place of its
// symbol. With the code lengths 2, 1, 3, 3, the bits 1, 1, 0 miss at lengths 1 and 2; at length 3
// code and first are both 6 and index is 2, so Symbol[2] is returned, which is 2.
int Decode(TBitReader& In, const THuffman& Code) {
  int code = 0;
  int first = 0;
  int index = 0;
  for (int len = 1; len <= MaxCodeLength; ++len) {
    code |= static_cast<int>(In.Bits(1));
    const int count = Code.Count[len];
    if (code - first < count)
      return Code.Symbol[index + (code - first)];
    index += count;
    first = (first + count) << 1;
    code <<= 1;
  }
  // Reached when the bits match no code, as can happen with an incomplete or empty code.
  throw TBadData{};
}

class TInflater {
 public:
  TInflater(std::string_view Data, std::size_t Limit) : in_(Data), limit_(Limit) {}

  std::string Run() {
    bool last = false;
    while (!last) {
      last = in_.Bits(1) == 1;
      switch (in_.Bits(2)) {
        case 0:
          Stored();
          break;
        case 1:
          Fixed();
          break;
        case 2:
          Dynamic();
          break;
        default:
          throw TBadData{};
      }
    }
    in_.AlignToByte();
    return std::move(out_);
  }

  std::size_t Position() const { return in_.Position(); }

 private:
  void Put(std::string_view Bytes) {
    // out_ never grows beyond limit_, so the subtraction cannot wrap; output of exactly limit_
    // bytes is accepted.
    if (Bytes.size() > limit_ - out_.size())
      throw TBadData{};
    out_ += Bytes;
  }

  void Put(char Byte) {
    if (out_.size() >= limit_)
      throw TBadData{};
    out_.push_back(Byte);
  }

  void Stored() {
    in_.AlignToByte();
    // LEN and its complement, little-endian as every deflate number.
    const std::string_view head = in_.Bytes(4);
    const auto length = static_cast<std::size_t>(ComposeNumber(head.substr(0, 2), false));
    const uint64_t check = ComposeNumber(head.substr(2, 2), false);
    if ((length ^ 0xFFFFu) != check)
      throw TBadData{};
    Put(in_.Bytes(length));
  }

  void Fixed() {
    std::array<uint8_t, LiteralCodes> lengths{};
    for (int s = 0; s < LiteralCodes; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    const THuffman literals = BuildCode(lengths.data(), LiteralCodes);
    std::array<uint8_t, DistanceCodes> distanceLengths{};
    distanceLengths.fill(5);
    // 30 of the 32 five-bit codes: incomplete by definition.
    Codes(literals, BuildCode(distanceLengths.data(), DistanceCodes, true));
  }

  void Dynamic() {
    const int literalCount = static_cast<int>(in_.Bits(5)) + 257;
    const int distanceCount = static_cast<int>(in_.Bits(5)) + 1;
    const int lengthCount = static_cast<int>(in_.Bits(4)) + 4;
    if (literalCount > 286 || distanceCount > DistanceCodes)
      throw TBadData{};
    std::array<uint8_t, 19> codeLengths{};
    for (int i = 0; i < lengthCount; ++i)
      codeLengths[CodeLengthOrder[i]] = static_cast<uint8_t>(in_.Bits(3));
    const THuffman lengthCode = BuildCode(codeLengths.data(), 19);

    // Literal and distance lengths form one run, so a repeat may cross from one to the other.
    std::array<uint8_t, 286 + DistanceCodes> lengths{};
    int filled = 0;
    while (filled < literalCount + distanceCount) {
      const int symbol = Decode(in_, lengthCode);
      if (symbol < 16) {
        lengths[filled++] = static_cast<uint8_t>(symbol);
        continue;
      }
      uint8_t repeated = 0;
      int times = 0;
      // Symbol 16 repeats the length before it 3 to 6 times; 17 and 18 write 3 to 10 and 11 to 138
      // zeros.
      if (symbol == 16) {
        if (filled == 0)
          throw TBadData{};
        repeated = lengths[filled - 1];
        times = 3 + static_cast<int>(in_.Bits(2));
      } else if (symbol == 17) {
        times = 3 + static_cast<int>(in_.Bits(3));
      } else {
        times = 11 + static_cast<int>(in_.Bits(7));
      }
      if (filled + times > literalCount + distanceCount)
        throw TBadData{};
      while (times-- > 0) lengths[filled++] = repeated;
    }
    // A block without its end code could never end.
    if (lengths[EndOfBlock] == 0)
      throw TBadData{};
    const THuffman literals = BuildCode(lengths.data(), literalCount);
    // A block of literals alone may have no distance codes: the empty code fails only if a match
    // asks for one.
    Codes(literals, BuildCode(lengths.data() + literalCount, distanceCount));
  }

  void Codes(const THuffman& Literals, const THuffman& Distances) {
    for (;;) {
      const int symbol = Decode(in_, Literals);
      if (symbol < EndOfBlock) {
        Put(static_cast<char>(symbol));
        continue;
      }
      if (symbol == EndOfBlock)
        return;
      const int lengthCode = symbol - 257;
      if (lengthCode >= static_cast<int>(LengthBase.size()))
        throw TBadData{};
      // The stream gives the length's extra bits before the distance code, so these reads must
      // keep their order.
      const std::size_t length = LengthBase[lengthCode] + in_.Bits(LengthExtra[lengthCode]);
      const int distanceCode = Decode(in_, Distances);
      if (distanceCode >= DistanceCodes)
        throw TBadData{};
      const std::size_t distance =
          DistanceBase[distanceCode] + in_.Bits(DistanceExtra[distanceCode]);
      if (distance > out_.size() || length > limit_ - out_.size())
        throw TBadData{};
      // Byte by byte: the copy may overlap what it writes.
      const std::size_t from = out_.size() - distance;
      // With "a" written so far, distance 1 and length 4 give "aaaaa".
      for (std::size_t k = 0; k < length; ++k) out_.push_back(out_[from + k]);
    }
  }

  TBitReader in_;
  std::size_t limit_;
  std::string out_;
};

uint32_t Adler32(std::string_view Bytes) {
  uint32_t a = 1;
  uint32_t b = 0;
  for (const char c : Bytes) {
    // Both sums stay below 65521, so they cannot overflow. For the text "a", a and b are 98 and
    // the result is 0x00620062.
    a = (a + static_cast<uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

}  // namespace

std::optional<std::string> InflateZlib(std::string_view Data, std::size_t Limit) {
  if (Data.size() < 6)
    return std::nullopt;
  const auto cmf = static_cast<uint8_t>(Data[0]);
  const auto flg = static_cast<uint8_t>(Data[1]);
  // Deflate with a window of at most 32 KiB, a header that checks, no preset dictionary.
  if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || (cmf * 256 + flg) % 31 != 0 || (flg & 0x20) != 0)
    return std::nullopt;
  try {
    TInflater inflater(Data.substr(2), Limit);
    std::string out = inflater.Run();
    // The checksum follows the last block, big-endian unlike the numbers inside deflate. Bytes
    // after it are ignored.
    const std::string_view rest = Data.substr(2 + inflater.Position());
    if (rest.size() < 4)
      return std::nullopt;
    if (ComposeNumber(rest.substr(0, 4), true) != Adler32(out))
      return std::nullopt;
    return out;
  } catch (const TBadData&) {
    return std::nullopt;
  }
}

}  // namespace ExifReader
