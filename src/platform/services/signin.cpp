// The simulated sign-in.
#include "platform/services/signin.hpp"

namespace br {

void SimulatedSignIn::authenticate(std::function<void(bool, const std::string&)> done) {
    ++requests_;
    if (done) done(success_, success_ ? user_ : std::string());
}

}  // namespace br
