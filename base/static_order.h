#pragma once

// The long-lived statics are built in a fixed order across files: the music
// holder first (its player outlives everything that may still ask it for
// music), then the game record and the run. They are destroyed in reverse.
#define VINDREL_STATIC(n) __attribute__((init_priority(1000 + (n))))
#define VINDREL_STATIC_VOX VINDREL_STATIC(1)
#define VINDREL_STATIC_CONTEXT VINDREL_STATIC(2)
#define VINDREL_STATIC_RUN VINDREL_STATIC(3)
