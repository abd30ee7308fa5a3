// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: captions, preset values, layout, resizing, keyboard, the list's behaviour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <iterator>
#include <ostream>
#include <utility>
#include <vector>

#include "DirectoryEdit.h"
#include "GuiTestSupport.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "NamedCase.h"
#include "ProgressBar.h"
#include "RadioGroup.h"

namespace {

using KalvoMainU::TFormMain;

TEST(FormCreateTest, SetsTitleYearModeAndEmptyState) {
  KalvoTest::TFixedToday today(QDate(2031, 5, 6));
  TFormMain form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Kalvo V 0.3"));
  EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Kalvo V 0.3"));
  EXPECT_EQ(form.edJahr->text(), QStringLiteral("2031"));
  EXPECT_EQ(form.RadioGroup->ItemIndex(), 0);
  EXPECT_EQ(form.RadioGroup->Button(0)->text(), QStringLiteral("Dateinamen neu aufbauen"));
  EXPECT_EQ(form.RadioGroup->Button(1)->text(), QStringLiteral("Nur Jahr ändern auf"));
  EXPECT_TRUE(form.RadioGroup->title().isEmpty());
  EXPECT_TRUE(form.ProgressBar->isHidden());
  EXPECT_EQ(form.ProgressBar->minimum(), 0);
  EXPECT_EQ(form.ProgressBar->maximum(), 100);
  EXPECT_EQ(form.ProgressBar->Step, 1);
  EXPECT_EQ(form.ListView->Items().RowCount(), 0);
  EXPECT_TRUE(form.DirectoryEdit->text().isEmpty());
  EXPECT_TRUE(form.Folder().isEmpty());
  EXPECT_TRUE(form.btStart->isEnabled());
  EXPECT_TRUE(form.btStart->isDefault());
  EXPECT_EQ(form.btStart->text(), QStringLiteral("Start"));
}

// A year before 1000 still shows four digits.
TEST(FormCreateTest, YearHasFourDigits) {
  KalvoTest::TFixedToday today(QDate(987, 1, 1));
  TFormMain form;
  EXPECT_EQ(form.edJahr->text(), QStringLiteral("0987"));
}

// The four steps read from top to bottom, each caption above the control it names.
TEST(FormMainTest, StepCaptionsReadTopToBottomAboveTheirControls) {
  TFormMain form;
  form.show();
  const std::pair<QLabel*, QWidget*> steps[] = {{form.Label2, form.DirectoryEdit},
                                                {form.Label1, form.RadioGroup},
                                                {form.Label3, form.ListView},
                                                {form.Label4, form.btStart}};
  const char* const captions[] = {
      "1. Ordner auswählen:", "2. Modus einstellen:", "3. Dateien auswählen:", "4. Starten:"};
  int above = -1;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const auto [label, control] = steps[i];
    SCOPED_TRACE(captions[i]);
    EXPECT_EQ(label->text(), QString::fromUtf8(captions[i]));
    EXPECT_GT(label->geometry().top(), above);
    EXPECT_LE(label->geometry().bottom(), control->geometry().top());
    above = label->geometry().bottom();
  }
}

