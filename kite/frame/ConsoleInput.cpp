/*
 * Cuts the bytes of one client into items: command lines and the parts of an upload. Bytes go in
 * through append in pieces of any size, and next takes items out, with an empty Item meaning that
 * more bytes are needed. The mode, the read offset and the partial name persist between calls, so
 * an item may be split across pieces.
 */
#include "kite/frame/ConsoleInput.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kite {

namespace {

constexpr char kUpload[] = "upload";
constexpr size_t kUploadLength = sizeof(kUpload) - 1;
// Characters no uploaded file name may hold: with them a name could leave the writable folder.
const char kRefusedNameCharacters[] = ":/\\?%*<>\"|\r\n\t";

} // namespace

void ConsoleInput::append(const char* bytes, size_t length)
{
    // What was read goes once per piece, not once per line.
    _bytes.erase(0, _read);
    _read = 0;
    _bytes.append(bytes, length);
}

void ConsoleInput::close()
{
    // Ends what the client left unfinished. An open payload gets its newline even with no bytes
    // waiting, so that UPLOAD_END still comes out; a line gets one only if bytes are waiting, or
    // an empty line would appear.
    if ((_mode == Mode::LINE && available() > 0) || _mode == Mode::UPLOAD_PAYLOAD)
        append("\n", 1);
}

ConsoleInput::Item ConsoleInput::next()
{
    for (;;)
    {
        switch (_mode)
        {
        case Mode::LINE:
            return nextLine();
        case Mode::SKIP:
            if (!skipToNextLine())
                return Item{};
            break;
        case Mode::UPLOAD_NAME:
            return nextName();
        case Mode::UPLOAD_PAYLOAD:
            return nextGroup();
        }
    }
}

bool ConsoleInput::skipToNextLine()
{
    const size_t newline = findNewline(available());
    if (newline == std::string::npos)
    {
        // The bytes are given up but the mode stays SKIP, so the next piece goes on being
        // discarded up to its first newline.
        _read = _bytes.size();
        return false;
    }
    _read += newline + 1;
    _mode = Mode::LINE;
    return true;
}

// "upload" and the byte after it decide whether a line is an upload; other lines end at their
// newline or after 511 bytes.
ConsoleInput::Item ConsoleInput::nextLine()
{
    const size_t prefix = std::min(available(), kUploadLength);
    // Compares only the bytes that have arrived: "upl" still matches and waits for more, while
    // "upl\n" differs at the fourth byte and is an ordinary line.
    if (prefix > 0 && _bytes.compare(_read, prefix, kUpload, prefix) == 0)
    {
        if (available() <= kUploadLength)
            return Item{};
        const char after = _bytes[_read + kUploadLength];
        _read += kUploadLength + 1;
        if (after == ' ')
        {
            _mode = Mode::SKIP;
            return Item{Kind::UPLOAD, std::string()};
        }
        // When the byte was the newline, the line is already used up, and skipping would swallow
        // the next one.
        if (after != '\n')
            _mode = Mode::SKIP;
        return Item{Kind::UPLOAD_BAD_ARGS, std::string()};
    }
    const size_t newline = findNewline(std::min(available(), kLineLength));
    if (newline != std::string::npos)
    {
        Item line{Kind::LINE, _bytes.substr(_read, newline)};
        _read += newline + 1;
        return line;
    }
    if (available() < kLineLength)
        return Item{};
    // Of a 600-byte line the first 511 bytes are delivered and SKIP discards the other 89.
    Item line{Kind::LINE, _bytes.substr(_read, kLineLength)};
    _read += kLineLength;
    _mode = Mode::SKIP;
    return line;
}

// A space ends the name and is used up; after 511 bytes the name ends where it is.
ConsoleInput::Item ConsoleInput::nextName()
{
    while (available() > 0)
    {
        const char byte = _bytes[_read++];
        // strchr also matches the list's terminating zero, so a zero byte in a name is refused
        // too.
        if (byte != ' ' && std::strchr(kRefusedNameCharacters, byte) != nullptr)
        {
            _name.clear();
            _mode = byte == '\n' ? Mode::LINE : Mode::SKIP;
            return Item{Kind::UPLOAD_BAD_NAME, std::string()};
        }
        if (byte != ' ')
            _name += byte;
        if (byte == ' ' || _name.size() == kLineLength)
        {
            _mode = Mode::SKIP;
            return Item{Kind::UPLOAD_NAME, std::exchange(_name, std::string())};
        }
    }
    return Item{};
}

ConsoleInput::Item ConsoleInput::nextGroup()
{
    const size_t length = std::min<size_t>(available(), 4);
    const size_t newline = findNewline(length);
    if (newline != std::string::npos)
    {
        // One to three bytes before the newline form no full group and are dropped with it.
        _read += newline + 1;
        _mode = Mode::LINE;
        return Item{Kind::UPLOAD_END, std::string()};
    }
    if (length < 4)
        return Item{};
    Item group{Kind::UPLOAD_GROUP, _bytes.substr(_read, 4)};
    _read += 4;
    return group;
}

// The result is an offset from _read, not from the start of _bytes.
size_t ConsoleInput::findNewline(size_t within) const
{
    const void* found = std::memchr(_bytes.data() + _read, '\n', within);
    return found ? static_cast<const char*>(found) - (_bytes.data() + _read) : std::string::npos;
}

} // namespace kite
