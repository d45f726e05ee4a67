#include "kite/frame/Console.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

using namespace kite;

namespace {

bool isOpen(int fd)
{
    return fcntl(fd, F_GETFD) != -1;
}

// A socket listening on a free loopback port.
int listeningSocket()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(listen(fd, 1), 0);
    return fd;
}

// The console closes its listening socket when it stops: whatever else it is handed (standard
// output, a file, a pipe, a socket that does not listen) is refused and stays open.
TEST(ConsoleTest, OnlyAListeningSocketIsTakenAndClosedByTheConsole)
{
    const int file = open(test::writeTemporaryFile("console.txt", "").c_str(), O_WRONLY);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const int quiet = socket(AF_INET, SOCK_STREAM, 0);
    for (int fd : {STDOUT_FILENO, file, pipeEnds[0], quiet, -1})
    {
        test::LogCapture log;
        auto* console = new Console();
        EXPECT_FALSE(console->listenOnFileDescriptor(fd)) << fd;
        EXPECT_FALSE(console->isListening());
        console->release();
        EXPECT_EQ(log.text(), "Console: descriptor " + std::to_string(fd)
                                  + " refused: it is not a listening socket\n");
        if (fd >= 0)
            EXPECT_TRUE(isOpen(fd)) << fd;
    }
    for (int fd : {file, pipeEnds[0], pipeEnds[1], quiet})
        close(fd);

    const int listening = listeningSocket();
    auto* console = new Console();
    EXPECT_TRUE(console->listenOnFileDescriptor(listening));
    EXPECT_TRUE(console->isListening());
    console->stop();
    EXPECT_FALSE(isOpen(listening));
    console->release();
}

} // namespace