TEST(FormMainTest, NoMaximizeButtonAndMinimumSize) {
  TFormMain form;
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  // It opens wider by the preview's columns, and may shrink to the design's size.
  EXPECT_EQ(form.size(), QSize(430 + 230 + 100, 461));
  EXPECT_EQ(form.minimumSize(), QSize(430, 461));
  EXPECT_EQ(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  form.show();
  EXPECT_EQ(form.ListView->width(), 421 + 230 + 100);
  form.resize(200, 100);
  EXPECT_EQ(form.size(), QSize(430, 461));
}

// Where each control stands at the design size and after the window grew by 150 × 100 (the tests'
// font has the design font's metrics).
using TControlOf = QWidget* (*)(TFormMain&);
#define CONTROL(Member) #Member, [](TFormMain & Form) -> QWidget* { return Form.Member; }

struct TPlacementCase {
  const char* Name;
  TControlOf Control;
  QRect Design;
  QRect Enlarged;
  friend void PrintTo(const TPlacementCase& c, std::ostream* os) { *os << c.Name; }
};

class PlacementTest : public ::testing::TestWithParam<TPlacementCase> {};

TEST_P(PlacementTest, FollowsItsEdges) {
  const TPlacementCase& c = GetParam();
  TFormMain form;
  form.show();
  form.resize(430, 461);
  QWidget* control = c.Control(form);
  const bool isLabel = qobject_cast<QLabel*>(control) != nullptr;
  const auto check = [&](QRect Expected) {
    const QRect actual = control->geometry();
    if (isLabel) {
      // A label grows to fit its text in the desktop's font, from its designed corner.
      EXPECT_EQ(actual.topLeft(), Expected.topLeft());
      EXPECT_GE(actual.width(), Expected.width());
      EXPECT_GE(actual.height(), Expected.height());
    } else {
      EXPECT_EQ(actual, Expected);
    }
  };
  check(c.Design);
  form.resize(580, 561);
  ASSERT_EQ(form.size(), QSize(580, 561));
  check(c.Enlarged);
  form.resize(430, 461);
  check(c.Design);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PlacementTest,
    ::testing::Values(
        TPlacementCase{CONTROL(Label2), {4, 8, 101, 13}, {4, 8, 101, 13}},
        TPlacementCase{CONTROL(DirectoryEdit), {4, 28, 267, 21}, {4, 28, 417, 21}},
        TPlacementCase{CONTROL(cbUnterordner), {277, 28, 148, 21}, {427, 28, 148, 21}},
        TPlacementCase{CONTROL(Label1), {4, 56, 94, 13}, {4, 56, 94, 13}},
        TPlacementCase{CONTROL(RadioGroup), {4, 72, 421, 59}, {4, 72, 571, 59}},
        TPlacementCase{CONTROL(edJahr), {384, 82, 35, 21}, {534, 82, 35, 21}},
        TPlacementCase{CONTROL(edVerschiebung), {142, 104, 70, 21}, {142, 104, 70, 21}},
        TPlacementCase{CONTROL(Label3), {4, 138, 106, 13}, {4, 138, 106, 13}},
        TPlacementCase{CONTROL(ListView), {4, 158, 421, 239}, {4, 158, 571, 339}},
        TPlacementCase{CONTROL(Label4), {4, 404, 49, 13}, {4, 504, 49, 13}},
        TPlacementCase{CONTROL(btStart), {352, 432, 75, 25}, {502, 532, 75, 25}},
        TPlacementCase{CONTROL(btUndo), {272, 432, 75, 25}, {422, 532, 75, 25}},
        TPlacementCase{CONTROL(ProgressBar), {8, 436, 258, 16}, {8, 536, 258, 16}}),
    CaseName);

// The third item starts a row of its own, its shift field after its caption.
TEST(FormMainTest, ShiftFieldFollowsTheThirdItem) {
  TFormMain form;
  form.show();
  QRadioButton* first = form.RadioGroup->Button(0);
  QRadioButton* third = form.RadioGroup->Button(2);
  EXPECT_EQ(third->text(), QStringLiteral("Zeit verschieben um"));
  EXPECT_EQ(third->x(), first->x());
  EXPECT_GT(third->y(), first->y());
  const QRect shift = form.edVerschiebung->geometry();
  EXPECT_TRUE(form.RadioGroup->geometry().contains(shift));
  EXPECT_EQ(form.childAt(shift.center()), form.edVerschiebung);
  EXPECT_LT(third->mapTo(&form, QPoint(0, 0)).x() + third->sizeHint().width(), shift.left());
  EXPECT_TRUE(form.edVerschiebung->text().isEmpty());
}

TEST(FormMainTest, YearFieldLiesOverTheGroupsRightEnd) {
  TFormMain form;
  form.show();
  const QRect group = form.RadioGroup->geometry();
  const QRect year = form.edJahr->geometry();
  EXPECT_TRUE(group.contains(year));
  EXPECT_EQ(form.childAt(year.center()), form.edJahr);
  // The second item's caption starts in the right half and ends before the year field.
  QRadioButton* second = form.RadioGroup->Button(1);
  const QPoint secondLeft = second->mapTo(&form, QPoint(0, 0));
  EXPECT_GE(secondLeft.x(), group.left() + group.width() / 2 - 10);
  EXPECT_LT(secondLeft.x() + second->sizeHint().width(), year.left());
}

TEST(FormMainTest, TabVisitsControlsInDesignOrder) {
  TFormMain form;
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // As after a run, so that Tab stops at Rückgängig too.
  form.btUndo->setEnabled(true);
  form.DirectoryEdit->setFocus();
  ASSERT_TRUE(form.DirectoryEdit->hasFocus());
  const std::vector<QWidget*> expected = {
      form.cbUnterordner,         form.ListView, form.btStart,        form.btUndo,
      form.RadioGroup->Button(0), form.edJahr,   form.edVerschiebung, form.DirectoryEdit};
  for (QWidget* next : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next)
        << "expected " << next->metaObject()->className() << ", got "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing");
  }
}

