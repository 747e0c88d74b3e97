/*
 * Plays the other side of the clipboard for tests by running xclip as a separate process. An offer
 * writes its bytes to a temporary file, starts xclip on it and counts as owner once the selection
 * changes hands; its destructor ends the process and removes the file. A read collects xclip's
 * output through a pipe. Both wait with PumpUntil, and a guard ends the whole test process if a
 * wait hangs.
 */
#include "clipboard/clipboard-peer.h"

// gtest first: X11 defines None as a macro.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <glib/gstdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/harness.h"

namespace clipboard_test {

namespace {

Window ClipboardOwner() {
  Display *display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  return XGetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False));
}

// _exit runs no exit handlers and flushes no stdio buffers, so the failure text is flushed first.
gboolean GuardExpired(gpointer) {
  ADD_FAILURE() << "a clipboard wait did not end in time";
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(1);
  return G_SOURCE_REMOVE;
}

} // namespace

Bytes ToBytes(const std::string &s) { return Bytes(s.begin(), s.end()); }

XclipOffer::XclipOffer(const std::string &target, const Bytes &data) {
  gchar *path = nullptr;
  const int fd = g_file_open_tmp("vorn-clip-XXXXXX", &path, nullptr);
  if (fd < 0) return;
  // Stored before the write, so the destructor removes the file even when a later step fails.
  path_ = path;
  g_free(path);
  const bool written =
      write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
  close(fd);
  if (!written) return;
  const Window before = ClipboardOwner();
  // -quiet keeps xclip in the foreground, so its process id is the one that
  // serves the selection.
  const char *argv[] = {"xclip", "-selection", "clipboard", "-quiet", "-t",
                        target.c_str(), "-i", path_.c_str(), nullptr};
  if (!g_spawn_async(nullptr, const_cast<gchar **>(argv), nullptr,
                     GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                 G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
                     nullptr, nullptr, &pid_, nullptr)) {
    // Zero keeps the destructor from signalling: kill with process id 0 would hit the test's own
    // process group.
    pid_ = 0;
    return;
  }
  // A changed owner is the sign that xclip took over: if window A owned the clipboard before, both
  // A and None keep the wait going.
  owns_ = vorn_test::PumpUntil([&] {
    const Window owner = ClipboardOwner();
    return owner != None && owner != before;
  });
}

XclipOffer::~XclipOffer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    g_spawn_close_pid(pid_);
  }
  if (!path_.empty()) g_unlink(path_.c_str());
}

std::optional<Bytes> XclipRead(const std::string &target, int timeout_ms) {
  const char *argv[] = {"xclip", "-selection", "clipboard", "-o", "-t", target.c_str(), nullptr};
  GPid pid = 0;
  int out = -1;
  if (!g_spawn_async_with_pipes(nullptr, const_cast<gchar **>(argv), nullptr,
                                GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                            G_SPAWN_STDERR_TO_DEV_NULL),
                                nullptr, nullptr, &pid, nullptr, &out, nullptr, nullptr))
    return std::nullopt;
  // A blocking read would stall this process, which may itself own the clipboard and have to
  // answer xclip.
  fcntl(out, F_SETFL, fcntl(out, F_GETFL) | O_NONBLOCK);
  Bytes data;
  bool eof = false;
  int status = 0;
  bool exited = false;
  vorn_test::PumpUntil(
      [&] {
        uint8_t chunk[4096];
        for (;;) {
          const ssize_t n = read(out, chunk, sizeof chunk);
          if (n > 0) {
            data.insert(data.end(), chunk, chunk + n);
            continue;
          }
          if (n == 0) eof = true;
          if (n < 0 && errno == EINTR) continue;
          break;
        }
        // Once reaped, the child must not be waited for again, hence the flag.
        if (!exited && waitpid(pid, &status, WNOHANG) == pid) exited = true;
        return eof && exited;
      },
      timeout_ms);
  close(out);
  if (!exited) {
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
  }
  g_spawn_close_pid(pid);
  // Success with no output gives an empty value, distinct from nullopt for a timeout or a failed
  // xclip.
  if (!eof || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return data;
}

WaitGuard::WaitGuard(unsigned seconds) {
  source_ = g_timeout_add_seconds(seconds, GuardExpired, nullptr);
}

WaitGuard::~WaitGuard() {
  if (source_) g_source_remove(source_);
}

} // namespace clipboard_test
