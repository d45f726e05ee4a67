#pragma once

#include "kite/frame/ConsoleInput.h"
#include "kite/frame/ConsoleReplies.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/Ref.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kite {

class Director;

// The debug console: a line-oriented TCP text server, served by one select thread, through which
// a developer inspects and drives the running game. Commands run on the select thread and hand
// engine work to the main thread. Clients are known by ids that are never reused, so a reply
// made after its client has gone is dropped instead of reaching whoever got the descriptor.
// No client can hold the console up: the select thread reads what has arrived and keeps partial
// lines per client, and replies wait in a queue per client, bounded, that the select thread writes
// out as the client reads.
class Console : public Ref
{
public:
    using Callback = std::function<void(int client, const std::string& args)>;
    struct Command
    {
        std::string name;
        std::string help;
        Callback callback;
    };

    // What the report forms of fps, projection and resolution answer: the main thread publishes
    // it, the select thread reads it.
    struct Report
    {
        bool displayStats = false;
        std::string projection = "3d";
        std::string resolution;
    };

    Console();
    ~Console() override;

    // Listens on the port (0 lets the system pick) on the bind address, 127.0.0.1 when none is
    // set, and starts serving. False when already started or the socket cannot be set up.
    bool listenOnTCP(int port);
    // Serves clients of a socket that is already listening.
    bool listenOnFileDescriptor(int fd);
    // Ends the select thread and closes every client and the listening socket.
    void stop();
    // Dotted IPv4 text; "0.0.0.0" makes the console reachable from other machines.
    void setBindAddress(const std::string& address) { _bindAddress = address; }
    // Replaces any command of the same name, built-in ones included.
    void addCommand(const Command& command);
    // Queues the text for the clients while forwarding is on and the console runs.
    void log(const char* text);
    // Formats a reply (at most 16385 characters) and sends it to one client, if still connected.
    void sendFormatted(int client, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Sends the bytes as they are, zero bytes included, if the client is still connected. They are
    // queued: a client whose unread replies would pass the limit is dropped with a log line.
    void send(int client, const std::string& bytes);
    static constexpr size_t kDefaultReplyQueueLimit = 32 * 1024 * 1024;
    void setReplyQueueLimit(size_t bytes) { _replyQueueLimit = bytes; }
    size_t getReplyQueueLimit() const { return _replyQueueLimit; }
    // Uploads write files into the writable folder; they stay refused unless enabled here.
    void setUploadEnabled(bool enabled) { _uploadEnabled = enabled; }
    bool isUploadEnabled() const { return _uploadEnabled; }

    // The Director whose main-thread queue, view and caches the commands use.
    void setDirector(Director* director) { _director = director; }
    void publishReport(const Report& report);
    Report getReport() const;

    bool isListening() const { return _thread.joinable(); }
    int getListeningPort() const { return _port; }
    size_t getClientCount() const;
    size_t getQueuedLineCount() const;
    bool isForwarding() const { return _forwarding; }
    void setForwarding(bool forwarding) { _forwarding = forwarding; }
    const std::string& getWritablePath() const { return _writablePath; }
    // The sink that hands every engine log line to this console.
    LogSink* getLogForwarder() { return &_forwarder; }
    std::vector<Command> getCommands() const;
    // Drops the client after the select thread's current visit (the exit command).
    void closeClient(int client);
    // A touch id drawn from the console's own generator, seeded with the time in whole seconds.
    intptr_t nextTouchId();
    Director* getDirector() const { return _director; }

    // The descriptor a connected client has; -1 when it is not connected. For tests.
    int descriptorOf(int client) const;

private:
    struct Client
    {
        int id;
        int fd;
        // Touched by the select thread only.
        ConsoleInput input;
        std::unique_ptr<FILE, int (*)(FILE*)> upload{nullptr, &std::fclose};
        // Guarded by the clients' mutex.
        bool closing = false;
        ConsoleReplies replies;
    };
    class Forwarder : public LogSink
    {
    public:
        explicit Forwarder(Console* console)
            : _console(console)
        {
        }
        void write(const char* text) override { _console->log(text); }

    private:
        Console* _console;
    };

    void serve();
    void acceptClient();
    void receive(Client& client);
    void serveInput(Client& client);
    void startUpload(Client& client, const std::string& name);
    void runCommand(int client, const std::string& line);
    bool isClosing(int client) const;
    void forwardQueuedLines();
    void writeReplies();
    void dropClosingClients();
    void sendRaw(int client, const char* bytes, size_t length);

    std::string _bindAddress;
    std::string _writablePath;
    int _listenFd = -1;
    std::atomic<int> _port{0};
    std::thread _thread;
    std::atomic<bool> _endRequested{false};
    std::atomic<bool> _running{false};
    std::atomic<bool> _forwarding{false};
    std::atomic<bool> _uploadEnabled{false};
    std::atomic<size_t> _replyQueueLimit{kDefaultReplyQueueLimit};
    Director* _director = nullptr;

    mutable std::mutex _clientsMutex;
    // Added and removed by the select thread only, so it reads them without the lock.
    std::vector<std::unique_ptr<Client>> _clients;
    int _nextClientId = 1;

    mutable std::mutex _commandsMutex;
    std::map<std::string, Command> _commands;

    mutable std::mutex _queueMutex;
    std::vector<std::string> _queue;

    mutable std::mutex _reportMutex;
    Report _report;

    intptr_t _touchId = 0;
    Forwarder _forwarder{this};
};

} // namespace kite
