// SPDX-License-Identifier: GPL-3.0-or-later
// kalvo-floor-read FILE...: the least any reader of picture dates must do per file (stat, open,
// read the first 64 KiB, close), as the floor the readers are measured against.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  static char buffer[64 * 1024];
  unsigned long bytes = 0;
  int failed = 0;
  for (int i = 1; i < argc; ++i) {
    struct stat st {};
    const int fd = ::stat(argv[i], &st) == 0 ? ::open(argv[i], O_RDONLY | O_CLOEXEC) : -1;
    if (fd < 0) {
      ++failed;
      continue;
    }
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0)
      bytes += static_cast<unsigned long>(n);
    ::close(fd);
  }
  std::printf("%d files, %lu bytes read\n", argc - 1 - failed, bytes);
  return failed == 0 ? 0 : 1;
}
