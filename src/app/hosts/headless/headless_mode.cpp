// The headless host: the game driven by the script runner, from a script file or standard input,
// with no window and no sound.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <streambuf>

#include "app/host.hpp"
#include "app/options.hpp"
#include "app/script.hpp"
#include "app/stop_signals.hpp"

namespace br {

namespace {

// Standard input that ends when a stop is asked, also while a read waits for a line.
class InputUntilStop : public std::streambuf {
public:
    explicit InputUntilStop(int fd) : fd_(fd) {}

protected:
    int_type underflow() override {
        while (gptr() == egptr()) {
            if (stop_requested() != 0) return traits_type::eof();
            pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_descriptor(), POLLIN, 0}};
            if (::poll(fds, stop_descriptor() >= 0 ? 2 : 1, -1) < 0) {
                if (errno == EINTR) continue;
                return traits_type::eof();
            }
            if (stop_requested() != 0 || fds[0].revents == 0) continue;
            const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return traits_type::eof();
            setg(buffer_, buffer_, buffer_ + got);
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    int fd_;
    char buffer_[4096];
};

}  // namespace

int run_headless(const AppOptions& options) {
    std::ifstream file;
    if (!options.script.empty()) {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "cannot read script %s\n", options.script.c_str());
            return 2;
        }
    }
    HostOptions host_options;
    host_options.data_dir = options.data_dir;
    host_options.temporary_store = options.data_dir.empty();
    host_options.content = options.content;
    Host host(host_options);
    if (!host.refusal().empty()) {
        std::fprintf(stderr, "%s\n", host.refusal().c_str());
        return 1;
    }
    if (!options.scene.empty()) start_scene(host.engine(), options.scene);
    ScriptRunner runner(host);
    if (!options.script.empty()) return host.finish(runner.run(file));
    InputUntilStop input_buffer(0);
    std::istream input(&input_buffer);
    return host.finish(runner.run(input));
}

}  // namespace br
