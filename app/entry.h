#pragma once

// The whole life of the program: start-up, the message loop, shutdown.
// Returns the exit code of a normal end; a start-up failure ends the process
// with status 255 from inside.
int RunGame();
