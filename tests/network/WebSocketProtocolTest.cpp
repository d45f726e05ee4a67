/*
 * Checks WebSocket framing and the opening handshake on bytes in memory, with no connection
 * involved. Server frames are built by hand, fed to a reader in pieces, and the resulting events
 * are turned into strings so that a whole sequence can be compared at once. Written frames take
 * the reverse path: they are parsed and unmasked here, independently of the reader, which refuses
 * masked frames. The handshake tests take the key out of the generated request to build a matching
 * answer, so request and answer must belong to the same handshake object.
 */
#include "kite/network/WsFrameReader.h"
#include "kite/network/WsFrameWriter.h"
#include "kite/network/WsHandshake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite::network {
namespace {

using Kind = WsFrameReader::Event::Kind;

// A server frame: header bytes given as numbers, then the payload text.
std::string frame(std::initializer_list<int> header, const std::string& payload = "")
{
    // The length bytes are the caller's own and are not computed from the payload, so a case can
    // claim a length that it does not deliver.
    std::string bytes;
    for (int byte : header)
        bytes += static_cast<char>(byte);
    return bytes + payload;
}

// Events as "KIND:payload" ("text"/"binary" for messages, "status N" for close and failure).
std::vector<std::string> eventsOf(const std::vector<WsFrameReader::Event>& events)
{
    std::vector<std::string> shown;
    for (const WsFrameReader::Event& event : events)
    {
        // Copied by range, so zero bytes in a payload survive. A close shows its status alone; its
        // reason is not compared.
        const std::string payload(event.payload.begin(), event.payload.end());
        switch (event.kind)
        {
        case Kind::MESSAGE:
            // The parentheses matter: without them the payload would be added to "text:" alone and
            // binary messages would lose theirs.
            shown.push_back((event.binary ? "binary:" : "text:") + payload);
            break;
        case Kind::PING:
            shown.push_back("ping:" + payload);
            break;
        case Kind::PONG:
            shown.push_back("pong:" + payload);
            break;
        case Kind::CLOSE:
            shown.push_back("close " + std::to_string(event.status));
            break;
        case Kind::FAILURE:
            shown.push_back("fail " + std::to_string(event.status));
            break;
        }
    }
    return shown;
}

TEST(WsFrameReaderTest, ServerFramesBecomeMessagesAndWhatNoServerMaySendFailsWithItsStatus)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        // The complete list expected, so a stray event after a close or a failure fails the case
        // too.
        std::vector<std::string> events;
    };
    // 126 is the shortest payload that needs the 16-bit length form, and one byte more than a
    // control frame may carry, so it serves both a good and a bad case.
    const std::string long126(126, 'q');
    // In the headers, 0x80 in the first byte marks a final fragment and the low four bits are the
    // opcode: 0x01 begins a text, 0x80 ends it. Close statuses are big-endian, so 03 E8 is 1000
    // and 03 ED is 1005. The over-limit length is 2^32, which would become 0 if cut to 32 bits.
    const std::vector<Case> cases = {
        {"text", frame({0x81, 2}, "hi"), {"text:hi"}},
        {"empty binary", frame({0x82, 0}), {"binary:"}},
        {"16-bit length", frame({0x82, 126, 0, 126}, long126), {"binary:" + long126}},
        {"fragments with a ping between",
         frame({0x01, 3}, "hel") + frame({0x89, 1}, "p") + frame({0x80, 2}, "lo"),
         {"ping:p", "text:hello"}},
        {"a character split across fragments",
         frame({0x01, 1}, "\xC3") + frame({0x80, 1}, "\xA9"),
         {"text:\xC3\xA9"}},
        {"pong", frame({0x8A, 0}), {"pong:"}},
        {"close with status and reason",
         frame({0x88, 4}, "\x03\xE8ok") + frame({0x81, 1}, "x"),
         {"close 1000"}},
        {"close without status", frame({0x88, 0}), {"close 1005"}},
        {"masked", frame({0x81, 0x82, 1, 2, 3, 4}, "ab"), {"fail 1002"}},
        {"reserved bit", frame({0xC1, 0}), {"fail 1002"}},
        {"reserved opcode", frame({0x83, 0}), {"fail 1002"}},
        {"fragmented control frame", frame({0x09, 0}), {"fail 1002"}},
        {"control frame of 126 bytes", frame({0x89, 126, 0, 126}, long126), {"fail 1002"}},
        {"continuation without a message", frame({0x80, 0}), {"fail 1002"}},
        {"a message inside another", frame({0x01, 1}, "a") + frame({0x81, 1}, "b"), {"fail 1002"}},
        {"64-bit length with its top bit",
         frame({0x82, 127, 0x80, 0, 0, 0, 0, 0, 0, 1}),
         {"fail 1002"}},
        {"close of one byte", frame({0x88, 1}, "x"), {"fail 1002"}},
        {"close with a status no peer sends", frame({0x88, 2}, "\x03\xED"), {"fail 1002"}},
        {"text that is not UTF-8", frame({0x81, 2}, "\xFF\xFE"), {"fail 1007"}},
        {"close reason that is not UTF-8", frame({0x88, 3}, "\x03\xE8\xFF"), {"fail 1007"}},
        // Refused at its header, before a byte of it is kept.
        {"message over the limit", frame({0x82, 127, 0, 0, 0, 1, 0, 0, 0, 0}), {"fail 1009"}},
        {"fragments adding up past the limit",
         frame({0x02, 126, 0, 200}, std::string(200, 'a')) + frame({0x80, 126, 0, 100}),
         {"fail 1009"}},
    };
    for (const Case& tested : cases)
    {
        // Whole, and one byte at a time: frames split anywhere read the same.
        for (const size_t piece : {tested.bytes.size(), size_t(1)})
        {
            SCOPED_TRACE(std::string(tested.what) + (piece == 1 ? " (byte by byte)" : ""));
            // A new reader for each pass, as it carries state between reads. The limit of 256
            // admits the 126-byte message but not fragments of 200 and 100 bytes, 300 together.
            WsFrameReader reader(256);
            std::vector<WsFrameReader::Event> events;
            // Feeding goes on after a failure or close, so the remaining bytes must add no event.
            // The minimum keeps the last piece inside the text.
            for (size_t at = 0; at < tested.bytes.size(); at += piece)
                reader.read(tested.bytes.data() + at, std::min(piece, tested.bytes.size() - at),
                            events);
            EXPECT_EQ(eventsOf(events), tested.events);
        }
    }
}

