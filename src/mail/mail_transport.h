// How messages reach the SMTP server, handed to each run as a value: the port and the time-outs.
#pragma once

#include <chrono>

namespace kurovane {

struct MailTransport {
    long port = 25;
    std::chrono::milliseconds connectTimeout{30'000}; // to reach the server and be greeted
    std::chrono::seconds stallTimeout{60};            // without a reply or a moving byte
};

} // namespace kurovane
