#include "support/window_backend.h"

#include <dlfcn.h>

#include <filesystem>

#include "hosts/sdl/sdl_module.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;

constexpr const char* k_library = "liborbi_sdl.so";

}  // namespace

Result<std::unique_ptr<Backend>> open_window_backend(const std::string& title) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec).parent_path();
    // Without our own folder the candidates below would be relative to the
    // current one, where a library beside the user's files has no business.
    if (ec || self.empty()) return Error{"cannot find the folder of the running program"};
    std::string reasons;
    void* library = nullptr;
    for (const fs::path& candidate : {self / k_library, self / ".." / "lib" / "orbilane" / k_library}) {
        if (!fs::exists(candidate, ec)) continue;
        // The library stays loaded for the rest of the run: the backend's
        // code lives in it.
        library = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library) break;
        reasons += std::string(" ") + ::dlerror();
    }
    if (!library)
        return Error{std::string("cannot load the window library ") + k_library +
                     (reasons.empty() ? " (not found beside the program)" : ":" + reasons)};
    auto create = reinterpret_cast<WindowBackendFactory>(::dlsym(library, k_window_backend_entry));
    if (!create) {
        ::dlclose(library);
        return Error{std::string("the window library has no ") + k_window_backend_entry};
    }
    char error[512] = "";
    Backend* backend = create(title.c_str(), error, sizeof error);
    if (!backend) {
        ::dlclose(library);
        return Error{error};
    }
    return std::unique_ptr<Backend>(backend);
}

}  // namespace orbi
