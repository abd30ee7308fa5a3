// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <algorithm>

namespace KalvoMainU {
namespace {

// Raw files keep their previews in their first megabytes; a larger search finds nothing more.
constexpr qint64 PreviewSearchBytes = 32 * 1024 * 1024;
// Each candidate is decoded to be sure; a file with many marks is not worth more.
constexpr int MostCandidates = 12;

QImage Scaled(QImageReader& Reader, int MaxSide) {
  Reader.setAutoTransform(true);
  const QSize size = Reader.size();
  if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide))
    Reader.setScaledSize(size.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio));
  QImage image = Reader.read();
  if (!image.isNull() && (image.width() > MaxSide || image.height() > MaxSide))
    image = image.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}

// The largest JPEG stream inside Bytes that decodes: each start-of-image mark followed by a
// segment's mark is tried, the decoder stopping at its end of image.
QImage LargestEmbeddedJpeg(const QByteArray& Bytes, int MaxSide) {
  QImage best;
  qsizetype from = 0;
  for (int tried = 0; tried < MostCandidates;) {
    const qsizetype at = Bytes.indexOf("\xFF\xD8\xFF", from);
    if (at < 0)
      break;
    from = at + 3;
    QByteArray stream = QByteArray::fromRawData(Bytes.constData() + at, Bytes.size() - at);
    QBuffer buffer(&stream);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    const QSize size = reader.size();
    if (!size.isValid())
      continue;
    ++tried;
    if (!best.isNull() &&
        qint64(size.width()) * size.height() <= qint64(best.width()) * best.height())
      continue;
    QImage image = Scaled(reader, MaxSide);
    if (!image.isNull())
      best = image;
  }
  return best;
}

}  // namespace

QImage PictureImageOf(const QString& FileName, int MaxSide) {
  QImage image;
  QImageReader reader(FileName);
  if (reader.canRead())
    image = Scaled(reader, MaxSide);
  // A raw file read as TIFF shows its first directory's thumbnail; its preview is larger.
  if (image.isNull() || std::max(image.width(), image.height()) < std::min(MaxSide, 640)) {
    QFile file(FileName);
    if (file.open(QIODevice::ReadOnly))
      if (QImage embedded = LargestEmbeddedJpeg(file.read(PreviewSearchBytes), MaxSide);
          qint64(embedded.width()) * embedded.height() > qint64(image.width()) * image.height())
        image = embedded;
  }
  return image;
}

}  // namespace KalvoMainU
