// SPDX-License-Identifier: GPL-3.0-or-later
// The window while a run or a listing holds the one GUI thread. It keeps painting itself and
// answering the desktop, which otherwise greys out a window that has not answered for a few
// seconds and offers to kill it; it still takes no input, so that a run's outcome never depends
// on what the user does meanwhile.
#pragma once

#include <QObject>
#include <chrono>
#include <functional>

class QWidget;

namespace KalvoMainU {

// Lives as long as a run or a listing. Tick, called once per file or entry, hands Qt its pending
// events once HandOverInterval has passed since the last hand-over: paints, the desktop's pings,
// exposes, moves and resizes are served. Input (keys, clicks, the wheel, touch, context menus,
// shortcuts, drag and drop) is dropped rather than held over, so nothing typed or clicked during a
// run takes effect after it either; a close asked for meanwhile is refused. Nested lives (the
// listing that ends a run) each do the same.
class TWindowKeepAlive : public QObject {
 public:
  using TClock = std::chrono::steady_clock;
  static constexpr TClock::duration HandOverInterval = std::chrono::milliseconds(100);
  // A hand-over ends once no event is pending or after this long, so that a stream of events
  // cannot hold up the run.
  static constexpr std::chrono::milliseconds HandOverLimit{20};

  // The steady clock; tests put their own in its place.
  static TClock::time_point (*Now)();

  // BeforeHandOver, where given, runs before each hand-over: a listing shows its progress there.
  explicit TWindowKeepAlive(QWidget& Window, std::function<void()> BeforeHandOver = nullptr);
  // Hands over once more, so that input that came after the last hand-over is dropped as well.
  ~TWindowKeepAlive() override;
  TWindowKeepAlive(const TWindowKeepAlive&) = delete;
  TWindowKeepAlive& operator=(const TWindowKeepAlive&) = delete;

  // A clock reading per call, nothing more until the interval is over.
  void Tick() {
    if (Now() >= FNextHandOver)
      HandOver();
  }

  // Whether a run or a listing holds the window.
  static bool Busy();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void HandOver();

  QWidget& FWindow;
  std::function<void()> FBeforeHandOver;
  TClock::time_point FNextHandOver;
};

// The window's own queued calls go through here, never straight to the event loop: Call runs from
// the event loop while Context lives, but never inside a hand-over, where it could start or change
// a run. One that comes due while the window is busy waits until the run or listing has ended.
void PostWhenIdle(QObject& Context, std::function<void()> Call);

}  // namespace KalvoMainU
