#pragma once

#include "tests/support/Waiting.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace kite::test {

// The repository's local server program (tests/support/net/local_server.py) as a child process,
// without any test framework, so benchmarks run it too. Stopped by its pid when the object goes.
// The server also ends when its standard input closes: this object holds the other end, so a
// test or benchmark that crashes, is killed or never destroys the object takes its server along.
class LocalServerProcess
{
public:
    LocalServerProcess() = default;
    LocalServerProcess(const LocalServerProcess&) = delete;
    LocalServerProcess& operator=(const LocalServerProcess&) = delete;
    ~LocalServerProcess() { stop(); }

    static std::string program()
    {
        return std::string(KITE_SOURCE_DIR) + "/tests/support/net/local_server.py";
    }

    // python3-websockets' echo (tests/support/net/websockets_echo.py, Debian's package, so run by
    // /usr/bin/python3): an independent WebSocket server, on 127.0.0.1 unless the arguments say
    // otherwise ("--host", "::1"). As start().
    bool startWebSocketsEcho(const std::string& stderrPath, std::string* error,
                             const std::vector<std::string>& arguments = {})
    {
        return start(arguments, stderrPath, error,
                     {"/usr/bin/python3",
                      std::string(KITE_SOURCE_DIR) + "/tests/support/net/websockets_echo.py"});
    }

    // Runs the program with the arguments, its stderr going to `stderrPath`, and reads the ports
    // it names on its first line. False, with what it wrote to stderr, when it has not named them
    // within the outside-event limit (a Python start takes seconds on a loaded machine).
    // `command` runs another server that names its ports the same way.
    bool start(const std::vector<std::string>& arguments, const std::string& stderrPath,
               std::string* error, const std::vector<std::string>& command = {"python3", program()})
    {
        std::vector<std::string> args = command;
        args.insert(args.end(), arguments.begin(), arguments.end());
        // Close-on-exec, so that no other child started meanwhile keeps a server alive.
        int out[2];
        int in[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return false;
        if (pipe2(in, O_CLOEXEC) != 0)
        {
            close(out[0]);
            close(out[1]);
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        // Nor may the server hold what this process has open (another test's sockets and pipes).
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        _stdinKeeper = in[1];
        if (spawned != 0)
        {
            close(out[0]);
            closeStdinKeeper();
            _pid = -1;
            *error = "python3 could not be started";
            return false;
        }
        const std::string line = readLine(out[0]);
        close(out[0]);
        if (std::sscanf(line.c_str(), "http=%d https=%d", &_httpPort, &_httpsPort) == 2)
            return true;
        stop();
        std::ifstream errors(stderrPath);
        std::stringstream text;
        text << errors.rdbuf();
        *error = text.str();
        return false;
    }

    void stop()
    {
        closeStdinKeeper();
        if (_pid <= 0)
            return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }

    pid_t pid() const { return _pid; }

    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(_httpPort) + path;
    }
    std::string webSocketUrl(const std::string& path) const
    {
        return "ws://127.0.0.1:" + std::to_string(_httpPort) + path;
    }
    std::string secureWebSocketUrl(const std::string& path) const
    {
        return "wss://127.0.0.1:" + std::to_string(_httpsPort) + path;
    }
    std::string secureUrl(const std::string& path) const
    {
        return "https://127.0.0.1:" + std::to_string(_httpsPort) + path;
    }
    int httpPort() const { return _httpPort; }
    int httpsPort() const { return _httpsPort; }

private:
    // The first line the program writes, as far as it came before it ended or the limit passed.
    static std::string readLine(int fd)
    {
        std::string line;
        bool ended = false;
        waitUntil([&] {
            pollfd ready = {fd, POLLIN, 0};
            while (!ended && poll(&ready, 1, 0) > 0)
            {
                char c = 0;
                ended = read(fd, &c, 1) != 1 || c == '\n';
                if (!ended)
                    line += c;
            }
            return ended;
        });
        return line;
    }

    void closeStdinKeeper()
    {
        if (_stdinKeeper >= 0)
            close(_stdinKeeper);
        _stdinKeeper = -1;
    }

    pid_t _pid = -1;
    // The write end of the server's standard input.
    int _stdinKeeper = -1;
    int _httpPort = 0;
    int _httpsPort = 0;
};

} // namespace kite::test
