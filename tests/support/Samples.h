// SPDX-License-Identifier: GPL-3.0-or-later
// The sample pictures (KALVO_CORPUS_DIR) are not part of the source: a copy of the tree without
// them, such as a package build's, skips the tests that read them and says why.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace TestSupport {

inline const std::filesystem::path CorpusFolder = KALVO_CORPUS_DIR;

}  // namespace TestSupport

// Ends the test as skipped when the samples' Folder is not there.
#define KALVO_SKIP_WITHOUT_SAMPLES(Folder)                                           \
  if (!std::filesystem::is_directory(Folder))                                        \
  GTEST_SKIP() << "no sample pictures at " << std::filesystem::path(Folder).string() \
               << " (configure with -DKALVO_CORPUS_DIR=...)"
