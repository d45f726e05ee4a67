#include "tests/support/VirtualDisplay.h"
#include "tests/support/Waiting.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kite::test {

namespace {

constexpr const char* kServer = "/usr/bin/Xvfb";

// Spawns the command with the environment given; 0 when it cannot start.
pid_t spawn(std::vector<std::string> command, std::vector<std::string> environment,
            const posix_spawn_file_actions_t* actions)
{
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> result;
        for (std::string& text : texts)
            result.push_back(&text[0]);
        result.push_back(nullptr);
        return result;
    };
    pid_t pid = 0;
    if (posix_spawn(&pid, command[0].c_str(), actions, nullptr, pointers(command).data(),
                    pointers(environment).data())
        != 0)
        return 0;
    return pid;
}

std::vector<std::string> environmentWith(const std::string& display)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0)
            environment.push_back(*entry);
    environment.push_back("DISPLAY=" + display);
    return environment;
}

// The line the server writes once it listens: its display number. Empty when it has not come
// within the outside-event limit (Xvfb starts in well under a second on a quiet machine).
std::string readDisplayNumber(int fd)
{
    std::string number;
    pollfd readable{fd, POLLIN, 0};
    const int limit =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(outsideEventLimit()).count());
    char c = 0;
    while (poll(&readable, 1, limit) == 1 && read(fd, &c, 1) == 1 && c != '\n')
        number += c;
    return c == '\n' ? number : std::string();
}

} // namespace

VirtualDisplay::VirtualDisplay()
{
    if (access(kServer, X_OK) != 0)
        return;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;
    // The server looks for a free display number itself and writes it to the descriptor given.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    _server = spawn({kServer, "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
                     "1280x1024x24", "-nolisten", "tcp"},
                    environmentWith(""), &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    const std::string number = _server > 0 ? readDisplayNumber(pipeEnds[0]) : std::string();
    close(pipeEnds[0]);
    if (!number.empty())
        _name = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    if (_server <= 0)
        return;
    kill(_server, SIGTERM);
    while (waitpid(_server, nullptr, 0) < 0 && errno == EINTR)
    {
    }
}

int VirtualDisplay::run(const std::vector<std::string>& command) const
{
    const pid_t pid = spawn(command, environmentWith(_name), nullptr);
    if (pid <= 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace kite::test
