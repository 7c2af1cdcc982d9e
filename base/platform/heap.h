#pragma once

namespace platform {

// Freed memory goes back to the system: large blocks at once, and free room
// at the end of the heap past a small limit. The C library would otherwise
// raise both limits to the largest block it has seen freed (a picture of the
// whole screen, once a picture is loaded) and from then on keep every such
// block, and megabytes of free heap, in the process.
void ReturnFreedMemory();

}  // namespace platform
