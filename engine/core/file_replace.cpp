/*
 * Each step before the final rename touches only the temporary file, and each one that fails ends
 * in the same cleanup.
 */
#include "engine/core/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes) {
  const std::string tmp = path + ".tmp";
  // `error` comes in by value because close and unlink may overwrite errno before the message is
  // built.
  auto fail = [&](const char* step, int error, int fd) -> std::optional<std::string> {
    if (fd >= 0) close(fd);
    unlink(tmp.c_str());
    return std::string(step) + " " + tmp + ": " + std::strerror(error);
  };
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("creating", errno, -1);
  for (size_t done = 0; done < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so it is reported as a full disk instead of looping
    // forever.
    if (n <= 0) return fail("writing", n < 0 ? errno : ENOSPC, fd);
    done += static_cast<size_t>(n);
  }
  // On disk before the rename, so a power cut leaves the old file or the new one.
  if (fsync(fd) != 0) return fail("syncing", errno, fd);
  // Passes -1 because the descriptor must not be closed twice.
  if (close(fd) != 0) return fail("closing", errno, -1);
  if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("renaming", errno, -1);
  return std::nullopt;
}

}  // namespace engine
