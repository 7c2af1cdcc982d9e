#pragma once
#include <functional>
#include <string>

// Runs `body` in a child process as an ordinary user, since root writes
// through the file modes that some cases rest on: as "nobody" when the test
// runs as root. A body that blocks is ended after ten seconds. Returns what
// the body returned, "cannot become an ordinary user", or how the child ended.
std::string AsOrdinaryUser(const std::function<std::string()>& body);
constexpr const char* kNoOrdinaryUser = "cannot become an ordinary user";
