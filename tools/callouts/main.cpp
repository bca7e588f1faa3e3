// koro_callouts: a picture of the manual from a screenshot of the game and the callouts drawn for it.
//   koro_callouts SCREENSHOT.png OVERLAY.png OUT.png

#include <cstdio>
#include <string>

#include "tools/callouts/layering.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: koro_callouts SCREENSHOT.png OVERLAY.png OUT.png\n");
        return 2;
    }
    std::string error;
    if (!LayCallouts(argv[1], argv[2], argv[3], error)) {
        std::fprintf(stderr, "koro_callouts: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
