#pragma once
#include <functional>
#include <string>

// What `body` writes on stderr (through a pipe, which no file size limit cuts
// short; keep it under the pipe's 64 KiB).
std::string StderrOf(const std::function<void()>& body);
