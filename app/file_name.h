#pragma once
#include <algorithm>
#include <string>
#include <string_view>

// "data\coin04.wav" -> "data/coin04.wav": the game names its files with
// backslashes and keeps those names as keys; only the path handed to the file
// system has slashes.
inline std::string PathFromFileName(std::string_view fileName) {
  std::string path(fileName);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}
