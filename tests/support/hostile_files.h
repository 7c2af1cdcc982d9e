#pragma once
#include <filesystem>

// What a hostile folder may hold under the name of a file the game reads: a
// link to a device that never ends, or a FIFO that no one writes. Reading one
// must neither spin nor wait.
enum class SpecialFile { ZeroDevice, RandomDevice, Fifo };

struct SpecialFileCase {
  const char* what;
  SpecialFile kind;
};

inline constexpr SpecialFileCase kSpecialFiles[] = {
    {"a link to /dev/zero", SpecialFile::ZeroDevice},
    {"a link to /dev/urandom", SpecialFile::RandomDevice},
    {"a FIFO", SpecialFile::Fifo},
};

// Puts `kind` at `path`, its folders made, whatever was there removed; false
// when it cannot.
bool MakeSpecialFile(SpecialFile kind, const std::filesystem::path& path);
