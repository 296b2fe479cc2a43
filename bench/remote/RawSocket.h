// Whole sends and receives on a stream socket, for the raw round trips the
// remote benchmarks pair their calls with.
#pragma once

#include <sys/socket.h>

#include <cstddef>

namespace bench {

inline bool SendAll(int fd, const char* p, size_t n) {
  while (n) {
    const ssize_t done = ::send(fd, p, n, MSG_NOSIGNAL);
    if (done <= 0) return false;
    p += done;
    n -= size_t(done);
  }
  return true;
}

inline bool RecvAll(int fd, char* p, size_t n) {
  while (n) {
    const ssize_t got = ::recv(fd, p, n, 0);
    if (got <= 0) return false;
    p += got;
    n -= size_t(got);
  }
  return true;
}

}  // namespace bench
