#include "Startup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace KalvoMainU {

bool LoadGermanTranslations(QTranslator& Translator) {
  if (!Translator.load(QStringLiteral("qtbase_de"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  return QCoreApplication::installTranslator(&Translator);
}

std::string DecimalSeparatorOf(const QLocale& Locale) {
  std::string result;
  for (QChar c : Locale.decimalPoint()) {
    const char16_t u = c.unicode();
    // Windows-1252 and Latin-1 agree except in 0x80 to 0x9F.
    if (u > 0xFF || (u >= 0x80 && u <= 0x9F))
      return ".";
    result += char(u);
  }
  return result.empty() ? "." : result;
}

}  // namespace KalvoMainU
