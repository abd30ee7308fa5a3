// SPDX-License-Identifier: GPL-3.0-or-later
// The window during a run under X11, as the desktop sees it through a connection of its own: it
// answers the window manager's "are you alive" ping, paints again what another window uncovered,
// and refuses to close. Runs in a bare Xvfb, where no window manager runs, so this connection may
// take the window manager's place on the root window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "SamplePictures.h"

namespace {

using KalvoMainU::TFormMain;
using KalvoTest::TScriptedClock;
using TestSupport::JpegTaken;

// The desktop's side of the X connection: a window manager's requests to a client window, and a
// look at what the screen shows.
class TDesktop {
 public:
  TDesktop() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_) != 0)
      return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    protocols_ = Atom("WM_PROTOCOLS");
    ping_ = Atom("_NET_WM_PING");
    deleteWindow_ = Atom("WM_DELETE_WINDOW");
  }
  ~TDesktop() { xcb_disconnect(connection_); }
  TDesktop(const TDesktop&) = delete;
  TDesktop& operator=(const TDesktop&) = delete;

  // Takes the window manager's place: a client's answer to a ping goes to whoever redirects the
  // root window's children. False where a window manager holds that place already.
  bool ActAsWindowManager() {
    if (xcb_connection_has_error(connection_) != 0)
      return false;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(connection_, xcb_change_window_attributes_checked(
                                           connection_, root_, XCB_CW_EVENT_MASK, &mask)),
        &std::free);
    return error == nullptr;
  }

  void Ping(xcb_window_t Window, uint32_t Serial) { SendProtocol(Window, ping_, Serial, Window); }
  // What the close button of a window's frame and Alt+F4 send.
  void RequestClose(xcb_window_t Window) {
    SendProtocol(Window, deleteWindow_, XCB_CURRENT_TIME, 0);
  }

  // Lays a window of one colour over Area of the screen and takes it away again: what lay under it
  // is left to its owner to paint again.
  void CoverAndUncover(const QRect& Area) {
    const xcb_window_t cover = xcb_generate_id(connection_);
    const uint32_t values[] = {0xff00ff, 1};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, cover, root_, int16_t(Area.x()),
                      int16_t(Area.y()), uint16_t(Area.width()), uint16_t(Area.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(connection_, cover);
    Sync();
    xcb_destroy_window(connection_, cover);
    Sync();
  }

  // The pixels of Area as the screen shows them now.
  std::vector<uint8_t> Grab(const QRect& Area) {
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, int16_t(Area.x()),
                      int16_t(Area.y()), uint16_t(Area.width()), uint16_t(Area.height()), ~0u),
        nullptr);
    std::vector<uint8_t> pixels;
    if (reply != nullptr) {
      const uint8_t* data = xcb_get_image_data(reply);
      pixels.assign(data, data + xcb_get_image_data_length(reply));
      std::free(reply);
    }
    return pixels;
  }

  // Waits up to Timeout for the answer to the ping Serial sent to Window; false if none came.
  bool PingAnswered(xcb_window_t Window, uint32_t Serial, std::chrono::milliseconds Timeout) {
    const QDeadlineTimer deadline(Timeout);
    while (true) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const bool answer = IsPingAnswer(event, Window, Serial);
        std::free(event);
        if (answer)
          return true;
      }
      if (deadline.hasExpired())
        return false;
      pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
      poll(&wait, 1, int(deadline.remainingTime()));
    }
  }

  // Where Window's top left corner lies on the screen.
  QPoint Origin(xcb_window_t Window) {
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, Window, root_, 0, 0), nullptr);
    QPoint origin;
    if (reply != nullptr) {
      origin = QPoint(reply->dst_x, reply->dst_y);
      std::free(reply);
    }
    return origin;
  }

  // A round trip: the server has done every request sent before.
  void Sync() { Sync(connection_); }

  static void Sync(xcb_connection_t* Connection) {
    std::free(xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr));
  }

 private:
  xcb_atom_t Atom(const char* Name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, uint16_t(strlen(Name)), Name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }

  void SendProtocol(xcb_window_t Window, xcb_atom_t Protocol, uint32_t Time, uint32_t Extra) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = Window;
    message.type = protocols_;
    message.data.data32[0] = Protocol;
    message.data.data32[1] = Time;
    message.data.data32[2] = Extra;
    xcb_send_event(connection_, 0, Window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
  }

  // The client sends the ping back to the root window, unchanged but for the window it names.
  bool IsPingAnswer(const xcb_generic_event_t* Event, xcb_window_t Window, uint32_t Serial) const {
    if ((Event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
      return false;
    const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(Event);
    return message->window == root_ && message->type == protocols_ &&
           message->data.data32[0] == ping_ && message->data.data32[1] == Serial &&
           message->data.data32[2] == Window;
  }

  xcb_connection_t* connection_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_atom_t protocols_ = XCB_ATOM_NONE;
  xcb_atom_t ping_ = XCB_ATOM_NONE;
  xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
};

// Tells when the window has handed Qt its events: an event posted to it arrives only then.
class THandOverProbe : public QObject {
 public:
  void Post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
  bool HandedOver = false;

 protected:
  bool event(QEvent* Event) override {
    if (Event->type() != QEvent::User)
      return QObject::event(Event);
    HandedOver = true;
    return true;
  }
};

// Qt's own connection, on which the window reads what the desktop sends it.
xcb_connection_t* QtConnection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

void Write(const QTemporaryDir& Folder, const QString& Name, const std::string& Bytes) {
  QFile file(Folder.filePath(Name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(Bytes.data(), static_cast<qint64>(Bytes.size()));
}

}  // namespace

TEST(WindowKeepAliveX11Test, RunAnswersPingsRepaintsAndRefusesToClose) {
  xcb_connection_t* qt = QtConnection();
  if (qt == nullptr)
    GTEST_SKIP() << "not on X11";
  KalvoTest::TErrorBoxRecorder boxes;
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  Write(temp, "a.jpg", JpegTaken("2004:07:15 18:03:09"));
  Write(temp, "b.jpg", JpegTaken("2004:07:16 08:00:00"));
  Write(temp, "c.jpg", JpegTaken("2004:07:17 09:30:00"));
  Write(temp, "d.jpg", JpegTaken("2004:07:18 10:45:00"));
  TFormMain form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Mapped by now: with its children redirected, the root would leave a new window unmapped.
  TDesktop desktop;
  if (!desktop.ActAsWindowManager())
    GTEST_SKIP() << "a window manager runs; this test needs a bare X server";
  QString name = temp.path();
  bool action = true;
  form.DirectoryEditAfterDialog(name, action);
  form.ListView->selectAll();
  const auto window = xcb_window_t(form.winId());
  // The strip above the list, which a run leaves as it is.
  const QRect strip(desktop.Origin(window), QSize(form.width(), form.ListView->y()));
  // Once every paint has reached the screen.
  QCoreApplication::processEvents();
  TDesktop::Sync(qt);
  const std::vector<uint8_t> shown = desktop.Grab(strip);

  std::vector<uint8_t> covered;
  bool answered = false;
  bool repainted = false;
  THandOverProbe probe;
  bool sent = false;
  TScriptedClock clock(std::chrono::milliseconds(100));
  TScriptedClock::OnReading = [&] {
    if (!sent) {
      sent = true;
      desktop.Ping(window, 1);
      desktop.RequestClose(window);
      desktop.CoverAndUncover(strip);
      covered = desktop.Grab(strip);
      // The window has what the desktop sent it in its queue, ready for the next hand-over.
      TDesktop::Sync(qt);
      probe.Post();
      return;
    }
    if (!probe.HandedOver)
      return;
    if (!answered)
      answered = desktop.PingAnswered(window, 1, std::chrono::seconds(5));
    if (!repainted) {
      TDesktop::Sync(qt);
      repainted = desktop.Grab(strip) == shown;
    }
  };
  form.btStartClick();
  TScriptedClock::OnReading = nullptr;

  ASSERT_TRUE(probe.HandedOver);
  ASSERT_FALSE(shown.empty());
  ASSERT_NE(covered, shown) << "the cover hid the window";
  EXPECT_TRUE(answered) << "the ping was answered during the run";
  EXPECT_TRUE(repainted) << "the uncovered strip was painted again during the run";
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(form.isVisible()) << "the close was refused";
  EXPECT_TRUE(boxes.Boxes.empty());
  const QStringList files = QDir(temp.path()).entryList(QDir::Files);
  EXPECT_EQ(std::set<QString>(files.begin(), files.end()),
            (std::set<QString>{"2004-07-15-18-03-09 A.JPG", "2004-07-16-08-00-00 B.JPG",
                               "2004-07-17-09-30-00 C.JPG", "2004-07-18-10-45-00 D.JPG"}));
}
