#pragma once
// Entry point of the application: creates the application object and runs its
// event loop. Returns the process exit status.
int runTolvane(int argc, char **argv);

// Gives the application's controls their font: a compact sans face at a fixed
// pixel size. The window's controls sit at fixed pixel positions, so a fixed
// font keeps every caption and status text inside its control whatever the
// desktop's font settings are.
void applyControlsFont();
