/*
 * Queries the print queues by running shell commands and counting the lines they print.
 * WaitForFinishedJobs polls the two job counts until they match or time runs out.
 */
#include "printing/print-server.h"

#include <cstdio>
#include <cstdlib>
#include <glib.h>
#include <sys/wait.h>

#include "support/harness.h"

namespace print_test {

namespace {

std::string Quote(const std::string &s) {
  gchar *q = g_shell_quote(s.c_str());
  // Copied into a string so that the GLib buffer can be freed here.
  std::string r(q);
  g_free(q);
  return r;
}

// The number of lines a command prints, -1 when it fails.
int CountLines(const std::string &command) {
  FILE *p = popen((command + " 2>/dev/null").c_str(), "r");
  if (!p) return -1;
  int lines = 0;
  for (int c; (c = fgetc(p)) != EOF;)
    if (c == '\n') lines++;
  // A failed command gives -1 rather than 0, so it can't pass for an empty queue.
  return pclose(p) == 0 ? lines : -1;
}

} // namespace

bool HavePrintServer() { return g_getenv("CUPS_SERVER") && g_getenv("VORN_TEST_CUPS_OUT"); }

std::string QueueOutput(const char *queue) {
  const char *out = g_getenv("VORN_TEST_CUPS_OUT");
  return std::string(out ? out : "") + "/" + queue + ".pdf";
}

int RunCommand(const std::string &command) {
  const int status = std::system(command.c_str());
  // A command ended by a signal has no exit status and also gives -1.
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int FinishedJobs(const char *queue) { return CountLines("lpstat -W completed -o " + Quote(queue)); }

int UnfinishedJobs(const char *queue) { return CountLines("lpstat -W not-completed -o " + Quote(queue)); }

bool WaitForFinishedJobs(const char *queue, int jobs, int timeout_ms) {
  const double end = vorn_test::Now() + timeout_ms / 1000.0;
  for (;;) {
    const bool done = FinishedJobs(queue) == jobs && UnfinishedJobs(queue) == 0;
    // The counts are taken before the clock is read, so even a zero timeout checks once.
    if (done || vorn_test::Now() > end) return done;
    g_usleep(100 * 1000);
  }
}

} // namespace print_test
