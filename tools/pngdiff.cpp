// pngdiff A.png B.png: exit 0 when both pictures have the same size and the
// same pixels, 1 when they differ (says where), 2 when one cannot be read.
// Used by the scenario scripts, which have no image library to lean on.
#include <cstdio>

#include "machine/image.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pngdiff A.png B.png\n");
        return 2;
    }
    auto a = orbi::read_png(argv[1]);
    auto b = orbi::read_png(argv[2]);
    if (!a || !b) {
        const auto& e = !a ? a.error() : b.error();
        std::fprintf(stderr, "pngdiff: %s: %s\n", argv[!a ? 1 : 2], e.message.c_str());
        return 2;
    }
    if (a->width != b->width || a->height != b->height) {
        std::printf("%s is %dx%d, %s is %dx%d\n", argv[1], a->width, a->height, argv[2], b->width, b->height);
        return 1;
    }
    long differing = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < a->height; ++y) {
        for (int x = 0; x < a->width; ++x) {
            if (a->at(x, y) == b->at(x, y)) continue;
            if (differing++ == 0) first_x = x, first_y = y;
        }
    }
    if (differing == 0) return 0;
    auto pa = a->at(first_x, first_y), pb = b->at(first_x, first_y);
    std::printf("%ld of %d pixels differ; first at (%d, %d): %02X%02X%02X against %02X%02X%02X\n", differing,
                a->width * a->height, first_x, first_y, pa.r, pa.g, pa.b, pb.r, pb.g, pb.b);
    return 1;
}
