#include "tests/support/VirtualDisplay.h"
#include "tests/support/Waiting.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kite::test {

namespace {

constexpr const char* kServer = "/usr/bin/Xvfb";

// Starts the program (its full path, then its arguments) with the environment given, the
// descriptor `kept` (if any) left open in it; 0 when it cannot start. The child is sent SIGTERM
// when the thread that started it ends, so that a test process that dies without its destructors
// (a crash, Xlib ending it) leaves no server.
pid_t spawn(std::vector<std::string> command, std::vector<std::string> environment, int kept = -1)
{
    if (access(command[0].c_str(), X_OK) != 0)
        return 0;
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> result;
        for (std::string& text : texts)
            result.push_back(&text[0]);
        result.push_back(nullptr);
        return result;
    };
    // Built before the fork: between fork and exec, a child of a process with threads may only make
    // calls that take no lock.
    std::vector<char*> arguments = pointers(command);
    std::vector<char*> variables = pointers(environment);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have gone before the line above took effect.
        if (getppid() != parent)
            _exit(127);
        if (kept >= 0)
            fcntl(kept, F_SETFD, 0);
        execve(arguments[0], arguments.data(), variables.data());
        _exit(127);
    }
    return pid > 0 ? pid : 0;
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
    // Close-on-exec, so that no other child started meanwhile holds the pipe.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return;
    // The server looks for a free display number itself and writes it to the descriptor given.
    _server = spawn({kServer, "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
                     "1280x1024x24", "-nolisten", "tcp"},
                    environmentWith(""), pipeEnds[1]);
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
    const pid_t pid = spawn(command, environmentWith(_name));
    if (pid <= 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace kite::test
