#include "kite/frame/ConsoleInput.h"
#include "kite/frame/ConsoleReplies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace kite;

namespace {

std::string describe(const ConsoleInput::Item& item)
{
    switch (item.kind)
    {
    case ConsoleInput::Kind::LINE:
        return "line:" + item.text;
    case ConsoleInput::Kind::UPLOAD:
        return "upload";
    case ConsoleInput::Kind::UPLOAD_BAD_ARGS:
        return "bad args";
    case ConsoleInput::Kind::UPLOAD_NAME:
        return "name:" + item.text;
    case ConsoleInput::Kind::UPLOAD_BAD_NAME:
        return "bad name";
    case ConsoleInput::Kind::UPLOAD_GROUP:
        return "group:" + item.text;
    case ConsoleInput::Kind::UPLOAD_END:
        return "end";
    case ConsoleInput::Kind::NONE:
        break;
    }
    return "none";
}

// What the bytes come out as when they arrive in pieces of `piece` bytes, answered as the console
// answers with uploads on: every name but ".." is taken.
std::vector<std::string> itemsOf(const std::string& bytes, size_t piece, bool closed)
{
    ConsoleInput input;
    std::vector<std::string> items;
    auto drain = [&]() {
        for (ConsoleInput::Item item = input.next(); item.kind != ConsoleInput::Kind::NONE;
             item = input.next())
        {
            items.push_back(describe(item));
            if (item.kind == ConsoleInput::Kind::UPLOAD)
                input.readUploadName();
            if (item.kind == ConsoleInput::Kind::UPLOAD_NAME && item.text != "..")
                input.readUploadPayload();
        }
    };
    for (size_t at = 0; at < bytes.size(); at += piece)
    {
        input.append(bytes.data() + at, std::min(piece, bytes.size() - at));
        drain();
    }
    if (closed)
    {
        input.close();
        drain();
    }
    return items;
}

using Items = std::vector<std::string>;

// However the bytes are cut on the way, the same lines and uploads come out, and the rest of a
// long or refused line never runs as a command.
TEST(ConsoleInputTest, LinesAndUploadsComeOutTheSameWhateverPiecesTheBytesArriveIn)
{
    const std::string x511(511, 'x');
    const struct
    {
        std::string bytes;
        bool closed;
        Items items;
    } cases[] = {
        {"version\nfps on\r\n", false, {"line:version", "line:fps on\r"}},
        {"\n\n", false, {"line:", "line:"}},
        {std::string(600, 'x') + "\nversion\n", false, {"line:" + x511, "line:version"}},
        {std::string(505, 'x') + " version\n", false, {"line:" + std::string(505, 'x') + " versi"}},
        {std::string(510, 'x') + "\nv\n", false, {"line:" + std::string(510, 'x'), "line:v"}},
        {"upl\n", false, {"line:upl"}},
        {"upload\nversion\n", false, {"bad args", "line:version"}},
        {"uploadx y\nversion\n", false, {"bad args", "line:version"}},
        {"upload a.txt aGVsbG8=\nversion\n",
         false,
         {"upload", "name:a.txt", "group:aGVs", "group:bG8=", "end", "line:version"}},
        {"upload a.txt aGVsbG8=\r\n",
         false,
         {"upload", "name:a.txt", "group:aGVs", "group:bG8=", "end"}},
        // A last group shorter than four characters is dropped.
        {"upload a.txt aGk\nversion\n", false, {"upload", "name:a.txt", "end", "line:version"}},
        {"upload ../x aGk=\nversion\n", false, {"upload", "bad name", "line:version"}},
        {"upload b.bin\nversion\n", false, {"upload", "bad name", "line:version"}},
        {"upload .. aGk=\nversion\n", false, {"upload", "name:..", "line:version"}},
        {"upload " + std::string(511, 'n') + "aGk=\n",
         false,
         {"upload", "name:" + std::string(511, 'n'), "group:aGk=", "end"}},
        // A connection that closes ends the line or the upload under way.
        {"vers", true, {"line:vers"}},
        {"upload a b", true, {"upload", "name:a", "end"}},
        {"upload a", true, {"upload"}},
        {std::string(600, 'x'), true, {"line:" + x511}},
    };
    for (const auto& c : cases)
        for (size_t piece : {c.bytes.size(), size_t(1), size_t(3), size_t(7)})
            EXPECT_EQ(itemsOf(c.bytes, piece, c.closed), c.items)
                << c.bytes.substr(0, 40) << " in pieces of " << piece;
}

// A peer that reads nothing takes what its socket holds; the rest waits, and the queue stops at
// its limit.
TEST(ConsoleRepliesTest, QueuesUpToItsLimitAndWritesWithoutWaiting)
{
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    ConsoleReplies replies;
    const std::string chunk(100000, 'r');
    size_t queued = 0;
    while (queued <= 2000000 && replies.add(chunk.data(), chunk.size(), 1000000))
        queued += chunk.size();
    EXPECT_EQ(queued, 1000000u);
    EXPECT_EQ(replies.queued(), queued);

    EXPECT_TRUE(replies.writeTo(ends[0]));
    EXPECT_GT(replies.queued(), 0u) << "the socket cannot hold a megabyte";
    EXPECT_LT(replies.queued(), queued);

    std::string received;
    while (received.size() < queued)
    {
        ASSERT_TRUE(replies.writeTo(ends[0]));
        char buffer[65536];
        const ssize_t got = recv(ends[1], buffer, sizeof(buffer), MSG_DONTWAIT);
        if (got > 0)
            received.append(buffer, static_cast<size_t>(got));
    }
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(received, std::string(queued, 'r'));

    close(ends[1]);
    ASSERT_TRUE(replies.add("gone", 4, 1000000));
    EXPECT_FALSE(replies.writeTo(ends[0])) << "a broken connection is told, without a signal";
    close(ends[0]);
}

} // namespace
