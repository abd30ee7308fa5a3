// SPDX-License-Identifier: GPL-3.0-or-later
// A rename run over a whole folder without the window: its files listed and ordered as the
// window lists them, renamed by the window's own run loop with an empty year text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ListedFolder.h"

namespace KalvoBench {

// Renames (or with Dry only names, sidecars left out) every file of Folder through the run loop;
// nothing when the folder cannot be listed. Answers how many were renamed (named); the run's
// errors stop it and pass through.
std::optional<int> RenameFolder(const std::string& Folder, bool Dry);

// The camera pictures of the sample corpus, relative to its exif-samples/jpg folder.
inline constexpr const char* CameraPictures[] = {
    "Canon_40D.jpg",
    "Canon_DIGITAL_IXUS_400.jpg",
    "Canon_PowerShot_S40.jpg",
    "Fujifilm_FinePix6900ZOOM.jpg",
    "Fujifilm_FinePix_E500.jpg",
    "Kodak_CX7530.jpg",
    "Konica_Minolta_DiMAGE_Z3.jpg",
    "Nikon_COOLPIX_P1.jpg",
    "Nikon_D70.jpg",
    "Olympus_C8080WZ.jpg",
    "Panasonic_DMC-FZ30.jpg",
    "Pentax_K10D.jpg",
    "Ricoh_Caplio_RR330.jpg",
    "Samsung_Digimax_i50_MP3.jpg",
    "Sony_HDR-HC3.jpg",
    "WWL_(Polaroid)_ION230.jpg",
};

}  // namespace KalvoBench
