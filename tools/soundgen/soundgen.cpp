// Placeholder: the sound generator writes one WAV file per clip into the given folder.
#include <cstdio>
int main(int argc, char** /*argv*/) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qf_soundgen OUTPUT_DIR\n");
        return 2;
    }
    return 0;
}
