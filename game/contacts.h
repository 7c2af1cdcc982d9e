/*
 * Declares the contact test, which also removes blocks and refills the timer.
 */
#pragma once

class CGame;

enum ContactOutcome { None = 0, Death = 1, Pickup = 2 };

ContactOutcome TestContacts(CGame& game);
