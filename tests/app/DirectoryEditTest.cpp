// SPDX-License-Identifier: GPL-3.0-or-later
// The folder edit: where its dialog starts, what it delivers, and when it takes the folder over.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "DirectoryEdit.h"
#include "Errors.h"
#include "GuiTestSupport.h"
#include "NamedCase.h"

namespace {

using KalvoMainU::TDirectoryEdit;

// A dialog stand-in: records where it started and answers as told.
struct TScriptedDialog {
  std::optional<QString> Answer;
  std::vector<QString> Starts;

  TDirectoryEdit::TDialog Function() {
    return [this](QWidget*, const QString& Start) {
      Starts.push_back(Start);
      return Answer;
    };
  }
};

struct TEvent {
  QString Name;
  bool Action;
  QString TextDuringEvent;
  QString InitialDirDuringEvent;
};

class DirectoryEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Temp.isValid());
    A = Temp.filePath("a");
    B = Temp.filePath("b");
    ASSERT_TRUE(QDir().mkpath(A));
    ASSERT_TRUE(QDir().mkpath(B));
    Edit.Dialog = Dialog.Function();
    Edit.OnAfterDialog = [this](QString& Name, bool& Action) {
      Events.push_back({Name, Action, Edit.text(), Edit.InitialDir()});
    };
  }

  QTemporaryDir Temp;
  QString A, B;
  TScriptedDialog Dialog;
  TDirectoryEdit Edit;
  std::vector<TEvent> Events;
};

// Where the dialog starts, from the edit's text and its initial folder. "<a>" and "<b>" are
// existing folders, "<file>" a file, "<none>" a path that does not exist.
struct TStartCase {
  const char* Name;
  const char* Text;
  const char* InitialDir;
  const char* Start;
  friend void PrintTo(const TStartCase& c, std::ostream* os) { *os << c.Name; }
};

class StartFolderTest : public DirectoryEditTest, public ::testing::WithParamInterface<TStartCase> {
 protected:
  QString Expand(const char* Pattern) {
    QString s = QString::fromUtf8(Pattern);
    s.replace("<a>", A).replace("<b>", B).replace("<none>", Temp.filePath("none"));
    s.replace("<file>", Temp.filePath("file"));
    return s;
  }
};

