#pragma once
// The graphics modes the emulated display can show, the adapters detection
// can report, and the text mode numbers of the video BIOS.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace orbi {

enum class Adapter { cga, mcga, ega, ega64, herc, vga };

// Parses an --adapter name ("cga", "mcga", "ega", "ega64", "herc", "vga").
std::optional<Adapter> adapter_from_name(const std::string& name);

struct DriverMode {
    int driver = 0;  // 1 CGA, 2 MCGA, 3 EGA, 4 EGA64, 7 Herc, 9 VGA
    int mode = 0;
    friend bool operator==(const DriverMode&, const DriverMode&) = default;
};

// What adapter detection reports for an adapter (driver, highest mode).
DriverMode detect_pair(Adapter a);

struct ModeInfo {
    DriverMode dm;
    int width = 0;
    int height = 0;
    int max_colour = 0;  // 1, 3 or 15
    int pages = 1;
    int bios_mode = 0;         // what the video BIOS reports while the mode is set
    int text_cell_height = 0;  // 8 or 14 where text windows show on the picture, 0 where not
    enum class Palette { two_colour, cga_c1, mcga_c0, ega4, ega16 } palette = Palette::ega16;
    const char* driver_name = "";  // "CGA", "EGAVGA" or "HERC"
};

// The mode for a (driver, mode) pair; nullopt for pairs the display cannot show.
std::optional<ModeInfo> mode_info(DriverMode dm);

// The thirteen rows of the display-mode menu, in the order the start-up
// dialog lists them; a row's menu number is its index plus one.
struct ModeChoice {
    const char* line;  // as written in the dialog
    DriverMode dm;
};

extern const std::array<ModeChoice, 13> k_mode_menu;

// Menu number (1 to 13) of a (driver, mode) pair, 0 when the menu lacks it.
int mode_menu_number(DriverMode dm);

constexpr int k_bios_text_mode = 3;
constexpr int k_bios_mono_text_mode = 7;
constexpr int k_bios_herc_graphics_mode = 0x48;  // a number no other mode uses

}  // namespace orbi
