// The tolvane executable: checks for a display, then hands over to the app library.
#include "app/application.h"

int main(int argc, char **argv) {
    return runTolvane(argc, argv);
}
