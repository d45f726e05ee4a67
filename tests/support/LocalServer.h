#pragma once

#include "tests/support/LocalServerProcess.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kite::test {

// The local server a test talks to, on 127.0.0.1: HTTP on one port, HTTPS on a second when given
// a certificate, files served from a folder, and a request log the test reads.
class LocalServer : public LocalServerProcess
{
public:
    // The test certificates (server.pem/.key/.der, otherhost, ca, issued, issued6, expired) in a
    // folder the run's test programs share; returns the folder. Making them takes seconds, and far
    // longer on a busy machine, so the first program to ask makes them while the others wait on its
    // lock; they are made again once a day old (they are valid for two) or when a program that
    // makes them has changed.
    static std::string certificates()
    {
        static const std::string folder = [] {
            const std::string made = sharedTemporaryPath("certificates");
            const int lock = open((made + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
            flock(lock, LOCK_EX);
            struct stat maker = {}, backdaterFile = {}, stamp = {};
            stat(program().c_str(), &maker);
            stat(backdater().c_str(), &backdaterFile);
            const std::string madeBy =
                std::to_string(std::max(maker.st_mtime, backdaterFile.st_mtime));
            std::string stampedBy;
            std::ifstream(made + "/made-by") >> stampedBy;
            if (stampedBy != madeBy || stat((made + "/made-by").c_str(), &stamp) != 0
                || std::time(nullptr) - stamp.st_mtime > 24 * 3600)
            {
                std::filesystem::remove_all(made);
                const std::string command =
                    "python3 '" + program() + "' certs '" + made + "' > /dev/null";
                const int status = std::system(command.c_str());
                EXPECT_EQ(status, 0) << "making the test certificates failed";
                if (status == 0)
                    std::ofstream(made + "/made-by") << madeBy;
            }
            flock(lock, LOCK_UN);
            close(lock);
            return made;
        }();
        return folder;
    }

    // Starts the server, with HTTPS when `tlsName` names a certificate of `certificates()`
    // ("server", "otherhost", "issued", "issued6", "expired"), serving files from `root`. Fails the
    // test, showing the server's stderr, when it has not started within the outside-event limit.
    // `options` go to the server as they stand (such as "--hold", or "--host ::1" to serve on
    // the IPv6 loopback; see local_server.py).
    void start(const std::string& tlsName = "", const std::string& root = ".",
               const std::vector<std::string>& options = {})
    {
        _logPath = temporaryPath("server-log-" + std::to_string(++serial()));
        std::remove(_logPath.c_str());
        std::vector<std::string> args = {"--log", _logPath, "--root", root};
        args.insert(args.end(), options.begin(), options.end());
        if (!tlsName.empty())
        {
            const std::string folder = certificates();
            args.insert(args.end(), {"--tls", folder + "/" + tlsName + ".pem",
                                     folder + "/" + tlsName + ".key"});
        }
        std::string error;
        if (!LocalServerProcess::start(args, _logPath + ".stderr", &error))
            FAIL() << "the local server did not start: " << error;
    }

    // A server started on first use and kept for the rest of the test program (starting one takes
    // seconds here), with HTTPS presenting `tlsName`'s certificate. Tests reading its log look at
    // their own requests, the last ones.
    static LocalServer& shared(const std::string& tlsName = "server")
    {
        static std::map<std::string, std::unique_ptr<LocalServer>> servers;
        std::unique_ptr<LocalServer>& server = servers[tlsName];
        if (!server)
        {
            server = std::make_unique<LocalServer>();
            server->start(tlsName);
        }
        return *server;
    }

    // One entry per request so far, in the order they arrived.
    struct LoggedRequest
    {
        std::string method, path, range, cookie;
        long bodyLength = 0;
        int inFlight = 0;
    };
    std::vector<LoggedRequest> requests() const
    {
        std::vector<LoggedRequest> found;
        for (std::vector<std::string>& fields : logLines(_logPath))
        {
            fields.resize(6);
            found.push_back({fields[0], fields[1], fields[2], fields[3],
                             std::atol(fields[4].c_str()), std::atoi(fields[5].c_str())});
        }
        return found;
    }

    // The WebSocket endpoint's events so far, each a line's TAB-separated fields: {"OPEN",
    // protocols}, {"FRAME", opcode, fin, length}, {"END"}.
    std::vector<std::vector<std::string>> webSocketEvents() const
    {
        return logLines(_logPath + ".ws");
    }

private:
    // The maker of the expired certificate, which local_server.py runs.
    static std::string backdater()
    {
        return std::string(KITE_SOURCE_DIR) + "/tests/support/net/expired_certificate.py";
    }

    // A log's lines, each split at its TABs.
    static std::vector<std::vector<std::string>> logLines(const std::string& path)
    {
        std::vector<std::vector<std::string>> lines;
        std::ifstream log(path);
        std::string line;
        while (std::getline(log, line))
        {
            std::vector<std::string> fields;
            std::stringstream split(line);
            std::string field;
            while (std::getline(split, field, '\t'))
                fields.push_back(field);
            lines.push_back(std::move(fields));
        }
        return lines;
    }

    static int& serial()
    {
        static int count = 0;
        return count;
    }

    std::string _logPath;
};

} // namespace kite::test
