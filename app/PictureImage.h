// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a file as a person looks at it: decoded by Qt's image readers where they read
// the format, HEIF and AVIF pictures by libheif, else the largest preview image or thumbnail the
// file holds (the JPEG previews of raw files and clips' thumbnails).
#pragma once

#include <QImage>
#include <QString>

namespace KalvoMainU {

// At most MaxSide pixels on its longer side; a null image where the file holds none that decodes.
QImage PictureImageOf(const QString& FileName, int MaxSide);

}  // namespace KalvoMainU
