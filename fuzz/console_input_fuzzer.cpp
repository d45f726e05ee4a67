// Takes console client bytes apart as the console does, in pieces whose size the first byte
// picks, and checks that the pieces give what the bytes all at once give, and that no line, name
// or payload group passes its bounds.
#include "kite/frame/ConsoleInput.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using kite::ConsoleInput;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

// Every item as kind and text; uploads answered as the console answers them with uploads on.
std::vector<std::string> itemsOf(const uint8_t* data, size_t size, size_t piece)
{
    ConsoleInput input;
    std::vector<std::string> items;
    auto drain = [&]() {
        for (ConsoleInput::Item item = input.next(); item.kind != ConsoleInput::Kind::NONE;
             item = input.next())
        {
            switch (item.kind)
            {
            case ConsoleInput::Kind::LINE:
                check(item.text.size() <= ConsoleInput::kLineLength);
                check(item.text.find('\n') == std::string::npos);
                break;
            case ConsoleInput::Kind::UPLOAD:
                input.readUploadName();
                break;
            case ConsoleInput::Kind::UPLOAD_NAME:
                check(item.text.size() <= ConsoleInput::kLineLength);
                check(item.text.find_first_of(":/\\?%*<>\"|\r\n\t ") == std::string::npos);
                if (item.text != "..")
                    input.readUploadPayload();
                break;
            case ConsoleInput::Kind::UPLOAD_GROUP:
                check(item.text.size() == 4 && item.text.find('\n') == std::string::npos);
                break;
            default:
                break;
            }
            items.push_back(std::to_string(static_cast<int>(item.kind)) + item.text);
        }
    };
    for (size_t at = 0; at < size; at += piece)
    {
        input.append(reinterpret_cast<const char*>(data) + at, std::min(piece, size - at));
        drain();
    }
    input.close();
    drain();
    return items;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t piece = data[0] % 16 + 1;
    check(itemsOf(data + 1, size - 1, piece) == itemsOf(data + 1, size - 1, size));
    return 0;
}
