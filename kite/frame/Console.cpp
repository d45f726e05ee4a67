#include "kite/frame/Console.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/Base64.h"
#include "kite/frame/ConsoleCommands.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <netinet/in.h>
#include <random>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kite {

namespace {

constexpr char kPrompt[] = "> ";
constexpr size_t kReplyLength = 16385;
constexpr size_t kReceiveLength = 4096;
constexpr long kSelectPeriodMicroseconds = 16000;
// Fixed error texts travel with their terminating zero byte.
const std::string kUnknownCommand("Unknown command. Type 'help' for options\n", 42);
const std::string kUploadInvalidArgs("upload: invalid args! Type 'help' for options\n", 47);
const std::string kUploadDisabled("upload: disabled\n", 18);
const std::string kInvalidFileName("upload: invalid file name!\n", 28);
const std::string kCannotCreate("can't create file!\n", 20);

std::string trim(const std::string& text)
{
    const char* blanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

std::vector<std::string> splitConsoleWords(const std::string& text)
{
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t space = text.find(' ', start);
        if (space == std::string::npos)
        {
            words.push_back(text.substr(start));
            break;
        }
        words.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

Console::Console()
{
    _writablePath = FileUtils::getInstance()->getWritablePath();
    for (Command& command : builtInConsoleCommands(this))
        _commands[command.name] = std::move(command);
}

Console::~Console()
{
    stop();
}

bool Console::listenOnTCP(int port)
{
    if (isListening())
    {
        kite::log("Console already started. 'stop' it before calling 'listen' again");
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    const std::string host = _bindAddress.empty() ? "127.0.0.1" : _bindAddress;
    if (port < 0 || port > 65535 || inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1)
    {
        kite::log("net_listen: cannot listen on address '%s' port %d", host.c_str(), port);
        return false;
    }
    if (host == "0.0.0.0")
        kite::log("Console: listening on every address: other machines can reach the console");
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse)) != 0
        || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || listen(fd, 50) != 0)
    {
        kite::log("net_listen: %s", std::strerror(errno));
        if (fd >= 0)
            close(fd);
        return false;
    }
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof(text));
    kite::log("Console: listening on  %s : %d", text, ntohs(address.sin_port));
    return listenOnFileDescriptor(fd);
}

// The console closes its listening socket when it stops: a descriptor that is not a listening
// socket (standard output, a file) is not the console's to close.
bool Console::listenOnFileDescriptor(int fd)
{
    if (isListening())
    {
        kite::log("Console already started. 'stop' it before calling 'listen' again");
        return false;
    }
    int listening = 0;
    socklen_t length = sizeof(listening);
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening)
    {
        kite::log("Console: descriptor %d refused: it is not a listening socket", fd);
        return false;
    }
    if (fd >= FD_SETSIZE)
    {
        kite::log("Console: descriptor %d refused: select serves descriptors below %d", fd,
                  FD_SETSIZE);
        return false;
    }
    sockaddr_in address{};
    socklen_t addressLength = sizeof(address);
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressLength) == 0
        && address.sin_family == AF_INET)
        _port = ntohs(address.sin_port);
    _listenFd = fd;
    _endRequested = false;
    _running = true;
    _thread = std::thread(&Console::serve, this);
    return true;
}

void Console::stop()
{
    if (!_thread.joinable())
        return;
    _endRequested = true;
    _thread.join();
}

void Console::serve()
{
    while (!_endRequested)
    {
        fd_set readSet;
        fd_set writeSet;
        FD_ZERO(&readSet);
        FD_ZERO(&writeSet);
        FD_SET(_listenFd, &readSet);
        int highest = _listenFd;
        {
            std::lock_guard<std::mutex> lock(_clientsMutex);
            for (const auto& client : _clients)
            {
                FD_SET(client->fd, &readSet);
                if (!client->replies.empty())
                    FD_SET(client->fd, &writeSet);
                highest = std::max(highest, client->fd);
            }
        }
        timeval timeout{0, kSelectPeriodMicroseconds};
        if (select(highest + 1, &readSet, &writeSet, nullptr, &timeout) < 0)
        {
            if (errno != EINTR)
                log("Abnormal error in select()\n");
            continue;
        }
        if (FD_ISSET(_listenFd, &readSet))
            acceptClient();
        // Only this thread adds or removes clients: the list holds still while it reads.
        for (size_t i = 0; i < _clients.size(); ++i)
            if (FD_ISSET(_clients[i]->fd, &readSet))
                receive(*_clients[i]);
        forwardQueuedLines();
        writeReplies();
        dropClosingClients();
    }
    std::lock_guard<std::mutex> lock(_clientsMutex);
    for (const auto& client : _clients)
        close(client->fd);
    _clients.clear();
    close(_listenFd);
    _listenFd = -1;
    _running = false;
}

