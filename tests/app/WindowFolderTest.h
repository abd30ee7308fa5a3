// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of window tests over a folder of their own: files written with a fixed last-write
// time, the folder picked as in the folder dialog, rows selected, the files on disk after a run.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QString>
#include <QTemporaryDir>
#include <ctime>
#include <initializer_list>
#include <set>
#include <string>

#include "GuiTestSupport.h"
#include "KalvoMainU.h"
#include "ListView.h"

namespace KalvoTest {

// 2004-07-15 18:03:09 UTC; the tests run in UTC.
inline constexpr std::time_t July15 = 1089914589;

class TWindowFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_.isValid()); }

  void Write(const QString& Name, const std::string& Bytes, std::time_t Time = July15) {
    QFile file(temp_.filePath(Name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes.data(), static_cast<qint64>(Bytes.size()));
    file.close();
    const timespec times[2] = {{Time, 0}, {Time, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(temp_.filePath(Name)).constData(), times, 0),
              0);
  }

  // The folder picked in the folder dialog.
  void List() {
    QString name = temp_.path();
    bool action = true;
    form_.DirectoryEditAfterDialog(name, action);
  }

  void Select(std::initializer_list<int> Rows) {
    for (int row : Rows)
      form_.ListView->selectionModel()->select(
          form_.ListView->Items().index(row, 0),
          QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }

  // Dangling links included.
  std::set<QString> FilesOnDisk() const {
    const QStringList names =
        QDir(temp_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    return {names.begin(), names.end()};
  }

  TErrorBoxRecorder boxes_;
  QTemporaryDir temp_;
  KalvoMainU::TFormMain form_;
};

}  // namespace KalvoTest
