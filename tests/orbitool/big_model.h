#pragma once
// Large models made at run time, as the text of a saved file, for the
// tests that must show a cost growing no faster than the atoms.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace orbi::testing {

// Where the i-th of `count` points goes on a path through a cube of
// points `step` model units apart, each next to the one before (a snake:
// rows run back and forth, layers up and down), centred on the origin.
// Int16 coordinates hold 32 points a side at 2002 units (1.54 angstroms).
inline std::vector<std::array<int, 3>> snake_points(int count, int step) {
    int side = 1;
    while (side * side * side < count) ++side;
    std::vector<std::array<int, 3>> out;
    const int centre = (side - 1) * step / 2;
    for (int z = 0; z < side; ++z)
        for (int row = 0; row < side; ++row) {
            const int y = z % 2 == 0 ? row : side - 1 - row;
            for (int col = 0; col < side; ++col) {
                const int x = (y + z * side) % 2 == 0 ? col : side - 1 - col;
                if (static_cast<int>(out.size()) == count) return out;
                out.push_back({x * step - centre, y * step - centre, z * step - centre});
            }
        }
    return out;
}

inline std::string sigma_lobe(int atom, const char* element, int partner) {
    char line[96];
    std::snprintf(line, sizeof line, "chemical(a(%d,\"%s\",o(\"sp3\",1,\"\xE5\",%d)))\n", atom, element,
                  partner);
    return line;
}

inline std::string location(int atom, const std::array<int, 3>& p) {
    char line[96];
    std::snprintf(line, sizeof line, "atomlocation(%d,l(%d,%d,%d,0.772,0,0,0,1290),1)\n", atom, p[0], p[1],
                  p[2]);
    return line;
}

// `atoms` carbons in one chain, 1.54 angstroms apart, snaking through a
// cube: every atom has neighbours in the rows beside it that it is not
// bonded to.
inline std::string chain_model(int atoms) {
    std::string text = "chemical_name(\"chain\")\n";
    for (int i = 1; i <= atoms; ++i) {
        if (i > 1) text += sigma_lobe(i, "C ", i - 1);
        if (i < atoms) text += sigma_lobe(i, "C ", i + 1);
    }
    const auto points = snake_points(atoms, 2002);
    for (int i = 1; i <= atoms; ++i) text += location(i, points[static_cast<size_t>(i - 1)]);
    return text + "atom_count(" + std::to_string(atoms + 1) + ")\n";
}

// One carbon bonded to `leaves` hydrogens around it: as many bond angles
// as pairs of leaves.
inline std::string star_model(int leaves) {
    std::string text = "chemical_name(\"star\")\n";
    for (int i = 2; i <= leaves + 1; ++i) {
        text += sigma_lobe(1, "C ", i);
        text += sigma_lobe(i, "H ", 1);
    }
    text += location(1, {0, 0, 0});
    const auto points = snake_points(leaves + 1, 1900);
    for (int i = 2; i <= leaves + 1; ++i) {
        auto p = points[static_cast<size_t>(i - 1)];
        if (p == std::array<int, 3>{0, 0, 0}) p = points[0];  // the centre is the carbon's
        text += location(i, p);
    }
    return text + "atom_count(" + std::to_string(leaves + 2) + ")\n";
}

}  // namespace orbi::testing
