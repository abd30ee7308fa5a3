// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureImage.h"

#include <libheif/heif.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <memory>

namespace KalvoMainU {
namespace {

// Raw files keep their previews in their first megabytes; a larger search finds nothing more.
constexpr qint64 PreviewSearchBytes = 32 * 1024 * 1024;
// Each candidate is decoded to be sure; a file with many marks is not worth more.
constexpr int MostCandidates = 12;

QImage Fitted(const QImage& Image, int MaxSide) {
  if (Image.width() > MaxSide || Image.height() > MaxSide)
    return Image.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return Image;
}

QImage Scaled(QImageReader& Reader, int MaxSide) {
  Reader.setAutoTransform(true);
  const QSize size = Reader.size();
  if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide))
    Reader.setScaledSize(size.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio));
  return Fitted(Reader.read(), MaxSide);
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

// libheif's plugins live between these two calls, which it counts.
class THeifLibrary {
 public:
  THeifLibrary() { heif_init(nullptr); }
  ~THeifLibrary() { heif_deinit(); }
  THeifLibrary(const THeifLibrary&) = delete;
  THeifLibrary& operator=(const THeifLibrary&) = delete;
};

template <auto Free>
struct THeifFree {
  template <typename T>
  void operator()(T* Object) const {
    Free(Object);
  }
};
template <typename T, auto Free>
using THeifPointer = std::unique_ptr<T, THeifFree<Free>>;

// A HEIF or AVIF picture's primary image, decoded by libheif with its rotation, mirroring and
// cropping applied: Qt's image readers on Debian 12 read neither format.
QImage HeifImage(const QString& FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray start = file.read(64);
  file.close();
  if (heif_check_filetype(reinterpret_cast<const uint8_t*>(start.constData()),
                          static_cast<int>(start.size())) != heif_filetype_yes_supported)
    return {};
  const THeifLibrary library;
  const THeifPointer<heif_context, heif_context_free> context(heif_context_alloc());
  if (!context ||
      heif_context_read_from_file(context.get(), QFile::encodeName(FileName).constData(), nullptr)
              .code != heif_error_Ok)
    return {};
  heif_image_handle* primary = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok)
    return {};
  const THeifPointer<heif_image_handle, heif_image_handle_release> handle(primary);
  const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
  heif_image* decoded = nullptr;
  if (heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB,
                        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr)
          .code != heif_error_Ok)
    return {};
  const THeifPointer<heif_image, heif_image_release> pixels(decoded);
  int stride = 0;
  const uint8_t* plane =
      heif_image_get_plane_readonly(pixels.get(), heif_channel_interleaved, &stride);
  const int width = heif_image_get_width(pixels.get(), heif_channel_interleaved);
  const int height = heif_image_get_height(pixels.get(), heif_channel_interleaved);
  if (plane == nullptr || width <= 0 || height <= 0)
    return {};
  // A copy: the plane goes with the decoded image.
  return QImage(plane, width, height, stride,
                alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888)
      .copy();
}

}  // namespace

QImage PictureImageOf(const QString& FileName, int MaxSide) {
  QImage image;
  QImageReader reader(FileName);
  if (reader.canRead())
    image = Scaled(reader, MaxSide);
  else if (const QImage heif = HeifImage(FileName); !heif.isNull())
    return Fitted(heif, MaxSide);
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
