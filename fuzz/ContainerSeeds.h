// SPDX-License-Identifier: GPL-3.0-or-later
// Seeds for the fuzz targets of raw, RAF, PNG, WebP, JPEG XL, AVI, CRW, Photoshop, MRW, AVCHD and
// DV files and of the inflater: files built by the test builders, and the real files of the formats
// corpus cut down to fit the fuzzers' input cut of 70,000 bytes (image data shrunk, what the
// readers look for kept).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace KalvoFuzz {

using TSeedWriter = std::function<void(const std::string& Target, const std::string& Name,
                                       const std::string& Bytes)>;

void ContainerBuilderSeeds(const TSeedWriter& Seed);

// Seeds from one real file for the targets that read it; false when none does.
bool ContainerSeedsFromFile(const std::filesystem::path& File, const std::string& Bytes,
                            const TSeedWriter& Seed);

}  // namespace KalvoFuzz
