// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExceptionHandler.h"

#include <QApplication>
#include <QMessageBox>

#include "StringTable.h"

namespace KalvoMainU {

TErrorBox ErrorBox = ShowCriticalBox;

void ShowCriticalBox(const QString& Caption, const QString& Text) {
  QMessageBox box(QMessageBox::Critical, Caption, Text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

QString MessageWithFullStop(const QString& Message) {
  if (!Message.isEmpty() && Message.back() > QLatin1Char('.'))
    return Message + QLatin1Char('.');
  return Message;
}

void ShowException(const char* Message) {
  ErrorBox(QString::fromUtf8(VersionText), MessageWithFullStop(QString::fromUtf8(Message)));
}

}  // namespace KalvoMainU
