// SPDX-License-Identifier: GPL-3.0-or-later
// The window at the running font: the designed geometry grows by the font's metrics, nothing is
// cut off at the sizes desktops use, and the followed edges work on the grown layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <ostream>
#include <vector>

#include "DirectoryEdit.h"
#include "FormScale.h"
#include "GuiTestSupport.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "NamedCase.h"
#include "ProgressBar.h"
#include "RadioGroup.h"

namespace {

using KalvoMainU::TFormMain;
using KalvoMainU::TFormScale;
using KalvoTest::DejaVuSans;
using KalvoTest::TPinnedFont;

// Every expectation below measures DejaVu Sans; a stand-in font would make them meaningless.
TEST(PinnedFontTest, IsDejaVuSans) {
  EXPECT_EQ(QFontInfo(DejaVuSans(9)).family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(QFontInfo(KalvoTest::DesignMetricsFont()).family(), QStringLiteral("DejaVu Sans"));
}

struct TFontCase {
  const char* Name;
  int PointSize;
  // DejaVu Sans's average character width over 5 pixels and text height over 13, at least 1.
  double Horizontal;
  double Vertical;
  friend void PrintTo(const TFontCase& c, std::ostream* os) { *os << c.Name; }
};

// Average width 4, 6, 6, 8, 10 pixels; text height 9, 13, 14, 18, 22 pixels.
const TFontCase SmallerThanDesign = {"DejaVu6pt", 6, 1.0, 1.0};
const TFontCase DesktopSizes[] = {
    {"DejaVu8pt", 8, 1.2, 1.0},
    {"DejaVu9pt", 9, 1.2, 14.0 / 13},
    {"DejaVu11pt", 11, 1.6, 18.0 / 13},
    {"DejaVu14pt", 14, 2.0, 22.0 / 13},
};

class WindowScaleTest : public ::testing::TestWithParam<TFontCase> {};

TEST_P(WindowScaleTest, WindowAndColumnsGrowByTheFontsMetrics) {
  const TFontCase& c = GetParam();
  TPinnedFont font(DejaVuSans(c.PointSize));
  const TFormScale scale = TFormScale::ForFont(QApplication::font());
  EXPECT_DOUBLE_EQ(scale.Horizontal(), c.Horizontal);
  EXPECT_DOUBLE_EQ(scale.Vertical(), c.Vertical);

  TFormMain form;
  form.show();
  const QSize scaled(qRound(430 * c.Horizontal), qRound(461 * c.Vertical));
  EXPECT_EQ(form.size(), QSize(qRound(760 * c.Horizontal), scaled.height()));
  EXPECT_EQ(form.minimumSize(), scaled);
  // The columns share the list's width, the two names in the design's proportion of 200 to 230.
  const QHeaderView& header = *form.ListView->header();
  EXPECT_EQ(header.length(), form.ListView->viewport()->width());
  EXPECT_FALSE(form.ListView->horizontalScrollBar()->isVisible());
  const int names = header.sectionSize(0) + header.sectionSize(3);
  EXPECT_NEAR(header.sectionSize(0), names * 200 / 430, 1);
}

INSTANTIATE_TEST_SUITE_P(Fonts, WindowScaleTest,
                         ::testing::Values(SmallerThanDesign, DesktopSizes[0], DesktopSizes[1],
                                           DesktopSizes[2], DesktopSizes[3]),
                         CaseName);

QString Describe(const QWidget* Control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(Control))
    return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(Control))
    return label->text();
  return QString::fromLatin1(Control->metaObject()->className());
}

// Whole when the text does not scroll: the cursor moving from its start to its end travels the
// text's full width. A field too narrow scrolls the front out of sight ("026" for "2026").
void ExpectShowsWholeText(QLineEdit& Edit) {
  const auto cursorX = [&Edit](int Position) {
    Edit.setCursorPosition(Position);
    Edit.grab();  // the scrolling is worked out when the field paints
    return Edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  };
  const int start = cursorX(0);
  const int end = cursorX(int(Edit.text().size()));
  EXPECT_NEAR(end - start, Edit.fontMetrics().horizontalAdvance(Edit.text()), 1)
      << "\"" << Edit.text().toStdString() << "\" in a field " << Edit.width() << " wide";
}

class NothingClippedTest : public ::testing::TestWithParam<TFontCase> {};

