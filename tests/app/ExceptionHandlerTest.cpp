// SPDX-License-Identifier: GPL-3.0-or-later
// The default handler: what leaves an event handler is shown, with its full-stop rule.
#include <gtest/gtest.h>

#include "Errors.h"
#include "ExceptionHandler.h"
#include "GuiTestSupport.h"
#include "Messages.h"
#include "NamedCase.h"

namespace {

struct TFullStopCase {
  const char* Name;
  const char* Message;
  const char* Shown;
  friend void PrintTo(const TFullStopCase& c, std::ostream* os) { *os << c.Name; }
};

class FullStopTest : public ::testing::TestWithParam<TFullStopCase> {};

TEST_P(FullStopTest, AppendedWhenLastCharacterSortsAfterFullStop) {
  EXPECT_EQ(KalvoMainU::MessageWithFullStop(QString::fromUtf8(GetParam().Message)),
            QString::fromUtf8(GetParam().Shown));
}

INSTANTIATE_TEST_SUITE_P(Messages, FullStopTest,
                         ::testing::Values(TFullStopCase{"Letter", "Fehler bei Bereichsprüfung",
                                                         "Fehler bei Bereichsprüfung."},
                                           TFullStopCase{"Umlaut", "Größe ü", "Größe ü."},
                                           TFullStopCase{"Digit", "Wert 5", "Wert 5."},
                                           TFullStopCase{"Slash", "Ordner /", "Ordner /."},
                                           TFullStopCase{"FullStop", "Ende.", "Ende."},
                                           TFullStopCase{"Exclamation", "Achtung!", "Achtung!"},
                                           TFullStopCase{"Hyphen", "a-", "a-"},
                                           TFullStopCase{"Blank", "a ", "a "},
                                           TFullStopCase{"Empty", "", ""}),
                         CaseName);

struct TGuardCase {
  const char* Name;
  void (*Throw)();
  const char* Shown;
  friend void PrintTo(const TGuardCase& c, std::ostream* os) { *os << c.Name; }
};

class GuardedTest : public ::testing::TestWithParam<TGuardCase> {};

TEST_P(GuardedTest, ShowsWhatLeavesTheHandlerAndGoesOn) {
  KalvoTest::TErrorBoxRecorder boxes;
  KalvoMainU::Guarded(GetParam().Throw);
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].first, QStringLiteral("Kalvo V 0.3"));
  EXPECT_EQ(boxes.Boxes[0].second, QString::fromUtf8(GetParam().Shown));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, GuardedTest,
    ::testing::Values(TGuardCase{"Range", [] { throw Platform::RangeError(); },
                                 "Fehler bei Bereichsprüfung."},
                      TGuardCase{"Conversion", [] { throw Platform::ConversionError("20x5"); },
                                 "'20x5' ist kein gültiger Integerwert."},
                      TGuardCase{"DateEncoding", [] { throw Platform::DateEncodingError(); },
                                 "Ungültiges Argument für Codierung des Datums."},
                      TGuardCase{"NotAnException", [] { throw 42; }, "Unbekannter Fehler."}),
    CaseName);

TEST(GuardedTest, ShowsNothingWhenHandlerSucceeds) {
  KalvoTest::TErrorBoxRecorder boxes;
  bool ran = false;
  KalvoMainU::Guarded([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(boxes.Boxes.empty());
}

}  // namespace
