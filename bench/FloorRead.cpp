// SPDX-License-Identifier: GPL-3.0-or-later
// kalvo-floor-read [--in-flight N] FILE...: the least any reader of picture dates must do per file
// (stat, open, read the first 64 KiB, close), as the floor the readers are measured against. With
// --in-flight, N threads share the files, so that N files are under way at once, as on a share a
// reader that overlaps its requests can have them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct TTotals {
  std::atomic<unsigned long> Bytes{0};
  std::atomic<int> Failed{0};
};

void ReadFiles(char** Files, int Count, std::atomic<int>& Next, TTotals& Totals) {
  static thread_local char buffer[64 * 1024];
  for (int i = Next++; i < Count; i = Next++) {
    struct stat st {};
    const int fd = ::stat(Files[i], &st) == 0 ? ::open(Files[i], O_RDONLY | O_CLOEXEC) : -1;
    if (fd < 0) {
      ++Totals.Failed;
      continue;
    }
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0)
      Totals.Bytes += static_cast<unsigned long>(n);
    ::close(fd);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  int inFlight = 1;
  if (argc >= 3 && std::strcmp(argv[1], "--in-flight") == 0) {
    inFlight = std::atoi(argv[2]);
    first = 3;
  }
  if (inFlight < 1) {
    std::fputs("usage: kalvo-floor-read [--in-flight N] FILE...\n", stderr);
    return 2;
  }
  char** files = argv + first;
  const int count = argc - first;
  std::atomic<int> next{0};
  TTotals totals;
  if (inFlight == 1) {
    ReadFiles(files, count, next, totals);
  } else {
    std::vector<std::thread> threads;
    for (int t = 0; t < inFlight; ++t)
      threads.emplace_back(ReadFiles, files, count, std::ref(next), std::ref(totals));
    for (std::thread& thread : threads) thread.join();
  }
  std::printf("%d files, %lu bytes read\n", count - totals.Failed, totals.Bytes.load());
  return totals.Failed == 0 ? 0 : 1;
}
