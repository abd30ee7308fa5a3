// SPDX-License-Identifier: GPL-3.0-or-later
// The language the window and the run's messages speak, chosen by the desktop's languages, and
// the translations that make it: Kalvo's own, built into the program, and Qt's own (standard
// buttons, the folder dialog). Kalvo's texts are written in German; German's translation holds
// their plural forms only.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

namespace KalvoMainU {

// The languages Kalvo has a translation of, as built into the program: "de", "en".
QStringList TranslatedLanguages();

// The desktop's languages, the user's first choice first (QLocale::system().uiLanguages()): "C"
// alone where the locale of messages is C or POSIX, which leaves LANGUAGE unread, as the C
// library does, so that a script run with LC_ALL=C reads the texts it always read.
QStringList DesktopLanguages();

// The language ("de", "en") Kalvo speaks to a user of Languages, the first of them deciding:
// German for the C/POSIX locale and where there is none; a language of Translated as itself
// ("de-AT" is German); English for any other, as the language most read beside one's own.
QString ChosenLanguage(const QStringList& Languages, const QStringList& Translated);

// ChosenLanguage of the desktop's languages among those built in.
QString DesktopLanguage();

// Kalvo's and Qt's translations of Language, installed into the application while it lives, so
// that texts made after it speak Language.
class TTranslations {
 public:
  explicit TTranslations(const QString& Language);
  TTranslations(const TTranslations&) = delete;
  TTranslations& operator=(const TTranslations&) = delete;

  // Whether Qt's own translation was found (Debian's qt6-translations-l10n).
  bool QtTranslated() const { return FQtTranslated; }

 private:
  QTranslator FKalvo;
  QTranslator FQt;
  bool FQtTranslated = false;
};

}  // namespace KalvoMainU