TEST_P(StartFolderTest, DialogStartsFrom) {
  const TStartCase& c = GetParam();
  QFile file(Temp.filePath("file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  Edit.setText(Expand(c.Text));
  Edit.SetInitialDir(Expand(c.InitialDir));
  EXPECT_EQ(Edit.StartFolder(), Expand(c.Start));
  Edit.Browse();
  ASSERT_EQ(Dialog.Starts.size(), 1u);
  EXPECT_EQ(Dialog.Starts[0], Expand(c.Start));
}

INSTANTIATE_TEST_SUITE_P(Rules, StartFolderTest,
                         ::testing::Values(TStartCase{"NothingGivesRoot", "", "", "/"},
                                           TStartCase{"TextFirst", "<a>", "<b>", "<a>"},
                                           TStartCase{"InitialDirWhenTextEmpty", "", "<b>", "<b>"},
                                           TStartCase{"MissingTextGivesRoot", "<none>", "<b>", "/"},
                                           TStartCase{"MissingInitialDirGivesRoot", "", "<none>",
                                                      "/"},
                                           TStartCase{"FileGivesRoot", "<file>", "", "/"},
                                           TStartCase{"RootStaysRoot", "/", "", "/"}),
                         CaseName);

struct TSeparatorCase {
  const char* Name;
  const char* Folder;
  const char* Result;
  friend void PrintTo(const TSeparatorCase& c, std::ostream* os) { *os << c.Name; }
};

class TrailingSeparatorTest : public ::testing::TestWithParam<TSeparatorCase> {};

TEST_P(TrailingSeparatorTest, Removed) {
  EXPECT_EQ(TDirectoryEdit::WithoutTrailingSeparator(GetParam().Folder),
            QString::fromUtf8(GetParam().Result));
}

INSTANTIATE_TEST_SUITE_P(Names, TrailingSeparatorTest,
                         ::testing::Values(TSeparatorCase{"Trailing", "/home/fotos/",
                                                          "/home/fotos"},
                                           TSeparatorCase{"None", "/home/fotos", "/home/fotos"},
                                           TSeparatorCase{"RootKept", "/", "/"},
                                           TSeparatorCase{"Doubled", "/home//", "/home"}),
                         CaseName);

TEST_F(DirectoryEditTest, OkDeliversChosenFolderThenTakesItOver) {
  Edit.setText(A);
  Dialog.Answer = B + "/";
  Edit.Browse();
  ASSERT_EQ(Events.size(), 1u);
  EXPECT_EQ(Events[0].Name, B);
  EXPECT_TRUE(Events[0].Action);
  // During the event the edit still shows the old folder and has no initial folder yet.
  EXPECT_EQ(Events[0].TextDuringEvent, A);
  EXPECT_EQ(Events[0].InitialDirDuringEvent, QString());
  EXPECT_EQ(Edit.text(), B);
  EXPECT_EQ(Edit.InitialDir(), B);
}

TEST_F(DirectoryEditTest, OkOnRootKeepsItsSeparator) {
  Dialog.Answer = "/";
  Edit.Browse();
  ASSERT_EQ(Events.size(), 1u);
  EXPECT_EQ(Events[0].Name, "/");
  EXPECT_EQ(Edit.text(), "/");
}

TEST_F(DirectoryEditTest, CancelDeliversStartFolderAndLeavesText) {
  Edit.setText(A);
  Edit.SetInitialDir(B);
  Edit.Browse();
  ASSERT_EQ(Events.size(), 1u);
  EXPECT_EQ(Events[0].Name, A);
  EXPECT_FALSE(Events[0].Action);
  EXPECT_EQ(Edit.text(), A);
  EXPECT_EQ(Edit.InitialDir(), B);
}

TEST_F(DirectoryEditTest, CancellingFirstDialogDeliversRootAndEditStaysEmpty) {
  Edit.Browse();
  ASSERT_EQ(Events.size(), 1u);
  EXPECT_EQ(Events[0].Name, "/");
  EXPECT_FALSE(Events[0].Action);
  EXPECT_TRUE(Edit.text().isEmpty());
  EXPECT_TRUE(Edit.InitialDir().isEmpty());
}

// The edit reads Name and Action back after the event.
TEST_F(DirectoryEditTest, HandlerChangesAreTakenOver) {
  Dialog.Answer = A;
  Edit.OnAfterDialog = [this](QString& Name, bool&) { Name = B; };
  Edit.Browse();
  EXPECT_EQ(Edit.text(), B);
  EXPECT_EQ(Edit.InitialDir(), B);

  Dialog.Answer = A;
  Edit.OnAfterDialog = [](QString&, bool& Action) { Action = false; };
  Edit.Browse();
  EXPECT_EQ(Edit.text(), B);
}

TEST_F(DirectoryEditTest, TypingFiresNoEvent) {
  QTest::keyClicks(&Edit, "/tmp");
  EXPECT_EQ(Edit.text(), "/tmp");
  EXPECT_TRUE(Events.empty());
  EXPECT_TRUE(Dialog.Starts.empty());
}

TEST_F(DirectoryEditTest, AltDownAndBrowseButtonOpenTheDialogOnce) {
  Edit.show();
  QTest::keyClick(&Edit, Qt::Key_Down);
  EXPECT_TRUE(Dialog.Starts.empty());
  QTest::keyClick(&Edit, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(Dialog.Starts.size(), 1u);
  EXPECT_EQ(Events.size(), 1u);

  auto* button = Edit.findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->defaultAction(), Edit.BrowseAction());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(Dialog.Starts.size(), 2u);
  EXPECT_EQ(Events.size(), 2u);
}

TEST_F(DirectoryEditTest, FocusReturnsToTheEditBeforeTheEvent) {
  QWidget window;
  auto* edit = new TDirectoryEdit(&window);
  auto* other = new QLineEdit(&window);
  edit->Dialog = Dialog.Function();
  bool focusedDuringEvent = false;
  edit->OnAfterDialog = [&](QString&, bool&) { focusedDuringEvent = edit->hasFocus(); };
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  other->setFocus();
  edit->BrowseAction()->trigger();
  EXPECT_TRUE(focusedDuringEvent);
}

// An exception of the handler is shown; the edit then takes nothing over.
TEST_F(DirectoryEditTest, HandlerErrorIsShownAndEditUnchanged) {
  KalvoTest::TErrorBoxRecorder boxes;
  Dialog.Answer = A;
  Edit.OnAfterDialog = [](QString&, bool&) { throw Platform::RangeError(); };
  Edit.BrowseAction()->trigger();
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].first, "Kalvo V 0.3");
  EXPECT_EQ(boxes.Boxes[0].second, QStringLiteral("Fehler bei Bereichsprüfung."));
  EXPECT_TRUE(Edit.text().isEmpty());
  EXPECT_TRUE(Edit.InitialDir().isEmpty());
}

}  // namespace
