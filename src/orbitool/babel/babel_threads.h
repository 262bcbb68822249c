#pragma once
// Open Babel's force fields share their sums among OpenMP threads that wait
// for each other by spinning. For the small molecules orbitool relaxes that
// gains nothing, and on a busy machine the spinning threads crowd each other
// out: a benzene took minutes instead of a second. Everything orbitool asks
// of the force fields runs on one thread.
#include <dlfcn.h>

namespace orbi::tool {

// Only libgomp, which Open Babel brings, defines the call; without it there
// are no threads to stop.
inline void one_openmp_thread() {
    using SetThreads = void (*)(int);
    if (void* f = ::dlsym(RTLD_DEFAULT, "omp_set_num_threads")) reinterpret_cast<SetThreads>(f)(1);
}

}  // namespace orbi::tool
