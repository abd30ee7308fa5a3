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
  // Unset by default, which plays a cancelled dialog; a value plays OK with that folder.
  std::optional<QString> Answer;
  // Gets one entry per call, so its size also counts how often the dialog was opened.
  std::vector<QString> Starts;

  TDirectoryEdit::TDialog Function() {
    return [this](QWidget*, const QString& Start) {
      Starts.push_back(Start);
      return Answer;
    };
  }
};

// A snapshot taken inside the event: what was delivered, next to what the edit held at that
// moment. It lets a test tell delivering a folder from taking it over, which happens later.
struct TEvent {
  QString Name;
  bool Action;
  QString TextDuringEvent;
  QString InitialDirDuringEvent;
};

// Wires one edit to the scripted dialog and to a recording handler. A test that installs its own
// OnAfterDialog replaces the recorder, so events_ then stays empty.
class DirectoryEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    a_ = temp_.filePath("a");
    b_ = temp_.filePath("b");
    ASSERT_TRUE(QDir().mkpath(a_));
    ASSERT_TRUE(QDir().mkpath(b_));
    edit_.Dialog = dialog_.Function();
    // The recorder leaves Name and Action as they come, so the edit goes on with exactly what it
    // delivered.
    edit_.OnAfterDialog = [this](QString& Name, bool& Action) {
      events_.push_back({Name, Action, edit_.text(), edit_.InitialDir()});
    };
  }

  QTemporaryDir temp_;
  QString a_, b_;
  // Declared before edit_ and therefore destroyed after it, because the edit holds a function that
  // points into this object.
  TScriptedDialog dialog_;
  TDirectoryEdit edit_;
  std::vector<TEvent> events_;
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

// Adds only the parameter interface, since the fixture already derives from ::testing::Test and a
// second copy of that base would be ambiguous.
class StartFolderTest : public DirectoryEditTest, public ::testing::WithParamInterface<TStartCase> {
 protected:
  // The temporary folder's path is known only at run time, after the parameters were built, so the
  // cases carry placeholders. Text without one, such as "/" or "", comes back unchanged.
  QString Expand(const char* Pattern) {
    QString s = QString::fromUtf8(Pattern);
    s.replace("<a>", a_).replace("<b>", b_).replace("<none>", temp_.filePath("none"));
    s.replace("<file>", temp_.filePath("file"));
    return s;
  }
};

TEST_P(StartFolderTest, DialogStartsFrom) {
  const TStartCase& c = GetParam();
  QFile file(temp_.filePath("file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  edit_.setText(Expand(c.Text));
  edit_.SetInitialDir(Expand(c.InitialDir));
  EXPECT_EQ(edit_.StartFolder(), Expand(c.Start));
  // Checks the path the dialog really receives as well as the computed one, so the two cannot
  // drift apart.
  edit_.Browse();
  ASSERT_EQ(dialog_.Starts.size(), 1u);
  EXPECT_EQ(dialog_.Starts[0], Expand(c.Start));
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

// The function under test is static, so no edit and no temporary folder are needed.
class TrailingSeparatorTest : public ::testing::TestWithParam<TSeparatorCase> {};

TEST_P(TrailingSeparatorTest, Removed) {
  EXPECT_EQ(TDirectoryEdit::WithoutTrailingSeparator(GetParam().Folder),
            QString::fromUtf8(GetParam().Result));
}

// "/home//" loses both separators, while "/" keeps its only one, as removing it would leave an
// empty path.
INSTANTIATE_TEST_SUITE_P(Names, TrailingSeparatorTest,
                         ::testing::Values(TSeparatorCase{"Trailing", "/home/fotos/",
                                                          "/home/fotos"},
                                           TSeparatorCase{"None", "/home/fotos", "/home/fotos"},
                                           TSeparatorCase{"RootKept", "/", "/"},
                                           TSeparatorCase{"Doubled", "/home//", "/home"}),
                         CaseName);

TEST_F(DirectoryEditTest, OkDeliversChosenFolderThenTakesItOver) {
  edit_.setText(a_);
  // The added separator must be gone on delivery: b_ + "/" arrives in the event as b_.
  dialog_.Answer = b_ + "/";
  edit_.Browse();
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].Name, b_);
  EXPECT_TRUE(events_[0].Action);
  // During the event the edit still shows the old folder and has no initial folder yet.
  EXPECT_EQ(events_[0].TextDuringEvent, a_);
  EXPECT_EQ(events_[0].InitialDirDuringEvent, QString());
  EXPECT_EQ(edit_.text(), b_);
  EXPECT_EQ(edit_.InitialDir(), b_);
}

TEST_F(DirectoryEditTest, OkOnRootKeepsItsSeparator) {
  dialog_.Answer = "/";
  edit_.Browse();
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].Name, "/");
  EXPECT_EQ(edit_.text(), "/");
}

