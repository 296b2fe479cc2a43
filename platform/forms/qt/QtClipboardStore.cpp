/*
 * Keeps the model's clipboard on the desktop's clipboard through Qt's mime data. The two setters
 * copy what is there now, add or replace one format and put the whole back, so text, rich text, a
 * link and a picture can sit side by side until Clear. The getters read the live clipboard and
 * give an empty result when the format is absent.
 */
#include "forms/qt/QtClipboardStore.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "forms/qt/QtPicture.h"

namespace forms_qt {

namespace {
// Rich text goes as "text/rtf"; a link has no common type on the desktop,
// so it travels under one of ours.
QString MimeOf(int16_t format) {
  switch (format) {
    case forms::vbCFRTF: return "text/rtf";
    case forms::vbCFLink: return "application/x-pathwise-link";
    default: return "text/plain";
  }
}

// What the clipboard holds now, to add one format to it.
QMimeData* CopyOfCurrent() {
  // The caller owns the copy until setMimeData takes it over. That call replaces the entire
  // contents, so a format left out of the copy would be lost.
  auto* copy = new QMimeData();
  if (const QMimeData* now = QApplication::clipboard()->mimeData()) {
    for (const QString& f : now->formats()) copy->setData(f, now->data(f));
    if (now->hasImage()) copy->setImageData(now->imageData());
  }
  return copy;
}
}  // namespace

void QtClipboardStore::Clear() { QApplication::clipboard()->clear(); }

void QtClipboardStore::SetText(int16_t format, const std::string& text) {
  QMimeData* data = CopyOfCurrent();
  // setText and text() let Qt deal with the plain text type; the other formats go as raw bytes
  // under their mime name.
  if (format == forms::vbCFText) data->setText(QString::fromStdString(text));
  else data->setData(MimeOf(format), QByteArray::fromStdString(text));
  QApplication::clipboard()->setMimeData(data);
}

std::optional<std::string> QtClipboardStore::Text(int16_t format) const {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (!data) return std::nullopt;
  if (format == forms::vbCFText) {
    if (!data->hasText()) return std::nullopt;
    return data->text().toStdString();
  }
  if (!data->hasFormat(MimeOf(format))) return std::nullopt;
  return data->data(MimeOf(format)).toStdString();
}

void QtClipboardStore::SetPicture(const forms::Picture& picture) {
  QMimeData* data = CopyOfCurrent();
  data->setImageData(ToQImage(picture));
  QApplication::clipboard()->setMimeData(data);
}

std::shared_ptr<forms::Picture> QtClipboardStore::GetPicture() const {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (!data || !data->hasImage()) return nullptr;
  // The clipboard may announce an image that does not convert to a QImage; that too counts as no
  // picture.
  QImage image = qvariant_cast<QImage>(data->imageData());
  if (image.isNull()) return nullptr;
  return FromQImage(image);
}

}  // namespace forms_qt
