// The game program's window mode until the app wires the window in: a weak definition, so the
// app's own run_window replaces it as soon as it exists.
#include <cstdio>

namespace br {

struct AppOptions;

__attribute__((weak)) int run_window(const AppOptions&) {
    std::fprintf(stderr, "the window mode is not wired into this build yet; run with --headless\n");
    return 2;
}

}  // namespace br
