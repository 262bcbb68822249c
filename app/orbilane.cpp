// ORBILANE, the molecular model builder.
#include "orbilane/orbilane.h"

#include "support/run.h"

int main(int argc, char** argv) {
    // The body runs ORBILANE and passes on only the check_store option.
    return orbi::run_program(argc, argv, "orbilane", "ORBILANE", [](orbi::Pc& pc, const orbi::Options& o) {
        orbi::run_orbilane(pc, o.check_store);
    });
}
