// SPDX-License-Identifier: GPL-3.0-or-later
// IPTC-IIM records and the moment they hold: DateCreated (dataset 2:55, CCYYMMDD) with
// TimeCreated (2:60, HHMMSS and its zone, +HHMM or -HHMM; some writers put fractions of a second
// between them). A record is a row of datasets, each the tag marker 0x1C, the record and dataset
// numbers and a big-endian length (or, with its top bit set, the count of the length bytes that
// follow).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ExifReader {

// A record larger than this is no date and is not walked: real ones are a few kilobytes.
inline constexpr std::size_t IptcRecordLimit = 1 << 20;

// "YYYY:MM:DD hh:mm:ss" from the first DateCreated and TimeCreated, fractions and zone left out;
// "YYYY:MM:DD" where no TimeCreated, or one that is no time of day, is there. Empty without a
// DateCreated that is a day of the calendar. The walk ends at the first byte that starts no
// dataset (writers pad records with zero bytes) and at a dataset whose length passes the end;
// the datasets before count. Never raises.
std::string IptcDate(std::string_view Record);

// Whether the reading still looks for an IPTC-IIM record: none was found yet.
bool WantsIptcRecord();
// The reading's first record goes into ImageInfo.IptcDateText; later ones are passed over.
void TakeIptcRecord(std::string_view Record);
// A record found but too large to read: the reading's record all the same, with no date.
void RefuseIptcRecord();

}  // namespace ExifReader
