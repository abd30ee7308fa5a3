// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmpPacket.h"

#include <expat.h>

#include <memory>
#include <vector>

#include "DateText.h"
#include "DateTime.h"
#include "ImageInfo.h"
#include "ReaderState.h"

namespace ExifReader {
namespace {

// Expat hands a namespaced name as the URI, this separator and the local name. No URI holds it:
// expat refuses one that does.
constexpr char NameSeparator = '\x1F';

std::string Name(std::string_view Uri, std::string_view Local) {
  return std::string(Uri) + NameSeparator + std::string(Local);
}

const std::string Description = Name("http://www.w3.org/1999/02/22-rdf-syntax-ns#", "Description");
// In the order of XmpDateTimeOriginal, XmpDateCreated and XmpCreateDate.
const std::array<std::string, 3> DateNames = {
    Name("http://ns.adobe.com/exif/1.0/", "DateTimeOriginal"),
    Name("http://ns.adobe.com/photoshop/1.0/", "DateCreated"),
    Name("http://ns.adobe.com/xap/1.0/", "CreateDate"),
};

constexpr std::string_view XmlBlanks = " \t\r\n";

std::string_view TrimBlanks(std::string_view Text) {
  const std::size_t first = Text.find_first_not_of(XmlBlanks);
  if (first == std::string_view::npos)
    return {};
  return Text.substr(first, Text.find_last_not_of(XmlBlanks) - first + 1);
}

int DateIndex(std::string_view ElementName) {
  for (std::size_t i = 0; i < DateNames.size(); ++i)
    if (ElementName == DateNames[i])
      return static_cast<int>(i);
  return -1;
}

// What one parse has found so far; the handlers' user data.
class TDateParse {
 public:
  explicit TDateParse(XML_Parser Parser) : parser_(Parser) {}

  bool Failed() const { return failed_; }
  // Whether the root element has ended: the parse stops there.
  bool RootEnded() const { return rootEnded_; }
  const std::array<std::string, 3>& Texts() const { return texts_; }

  static void XMLCALL OnStart(void* Self, const XML_Char* ElementName,
                              const XML_Char** Attributes) {
    static_cast<TDateParse*>(Self)->Guarded(
        [&](TDateParse& p) { p.Start(ElementName, Attributes); });
  }
  static void XMLCALL OnEnd(void* Self, const XML_Char* /*ElementName*/) {
    static_cast<TDateParse*>(Self)->Guarded([](TDateParse& p) { p.End(); });
  }
  static void XMLCALL OnText(void* Self, const XML_Char* Text, int Length) {
    static_cast<TDateParse*>(Self)->Guarded([&](TDateParse& p) {
      if (p.captured_ >= 0 && p.open_.size() == p.captureDepth_)
        p.text_.append(Text, static_cast<std::size_t>(Length));
    });
  }
  // No packet has a document type; refusing it keeps entities from ever being declared.
  static void XMLCALL OnDoctype(void* Self, const XML_Char*, const XML_Char*, const XML_Char*,
                                int) {
    static_cast<TDateParse*>(Self)->Fail();
  }

 private:
  // Nothing may unwind through expat's C frames.
  template <typename TStep>
  void Guarded(TStep Step) {
    try {
      Step(*this);
    } catch (...) {
      Fail();
    }
  }

  void Fail() {
    failed_ = true;
    XML_StopParser(parser_, XML_FALSE);
  }

  void Note(int Index, std::string_view Text) {
    if (!seen_[static_cast<std::size_t>(Index)]) {
      seen_[static_cast<std::size_t>(Index)] = true;
      texts_[static_cast<std::size_t>(Index)] = TrimBlanks(Text);
    }
  }

  void Start(std::string_view ElementName, const XML_Char** Attributes) {
    // A date whose value has elements inside is no simple text.
    captured_ = -1;
    const bool inDescription = !open_.empty() && open_.back();
    const bool description = ElementName == Description;
    if (description) {
      for (const XML_Char** a = Attributes; a[0] != nullptr; a += 2)
        if (const int index = DateIndex(a[0]); index >= 0)
          Note(index, a[1]);
    } else if (inDescription) {
      if (const int index = DateIndex(ElementName);
          index >= 0 && !seen_[static_cast<std::size_t>(index)]) {
        captured_ = index;
        captureDepth_ = open_.size() + 1;
        text_.clear();
      }
    }
    open_.push_back(description);
  }

  void End() {
    if (captured_ >= 0 && open_.size() == captureDepth_) {
      Note(captured_, text_);
      captured_ = -1;
    }
    open_.pop_back();
    // What follows the root element (an older packet an editor left behind, a trailer that its
    // section cuts short) is no part of the packet.
    if (open_.empty()) {
      rootEnded_ = true;
      XML_StopParser(parser_, XML_FALSE);
    }
  }