TEST_P(NothingClippedTest, AtDesktopFontSize) {
  KalvoTest::TPinnedLocale locale(QLocale(QLocale::German, QLocale::Germany));
  KalvoTest::TFixedToday today(QDate(2026, 5, 30));
  TPinnedFont font(DejaVuSans(GetParam().PointSize));
  TFormMain form;
  form.ListView->Items().SetRows(
      {{"2008-05-30-15-56-01 ANON_40D.JPG", "2008-05-30-15-56-01 ANON_40D.JPG", 4294967296,
        QDate(2008, 5, 30), QTime(15, 56, 2)}});
  form.show();
  form.resize(form.minimumSize());
  ASSERT_EQ(form.size(), form.minimumSize());
  ASSERT_EQ(form.minimumSize(), KalvoMainU::TFormScale::ForFont(QApplication::font())
                                    .Size(QSize(TFormMain::DesignWidth, TFormMain::DesignHeight)))
      << "the screen is too small for this test";

  // Captions, Start and Rückgängig at their full size.
  for (QWidget* control : std::vector<QWidget*>{form.Label1, form.Label2, form.Label3, form.Label4,
                                                form.cbUnterordner, form.btStart, form.btUndo}) {
    EXPECT_LE(control->sizeHint().width(), control->width()) << Describe(control).toStdString();
    EXPECT_LE(control->sizeHint().height(), control->height()) << Describe(control).toStdString();
  }
  // A line edit's size hint asks for room for 17 characters; its minimum height is where its
  // text starts to be cut.
  for (QLineEdit* edit : {static_cast<QLineEdit*>(form.DirectoryEdit), form.edJahr})
    EXPECT_LE(edit->minimumSizeHint().height(), edit->height());
  ExpectShowsWholeText(*form.edJahr);

  // The first radio item fits its column; the second ends before the year field over it.
  QRadioButton* first = form.RadioGroup->Button(0);
  QRadioButton* second = form.RadioGroup->Button(1);
  EXPECT_LE(first->sizeHint().width(), first->width());
  EXPECT_LE(first->sizeHint().height(), first->height());
  EXPECT_LE(second->sizeHint().height(), second->height());
  EXPECT_LE(second->mapTo(&form, QPoint(0, 0)).x() + second->sizeHint().width(), form.edJahr->x());
  EXPECT_TRUE(form.RadioGroup->geometry().contains(form.edJahr->geometry()));
  EXPECT_EQ(form.childAt(form.edJahr->geometry().center()), form.edJahr);

  // Column headers, a size and a time whole in their columns; the names share what is left and
  // are elided in the middle where they are longer.
  const QHeaderView& header = *form.ListView->header();
  const QAbstractItemView& list = *form.ListView;
  for (int column = 0; column < 5; ++column)
    EXPECT_LE(header.sectionSizeHint(column), header.sectionSize(column)) << "header " << column;
  for (int column : {1, 2})
    EXPECT_LE(list.sizeHintForColumn(column), header.sectionSize(column)) << "column " << column;
  EXPECT_EQ(header.length(), form.ListView->viewport()->width());
  EXPECT_EQ(list.textElideMode(), Qt::ElideMiddle);

  // Grown captions cover nothing; only the year field lies over another control.
  const std::vector<QWidget*> controls = {form.Label2,  form.DirectoryEdit, form.cbUnterordner,
                                          form.Label1,  form.RadioGroup,    form.edJahr,
                                          form.Label3,  form.ListView,      form.Label4,
                                          form.btStart, form.btUndo,        form.ProgressBar};
  for (std::size_t i = 0; i < controls.size(); ++i)
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      if (controls[i] == form.RadioGroup && controls[j] == form.edJahr)
        continue;
      EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
          << Describe(controls[i]).toStdString() << " and " << Describe(controls[j]).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, NothingClippedTest, ::testing::ValuesIn(DesktopSizes), CaseName);

// At 11 points (factors 1.6 and 18/13) the controls stand at their scaled design rectangles, and
// after the window grew by 150 × 100 they have followed their edges as at the design size.
TEST(ScaledPlacementTest, ControlsFollowTheirEdgesFromTheScaledDesign) {
  TPinnedFont font(DejaVuSans(11));
  TFormMain form;
  form.show();
  form.resize(form.minimumSize());
  struct TExpected {
    QWidget* Control;
    QRect Scaled;
    QRect Enlarged;
  };
  const TExpected expected[] = {
      {form.DirectoryEdit, {6, 39, 428, 29}, {6, 39, 578, 29}},
      {form.cbUnterordner, {443, 39, 237, 29}, {593, 39, 237, 29}},
      {form.RadioGroup, {6, 100, 674, 81}, {6, 100, 824, 81}},
      {form.edJahr, {614, 114, 56, 29}, {764, 114, 56, 29}},
      {form.ListView, {6, 219, 674, 331}, {6, 219, 824, 431}},
      {form.btStart, {563, 598, 120, 35}, {713, 698, 120, 35}},
      {form.btUndo, {435, 598, 120, 35}, {585, 698, 120, 35}},
      {form.ProgressBar, {13, 604, 413, 22}, {13, 704, 413, 22}},
  };
  for (const TExpected& e : expected)
    EXPECT_EQ(e.Control->geometry(), e.Scaled) << Describe(e.Control).toStdString();
  // Labels size to their captions from their scaled corner.
  EXPECT_EQ(form.Label4->pos(), QPoint(6, 559));

  form.resize(form.size() + QSize(150, 100));
  for (const TExpected& e : expected)
    EXPECT_EQ(e.Control->geometry(), e.Enlarged) << Describe(e.Control).toStdString();
  EXPECT_EQ(form.Label4->pos(), QPoint(6, 659));
  EXPECT_EQ(form.Label3->pos(), QPoint(6, 191));
}

}  // namespace
