#pragma once
#include "replay/replay_file.h"
#include "replay/session.h"

namespace replay {

// Plays `recording` through the real frame driver as fast as the machine
// allows, with a graphics object that has no device (the scenes' draws still
// run: the halos take the generator's values), no sound and no keys, and
// says how the run went against its recording. The long-lived objects of
// appContext are its own while it runs.
Outcome VerifyRecording(const Recording& recording);

}  // namespace replay
