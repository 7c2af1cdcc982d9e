#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The game reads its files by name, so a fuzz input becomes a real file first.
// Every fuzz process gets a folder of its own in memory (/dev/shm when there
// is one), removed when the process ends.
const std::string& ScratchDir();

// Writes the input to ScratchDir()/name and returns the full path.
std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size);

// Makes ScratchDir() the current directory, where the game opens config.ini,
// score.dat, its sounds and its music.
void EnterScratchDir();
