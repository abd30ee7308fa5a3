// What the program sets up before its window exists.
#pragma once

#include <QLocale>
#include <string>

class QTranslator;

namespace KalvoMainU {

// Loads Qt's own German texts (standard buttons, the folder dialog) into Translator and installs
// it; false when the translation files are not installed.
bool LoadGermanTranslations(QTranslator& Translator);

// The locale's decimal separator as a Windows-1252 byte string; "." when it has no such form.
std::string DecimalSeparatorOf(const QLocale& Locale);

}  // namespace KalvoMainU
