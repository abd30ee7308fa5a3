// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExceptionHandler.h"

#include <QApplication>
#include <QMessageBox>

#include "StepText.h"
#include "StringTable.h"

namespace KalvoMainU {

TErrorBox ErrorBox = ShowCriticalBox;
TInfoBox InfoBox = ShowInformationBox;

void ShowCriticalBox(const QString& Caption, const QString& Text) {
  QMessageBox box(QMessageBox::Critical, Caption, Text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

void ShowInformationBox(const QString& Caption, const QString& Text) {
  QMessageBox box(QMessageBox::Information, Caption, Text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

void ShowException(const char* Message) {
  ErrorBox(QString::fromUtf8(VersionText), Rename::MessageWithFullStop(QString::fromUtf8(Message)));
}

}  // namespace KalvoMainU
