// sondegen: writes a simulated radiosonde flight in the engine's test modulation
// as a WAVE file or raw audio, and the decode lines the engine must produce.
#include "tools/sondegen_lib.h"

#include <iostream>

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out, err;
    const int status = sondegen::runCommandLine(args, out, err);
    std::cout << out;
    std::cerr << err;
    return status;
}
