#pragma once
#include <string>

namespace platform {

// The folder of the program file, ending in '/'; "./" when the system cannot
// tell. Images and the music module are found there.
std::string ProgramFolder();

}  // namespace platform
