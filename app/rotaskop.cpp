// ROTASKOP, the viewer that spins a saved model.
#include "support/run.h"
#include "viewer/viewer.h"

int main(int argc, char** argv) {
    return orbi::run_program(argc, argv, "rotaskop", "ROTASKOP",
                             [](orbi::Pc& pc, const orbi::Options&) { orbi::viewer::run_rotaskop(pc); });
}
