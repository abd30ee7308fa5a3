// Kalvo: renames photos after the moment they were taken.
#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include "ImageInfo.h"
#include "KalvoMainU.h"
#include "ReaderState.h"
#include "Startup.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setDesktopFileName(QStringLiteral("org.kalvo.Kalvo"));
  QTranslator translator;
  KalvoMainU::LoadGermanTranslations(translator);
  ExifReader::DecimalSeparator = KalvoMainU::DecimalSeparatorOf(QLocale::system());

  KalvoMainU::TFormMain form;
  KalvoMainU::FormMain = &form;
  form.show();
  const int result = QApplication::exec();
  KalvoMainU::FormMain = nullptr;
  return result;
}
