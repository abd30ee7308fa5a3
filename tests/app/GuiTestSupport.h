// SPDX-License-Identifier: GPL-3.0-or-later
// Seams for window tests: the error and information boxes record instead of showing, "today" is
// fixed, the font is pinned.
#pragma once

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QFont>
#include <QLocale>
#include <QRect>
#include <QString>
#include <chrono>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "ExceptionHandler.h"
#include "KalvoMainU.h"
#include "WindowKeepAlive.h"

// GoogleTest shows geometry in failure messages as numbers, not bytes (found by ADL: Qt's types
// live in the global namespace).
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
  *os << "(" << p.x() << ", " << p.y() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* os) {
  *os << s.width() << " x " << s.height();
}
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}

namespace KalvoTest {

// Runs the event loop until Done answers true or Limit has passed; answers Done's last answer.
// For GoogleTest, where QtTest's QTRY_ macros would end a failing test without a failure.
inline bool WaitUntil(const std::function<bool()>& Done,
                      std::chrono::milliseconds Limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + Limit;
  while (!Done()) {
    if (std::chrono::steady_clock::now() >= end)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// Records every error box shown while it lives.
class TErrorBoxRecorder {
 public:
  TErrorBoxRecorder() : saved_(KalvoMainU::ErrorBox) {
    KalvoMainU::ErrorBox = [this](const QString& Caption, const QString& Text) {
      Boxes.emplace_back(Caption, Text);
    };
  }
  ~TErrorBoxRecorder() { KalvoMainU::ErrorBox = saved_; }
  TErrorBoxRecorder(const TErrorBoxRecorder&) = delete;
  TErrorBoxRecorder& operator=(const TErrorBoxRecorder&) = delete;

  std::vector<std::pair<QString, QString>> Boxes;

 private:
  KalvoMainU::TErrorBox saved_;
};

// Records every information box shown while it lives.
class TInfoBoxRecorder {
 public:
  TInfoBoxRecorder() : saved_(KalvoMainU::InfoBox) {
    KalvoMainU::InfoBox = [this](const QString& Caption, const QString& Text) {
      Boxes.emplace_back(Caption, Text);
    };
  }
  ~TInfoBoxRecorder() { KalvoMainU::InfoBox = saved_; }
  TInfoBoxRecorder(const TInfoBoxRecorder&) = delete;
  TInfoBoxRecorder& operator=(const TInfoBoxRecorder&) = delete;

  std::vector<std::pair<QString, QString>> Boxes;

 private:
  KalvoMainU::TInfoBox saved_;
};

class TFixedToday {
 public:
  explicit TFixedToday(QDate Day) : saved_(KalvoMainU::Today) {
    KalvoMainU::Today = [Day] { return Day; };
  }
  ~TFixedToday() { KalvoMainU::Today = saved_; }
  TFixedToday(const TFixedToday&) = delete;
  TFixedToday& operator=(const TFixedToday&) = delete;

 private:
  std::function<QDate()> saved_;
};

// Stands in for the clock that times the window's hand-overs while a run or listing holds it.
// Each reading comes Step after the one before: at a hand-over interval every file or entry hands
// over, at zero none does until the run or listing ends. OnReading runs at every reading first, so
// a test acts while the window is busy, with no real delay.
class TScriptedClock {
 public:
  using TClock = KalvoMainU::TWindowKeepAlive::TClock;

  explicit TScriptedClock(TClock::duration Step) : saved_(KalvoMainU::TWindowKeepAlive::Now) {
    ReadingStep = Step;
    KalvoMainU::TWindowKeepAlive::Now = Read;
  }
  ~TScriptedClock() {
    KalvoMainU::TWindowKeepAlive::Now = saved_;
    OnReading = nullptr;
  }
  TScriptedClock(const TScriptedClock&) = delete;
  TScriptedClock& operator=(const TScriptedClock&) = delete;

  static inline std::function<void()> OnReading;

 private:
  static TClock::time_point Read() {
    if (OnReading)
      OnReading();
    return LastReading += ReadingStep;
  }

  static inline TClock::duration ReadingStep{};
  static inline TClock::time_point LastReading{};
  TClock::time_point (*saved_)();
};

// Sets the locale that shown dates, numbers and the sort follow.
class TPinnedLocale {
 public:
  explicit TPinnedLocale(const QLocale& Locale) : saved_(QLocale()) { QLocale::setDefault(Locale); }
  ~TPinnedLocale() { QLocale::setDefault(saved_); }
  TPinnedLocale(const TPinnedLocale&) = delete;
  TPinnedLocale& operator=(const TPinnedLocale&) = delete;

 private:
  QLocale saved_;
};

// DejaVu Sans at 10 pixels: an average character width of 5 pixels like the design font's and a
// smaller text height, so the window keeps its designed geometry. Window tests run at it unless
// they pin another font, whatever font the machine would choose.
inline QFont DesignMetricsFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(10);
  return font;
}

inline QFont DejaVuSans(int PointSize) {
  return QFont(QStringLiteral("DejaVu Sans"), PointSize);
}

// Sets the application font, which windows created meanwhile inherit.
class TPinnedFont {
 public:
  explicit TPinnedFont(const QFont& Font) : saved_(QApplication::font()) {
    QApplication::setFont(Font);
  }
  ~TPinnedFont() { QApplication::setFont(saved_); }
  TPinnedFont(const TPinnedFont&) = delete;
  TPinnedFont& operator=(const TPinnedFont&) = delete;

 private:
  QFont saved_;
};

}  // namespace KalvoTest
