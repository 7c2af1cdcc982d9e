#pragma once

#include "game/play_outcome.h"

struct RunState;

enum ContactOutcome { None = 0, Death = 1, Pickup = 2 };

// The contacts' effects are added to `sounds`.
ContactOutcome TestContacts(RunState& run, FrameSounds& sounds);
