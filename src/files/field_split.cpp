/*
 * Cuts a chemical-file line into its non-empty fields and reads one field as a 16-bit integer or a
 * real, with spaces, tabs and CRs trimmed from both ends; a field passes only when the scan stops
 * exactly at its end.
 */
#include "files/field_split.h"

#include "files/real_text.h"

namespace orbi {
namespace {

bool is_separator(char c) {
    return c == '(' || c == ',' || c == ')';
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

void split_fields(std::string_view line, std::vector<std::string_view>& out) {
    out.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && is_separator(line[i])) ++i;
        const std::size_t start = i;
        while (i < n && !is_separator(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
}

std::optional<int16_t> field_int16(std::string_view field) {
    field = trimmed(field);
    const char* end = field.data() + field.size();
    int16_t value = 0;
    const char* next = nullptr;
    // The check next != end refuses trailing text such as "12x", which scan_int16 never looks at.
    if (scan_int16(field.data(), end, value, next) != IntScan::ok || next != end) return std::nullopt;
    return value;
}

std::optional<double> field_real(std::string_view field) {
    field = trimmed(field);
    const char* end = field.data() + field.size();
    double value = 0;
    const char* next = nullptr;
    if (scan_real(field.data(), end, value, next) != RealScan::ok || next != end) return std::nullopt;
    return value;
}

}  // namespace orbi