void Console::acceptClient()
{
    const int fd = accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    if (fd >= FD_SETSIZE)
    {
        kite::log("Console: client descriptor %d closed: select serves descriptors below %d", fd,
                  FD_SETSIZE);
        close(fd);
        return;
    }
    int id = 0;
    {
        std::lock_guard<std::mutex> lock(_clientsMutex);
        id = _nextClientId++;
        auto client = std::make_unique<Client>();
        client->id = id;
        client->fd = fd;
        _clients.push_back(std::move(client));
    }
    send(id, kPrompt);
}

// What select says has arrived, at most one piece per visit: one busy client cannot starve the
// others, and a client that stops halfway through a line holds up nobody.
void Console::receive(Client& client)
{
    char bytes[kReceiveLength];
    const ssize_t got = recv(client.fd, bytes, sizeof(bytes), MSG_DONTWAIT);
    if (got > 0)
    {
        client.input.append(bytes, static_cast<size_t>(got));
        serveInput(client);
    }
    else if (got == 0)
    {
        client.input.close();
        serveInput(client);
        closeClient(client.id);
    }
    else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        closeClient(client.id);
}

void Console::serveInput(Client& client)
{
    using Kind = ConsoleInput::Kind;
    for (ConsoleInput::Item item = client.input.next();
         item.kind != Kind::NONE && !isClosing(client.id); item = client.input.next())
    {
        switch (item.kind)
        {
        case Kind::LINE:
            runCommand(client.id, item.text);
            break;
        case Kind::UPLOAD:
            if (_uploadEnabled)
            {
                client.input.readUploadName();
                continue;
            }
            send(client.id, kUploadDisabled);
            break;
        case Kind::UPLOAD_BAD_ARGS:
            send(client.id, kUploadInvalidArgs);
            break;
        case Kind::UPLOAD_BAD_NAME:
            send(client.id, kInvalidFileName);
            break;
        case Kind::UPLOAD_NAME:
            startUpload(client, item.text);
            if (client.upload)
            {
                client.input.readUploadPayload();
                continue;
            }
            send(client.id, kCannotCreate);
            break;
        case Kind::UPLOAD_GROUP:
        {
            unsigned char* decoded = nullptr;
            const int length =
                base64Decode(reinterpret_cast<const unsigned char*>(item.text.data()), 4, &decoded);
            if (decoded != nullptr)
            {
                std::fwrite(decoded, 1, static_cast<size_t>(length), client.upload.get());
                std::free(decoded);
            }
            continue;
        }
        case Kind::UPLOAD_END:
            client.upload.reset();
            break;
        case Kind::NONE:
            break;
        }
        send(client.id, kPrompt);
    }
}

// The name is a single path component: the file lies directly inside the writable folder.
void Console::startUpload(Client& client, const std::string& name)
{
    if (!name.empty() && name != "." && name != "..")
        client.upload.reset(std::fopen((_writablePath + name).c_str(), "wb"));
}

void Console::closeClient(int client)
{
    std::lock_guard<std::mutex> lock(_clientsMutex);
    for (const auto& known : _clients)
        if (known->id == client)
            known->closing = true;
}

bool Console::isClosing(int client) const
{
    std::lock_guard<std::mutex> lock(_clientsMutex);
    for (const auto& known : _clients)
        if (known->id == client)
            return known->closing;
    return true;
}

void Console::writeReplies()
{
    std::lock_guard<std::mutex> lock(_clientsMutex);
    for (const auto& client : _clients)
        if (!client->closing && !client->replies.writeTo(client->fd))
            client->closing = true;
}

