#pragma once

// Every process-wide value of the game back as at program start: the
// context's values (the game record, the window's close), the frame
// statistics, the field objects and latches, the record, the screens' own
// values, the replay session, the last texture drawn and the music switch. The game itself never
// needs it (it starts once per process); a process that plays many games does. A new process-wide
// value gets its reset beside it and a line here.
void ResetProcessState();
