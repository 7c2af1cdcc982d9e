#pragma once

// Dispatches one waiting window message; false when none was waiting.
bool PumpMessage();
