// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShiftDialog.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>

namespace KalvoMainU {

std::function<bool(TShiftDialog& Dialog)> RunShiftDialog = [](TShiftDialog& Dialog) {
  return Dialog.exec() == QDialog::Accepted;
};

namespace {

// Wall-clock times without a zone: a shift is plain clock arithmetic.
const QString DateTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

}  // namespace

TShiftDialog::TShiftDialog(const QImage& Picture, const QString& Name, const QDateTime& Recorded,
                           QWidget* Parent)
    : QDialog(Parent),
      lbPicture(new QLabel(this)),
      lbRecorded(new QLabel(this)),
      edTrue(new QDateTimeEdit(this)),
      FRecorded(Recorded) {
  setWindowTitle(QStringLiteral("Richtige Zeit eingeben"));
  if (Picture.isNull())
    lbPicture->setText(Name);
  else
    lbPicture->setPixmap(QPixmap::fromImage(Picture));
  lbPicture->setAlignment(Qt::AlignCenter);
  lbPicture->setMinimumSize(320, 240);
  lbRecorded->setText(Recorded.toString(DateTimeFormat));
  edTrue->setDisplayFormat(DateTimeFormat);
  edTrue->setTimeSpec(Qt::UTC);
  edTrue->setDateTime(Recorded);
  edTrue->setCalendarPopup(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QGridLayout(this);
  layout->addWidget(lbPicture, 0, 0, 6, 1);
  layout->addWidget(new QLabel(QStringLiteral("Aufnahme laut Kamera:"), this), 0, 1);
  layout->addWidget(lbRecorded, 1, 1);
  auto* trueLabel = new QLabel(QStringLiteral("&Richtige Zeit dieses Bildes:"), this);
  trueLabel->setBuddy(edTrue);
  layout->addWidget(trueLabel, 2, 1);
  layout->addWidget(edTrue, 3, 1);
  layout->setRowStretch(4, 1);
  layout->addWidget(buttons, 5, 1);
  edTrue->setFocus();
}

int64_t TShiftDialog::ShiftSeconds() const {
  return FRecorded.secsTo(edTrue->dateTime());
}

}  // namespace KalvoMainU
