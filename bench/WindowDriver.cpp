// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QThread>
#include <QWindow>

#include "DirectoryEdit.h"
#include "ListView.h"

namespace KalvoBench {

void DefaultToOffscreen() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

void ShowWindow(KalvoMainU::TFormMain& Form) {
  Form.show();
  const QDeadlineTimer deadline(5000);
  while (!(Form.windowHandle() != nullptr && Form.windowHandle()->isExposed()) &&
         !deadline.hasExpired()) {
    QApplication::processEvents();
    QThread::msleep(1);
  }
}

void PickFolder(KalvoMainU::TFormMain& Form, const QString& Folder) {
  Form.DirectoryEdit->Dialog = [Folder](QWidget*, const QString&) { return Folder; };
  Form.DirectoryEdit->BrowseAction()->trigger();
}

void SelectAllRows(KalvoMainU::TFormMain& Form) {
  Form.ListView->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
  QApplication::sendEvent(Form.ListView, &press);
}

void PressStart(KalvoMainU::TFormMain& Form) {
  Form.btStart->click();
}

void PressUndo(KalvoMainU::TFormMain& Form) {
  Form.btUndo->click();
}

QStringList ListedNames(const KalvoMainU::TFormMain& Form) {
  QStringList names;
  const int rows = Form.ListView->Items().RowCount();
  names.reserve(rows);
  for (int row = 0; row < rows; ++row)
    names.push_back(Form.ListView->model()->index(row, 0).data().toString());
  return names;
}

}  // namespace KalvoBench
