// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExceptionHandler.h"

#include <QApplication>
#include <QMessageBox>

#include "Messages.h"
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

void ShowException(const std::exception_ptr& Error) {
  ErrorBox(QString::fromUtf8(VersionText), ShownMessage(Error));
}

}  // namespace KalvoMainU
