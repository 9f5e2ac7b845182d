// SPDX-License-Identifier: GPL-3.0-or-later
// Starts tests/support/tile_test_server.py on 127.0.0.1 and reads back the tiles it was asked for.
#pragma once

#include "script_server.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kurovane::test {

class TileTestServer {
public:
    // maxAge: the Cache-Control max-age of every tile; delay: seconds each answer is held;
    // oversize: the zoom whose tiles are far too large.
    explicit TileTestServer(const std::filesystem::path& folder, int maxAge = 86400, double delay = 0,
                            int oversize = -1)
        : folder_((std::filesystem::create_directories(folder), folder)),
          server_(KUROVANE_TEST_SUPPORT "/tile_test_server.py",
                  {"--dir", folder.string(), "--max-age", std::to_string(maxAge), "--delay", std::to_string(delay),
                   "--oversize", std::to_string(oversize)})
    {
        std::sscanf(server_.FirstLine().c_str(), "PORT %d", &port_);
    }

    int Port() const { return port_; }
    std::string Template() const { return "http://127.0.0.1:" + std::to_string(port_) + "/{z}/{x}/{y}.png"; }
    void Stop() { server_.Stop(); }

    struct Request {
        std::string tile; // "z/x/y"
        std::string userAgent;
    };
    std::vector<Request> Requests() const
    {
        std::vector<Request> requests;
        std::ifstream log(folder_ / "requests");
        for (std::string line; std::getline(log, line);) {
            const auto tab = line.find('\t');
            requests.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
        }
        return requests;
    }

private:
    std::filesystem::path folder_;
    ScriptServer server_;
    int port_ = 0;
};

} // namespace kurovane::test
