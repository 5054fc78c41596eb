#pragma once
// Entry point of the application: creates the application object and runs its
// event loop. Returns the process exit status.
int runTolvane(int argc, char **argv);
