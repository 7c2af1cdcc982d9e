/*
 * Points descriptor 2 at a pipe while the body runs; restoring it closes the last write end, so
 * reading can end.
 */
#include "tests/support/stderr_capture.h"

#include <unistd.h>

std::string StderrOf(const std::function<void()>& body) {
  int errors[2];
  if (pipe(errors) != 0) return "no pipe";
  const int saved = dup(2);
  dup2(errors[1], 2);
  close(errors[1]);
  body();
  dup2(saved, 2);
  close(saved);
  std::string text;
  char chunk[512];
  for (ssize_t n; (n = read(errors[0], chunk, sizeof chunk)) > 0;) text.append(chunk, n);
  close(errors[0]);
  return text;
}
