// Seams for window tests: the error box records instead of showing, "today" is fixed.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <utility>
#include <vector>

#include "ExceptionHandler.h"
#include "KalvoMainU.h"

namespace KalvoTest {

// Records every error box shown while it lives.
class TErrorBoxRecorder {
 public:
  TErrorBoxRecorder() : FSaved(KalvoMainU::ErrorBox) {
    KalvoMainU::ErrorBox = [this](const QString& Caption, const QString& Text) {
      Boxes.emplace_back(Caption, Text);
    };
  }
  ~TErrorBoxRecorder() { KalvoMainU::ErrorBox = FSaved; }
  TErrorBoxRecorder(const TErrorBoxRecorder&) = delete;
  TErrorBoxRecorder& operator=(const TErrorBoxRecorder&) = delete;

  std::vector<std::pair<QString, QString>> Boxes;

 private:
  KalvoMainU::TErrorBox FSaved;
};

class TFixedToday {
 public:
  explicit TFixedToday(QDate Day) : FSaved(KalvoMainU::Today) {
    KalvoMainU::Today = [Day] { return Day; };
  }
  ~TFixedToday() { KalvoMainU::Today = FSaved; }
  TFixedToday(const TFixedToday&) = delete;
  TFixedToday& operator=(const TFixedToday&) = delete;

 private:
  std::function<QDate()> FSaved;
};

// Sets the locale that shown dates, numbers and the sort follow.
class TPinnedLocale {
 public:
  explicit TPinnedLocale(const QLocale& Locale) : FSaved(QLocale()) { QLocale::setDefault(Locale); }
  ~TPinnedLocale() { QLocale::setDefault(FSaved); }
  TPinnedLocale(const TPinnedLocale&) = delete;
  TPinnedLocale& operator=(const TPinnedLocale&) = delete;

 private:
  QLocale FSaved;
};

}  // namespace KalvoTest
