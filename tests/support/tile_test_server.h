// SPDX-License-Identifier: GPL-3.0-or-later
// Starts tests/support/tile_test_server.py on 127.0.0.1 and reads back the tiles it was asked for.
#pragma once

#include "script_server.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kurovane::test {

struct TileServerOptions {
    int maxAge = 86400;      // the Cache-Control max-age of every tile
    double delay = 0;        // seconds each answer is held
    bool etag = false;       // tiles carry an ETag; a request naming it is answered 304
    int port = 0;            // 0: one the system picks
    // Zooms whose tiles are faulty: "large", "ico", "endless" or "trickle" (see the script).
    std::map<int, std::string> odd = {};
    double trickleEvery = 5; // seconds between a trickling tile's bytes
};

class TileTestServer {
public:
    explicit TileTestServer(const std::filesystem::path& folder, const TileServerOptions& options = {})
        : folder_((std::filesystem::create_directories(folder), folder)),
          server_(KUROVANE_TEST_SUPPORT "/tile_test_server.py", Arguments(folder, options))
    {
        std::sscanf(server_.FirstLine().c_str(), "PORT %d", &port_);
    }

    int Port() const { return port_; }
    std::string Template() const { return "http://127.0.0.1:" + std::to_string(port_) + "/{z}/{x}/{y}.png"; }
    void Stop() { server_.Stop(); }

    struct Request {
        std::string tile; // "z/x/y"
        std::string userAgent;
        std::string ifNoneMatch; // empty unless the client revalidated a tile it held
    };
    std::vector<Request> Requests() const
    {
        std::vector<Request> requests;
        std::ifstream log(folder_ / "requests");
        for (std::string line; std::getline(log, line);) {
            std::vector<std::string> fields;
            std::istringstream parts(line);
            for (std::string field; std::getline(parts, field, '\t');)
                fields.push_back(field);
            fields.resize(3);
            requests.push_back({fields[0], fields[1], fields[2]});
        }
        return requests;
    }
    int RequestsAtZoom(int zoom) const
    {
        int count = 0;
        for (const Request& request : Requests())
            count += request.tile.starts_with(std::to_string(zoom) + "/");
        return count;
    }

    // The bytes of each endless body sent before its client went (or the server gave up).
    std::vector<long long> EndlessBodiesCut() const
    {
        std::vector<long long> sent;
        std::ifstream cut(folder_ / "cut");
        for (std::string line; std::getline(cut, line);)
            sent.push_back(std::stoll(line.substr(line.find('\t') + 1)));
        return sent;
    }

private:
    static std::vector<std::string> Arguments(const std::filesystem::path& folder, const TileServerOptions& options)
    {
        std::vector<std::string> arguments = {"--dir", folder.string(), "--max-age", std::to_string(options.maxAge),
                                              "--delay", std::to_string(options.delay), "--port",
                                              std::to_string(options.port), "--trickle-every",
                                              std::to_string(options.trickleEvery)};
        if (options.etag)
            arguments.push_back("--etag");
        for (const auto& [zoom, kind] : options.odd)
            arguments.push_back("--odd=" + std::to_string(zoom) + "=" + kind);
        return arguments;
    }

    std::filesystem::path folder_;
    ScriptServer server_;
    int port_ = 0;
};

} // namespace kurovane::test
