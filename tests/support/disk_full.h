// A full disk for the files of this process, unprivileged: while a DiskFull lives, no file may grow
// past `bytes` (RLIMIT_FSIZE), and a write beyond fails with EFBIG as one on a full disk fails with
// ENOSPC. Pipes and terminals are not files, so the test's output goes on.
#pragma once

#include <sys/resource.h>

#include <csignal>

class DiskFull {
 public:
  explicit DiskFull(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);  // the write fails instead of the signal ending the process
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit full = saved_;
    full.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~DiskFull() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, SIG_DFL);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

 private:
  rlimit saved_{};
};
