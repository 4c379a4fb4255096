#include "platform/headless/StopSignal.h"

#include <csignal>

#include <signal.h>

namespace platform {

namespace {

volatile std::sig_atomic_t received = 0;

void Note(int) {
    received = 1;
}

}  // namespace

void StopSignal::Install() {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a read waiting for the next line returns at once
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool StopSignal::Received() {
    return received != 0;
}

}  // namespace platform
