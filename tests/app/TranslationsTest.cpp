// SPDX-License-Identifier: GPL-3.0-or-later
// The language Kalvo speaks, chosen by the desktop's languages, and the translations that make
// it, Qt's own among them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include "GuiTestSupport.h"
#include "NamedCase.h"
#include "Translations.h"

namespace {

struct TChoiceCase {
  const char* Name;
  QStringList Languages;  // as QLocale::system().uiLanguages() gives them
  const char* Chosen;
  friend void PrintTo(const TChoiceCase& c, std::ostream* os) { *os << c.Name; }
};

class LanguageChoice : public ::testing::TestWithParam<TChoiceCase> {};

TEST_P(LanguageChoice, FirstLanguageDecides) {
  EXPECT_EQ(KalvoMainU::ChosenLanguage(GetParam().Languages, {"de", "en"}),
            QString::fromUtf8(GetParam().Chosen));
}

// The lists are Qt's answers for the environment each case names.
INSTANTIATE_TEST_SUITE_P(
    Desktops, LanguageChoice,
    ::testing::Values(
        TChoiceCase{"CLocale", {"C"}, "de"},  // LANG=C, and LC_ALL=C whatever LANGUAGE says
        TChoiceCase{"Posix", {"POSIX"}, "de"}, TChoiceCase{"None", {}, "de"},
        TChoiceCase{"German", {"de-DE", "de-Latn-DE", "de"}, "de"},  // LANG=de_DE.UTF-8
        TChoiceCase{"Austrian", {"de-AT", "de-Latn-AT"}, "de"},      // LANG=de_AT.UTF-8
        TChoiceCase{"GermanAsWritten", {"DE_de"}, "de"},
        TChoiceCase{"English", {"en-US", "en-Latn-US", "en"}, "en"},  // LANG=en_US.UTF-8
        // LANG=de_DE.UTF-8 with LANGUAGE=en_US.
        TChoiceCase{"EnglishBeforeGerman", {"en-US", "en-Latn-US", "en", "de"}, "en"},
        TChoiceCase{"GermanBeforeEnglish", {"de", "de-Latn-DE", "de-DE", "en"}, "de"},
        // LANGUAGE=fr:de: French comes first and has no translation.
        TChoiceCase{"UntranslatedBeforeGerman",
                    {"fr", "fr-Latn-FR", "fr-FR", "de", "de-Latn-DE", "de-DE"},
                    "en"},
        TChoiceCase{"Untranslated", {"ja-JP", "ja-Jpan-JP", "ja"}, "en"}),
    CaseName);

// Adding a translation is enough for its language to be chosen.
TEST(LanguageChoice, ANewTranslationSpeaksForItself) {
  EXPECT_EQ(KalvoMainU::ChosenLanguage({"fr-FR", "fr-Latn-FR", "fr"}, {"de", "en", "fr"}), "fr");
}

TEST(Translations, BuiltIntoTheProgram) {
  EXPECT_EQ(KalvoMainU::TranslatedLanguages(), QStringList({"de", "en"}));
}

// The tests run in the C locale, as a script that pins it: German, whatever LANGUAGE says.
TEST(Translations, CLocaleSpeaksGerman) {
  EXPECT_EQ(KalvoMainU::DesktopLanguages(), QStringList{"C"});
  EXPECT_EQ(KalvoMainU::DesktopLanguage(), "de");
}

// Qt's own texts (standard buttons, the folder dialog) speak the chosen language too; English is
// Qt's source, so only German is told apart here.
TEST(Translations, QtsOwnTextsFollow) {
  const KalvoMainU::TTranslations german(QStringLiteral("de"));
  EXPECT_TRUE(german.QtTranslated());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Directory:"), "Verzeichnis:");
}

}  // namespace