// What the client writes, read back by unmasking it as a server would.
std::vector<std::string> clientFrames(const std::vector<char>& bytes)
{
    std::vector<std::string> frames;
    size_t at = 0;
    while (at < bytes.size())
    {
        // Indexes from the start of the current frame, as `at` is captured by reference. Unsigned,
        // so that bytes of 0x80 and above do not turn negative in the shifts and sums.
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
        EXPECT_TRUE(byte(1) & 0x80) << "every client frame is masked";
        size_t length = byte(1) & 0x7F;
        size_t header = 2;
        // Only the 7-bit and 16-bit lengths are parsed, which is enough for fragments of 2048
        // bytes: 126, 8, 0 gives 8 * 256 + 0 = 2048.
        if (length == 126)
        {
            length = (byte(2) << 8) | byte(3);
            header = 4;
        }
        std::string payload;
        // The four mask bytes follow the header and the payload follows them. XOR with the same
        // repeating mask restores the text.
        for (size_t i = 0; i < length; ++i)
            payload += static_cast<char>(bytes[at + header + 4 + i] ^ bytes[at + header + i % 4]);
        // The first byte is shown in decimal, final bit included: 2 is a binary fragment with more
        // to come, 128 a last continuation, 129 a whole text and 136 a close.
        frames.push_back(std::to_string(byte(0)) + ":" + payload);
        at += header + 4 + length;
    }
    return frames;
}

TEST(WsFrameWriterTest, MessagesGoOutMaskedInFragmentsOf2048Bytes)
{
    // All three calls append to one buffer, so the test also shows that earlier frames are left
    // intact.
    std::vector<char> out;
    // 2052 bytes: one full fragment and a second of four bytes. The empty text after it must still
    // produce a frame, and status 1002 appears as 03 EA.
    const std::string message = std::string(2048, 'a') + "tail";
    WsFrameWriter::appendMessage(out, true, message.data(), message.size());
    WsFrameWriter::appendMessage(out, false, "", 0);
    WsFrameWriter::appendClose(out, 1002);
    EXPECT_EQ(clientFrames(out), (std::vector<std::string>{"2:" + std::string(2048, 'a'),
                                                           "128:tail", "129:", "136:\x03\xEA"}));
}

class WsHandshakeTest : public testing::Test
{
protected:
    // The answer a server gives the request, with the fields given.
    std::string answer(const std::string& status, const std::string& fields) const
    {
        // Each field must bring its own line end; the last one here is the blank line that ends
        // the answer.
        return "HTTP/1.1 " + status + "\r\n" + fields + "\r\n";
    }
    std::string goodFields(const WsHandshake& handshake) const
    {
        const std::string& request = handshake.request();
        // 19 is the length of the searched name with its colon and space, so `key` is where the
        // value begins.
        const size_t key = request.find("Sec-WebSocket-Key: ") + 19;
        // The mixed case of "WebSocket" and the list in Connection are deliberate parts of an
        // answer that must be accepted: an exact string comparison would refuse it.
        return "Upgrade: WebSocket\r\nConnection: keep-alive, Upgrade\r\nSec-WebSocket-Accept: "
               + WsHandshake::acceptFor(request.substr(key, request.find("\r\n", key) - key))
               + "\r\n";
    }
};

