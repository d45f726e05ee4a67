/*
 * Forks a python3 child that binds port 0 and prints the port it got, which the constructor reads
 * back through a pipe. The number comes only after the socket listens, so clients can connect once
 * construction ends. The destructor stops the child and reaps it.
 */
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kite::test {

// Serves a folder over HTTP (or HTTPS with the given certificate and key) on 127.0.0.1 through
// python3's HTTP server, on a port the system picks, for as long as it lives.
class LocalWebServer
{
public:
    explicit LocalWebServer(const std::string& folder, const std::string& certificate = "",
                            const std::string& key = "")
    {
        // With -c, sys.argv[0] is "-c", so the folder is argv[1]; a certificate and key make four
        // entries, which turns on TLS.
        static const char* const kScript = R"(
import functools, http.server, ssl, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
if len(sys.argv) > 3:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[2], keyfile=sys.argv[3])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)";
        int out[2];
        if (pipe(out) != 0)
            return;
        _pid = fork();
        if (_pid == 0)
        {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            if (certificate.empty())
                execlp("python3", "python3", "-c", kScript, folder.c_str(), nullptr);
            else
                execlp("python3", "python3", "-c", kScript, folder.c_str(), certificate.c_str(),
                       key.c_str(), nullptr);
            // Reached only if execlp fails; _exit skips the exit handlers and stdio buffers
            // inherited from the test process.
            _exit(127);
        }
        // While the parent kept this end open, a child that died silently would never give the
        // read below its end of file.
        close(out[1]);
        FILE* reader = fdopen(out[0], "r");
        if (reader == nullptr || std::fscanf(reader, "%d", &_port) != 1)
            _port = 0;
        if (reader != nullptr)
            std::fclose(reader);
    }

    ~LocalWebServer()
    {
        // After a failed pipe or fork _pid is -1, and kill(-1) would signal every process this
        // user may signal.
        if (_pid > 0)
        {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }

    LocalWebServer(const LocalWebServer&) = delete;
    LocalWebServer& operator=(const LocalWebServer&) = delete;

    // 0 when the server did not start.
    int port() const { return _port; }

private:
    pid_t _pid = -1;
    int _port = 0;
};

} // namespace kite::test
