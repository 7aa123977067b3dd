// The moment the program started, for start-up timings.
#include "app/options.hpp"

namespace br {

std::chrono::steady_clock::time_point process_start() {
    static const auto start = std::chrono::steady_clock::now();
    return start;
}

}  // namespace br
