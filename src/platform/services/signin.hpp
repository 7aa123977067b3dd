// The game-services sign-in and the analytics event service.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace br {

class SignIn {
public:
    virtual ~SignIn() = default;
    // Reports success and the signed-in player's user name (empty on failure).
    virtual void authenticate(std::function<void(bool, const std::string&)> done) = 0;
};

// Answers at once with what the test or the runner set up (a name, or a failure).
class SimulatedSignIn : public SignIn {
public:
    void authenticate(std::function<void(bool, const std::string&)> done) override;
    void set_next(bool success, std::string user) {
        success_ = success;
        user_ = std::move(user);
    }
    int requests() const { return requests_; }

private:
    bool success_ = true;
    std::string user_ = "Player";
    int requests_ = 0;
};

using EventValues = std::vector<std::pair<std::string, int>>;

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void send(const std::string& name, const EventValues& values) = 0;
};

}  // namespace br
