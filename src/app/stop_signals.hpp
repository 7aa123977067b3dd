// Interrupt, terminate and hang-up signals as requests to stop: the run saves its progress and
// removes its temporary folder before it ends, instead of dying wherever the signal found it.
#pragma once

namespace br {

// Catches SIGINT, SIGTERM and SIGHUP for the rest of the process. Call before any thread starts
// and before the window library is set up (which leaves a handler already there in place).
void catch_stop_signals();
// The signal that asked the run to stop, or 0.
int stop_requested();
// Readable once a stop was asked, so a wait for input can wait for that too; -1 before
// catch_stop_signals.
int stop_descriptor();
// "SIGTERM" and the like.
const char* signal_name(int signal);

}  // namespace br
