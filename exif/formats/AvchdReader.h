// SPDX-License-Identifier: GPL-3.0-or-later
// AVCHD clips: MPEG transport streams of 192-byte packets (a 4-byte arrival time before each
// 188-byte packet, `.mts`, `.m2ts`) or of plain 188-byte ones. The camcorder writes the moment of
// recording into the H.264 video stream, as "MDPM" user data of an SEI message (user data
// unregistered, identified by a UUID) in the access units: the date and time its clock showed, in
// binary-coded decimal, beside the zone it was set to, which is not read.
//
// The reading is bounded: the first AvchdReadLimit bytes of the file at most, read in pieces of a
// few dozen kilobytes, and it ends at the first MDPM message of the first video stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace ExifReader {

// Camcorders write the MDPM data into the first access unit, a few packets into the file; at the
// highest AVCHD rate (28 Mbit/s) this is more than the first second of the clip.
inline constexpr uint64_t AvchdReadLimit = 4 * 1024 * 1024;

// The bytes of one SEI unit that are kept; the MDPM message, some 60 bytes, comes after a few
// small timing messages.
inline constexpr std::size_t AvchdSeiLimit = 4096;

// True when Start begins with a packet's sync byte, at once (188-byte packets) or after the
// arrival time (192-byte packets).
bool IsTransportStreamStart(std::string_view Start);

// The recording date and time of the first MDPM message as an EXIF date text, the camcorder's
// wall-clock time. Nothing when the stream holds none within the bound, the first holds no valid
// date, or the packets lose their sync before it.
std::optional<std::string> FindAvchdDate(Platform::TByteSource& File);

}  // namespace ExifReader
