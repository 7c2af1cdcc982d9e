/*
 * Runs a function in a forked child under a time limit and returns its text through a pipe, or
 * names the signal that ended it.
 */
#include "tests/support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadAll(int fd) {
  std::string text;
  char chunk[512];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, n);
  close(fd);
  return text;
}

}  // namespace

std::string RunInChild(const std::function<std::string()>& body, unsigned seconds) {
  int out[2];
  if (pipe(out) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    alarm(seconds);
    const std::string result = body();
    (void)!write(out[1], result.data(), result.size());
    _exit(0);
  }
  // Reading ends only when no write end is open, so the parent's own must go first.
  close(out[1]);
  const std::string result = ReadAll(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return result;
}
