#pragma once
#include <algorithm>
#include <filesystem>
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

// The path to open for a sound or music file: the game opens them relative to
// the current folder, so a file there wins; one that is not there is taken
// from `programFolder` (ending in '/'), where an installed game keeps them. With
// neither, the relative path, which then fails to open as it always did.
inline std::string SoundPath(std::string_view fileName, const std::string& programFolder) {
  std::string path = PathFromFileName(fileName);
  std::error_code error;
  if (path.empty() || path.front() == '/' || std::filesystem::exists(path, error)) return path;
  std::string beside = programFolder + path;
  return std::filesystem::exists(beside, error) ? beside : path;
}