// Answer stays unset, so the dialog is cancelled. The event then carries the start folder, here a_
// because the text goes before the initial folder b_, and Action is false.
TEST_F(DirectoryEditTest, CancelDeliversStartFolderAndLeavesText) {
  edit_.setText(a_);
  edit_.SetInitialDir(b_);
  edit_.Browse();
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].Name, a_);
  EXPECT_FALSE(events_[0].Action);
  EXPECT_EQ(edit_.text(), a_);
  EXPECT_EQ(edit_.InitialDir(), b_);
}

// With text and initial folder empty the start folder is "/". It is delivered, yet a cancelled
// dialog must not write it into the edit.
TEST_F(DirectoryEditTest, CancellingFirstDialogDeliversRootAndEditStaysEmpty) {
  edit_.Browse();
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].Name, "/");
  EXPECT_FALSE(events_[0].Action);
  EXPECT_TRUE(edit_.text().isEmpty());
  EXPECT_TRUE(edit_.InitialDir().isEmpty());
}

// The edit reads Name and Action back after the event.
TEST_F(DirectoryEditTest, HandlerChangesAreTakenOver) {
  dialog_.Answer = a_;
  // The dialog answers a_, but the handler's b_ must end up in both the text and the initial
  // folder.
  edit_.OnAfterDialog = [this](QString& Name, bool&) { Name = b_; };
  edit_.Browse();
  EXPECT_EQ(edit_.text(), b_);
  EXPECT_EQ(edit_.InitialDir(), b_);

  // The edit still holds b_ from the first round. Clearing Action turns the OK into a cancel, so
  // the new answer a_ is dropped.
  dialog_.Answer = a_;
  edit_.OnAfterDialog = [](QString&, bool& Action) { Action = false; };
  edit_.Browse();
  EXPECT_EQ(edit_.text(), b_);
}

TEST_F(DirectoryEditTest, TypingFiresNoEvent) {
  QTest::keyClicks(&edit_, "/tmp");
  EXPECT_EQ(edit_.text(), "/tmp");
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(dialog_.Starts.empty());
}

TEST_F(DirectoryEditTest, AltDownAndBrowseButtonOpenTheDialogOnce) {
  edit_.show();
  // Down without Alt must not open the dialog; this comes first, while the count is still zero.
  QTest::keyClick(&edit_, Qt::Key_Down);
  EXPECT_TRUE(dialog_.Starts.empty());
  QTest::keyClick(&edit_, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(dialog_.Starts.size(), 1u);
  EXPECT_EQ(events_.size(), 1u);

  auto* button = edit_.findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->defaultAction(), edit_.BrowseAction());
  QTest::mouseClick(button, Qt::LeftButton);
  // The counts run on: one opening from Alt+Down and one from the click.
  EXPECT_EQ(dialog_.Starts.size(), 2u);
  EXPECT_EQ(events_.size(), 2u);
}

TEST_F(DirectoryEditTest, FocusReturnsToTheEditBeforeTheEvent) {
  // Focus can only move between widgets of one active window, so this test builds its own window
  // with a second field. The window owns both children and deletes them.
  QWidget window;
  auto* edit = new TDirectoryEdit(&window);
  auto* other = new QLineEdit(&window);
  edit->Dialog = dialog_.Function();
  bool focusedDuringEvent = false;
  edit->OnAfterDialog = [&](QString&, bool&) { focusedDuringEvent = edit->hasFocus(); };
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Takes the focus away first; if the edit already had it, the check would prove nothing.
  other->setFocus();
  edit->BrowseAction()->trigger();
  EXPECT_TRUE(focusedDuringEvent);
}

// An exception of the handler is shown; the edit then takes nothing over.
TEST_F(DirectoryEditTest, HandlerErrorIsShownAndEditUnchanged) {
  // Must exist before the action is triggered, so that it catches the box raised during the call.
  KalvoTest::TErrorBoxRecorder boxes;
  dialog_.Answer = a_;
  edit_.OnAfterDialog = [](QString&, bool&) { throw Platform::RangeError(); };
  edit_.BrowseAction()->trigger();
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].first, "Kalvo V 0.3");
  EXPECT_EQ(boxes.Boxes[0].second, QStringLiteral("Fehler bei Bereichsprüfung."));
  EXPECT_TRUE(edit_.text().isEmpty());
  EXPECT_TRUE(edit_.InitialDir().isEmpty());
}

}  // namespace
