// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace KalvoMainU {
namespace {

// Where the build puts the translations, as "kalvo_LANGUAGE.qm".
const QString TranslationsFolder = QStringLiteral(":/i18n");
const QString SourceLanguage = QStringLiteral("de");
const QString OtherLanguage = QStringLiteral("en");

}  // namespace

QStringList TranslatedLanguages() {
  QStringList languages;
  for (const QString& file :
       QDir(TranslationsFolder).entryList({QStringLiteral("kalvo_*.qm")}, QDir::Files))
    languages << file.mid(6, file.size() - 6 - 3);
  return languages;
}

QStringList DesktopLanguages() {
  const QLocale system = QLocale::system();
  if (system.language() == QLocale::C)
    return {QStringLiteral("C")};
  return system.uiLanguages();
}

QString ChosenLanguage(const QStringList& Languages, const QStringList& Translated) {
  if (Languages.isEmpty())
    return SourceLanguage;
  const QString& first = Languages.front();
  if (first == QLatin1String("C") || first == QLatin1String("POSIX"))
    return SourceLanguage;
  // "de", "de-AT", "de_AT", "de-Latn-DE".
  const QString language = first.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
  const QString lower = language.toLower();
  return Translated.contains(lower) ? lower : OtherLanguage;
}

QString DesktopLanguage() {
  return ChosenLanguage(DesktopLanguages(), TranslatedLanguages());
}

TTranslations::TTranslations(const QString& Language) {
  if (FKalvo.load(QStringLiteral("kalvo_") + Language, TranslationsFolder))
    QCoreApplication::installTranslator(&FKalvo);
  FQtTranslated = FQt.load(QStringLiteral("qtbase_") + Language,
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                  QCoreApplication::installTranslator(&FQt);
}

}  // namespace KalvoMainU