TEST_F(WsHandshakeTest, TheProofOfTheKeyIsTheProtocolsOwn)
{
    // A fixed pair is needed because the other tests compute their proof with acceptFor itself,
    // and would agree with it even if it were wrong.
    EXPECT_EQ(WsHandshake::acceptFor("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
    const WsHandshake handshake("example.org", 8080, false, "/chat?x=1", {"chat", "v2"});
    const std::string& request = handshake.request();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix,
    // including the port in Host.
    EXPECT_EQ(request.rfind("GET /chat?x=1 HTTP/1.1\r\nHost: example.org:8080\r\n", 0), 0u);
    EXPECT_NE(request.find("Sec-WebSocket-Protocol: chat, v2\r\n"), std::string::npos);
    EXPECT_NE(WsHandshake("h", 1, false, "/", {}).request().find("Sec-WebSocket-Key"),
              handshake.request().find("Sec-WebSocket-Key"));
}

TEST_F(WsHandshakeTest, OnlyAnUpgradeOfThisRequestIsAccepted)
{
    struct Case
    {
        const char* what;
        std::string status;
        std::string extraFields;
        // When false, the answer carries just an Upgrade field and the extra fields, without
        // Connection or a valid proof.
        bool withGoodFields;
        WsHandshake::Result result;
    };
    const std::vector<Case> cases = {
        {"the upgrade", "101 Switching Protocols", "", true, WsHandshake::Result::ACCEPTED},
        {"an offered protocol", "101 OK", "Sec-WebSocket-Protocol: v2\r\n", true,
         WsHandshake::Result::ACCEPTED},
        {"another status", "200 OK", "", true, WsHandshake::Result::REFUSED},
        {"no upgrade fields", "101 OK", "", false, WsHandshake::Result::REFUSED},
        {"a protocol not offered", "101 OK", "Sec-WebSocket-Protocol: other\r\n", true,
         WsHandshake::Result::REFUSED},
        {"an extension", "101 OK", "Sec-WebSocket-Extensions: permessage-deflate\r\n", true,
         WsHandshake::Result::REFUSED},
        {"a wrong proof", "101 OK", "Sec-WebSocket-Accept: AAAA\r\n", false,
         WsHandshake::Result::REFUSED},
    };
    for (const Case& tested : cases)
    {
        SCOPED_TRACE(tested.what);
        // Made anew for each case: it holds both the key that the answer must prove and the bytes
        // read so far.
        WsHandshake handshake("127.0.0.1", 80, false, "/", {"v1", "v2"});
        const std::string text =
            answer(tested.status, (tested.withGoodFields ? goodFields(handshake)
                                                         : std::string("Upgrade: websocket\r\n"))
                                      + tested.extraFields)
            + "\x81\x02hi";
        // The answer arrives a byte at a time, its last byte with the first frame.
        const size_t last = text.find("\r\n\r\n") + 3;
        // Even an answer to be refused stays pending here: the verdict on "200 OK" comes with the
        // final line feed, not with the status line.
        for (size_t at = 0; at < last; ++at)
            ASSERT_EQ(handshake.read(text.data() + at, 1), WsHandshake::Result::PENDING);
        const WsHandshake::Result result = handshake.read(text.data() + last, text.size() - last);
        EXPECT_EQ(result, tested.result) << handshake.refusal();
        // The bytes after the blank line already belong to the first frame. They must be handed
        // back, or that message would be lost.
        if (result == WsHandshake::Result::ACCEPTED)
            EXPECT_EQ(handshake.rest(), "\x81\x02hi");
    }
}

TEST_F(WsHandshakeTest, AnEndlessAnswerIsRefusedAtItsLimit)
{
    WsHandshake handshake("127.0.0.1", 80, false, "/", {});
    // Contains no line end, so the header block can never be completed and only the size limit can
    // end the reading.
    const std::string filler(1000, 'x');
    WsHandshake::Result result = handshake.read("HTTP/1.1 101 OK\r\n", 17);
    size_t read = 17;
    // The bound of 1 MiB ends the loop even if the limit never takes effect; the result is then
    // still pending and the test fails.
    while (result == WsHandshake::Result::PENDING && read < 1 << 20)
    {
        result = handshake.read(filler.data(), filler.size());
        read += filler.size();
    }
    EXPECT_EQ(result, WsHandshake::Result::REFUSED);
    // The count includes the whole read that crossed the limit, hence the allowance of one filler.
    EXPECT_LE(read, WsHandshake::kMaxAnswerBytes + filler.size());
}

} // namespace
} // namespace kite::network