struct TEnterCase {
  const char* Name;
  TControlOf Control;
  friend void PrintTo(const TEnterCase& c, std::ostream* os) { *os << c.Name; }
};

class EnterPressesStartTest : public ::testing::TestWithParam<TEnterCase> {};

TEST_P(EnterPressesStartTest, InControl) {
  TFormMain form;
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QWidget* control = GetParam().Control(form);
  control->setFocus();
  QSignalSpy clicked(form.btStart, &QPushButton::clicked);
  QTest::keyClick(control, Qt::Key_Return);
  QTest::keyClick(control, Qt::Key_Enter);
  EXPECT_EQ(clicked.count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Controls, EnterPressesStartTest,
                         ::testing::Values(TEnterCase{CONTROL(edJahr)},
                                           TEnterCase{CONTROL(DirectoryEdit)}),
                         CaseName);

TEST(FormMainTest, EnterDoesNothingWhileStartIsDisabled) {
  TFormMain form;
  form.show();
  form.edJahr->setFocus();
  form.btStart->setEnabled(false);
  QSignalSpy clicked(form.btStart, &QPushButton::clicked);
  QTest::keyClick(form.edJahr, Qt::Key_Return);
  EXPECT_EQ(clicked.count(), 0);
}

// A window listing three files whose sizes and times run against their names.
class FormMainListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    const std::pair<const char*, int> files[] = {{"a.jpg", 300}, {"b.jpg", 20}, {"c.txt", 1}};
    for (const auto& [name, size] : files) {
      QFile file(temp_.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(size, 'x'));
    }
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    QString name = temp_.path();
    bool action = true;
    form_.DirectoryEditAfterDialog(name, action);
    ASSERT_EQ(Names(), listed_);
  }

  QStringList Names() const {
    QStringList names;
    for (int row = 0; row < form_.ListView->Items().RowCount(); ++row)
      names.push_back(form_.ListView->model()->index(row, 0).data().toString());
    return names;
  }

  QPoint RowCenter(int Row, int Column = 0) const {
    return form_.ListView->visualRect(form_.ListView->Items().index(Row, Column)).center();
  }

  const QStringList listed_ = {"a.jpg", "b.jpg", "c.txt"};
  QTemporaryDir temp_;
  TFormMain form_;
};

TEST_F(FormMainListTest, ClickOnAColumnHeaderLeavesTheNameOrder) {
  QHeaderView* header = form_.ListView->header();
  for (int column = 0; column < 3; ++column) {
    const QPoint center(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, center);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, center);
    EXPECT_EQ(Names(), listed_) << "after clicks on column " << column;
  }
  EXPECT_FALSE(header->isSortIndicatorShown());
}

// A click anywhere in a row selects all of it; Ctrl and Shift add rows; editing is not possible.
TEST_F(FormMainListTest, RowsAreSelectedWholeSeveralAtOnceAndNeverEdited) {
  QWidget* rows = form_.ListView->viewport();
  QTest::mouseClick(rows, Qt::LeftButton, {}, RowCenter(0, 1));
  QTest::mouseClick(rows, Qt::LeftButton, Qt::ControlModifier, RowCenter(2, 2));
  EXPECT_EQ(form_.ListView->SelectedRows(), (std::vector<int>{0, 2}));
  EXPECT_TRUE(form_.ListView->selectionModel()->isRowSelected(2, {}));
  QTest::mouseClick(rows, Qt::LeftButton, Qt::ShiftModifier, RowCenter(0));
  EXPECT_EQ(form_.ListView->SelectedRows(), (std::vector<int>{0, 1, 2}));

  QTest::mouseDClick(rows, Qt::LeftButton, {}, RowCenter(1));
  QTest::keyClick(form_.ListView, Qt::Key_F2);
  EXPECT_TRUE(form_.ListView->findChildren<QLineEdit*>().isEmpty()) << "no editor was opened";
  EXPECT_EQ(Names(), listed_);
}

}  // namespace
