#pragma once

#include "game/play_outcome.h"

class CGame;
struct RunState;

enum ContactOutcome { None = 0, Death = 1, Pickup = 2 };

// The contacts' effects are added to `sounds`.
ContactOutcome TestContacts(CGame& game, RunState& run, FrameSounds& sounds);