  XML_Parser parser_;
  bool failed_ = false;
  bool rootEnded_ = false;
  std::array<std::string, 3> texts_;
  std::array<bool, 3> seen_{};
  // Whether each open element is an rdf:Description.
  std::vector<bool> open_;
  // The date whose element's text is gathered, and that element's depth.
  int captured_ = -1;
  std::size_t captureDepth_ = 0;
  std::string text_;
};

// False only where the packet cannot name a date: its names stand as bytes in an encoding that
// writes ASCII as ASCII (UTF-16 and UTF-32 hold zero bytes), no entity can bring one in (a
// document type is refused) and character references never make up a name. Parsing costs
// several times what reading the rest of a JPEG does; many phones' packets name no date.
bool MayNameADate(std::string_view Packet, bool Wide) {
  if (Wide || Packet.find('\0') != std::string_view::npos)
    return true;
  for (const std::string_view local : {"DateTimeOriginal", "DateCreated", "CreateDate"})
    if (Packet.find(local) != std::string_view::npos)
      return true;
  return false;
}

// One parser for every packet: a reset keeps its buffers, which a new one would allocate anew.
XML_Parser Parser() {
  static const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> Shared(
      XML_ParserCreateNS(nullptr, NameSeparator), XML_ParserFree);
  if (Shared == nullptr || XML_ParserReset(Shared.get(), nullptr) != XML_TRUE)
    return nullptr;
  return Shared.get();
}

}  // namespace

std::string ExifDateOfXmp(std::string_view Text) {
  if (Text.size() < 10)
    return {};
  const char mark = Text[4];
  if ((mark != '-' && mark != ':') || Text[7] != mark)
    return {};
  Platform::TDateTimeParts parts{Platform::DigitsAt(Text, 0, 4), Platform::DigitsAt(Text, 5, 2),
                                 Platform::DigitsAt(Text, 8, 2)};
  if (!Platform::IsCalendarDay(parts.Year, parts.Month, parts.Day))
    return {};
  if (Text.size() == 10)
    return ExifDateText(parts).substr(0, 10);

  std::string_view time = Text.substr(11);
  if ((Text[10] != 'T' && Text[10] != ' ') || time.size() < 5 || time[2] != ':')
    return {};
  parts.Hour = Platform::DigitsAt(time, 0, 2);
  parts.Minute = Platform::DigitsAt(time, 3, 2);
  time.remove_prefix(5);
  bool zoneFollows = true;
  if (time.starts_with(':')) {
    parts.Second = Platform::DigitsAt(time, 1, 2);
    time.remove_prefix(std::min<std::size_t>(3, time.size()));
    zoneFollows = IsIsoFractionAndZone(time, true);
  } else {
    zoneFollows = IsIsoZone(time, true);
  }
  if (!zoneFollows || !Platform::IsCalendarTime(parts))
    return {};
  return ExifDateText(parts);
}

std::array<std::string, 3> XmpDates(std::string_view Packet) {
  // Writers pad packets with zero bytes; in UTF-16 a zero byte belongs to a character.
  const bool wide = Packet.starts_with("\xFE\xFF") || Packet.starts_with("\xFF\xFE") ||
                    (Packet.size() >= 2 && (Packet[0] == '\0') != (Packet[1] == '\0'));
  if (wide) {
    while (Packet.size() >= 2 && Packet.size() % 2 == 0 &&
           Packet.ends_with(std::string_view("\0\0", 2)))
      Packet.remove_suffix(2);
  } else {
    while (!Packet.empty() &&
           (Packet.back() == '\0' || XmlBlanks.find(Packet.back()) != std::string_view::npos))
      Packet.remove_suffix(1);
  }
  if (Packet.empty() || Packet.size() > XmpPacketLimit || !MayNameADate(Packet, wide))
    return {};
  const XML_Parser parser = Parser();
  if (parser == nullptr)
    return {};
  TDateParse parse(parser);
  XML_SetUserData(parser, &parse);
  XML_SetElementHandler(parser, TDateParse::OnStart, TDateParse::OnEnd);
  XML_SetCharacterDataHandler(parser, TDateParse::OnText);
  XML_SetStartDoctypeDeclHandler(parser, TDateParse::OnDoctype);
  const XML_Status status =
      XML_Parse(parser, Packet.data(), static_cast<int>(Packet.size()), XML_TRUE);
  if ((status != XML_STATUS_OK && !parse.RootEnded()) || parse.Failed())
    return {};
  std::array<std::string, 3> dates;
  for (std::size_t i = 0; i < dates.size(); ++i) dates[i] = ExifDateOfXmp(parse.Texts()[i]);
  return dates;
}

bool WantsXmpPacket() {
  return !XmpPacketFound;
}

void TakeXmpPacket(std::string_view Packet) {
  if (XmpPacketFound)
    return;
  XmpPacketFound = true;
  ImageInfo.XmpPacket.assign(Packet);
}

std::array<std::string, 3> XmpDateTexts(const TImageInfo& Info) {
  return XmpDates(Info.XmpPacket);
}

void RefuseXmpPacket() {
  XmpPacketFound = true;
}

}  // namespace ExifReader
