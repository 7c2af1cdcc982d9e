#pragma once
#include <functional>
#include <string>

// Runs `body` in a child process that is ended after `seconds`, so that a step
// that blocks or spins fails its test instead of hanging it. Returns what the
// body returned, or "ended by signal N".
std::string RunInChild(const std::function<std::string()>& body, unsigned seconds = 10);
