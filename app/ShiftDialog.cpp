// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShiftDialog.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <utility>

#include "TimeShift.h"

namespace KalvoMainU {

std::function<bool(TShiftDialog& Dialog)> RunShiftDialog = [](TShiftDialog& Dialog) {
  return Dialog.exec() == QDialog::Accepted;
};

namespace {

// Wall-clock times without a zone: a shift is plain clock arithmetic.
const QString DateTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

// Names and cameras longer than this many average characters are cut in the middle, so that
// the picture keeps its room.
constexpr int LongestText = 44;

// An empty picture's place, as large as a small preview.
const QSize PicturePlace(320, 240);

void SetElided(QLabel* Label, const QString& Text) {
  const QFontMetrics metrics(Label->font());
  Label->setText(
      metrics.elidedText(Text, Qt::ElideMiddle, metrics.averageCharWidth() * LongestText));
  Label->setToolTip(Text);
}

}  // namespace

TTypedTime TypedTimeOf(const QString& Text) {
  static const QRegularExpression Pattern(QStringLiteral(
      R"(^\s*([0-9]{1,2})\.([0-9]{1,2})\.([0-9]{4})\s+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?\s*$)"));
  const QRegularExpressionMatch match = Pattern.match(Text);
  if (!match.hasMatch())
    return {std::nullopt, TShiftDialog::tr("Bitte als TT.MM.JJJJ hh:mm:ss eingeben.")};
  const auto part = [&match](int Index) { return match.captured(Index).toInt(); };
  const QDate date(part(3), part(2), part(1));
  if (!date.isValid())
    return {std::nullopt, TShiftDialog::tr("Diesen Tag gibt es nicht.")};
  const QTime time(part(4), part(5), part(6));
  if (!time.isValid())
    return {std::nullopt, TShiftDialog::tr("Diese Uhrzeit gibt es nicht.")};
  return {QDateTime(date, time, Qt::UTC), {}};
}

TShiftDialog::TShiftDialog(TPicture Picture, QWidget* Parent)
    : QDialog(Parent),
      lbPicture(new QLabel(this)),
      lbName(new QLabel(this)),
      lbCamera(new QLabel(this)),
      lbRecorded(new QLabel(this)),
      edTrue(new QLineEdit(this)),
      lbShift(new QLabel(this)),
      lbNewName(new QLabel(this)),
      Buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      btOk(Buttons->button(QDialogButtonBox::Ok)),
      FPicture(std::move(Picture)) {
  setWindowTitle(tr("Richtige Zeit eingeben"));
  lbPicture->setAlignment(Qt::AlignCenter);
  for (QLabel* label : {lbName, lbCamera, lbRecorded, lbShift, lbNewName})
    label->setTextFormat(Qt::PlainText);
  QFont bold = lbName->font();
  bold.setBold(true);
  lbName->setFont(bold);
  SetElided(lbName, FPicture.Name);
  SetElided(
      lbCamera,
      tr("Kamera: %1").arg(FPicture.Camera.isEmpty() ? tr("nicht angegeben") : FPicture.Camera));
  lbRecorded->setText(FPicture.Recorded.toString(DateTimeFormat));
  edTrue->setText(FPicture.Recorded.toString(DateTimeFormat));
  edTrue->setPlaceholderText(tr("TT.MM.JJJJ hh:mm:ss"));
  edTrue->setToolTip(tr("Tag, Monat, Jahr, Stunde, Minute, Sekunde (wenn bekannt)"));

  btOk->setDefault(true);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(edTrue, &QLineEdit::textChanged, this, [this] { edTrueChanged(); });

  auto* layout = new QGridLayout(this);
  layout->addWidget(lbPicture, 0, 0, 11, 1);
  layout->addWidget(lbName, 0, 1);
  layout->addWidget(lbCamera, 1, 1);
  layout->setRowMinimumHeight(2, fontMetrics().height() / 2);
  layout->addWidget(new QLabel(tr("Aufnahme laut Kamera:"), this), 3, 1);
  layout->addWidget(lbRecorded, 4, 1);
  auto* trueLabel = new QLabel(tr("&Richtige Zeit dieses Bildes:"), this);
  trueLabel->setBuddy(edTrue);
  layout->addWidget(trueLabel, 5, 1);
  layout->addWidget(edTrue, 6, 1);
  layout->addWidget(lbShift, 7, 1);
  layout->addWidget(lbNewName, 8, 1);
  layout->setRowStretch(9, 1);
  layout->addWidget(Buttons, 10, 1);

  edTrueChanged();
  FitPicture();
  edTrue->selectAll();
  edTrue->setFocus();
}

void TShiftDialog::FitPicture() {
  // The rest of the dialog and the window's frame, which the desktop adds around the dialog as
  // around the window it belongs to.
  QSize frame(0, 0);
  if (const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
      window != nullptr && window->isVisible())
    frame = window->frameGeometry().size() - window->size();
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
  const QSize available = screen->availableGeometry().size() - frame;
  const QMargins margins = layout()->contentsMargins();
  const QSize rest = layout()->sizeHint();  // with the picture's place still empty
  const QSize room(std::max(available.width() - rest.width(), 1),
                   std::max(available.height() - margins.top() - margins.bottom(), 1));

  const QSize place = PicturePlace.boundedTo(room);
  if (FPicture.Image.isNull()) {
    lbPicture->setMinimumSize(place);
    SetElided(lbPicture, FPicture.Name);
    return;
  }
  QImage image = FPicture.Image;
  if (image.width() > room.width() || image.height() > room.height())
    image = image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // Never less than the whole picture, which a window's first size would otherwise cut to two
  // thirds of the screen.
  lbPicture->setMinimumSize(image.size().expandedTo(place));
  lbPicture->setPixmap(QPixmap::fromImage(image));
}

void TShiftDialog::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (!Event->spontaneous())
    edTrue->selectAll();
}

std::optional<int64_t> TShiftDialog::ShiftSeconds() const {
  const TTypedTime typed = TypedTimeOf(edTrue->text());
  if (!typed.Time)
    return std::nullopt;
  return FPicture.Recorded.secsTo(*typed.Time);
}

void TShiftDialog::edTrueChanged() {
  const TTypedTime typed = TypedTimeOf(edTrue->text());
  btOk->setEnabled(typed.Time.has_value());
  if (!typed.Time) {
    lbShift->setText(typed.Refusal);
    lbNewName->setText(tr("Neuer Name: –"));
    return;
  }
  const int64_t seconds = FPicture.Recorded.secsTo(*typed.Time);
  lbShift->setText(tr("Verschiebung: %1").arg(QString::fromStdString(Rename::ShiftText(seconds))));
  lbNewName->setText(tr("Neuer Name: %1").arg(FPicture.NewNameOf(seconds)));
}

}  // namespace KalvoMainU
