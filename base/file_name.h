#pragma once
#include <algorithm>
#include <filesystem>
#include <initializer_list>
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

// Where an installed game keeps its images, sounds and music, seen from the
// program's folder: the program and its music module in <prefix>/libexec/vindrel/,
// the files that are the same on every machine in <prefix>/share/games/vindrel/
// (dist/CMakeLists.txt installs them so). Relative, so that an install unpacked
// into any folder finds them.
constexpr const char kDataFromProgram[] = "../../share/games/vindrel/";

// `path` in the first of `folders` (each ending in '/') that holds it; with
// none, in the first one, which then fails to open as it would have alone.
inline std::string FirstFound(const std::string& path, std::initializer_list<std::string> folders) {
  std::error_code error;
  for (const std::string& folder : folders)
    if (std::filesystem::exists(folder + path, error)) return folder + path;
  return *folders.begin() + path;
}

// The path to open for a sound or music file: the game opens them relative to
// the current folder, so a file there wins; one that is not there is taken
// from `programFolder` (ending in '/'), then from the installed game's data
// folder beside it. With none, the relative path, which then fails to open as
// it always did.
inline std::string SoundPath(std::string_view fileName, const std::string& programFolder) {
  std::string path = PathFromFileName(fileName);
  if (path.empty() || path.front() == '/') return path;
  return FirstFound(path, {"", programFolder, programFolder + kDataFromProgram});
}

// The path to open for an image: next to the program, then in the installed
// game's data folder.
inline std::string ImagePath(std::string_view fileName, const std::string& programFolder) {
  return FirstFound(PathFromFileName(fileName), {programFolder, programFolder + kDataFromProgram});
}
