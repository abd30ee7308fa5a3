// SPDX-License-Identifier: GPL-3.0-or-later
// kalvo-pingwatch [--every MS] [--log FILE] -- COMMAND [ARG...]: runs COMMAND on a bare X server
// (Xvfb, no window manager) and, standing in for the window manager, sends its first window that
// takes pings the desktop's "are you alive" message (_NET_WM_PING) every MS milliseconds (200)
// until COMMAND ends. A desktop greys out a window that leaves a ping unanswered for about five
// seconds. FILE gets one line per ping, "ping SENT ANSWERED" (seconds of CLOCK_MONOTONIC,
// ANSWERED "-" when no answer came), and a last line "end T"; standard error the number of pings
// and the longest wait. Exits with COMMAND's status.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

xcb_atom_t Atom(xcb_connection_t* Connection, const char* Name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      Connection, xcb_intern_atom(Connection, 0, uint16_t(std::strlen(Name)), Name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// Whether Window lists Protocol in its WM_PROTOCOLS.
bool TakesProtocol(xcb_connection_t* Connection, xcb_window_t Window, xcb_atom_t Protocols,
                   xcb_atom_t Protocol) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      Connection, xcb_get_property(Connection, 0, Window, Protocols, XCB_ATOM_ATOM, 0, 64),
      nullptr);
  if (reply == nullptr)
    return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
  const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
  const bool found = std::find(atoms, atoms + count, Protocol) != atoms + count;
  std::free(reply);
  return found;
}

// Grants a configure request as asked, as a window manager that lets windows place themselves.
void Configure(xcb_connection_t* Connection, const xcb_configure_request_event_t& Request) {
  std::vector<uint32_t> values;
  const uint16_t mask = Request.value_mask;
  if (mask & XCB_CONFIG_WINDOW_X)
    values.push_back(uint32_t(Request.x));
  if (mask & XCB_CONFIG_WINDOW_Y)
    values.push_back(uint32_t(Request.y));
  if (mask & XCB_CONFIG_WINDOW_WIDTH)
    values.push_back(Request.width);
  if (mask & XCB_CONFIG_WINDOW_HEIGHT)
    values.push_back(Request.height);
  if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH)
    values.push_back(Request.border_width);
  if (mask & XCB_CONFIG_WINDOW_SIBLING)
    values.push_back(Request.sibling);
  if (mask & XCB_CONFIG_WINDOW_STACK_MODE)
    values.push_back(Request.stack_mode);
  xcb_configure_window(Connection, Request.window, mask, values.data());
}

struct TPing {
  double Sent;
  double Answered;  // negative until the answer comes
};

int Usage() {
  std::fputs("usage: kalvo-pingwatch [--every MS] [--log FILE] -- COMMAND [ARG...]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  int everyMs = 200;
  const char* logName = nullptr;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string arg = argv[first];
    if (arg == "--" && first + 1 < argc) {
      ++first;
      break;
    }
    if (arg == "--every" && first + 1 < argc)
      everyMs = std::atoi(argv[++first]);
    else if (arg == "--log" && first + 1 < argc)
      logName = argv[++first];
    else
      return Usage();
  }
  if (first >= argc || everyMs <= 0)
    return Usage();

  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    std::fputs("kalvo-pingwatch: no X server\n", stderr);
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
  const xcb_atom_t ping = Atom(connection, "_NET_WM_PING");
  // A window's answer goes to whoever redirects the root's children, which a bare server leaves
  // free; a window mapped meanwhile is then mapped here.
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  if (xcb_generic_error_t* error = xcb_request_check(
          connection,
          xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask))) {
    std::free(error);
    std::fputs("kalvo-pingwatch: a window manager runs; this needs a bare X server\n", stderr);
    return 1;
  }

  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[first], argv + first);
    std::perror(argv[first]);
    _exit(127);
  }
  if (child < 0) {
    std::perror("fork");
    return 1;
  }

  std::vector<TPing> pings;
  xcb_window_t target = XCB_WINDOW_NONE;
  double nextPing = 0;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const double now = Now();
      switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
          const auto* request = reinterpret_cast<xcb_map_request_event_t*>(event);
          xcb_map_window(connection, request->window);
          if (target == XCB_WINDOW_NONE &&
              TakesProtocol(connection, request->window, protocols, ping)) {
            target = request->window;
            nextPing = now;
          }
          break;
        }
        case XCB_CONFIGURE_REQUEST:
          Configure(connection, *reinterpret_cast<xcb_configure_request_event_t*>(event));
          break;
        case XCB_CLIENT_MESSAGE: {
          const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
          const uint32_t serial = message->data.data32[1];
          if (message->window == root && message->type == protocols &&
              message->data.data32[0] == ping && serial >= 1 && serial <= pings.size() &&
              pings[serial - 1].Answered < 0)
            pings[serial - 1].Answered = now;
          break;
        }
        default:
          break;
      }
      std::free(event);
    }
    const double now = Now();
    if (target != XCB_WINDOW_NONE && now >= nextPing) {
      pings.push_back({now, -1});
      xcb_client_message_event_t message{};
      message.response_type = XCB_CLIENT_MESSAGE;
      message.format = 32;
      message.window = target;
      message.type = protocols;
      message.data.data32[0] = ping;
      message.data.data32[1] = uint32_t(pings.size());
      message.data.data32[2] = target;
      xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT,
                     reinterpret_cast<const char*>(&message));
      nextPing += everyMs / 1000.0;
    }
    xcb_flush(connection);
    // Woken by the server, or in time for the next ping or to see the command's end.
    const double wait = target != XCB_WINDOW_NONE ? std::max(0.0, nextPing - Now()) : 0.05;
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&fd, 1, std::min(50, int(wait * 1000) + 1));
  }
  const double end = Now();

  double longest = 0;
  for (const TPing& p : pings)
    longest = std::max(longest, (p.Answered < 0 ? end : p.Answered) - p.Sent);
  if (logName != nullptr) {
    if (FILE* log = std::fopen(logName, "w")) {
      for (const TPing& p : pings) {
        if (p.Answered < 0)
          std::fprintf(log, "ping %.6f -\n", p.Sent);
        else
          std::fprintf(log, "ping %.6f %.6f\n", p.Sent, p.Answered);
      }
      std::fprintf(log, "end %.6f\n", end);
      std::fclose(log);
    }
  }
  std::fprintf(stderr, "kalvo-pingwatch: %zu pings, longest wait %.3f s\n", pings.size(), longest);
  xcb_disconnect(connection);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
