/*
 * Gives up root inside a child process, so the test process keeps its own rights.
 */
#include "tests/support/ordinary_user.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include "tests/support/child_process.h"

std::string AsOrdinaryUser(const std::function<std::string()>& body) {
  return RunInChild([&]() -> std::string {
    const passwd* nobody = getpwnam("nobody");
    // Groups go first: after setuid the process may no longer change them.
    if (geteuid() == 0 && (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
                           setuid(nobody->pw_uid) != 0)) {
      return kNoOrdinaryUser;
    }
    return body();
  });
}
