/*
 * Writes a SourcePlace in a short and a long form, and treats a line of 0 or less as absent.
 */
#include "common/source_place.h"

namespace orbi {

std::string short_place(const SourcePlace& p) {
    const std::string line = p.line > 0 ? std::to_string(p.line) : std::string();
    if (p.file.empty()) return line.empty() ? std::string() : "line " + line;
    // With a file but no line, only the name is given, with no trailing colon.
    return std::string(p.file) + (line.empty() ? "" : ":" + line);
}

std::string long_place(const SourcePlace& p) {
    const std::string line = p.line > 0 ? "line " + std::to_string(p.line) : std::string();
    if (p.file.empty()) return line;
    return "File " + std::string(p.file) + (line.empty() ? "" : ", " + line);
}

}  // namespace orbi
