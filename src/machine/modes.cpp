/*
 * Maps adapter names and adapters to (driver, mode) pairs, and pairs to their mode description and
 * menu number, each by a linear scan of a fixed table. Every pair detect_pair returns is in the
 * mode table, and the menu lists exactly the table's thirteen pairs, so a pair has a menu number
 * exactly when mode_info knows it.
 */
#include "machine/modes.h"

#include <array>

namespace orbi {

std::optional<Adapter> adapter_from_name(const std::string& name) {
    // Exact, case-sensitive match: "CGA" or " vga" give nullopt.
    if (name == "cga") return Adapter::cga;
    if (name == "mcga") return Adapter::mcga;
    if (name == "ega") return Adapter::ega;
    if (name == "ega64") return Adapter::ega64;
    if (name == "herc") return Adapter::herc;
    if (name == "vga") return Adapter::vga;
    return std::nullopt;
}

DriverMode detect_pair(Adapter a) {
    switch (a) {
        case Adapter::cga: return {1, 4};
        case Adapter::mcga: return {2, 5};
        case Adapter::ega: return {3, 1};
        case Adapter::ega64: return {4, 1};
        case Adapter::herc: return {7, 0};
        case Adapter::vga: return {9, 2};
    }
    // Reached only for an Adapter value outside the six named ones, which then reports the VGA
    // pair.
    return {9, 2};
}

std::optional<ModeInfo> mode_info(DriverMode dm) {
    using P = ModeInfo::Palette;
    // Fields follow ModeInfo's order: pair, width, height, max colour, pages, BIOS mode, text cell
    // height, palette, driver name; e.g. {4, 1} is 640 x 350 with colours 0 to 3 on one page.
    static const std::array<ModeInfo, 13> table = {{
        {{1, 1}, 320, 200, 3, 1, 4, 0, P::cga_c1, "CGA"},
        {{1, 4}, 640, 200, 1, 1, 6, 8, P::two_colour, "CGA"},
        {{2, 0}, 320, 200, 3, 1, 4, 0, P::mcga_c0, "CGA"},
        {{2, 4}, 640, 200, 1, 1, 6, 8, P::two_colour, "CGA"},
        {{2, 5}, 640, 480, 1, 1, 0x11, 0, P::two_colour, "CGA"},
        {{3, 0}, 640, 200, 15, 4, 0x0E, 8, P::ega16, "EGAVGA"},
        {{3, 1}, 640, 350, 15, 2, 0x10, 14, P::ega16, "EGAVGA"},
        {{4, 0}, 640, 200, 15, 1, 0x0E, 8, P::ega16, "EGAVGA"},
        {{4, 1}, 640, 350, 3, 1, 0x10, 14, P::ega4, "EGAVGA"},
        {{9, 0}, 640, 200, 15, 4, 0x0E, 8, P::ega16, "EGAVGA"},
        {{9, 1}, 640, 350, 15, 2, 0x10, 14, P::ega16, "EGAVGA"},
        {{9, 2}, 640, 480, 15, 1, 0x12, 0, P::ega16, "EGAVGA"},
        {{7, 0}, 720, 348, 1, 2, k_bios_herc_graphics_mode, 0, P::two_colour, "HERC"},
    }};
    // Each pair appears once, so the first match is the only one; the ModeInfo is returned by
    // value.
    for (const auto& m : table)
        if (m.dm == dm) return m;
    return std::nullopt;
}

const std::array<ModeChoice, 13> k_mode_menu{{
    {"   1 CGA       640 x 200   ( 2 Colors)", {1, 4}},
    {"   2 CGA       320 x 200   ( 4 Colors)", {1, 1}},
    {"   3 EGA64     640 x 200   (16 Colors)", {4, 0}},
    {"   4 EGA64     640 x 350   ( 4 Colors)", {4, 1}},
    {"   5 EGA       640 x 200   (16 Colors)", {3, 0}},
    {"   6 EGA       640 x 350   (16 Colors)", {3, 1}},
    {"   7 MCGA      320 x 200   ( 4 Colors)", {2, 0}},
    {"   8 MCGA      640 x 200   ( 2 Colors)", {2, 4}},
    {"   9 MCGA      640 x 480   ( 2 Colors)", {2, 5}},
    {"  10 VGA       640 x 200   (16 Colors)", {9, 0}},
    {"  11 VGA       640 x 350   (16 Colors)", {9, 1}},
    {"  12 VGA       640 x 480   (16 Colors)", {9, 2}},
    {"  13 Herc      720 x 348   ( 2 Colors)", {7, 0}},
}};

int mode_menu_number(DriverMode dm) {
    // E.g. {1, 1} sits at index 1, so its menu number is 2.
    for (size_t i = 0; i < k_mode_menu.size(); ++i)
        if (k_mode_menu[i].dm == dm) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace orbi
