// SPDX-License-Identifier: GPL-3.0-or-later
// The folder edit: a line edit whose browse button (or Alt+Down) opens the folder dialog and then
// reports the folder through OnAfterDialog. Typing only changes the text.
#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

class QAction;

namespace KalvoMainU {

class TDirectoryEdit : public QLineEdit {
 public:
  // Shows the folder dialog starting from StartFolder; the chosen folder, or nothing on Cancel.
  using TDialog =
      std::function<std::optional<QString>(QWidget* Parent, const QString& StartFolder)>;
  // Name and Action come by reference: the handler may change what the edit then takes over.
  using TAfterDialog = std::function<void(QString& Name, bool& Action)>;

  explicit TDirectoryEdit(QWidget* Parent = nullptr);

  // The dialog in use; tests put their own in its place.
  TDialog Dialog;
  TAfterDialog OnAfterDialog;

  // The folder last confirmed in the dialog; where the dialog starts when the text is empty.
  const QString& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const QString& Folder) { FInitialDir = Folder; }

  // The text, else the initial folder, else "/"; "/" when that is no existing folder.
  QString StartFolder() const;

  // Opens the dialog, fires OnAfterDialog once, and takes a confirmed Name as text and initial
  // folder. Exceptions of the handler pass through: the caller's guard shows them.
  void Browse();
  // Goes on as Browse does after the dialog confirmed Folder.
  void Choose(const QString& Folder);

  QAction* BrowseAction() const { return FBrowseAction; }

  // The folder dialog of the desktop, folders only.
  static std::optional<QString> ShowFolderDialog(QWidget* Parent, const QString& StartFolder);
  // "/a/b/" becomes "/a/b"; the root "/" stays as it is.
  static QString WithoutTrailingSeparator(QString Folder);

 protected:
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  void AfterDialog(QString Name, bool Action);

  QString FInitialDir;
  QAction* FBrowseAction;
};

}  // namespace KalvoMainU
