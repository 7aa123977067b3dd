// Stands in for the window mode in builds without the SDL back end.
#include <cstdio>

#include "app/options.hpp"

#if !defined(BR_HAS_WINDOW) || !__has_include("backend/gl/window.hpp")
namespace br {

int run_window(const AppOptions&) {
    std::fprintf(stderr, "this build has no window; run with --headless\n");
    return 2;
}

}  // namespace br
#endif
