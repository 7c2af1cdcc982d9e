#include "app/entry.h"

// The command line is not looked at.
int main() { return RunGame(); }
