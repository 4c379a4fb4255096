#pragma once

namespace platform {

// SIGTERM and SIGINT as a request to stop: the run finishes the frame and the command it is in, answers
// it, and ends with status 0 instead of being killed mid-frame.
class StopSignal {
public:
    // Catches both signals from now on. A blocked read of the next command is interrupted.
    static void Install();
    // Whether either signal arrived since Install.
    static bool Received();
};

}  // namespace platform
