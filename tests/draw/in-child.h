// Runs a drawing in a child process of its own, so that a crash or a stall
// fails that one case; the child has a time limit.
#pragma once

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vorn_test {

// The body answers 0 for success or kAnswered + i for answers[i]; any other
// end (a crash, the time limit, a sanitizer's report) is described as it
// happened.
constexpr int kAnswered = 20;

inline std::string InChild(int (*body)(const void *), const void *arg, const std::vector<std::string> &answers,
                           unsigned seconds = 20) {
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(seconds);
    _exit(body(arg));
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return "no child";
  if (WIFSIGNALED(status))
    return WTERMSIG(status) == SIGALRM ? "still running after " + std::to_string(seconds) + " s"
                                       : "killed by signal " + std::to_string(WTERMSIG(status));
  const int code = WEXITSTATUS(status);
  if (code == 0) return "ok";
  if (code >= kAnswered && size_t(code - kAnswered) < answers.size()) return answers[size_t(code - kAnswered)];
  return "exited with code " + std::to_string(code);
}

} // namespace vorn_test
