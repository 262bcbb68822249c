#pragma once
// What orbitool --help and each verb's --help print, word for word.

namespace orbi::tool {

extern const char* const k_usage;
extern const char* const k_export_usage;
extern const char* const k_info_usage;
extern const char* const k_render_usage;
extern const char* const k_page_usage;
extern const char* const k_import_usage;
extern const char* const k_compare_usage;

}  // namespace orbi::tool
