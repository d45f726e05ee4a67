#pragma once

#include <cstddef>
#include <string>

namespace kite {

// What one console client has sent, taken apart into command lines and uploads in whatever pieces
// the bytes arrive, so that the console's select loop never waits for the rest of a line. A line
// holds at most 511 bytes; the rest of a longer one is skipped.
class ConsoleInput
{
public:
    static constexpr size_t kLineLength = 511;

    // What next() found. NONE: more bytes are needed. LINE: a command line, without its newline.
    // UPLOAD: a line began with "upload "; readUploadName takes the name. UPLOAD_BAD_ARGS:
    // "upload" with no space after it. UPLOAD_NAME: the file name; readUploadPayload takes the
    // payload. UPLOAD_BAD_NAME: the name held a refused character. UPLOAD_GROUP: four characters
    // of the payload. UPLOAD_END: the payload's line ended; a shorter last group is dropped.
    enum class Kind
    {
        NONE,
        LINE,
        UPLOAD,
        UPLOAD_BAD_ARGS,
        UPLOAD_NAME,
        UPLOAD_BAD_NAME,
        UPLOAD_GROUP,
        UPLOAD_END,
    };
    struct Item
    {
        Kind kind = Kind::NONE;
        std::string text;
    };

    void append(const char* bytes, size_t length);
    // The connection closed: a line or payload under way ends as if its newline had come.
    void close();
    Item next();

    // Answers to UPLOAD and UPLOAD_NAME. Unless one is called before the next item, the rest of
    // the line is skipped: a refused upload never runs as commands.
    void readUploadName() { _mode = Mode::UPLOAD_NAME; }
    void readUploadPayload() { _mode = Mode::UPLOAD_PAYLOAD; }

private:
    enum class Mode
    {
        LINE,
        SKIP,
        UPLOAD_NAME,
        UPLOAD_PAYLOAD,
    };

    Item nextLine();
    Item nextName();
    Item nextGroup();
    bool skipToNextLine();
    // Where the first newline lies among the next `within` unread bytes; npos when none does.
    size_t findNewline(size_t within) const;
    size_t available() const { return _bytes.size() - _read; }

    std::string _bytes;
    size_t _read = 0;
    Mode _mode = Mode::LINE;
    std::string _name;
};

} // namespace kite
