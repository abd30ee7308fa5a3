// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowKeepAlive.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <utility>
#include <vector>

namespace KalvoMainU {
namespace {

// How many keep-alives live; a run's closing listing nests its own inside the run's.
int BusyDepth = 0;

struct TWaitingCall {
  QPointer<QObject> Context;
  std::function<void()> Call;
};
std::vector<TWaitingCall> WaitingCalls;

bool IsInput(QEvent::Type Type) {
  switch (Type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::GestureOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
      return true;
    default:
      return false;
  }
}

}  // namespace

TWindowKeepAlive::TClock::time_point (*TWindowKeepAlive::Now)() = TClock::now;

TWindowKeepAlive::TWindowKeepAlive(QWidget& Window, std::function<void()> BeforeHandOver)
    : FWindow(Window), FBeforeHandOver(std::move(BeforeHandOver)) {
  ++BusyDepth;
  QCoreApplication::instance()->installEventFilter(this);
  FNextHandOver = Now() + HandOverInterval;
}

TWindowKeepAlive::~TWindowKeepAlive() {
  HandOver();
  QCoreApplication::instance()->removeEventFilter(this);
  if (--BusyDepth > 0)
    return;
  std::vector<TWaitingCall> waiting = std::exchange(WaitingCalls, {});
  for (TWaitingCall& call : waiting)
    if (call.Context)
      PostWhenIdle(*call.Context, std::move(call.Call));
}

bool TWindowKeepAlive::Busy() {
  return BusyDepth > 0;
}

void TWindowKeepAlive::HandOver() {
  if (FBeforeHandOver)
    FBeforeHandOver();
  QCoreApplication::processEvents(QEventLoop::AllEvents, int(HandOverLimit.count()));
  FNextHandOver = Now() + HandOverInterval;
}

bool TWindowKeepAlive::eventFilter(QObject* Watched, QEvent* Event) {
  if (IsInput(Event->type()))
    return true;
  // The desktop's close button and Alt+F4 reach the window as a close event of its QWindow.
  if (Event->type() == QEvent::Close &&
      (Watched == &FWindow || Watched == FWindow.windowHandle())) {
    Event->ignore();
    return true;
  }
  return false;
}

void PostWhenIdle(QObject& Context, std::function<void()> Call) {
  QMetaObject::invokeMethod(
      &Context,
      [context = QPointer<QObject>(&Context), call = std::move(Call)]() mutable {
        if (TWindowKeepAlive::Busy())
          WaitingCalls.push_back({context, std::move(call)});
        else
          call();
      },
      Qt::QueuedConnection);
}

}  // namespace KalvoMainU
