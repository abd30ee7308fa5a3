// What main sets up: the decimal separator for the reader and Qt's German texts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "NamedCase.h"
#include "Startup.h"

namespace {

struct TSeparatorCase {
  const char* Name;
  QLocale Locale;
  std::string Separator;
  friend void PrintTo(const TSeparatorCase& c, std::ostream* os) { *os << c.Name; }
};

class DecimalSeparatorTest : public ::testing::TestWithParam<TSeparatorCase> {};

TEST_P(DecimalSeparatorTest, FromLocale) {
  EXPECT_EQ(KalvoMainU::DecimalSeparatorOf(GetParam().Locale), GetParam().Separator);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, DecimalSeparatorTest,
    ::testing::Values(TSeparatorCase{"C", QLocale::c(), "."},
                      TSeparatorCase{"German", QLocale(QLocale::German, QLocale::Germany), ","},
                      TSeparatorCase{"English", QLocale(QLocale::English), "."},
                      // U+066B has no Windows-1252 form.
                      TSeparatorCase{"Arabic", QLocale(QLocale::Arabic, QLocale::Egypt), "."}),
    CaseName);

TEST(GermanTranslationsTest, StandardButtonsSpeakGerman) {
  QTranslator translator;
  ASSERT_TRUE(KalvoMainU::LoadGermanTranslations(translator));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
  QCoreApplication::removeTranslator(&translator);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

}  // namespace
