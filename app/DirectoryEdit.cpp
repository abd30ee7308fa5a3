// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryEdit.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

#include "ExceptionHandler.h"

namespace KalvoMainU {
namespace {

// Browsing runs from the icon or Alt+Down through Browse and the replaceable Dialog to
// AfterDialog, which lets the handler change the result before the edit takes it over. Choose
// joins the same path behind the dialog.
const QString RootFolder = QStringLiteral("/");

}  // namespace

TDirectoryEdit::TDirectoryEdit(QWidget* Parent)
    : QLineEdit(Parent), Dialog(ShowFolderDialog), FBrowseAction(nullptr) {
  FBrowseAction =
      addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
  connect(FBrowseAction, &QAction::triggered, this, [this] { Guarded([this] { Browse(); }); });
}

QString TDirectoryEdit::StartFolder() const {
  QString start = text();
  if (start.isEmpty())
    start = FInitialDir;
  if (start.isEmpty() || !QFileInfo(start).isDir())
    start = RootFolder;
  return start;
}

void TDirectoryEdit::Browse() {
  const QString start = StartFolder();
  const std::optional<QString> chosen = Dialog(this, start);
  setFocus(Qt::OtherFocusReason);
  // A cancelled dialog is reported too, with the start folder and Action false.
  if (chosen)
    Choose(*chosen);
  else
    AfterDialog(start, false);
}

void TDirectoryEdit::Choose(const QString& Folder) {
  AfterDialog(WithoutTrailingSeparator(Folder), true);
}

// Both parameters are copies, so the handler changes only what this call goes on with. Action is
// tested after the handler: it can veto a confirmed folder or accept a cancelled one. If it
// throws, text and initial folder stay as they were.
void TDirectoryEdit::AfterDialog(QString Name, bool Action) {
  if (OnAfterDialog)
    OnAfterDialog(Name, Action);
  if (Action) {
    setText(Name);
    FInitialDir = Name;
  }
}

std::optional<QString> TDirectoryEdit::ShowFolderDialog(QWidget* Parent,
                                                        const QString& StartFolder) {
  const QString folder =
      QFileDialog::getExistingDirectory(Parent, QString(), StartFolder, QFileDialog::ShowDirsOnly);
  if (folder.isEmpty())
    return std::nullopt;
  return folder;
}

// The size test spares the last character, so "//" ends as "/" and not as an empty string.
QString TDirectoryEdit::WithoutTrailingSeparator(QString Folder) {
  while (Folder.size() > 1 && Folder.endsWith(QLatin1Char('/'))) Folder.chop(1);
  return Folder;
}

void TDirectoryEdit::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Down && (Event->modifiers() & Qt::AltModifier) != 0) {
    Guarded([this] { Browse(); });
    // Accepted, the key does not travel on to the parent widget.
    Event->accept();
    return;
  }
  QLineEdit::keyPressEvent(Event);
}

}  // namespace KalvoMainU
