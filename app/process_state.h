#pragma once

// Every process-wide value of the game back as at program start: the game
// record, the frame statistics, the field objects and latches, the record, the
// screens' own values and the replay session. The game itself never needs it
// (it starts once per process); a process that plays many games does. A new
// process-wide value gets its reset beside it and a line here.
void ResetProcessState();
