// How messages reach the SMTP server: the port and the time-outs. The window keeps the defaults;
// the command line sets the port, the tests shorten the time-outs.
#pragma once

#include <chrono>

namespace kurovane {

struct MailTransport {
    long port = 25;
    std::chrono::milliseconds connectTimeout{30'000}; // to reach the server and be greeted
    std::chrono::seconds stallTimeout{60};            // without a reply or a moving byte
};

// The settings every message of this process uses.
MailTransport& CurrentMailTransport();

} // namespace kurovane
