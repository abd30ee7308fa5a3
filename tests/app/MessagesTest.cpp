// SPDX-License-Identifier: GPL-3.0-or-later
// The run's messages as the user reads them: each error phrased from what it carries, German as
// the window has always said it and English where the desktop asks for it; what an undo passed
// over; plural forms and numbers as each language writes them.
#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>
#include <cerrno>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "Errors.h"
#include "GuiTestSupport.h"
#include "Messages.h"
#include "NamedCase.h"
#include "PreviewCells.h"
#include "TimeShift.h"
#include "Translations.h"
#include "UndoRun.h"

namespace {

struct TPhraseCase {
  const char* Name;
  std::exception_ptr Error;
  const char* German;  // as shown, with its full stop
  const char* English;
  friend void PrintTo(const TPhraseCase& c, std::ostream* os) { *os << c.Name; }
};

template <class TError, class... TArgs>
std::exception_ptr Raised(TArgs&&... Args) {
  return std::make_exception_ptr(TError(std::forward<TArgs>(Args)...));
}

class PhrasedError : public ::testing::TestWithParam<TPhraseCase> {};

// The system's reasons come in the pinned C locale's English in both.
TEST_P(PhrasedError, InBothLanguages) {
  const TPhraseCase& c = GetParam();
  EXPECT_EQ(KalvoMainU::ShownMessage(c.Error), QString::fromUtf8(c.German));
  const KalvoMainU::TTranslations english(QStringLiteral("en"));
  EXPECT_EQ(KalvoMainU::ShownMessage(c.Error), QString::fromUtf8(c.English));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, PhrasedError,
    ::testing::Values(
        TPhraseCase{"Range", Raised<Platform::RangeError>(), "Fehler bei Bereichsprüfung.",
                    "Range check error."},
        TPhraseCase{"Overflow", Raised<Platform::OverflowError>(), "Integerüberlauf.",
                    "Integer overflow."},
        TPhraseCase{"Division", Raised<Platform::DivisionError>(), "Division durch Null.",
                    "Division by zero."},
        TPhraseCase{"Conversion", Raised<Platform::ConversionError>("19x9"),
                    "'19x9' ist kein gültiger Integerwert.",
                    "'19x9' is not a valid integer value."},
        // A text that holds a placeholder of its own stays as typed.
        TPhraseCase{"ConversionOfAPlaceholder", Raised<Platform::ConversionError>("%1 %2"),
                    "'%1 %2' ist kein gültiger Integerwert.",
                    "'%1 %2' is not a valid integer value."},
        TPhraseCase{"DateEncoding", Raised<Platform::DateEncodingError>(),
                    "Ungültiges Argument für Codierung des Datums.",
                    "Invalid argument for date encoding."},
        TPhraseCase{"Open", Raised<Platform::FileOpenError>("/karte/Müll.jpg"),
                    "Datei /karte/Müll.jpg kann nicht geöffnet werden.",
                    "File /karte/Müll.jpg cannot be opened."},
        TPhraseCase{"Read", Raised<Platform::FileReadError>("/karte/a.jpg", EIO),
                    "Datei /karte/a.jpg kann nicht gelesen werden: Input/output error.",
                    "File /karte/a.jpg cannot be read: Input/output error."},
        TPhraseCase{"Rename", Raised<Platform::FileRenameError>("/karte/a%2.jpg", EROFS),
                    "Datei /karte/a%2.jpg kann nicht umbenannt werden: Read-only file system.",
                    "File /karte/a%2.jpg cannot be renamed: Read-only file system."},
        TPhraseCase{"ShiftText", Raised<Rename::ShiftTextError>("soon"),
                    "'soon' ist keine gültige Zeitverschiebung. Beispiele: +1:00, -0:03:20, "
                    "-1 02:00.",
                    "'soon' is not a valid time shift. Examples: +1:00, -0:03:20, -1 02:00."},
        // Not the program's own: the library's words, in both.
        TPhraseCase{"OutOfMemory", Raised<std::bad_alloc>(), "std::bad_alloc.", "std::bad_alloc."},
        TPhraseCase{"NotAnException", std::make_exception_ptr(42), "Unbekannter Fehler.",
                    "Unknown error."}),
    CaseName);

TEST(PhrasedError, NoErrorNoMessage) {
  EXPECT_TRUE(KalvoMainU::ShownMessage(nullptr).isEmpty());
}

struct TReasonCase {
  const char* Name;
  Rename::TPassReason Reason;
  const char* German;
  friend void PrintTo(const TReasonCase& c, std::ostream* os) { *os << c.Name; }
};

class PassReason : public ::testing::TestWithParam<TReasonCase> {};

TEST_P(PassReason, InWords) {
  EXPECT_EQ(KalvoMainU::PassReasonText(GetParam().Reason), QString::fromUtf8(GetParam().German));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, PassReason,
    ::testing::Values(
        TReasonCase{"Gone", Rename::TPassReason::Gone, "nicht mehr vorhanden"},
        TReasonCase{"Replaced", Rename::TPassReason::Replaced, "durch eine andere Datei ersetzt"},
        TReasonCase{"Changed", Rename::TPassReason::Changed, "seit dem Umbenennen geändert"},
        TReasonCase{"OldNameTaken", Rename::TPassReason::OldNameTaken,
                    "der alte Name ist vergeben"}),
    CaseName);

std::vector<Rename::TPassedOver> PassedOver(int Count) {
  std::vector<Rename::TPassedOver> passed;
  for (int i = 0; i < Count; ++i)
    passed.push_back({{"old" + std::to_string(i), "new" + std::to_string(i), {}},
                      i == 0 ? Rename::TPassReason::OldNameTaken : Rename::TPassReason::Gone});
  return passed;
}

// The first twenty files, then how many more, in the order passed over.
TEST(PassedOverMessage, ListsTwentyAndCountsTheRest) {
  const QStringList lines = KalvoMainU::PassedOverMessage(PassedOver(23)).split('\n');
  ASSERT_EQ(lines.size(), 22);
  EXPECT_EQ(lines[0], QString::fromUtf8("Nicht zurückbenannt:"));
  EXPECT_EQ(lines[1], QString::fromUtf8("new0 → old0: der alte Name ist vergeben"));
  EXPECT_EQ(lines[20], QString::fromUtf8("new19 → old19: nicht mehr vorhanden"));
  EXPECT_EQ(lines[21], QString::fromUtf8("… und 3 weitere."));
  EXPECT_EQ(KalvoMainU::PassedOverMessage(PassedOver(20)).split('\n').size(), 21);
  EXPECT_TRUE(KalvoMainU::PassedOverMessage({}).isEmpty());

  const KalvoMainU::TTranslations english(QStringLiteral("en"));
  const QStringList english21 = KalvoMainU::PassedOverMessage(PassedOver(21)).split('\n');
  ASSERT_EQ(english21.size(), 22);
  EXPECT_EQ(english21[0], QStringLiteral("Not renamed back:"));
  EXPECT_EQ(english21[1], QString::fromUtf8("new0 → old0: the old name is taken"));
  EXPECT_EQ(english21[21], QString::fromUtf8("… and 1 more."));
}

struct TPluralCase {
  const char* Name;
  std::size_t Count;
  QLocale Locale;  // the numbers' locale, which the desktop sets apart from the language
  const char* German;
  const char* English;
  friend void PrintTo(const TPluralCase& c, std::ostream* os) { *os << c.Name; }
};

class PluralForms : public ::testing::TestWithParam<TPluralCase> {};

// A sentence per count, never one glued from a word for "file"; the number as the locale writes
// it.
TEST_P(PluralForms, AsEachLanguageWritesThem) {
  const TPluralCase& c = GetParam();
  const KalvoTest::TPinnedLocale locale(c.Locale);
  EXPECT_EQ(KalvoMainU::RunDoneText(c.Count, 1234, false), QString::fromUtf8(c.German));
  const KalvoMainU::TTranslations english(QStringLiteral("en"));
  EXPECT_EQ(KalvoMainU::RunDoneText(c.Count, 1234, false), QString::fromUtf8(c.English));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, PluralForms,
    ::testing::Values(
        TPluralCase{"One", 1, QLocale::c(),
                    "1 Datei umbenannt, 1234 behalten; Rückgängig (Strg+Z) benennt sie zurück.",
                    "1 file renamed, 1234 kept; Undo (Ctrl+Z) renames it back."},
        TPluralCase{"Two", 2, QLocale::c(),
                    "2 Dateien umbenannt, 1234 behalten; Rückgängig (Strg+Z) benennt sie zurück.",
                    "2 files renamed, 1234 kept; Undo (Ctrl+Z) renames them back."},
        TPluralCase{"ThousandsGerman", 1234, QLocale(QLocale::German, QLocale::Germany),
                    "1.234 Dateien umbenannt, 1.234 behalten; Rückgängig (Strg+Z) benennt sie "
                    "zurück.",
                    "1.234 files renamed, 1.234 kept; Undo (Ctrl+Z) renames them back."},
        TPluralCase{"ThousandsEnglish", 1234, QLocale(QLocale::English, QLocale::UnitedStates),
                    "1,234 Dateien umbenannt, 1,234 behalten; Rückgängig (Strg+Z) benennt sie "
                    "zurück.",
                    "1,234 files renamed, 1,234 kept; Undo (Ctrl+Z) renames them back."}),
    CaseName);

}  // namespace