// Only the select thread closes client sockets, after its visit, each exactly once. What a client
// still had queued (the replies before its exit) goes out first, as far as the socket takes it.
void Console::dropClosingClients()
{
    std::lock_guard<std::mutex> lock(_clientsMutex);
    auto closing = std::stable_partition(_clients.begin(), _clients.end(),
                                         [](const auto& client) { return !client->closing; });
    for (auto it = closing; it != _clients.end(); ++it)
    {
        (*it)->replies.writeTo((*it)->fd);
        close((*it)->fd);
    }
    _clients.erase(closing, _clients.end());
}

void Console::runCommand(int client, const std::string& line)
{
    const std::vector<std::string> words = splitConsoleWords(line);
    if (words.empty())
    {
        send(client, kUnknownCommand);
        return;
    }
    Callback callback;
    {
        std::lock_guard<std::mutex> lock(_commandsMutex);
        const auto found = _commands.find(trim(words[0]));
        if (found != _commands.end())
            callback = found->second.callback;
    }
    if (!callback)
    {
        if (line != "\r")
            send(client, kUnknownCommand);
        return;
    }
    std::string args;
    for (size_t i = 1; i < words.size(); ++i)
        args += (i > 1 ? " " : "") + trim(words[i]);
    callback(client, args);
}

void Console::log(const char* text)
{
    if (!_running || !_forwarding || text == nullptr)
        return;
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.emplace_back(text);
}

void Console::forwardQueuedLines()
{
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        lines.swap(_queue);
    }
    if (lines.empty())
        return;
    std::vector<int> ids;
    {
        std::lock_guard<std::mutex> lock(_clientsMutex);
        for (const auto& client : _clients)
            ids.push_back(client->id);
    }
    for (const std::string& text : lines)
        for (int id : ids)
            send(id, text);
}

void Console::sendFormatted(int client, const char* format, ...)
{
    std::vector<char> buffer(kReplyLength + 1);
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    if (written > 0)
        sendRaw(client, buffer.data(), std::min(static_cast<size_t>(written), kReplyLength));
}

void Console::send(int client, const std::string& bytes)
{
    sendRaw(client, bytes.data(), bytes.size());
}

// Looked up under the lock, so a client that has gone (or is going) gets nothing, and its
// descriptor, perhaps reused by a newer client, is never written to. Only queued here: the select
// thread writes, so no caller ever waits on a client that does not read.
void Console::sendRaw(int client, const char* bytes, size_t length)
{
    const size_t limit = _replyQueueLimit;
    {
        std::lock_guard<std::mutex> lock(_clientsMutex);
        const auto known = std::find_if(_clients.begin(), _clients.end(),
                                        [client](const auto& c) { return c->id == client; });
        if (known == _clients.end() || (*known)->closing
            || (*known)->replies.add(bytes, length, limit))
            return;
        (*known)->closing = true;
        (*known)->replies.clear();
    }
    kite::log("Console: client %d dropped: it left more than %zu bytes of replies unread", client,
              limit);
}

void Console::addCommand(const Command& command)
{
    std::lock_guard<std::mutex> lock(_commandsMutex);
    _commands[command.name] = command;
}

std::vector<Console::Command> Console::getCommands() const
{
    std::lock_guard<std::mutex> lock(_commandsMutex);
    std::vector<Command> commands;
    for (const auto& entry : _commands)
        commands.push_back(entry.second);
    return commands;
}

void Console::publishReport(const Report& report)
{
    std::lock_guard<std::mutex> lock(_reportMutex);
    _report = report;
}

Console::Report Console::getReport() const
{
    std::lock_guard<std::mutex> lock(_reportMutex);
    return _report;
}

size_t Console::getClientCount() const
{
    std::lock_guard<std::mutex> lock(_clientsMutex);
    return _clients.size();
}

size_t Console::getQueuedLineCount() const
{
    std::lock_guard<std::mutex> lock(_queueMutex);
    return _queue.size();
}

int Console::descriptorOf(int client) const
{
    std::lock_guard<std::mutex> lock(_clientsMutex);
    for (const auto& known : _clients)
        if (known->id == client)
            return known->fd;
    return -1;
}

intptr_t Console::nextTouchId()
{
    std::minstd_rand generator(static_cast<unsigned>(std::time(nullptr)));
    _touchId = static_cast<intptr_t>(generator() & 0x7fffffff);
    return _touchId;
}

} // namespace kite
