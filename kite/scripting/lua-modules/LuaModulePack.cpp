/*
 * Converts between Lua values and binary records described by a format string, and adds both
 * directions to the global table string. FormatReader turns the format into codes with counts and
 * tracks the byte order; pack appends one field per argument to a string, while unpack drives an
 * Unpacker that moves a position through the data and pushes what it reads. Both directions share
 * the width tables and orderBytes, so a change to a code's width must suit both. Data that ends
 * too early is no error: unpack returns what it got and where it stopped.
 */
#include "kite/scripting/lua-modules/LuaModulePack.h"

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"
#include "kite/scripting/lua-modules/LuaModuleErrors.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr long kMostCount = 2147483647L;

// Walks a format: one code at a time, with its count and the byte order in force.
class FormatReader
{
public:
    // The reader keeps a pointer into the format string without copying it, so that argument must
    // stay on the Lua stack while the reader is used.
    FormatReader(lua_State* L, int formatArgument)
        : _state(L)
        , _argument(formatArgument)
        , _format(luaL_checkstring(L, formatArgument))
    {
    }

    // The next code that reads or writes a value, with its count; false at the end of the format.
    bool next(char* code, long* count, bool* defaultCount)
    {
        while (*_format != '\0')
        {
            const char c = *_format++;
            switch (c)
            {
            case ' ':
            case ',':
                continue;
            case '<':
            case '=':
                // A byte order mark yields no value and holds for the codes after it until the
                // next mark: in ">HH<H" the first two fields are big-endian and the last is
                // little-endian.
                _bigEndian = false;
                continue;
            case '>':
                _bigEndian = true;
                continue;
            default:
                // strchr would also match a zero character, as it counts the terminator; the loop
                // condition has already ruled that out for c.
                if (std::strchr("zpPaAfdncbhHiIlL", c) == nullptr)
                {
                    const std::string message = std::string("bad code `") + c + "'";
                    luaL_argerror(_state, _argument, message.c_str());
                }
                *code = c;
                *defaultCount = !std::isdigit(static_cast<unsigned char>(*_format));
                *count = *defaultCount ? 1 : readCount();
                return true;
            }
        }
        return false;
    }

    bool bigEndian() const { return _bigEndian; }

private:
    // Reads the digits after a code and leaves the format at the first character that is no digit:
    // "H12b" gives 12 and stops at b. A count of 0 is allowed, and in pack it then takes no
    // argument.
    long readCount()
    {
        long count = 0;
        while (std::isdigit(static_cast<unsigned char>(*_format)))
        {
            count = count * 10 + (*_format++ - '0');
            if (count > kMostCount)
                luaL_argerror(_state, _argument, "bad count");
        }
        return count;
    }

    lua_State* _state;
    int _argument;
    const char* _format;
    bool _bigEndian = false;
};

// Bytes per number field. The string codes are sorted out by the callers and must not get here,
// since the default would give them 8.
std::size_t numberWidth(char code)
{
    switch (code)
    {
    case 'c':
    case 'b':
        return 1;
    case 'h':
    case 'H':
        return 2;
    case 'f':
    case 'i':
    case 'I':
        return 4;
    default: // d n l L
        return 8;
    }
}

// The machine is little-endian; big-endian fields are the bytes reversed.
void orderBytes(char* bytes, std::size_t width, bool bigEndian)
{
    if (bigEndian)
        std::reverse(bytes, bytes + width);
}

// Copies the number's bytes into a field: 258 as H is 02 01, or 01 02 after ">". For the integer
// codes memcpy takes the low bytes of a 64-bit value, so 300 as b is stored as 300 - 256 = 44.
void appendNumber(std::string* out, char code, lua_Number number, bool bigEndian)
{
    char bytes[8];
    const std::size_t width = numberWidth(code);
    if (code == 'f')
    {
        const auto value = static_cast<float>(number);
        std::memcpy(bytes, &value, width);
    }
    else if (code == 'd' || code == 'n')
    {
        const auto value = static_cast<double>(number);
        std::memcpy(bytes, &value, width);
    }
    else
    {
        // Truncated toward zero; the low bytes are the narrow types' values.
        const auto value = code == 'L' && number >= 9223372036854775808.0
                               ? static_cast<std::uint64_t>(number)
                               : static_cast<std::uint64_t>(static_cast<std::int64_t>(number));
        std::memcpy(bytes, &value, width);
    }
    orderBytes(bytes, width, bigEndian);
    out->append(bytes, width);
}

// The low bytes of the length: the length modulo what the field can state.
void appendLength(std::string* out, std::uint64_t length, std::size_t width, bool bigEndian)
{
    char bytes[8];
    std::memcpy(bytes, &length, width);
    orderBytes(bytes, width, bigEndian);
    out->append(bytes, width);
}

// Width of the length field before a counted string: one byte for p, two for P, eight for a, the
// remaining code that has one.
std::size_t lengthWidth(char code)
{
    return code == 'p' ? 1 : code == 'P' ? 2 : 8;
}

// A count repeats the code over that many arguments, for the string codes too: "A3" here joins
// three whole strings, while in unpack it reads one string of three bytes.
int pack(lua_State* L)
{
    FormatReader format(L, 1);
    std::string out;
    int argument = 2;
    char code = 0;
    long count = 0;
    bool defaultCount = true;
    while (format.next(&code, &count, &defaultCount))
    {
        for (long i = 0; i < count; ++i, ++argument)
        {
            // Number codes are handled first; the continue still advances both the count and the
            // argument.
            if (std::strchr("zpPaA", code) == nullptr)
            {
                appendNumber(&out, code, luaL_checknumber(L, argument), format.bigEndian());
                continue;
            }
            std::size_t length = 0;
            const char* text = luaL_checklstring(L, argument, &length);
            // The length is cut to its field's width while the whole string follows, as other
            // writers of these records do: a longer string reads back shortened.
            if (code == 'p' || code == 'P' || code == 'a')
                appendLength(&out, length, lengthWidth(code), format.bigEndian());
            out.append(text, length);
            if (code == 'z')
                out.push_back('\0');
        }
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

// Reads values from the data, pushing each one; stops when a value needs more bytes than remain.
class Unpacker
{
public:
    // The data is borrowed from a Lua string, which must stay on the stack while values are read.
    Unpacker(lua_State* L, const char* data, std::size_t size, std::size_t position)
        : _state(L)
        , _data(data)
        , _size(size)
        , _position(position)
        , _pushed(0)
    {
    }

    // False once the data is used up for this value.
    bool read(char code, long count, bool bigEndian)
    {
        // For A the count is a byte length and gives a single string; for the other codes it is a
        // number of values.
        if (code == 'A')
            return readString(static_cast<std::size_t>(count));
        for (long i = 0; i < count; ++i)
        {
            const bool done = code == 'z' ? readZeroEnded()
                              : (code == 'p' || code == 'P' || code == 'a')
                                  ? readCounted(code, bigEndian)
                                  : readNumber(code, bigEndian);
            // Values pushed before the data ran out stay as results. With three bytes and "H2" the
            // first number is pushed, the second finds one byte left, and the position stays at
            // that byte.
            if (!done)
                return false;
        }
        return true;
    }

    std::size_t position() const { return _position; }
    int pushed() const { return _pushed; }

private:
    std::size_t remaining() const { return _position <= _size ? _size - _position : 0; }

    // Must run before each push, as it also counts the result. It asks for two slots: one for the
    // value and one spare, which unpack needs to push the final position after the last value.
    void reserve()
    {
        if (!lua_checkstack(_state, 2))
            kite::luamodules::raiseMessage(_state, "too many results");
        ++_pushed;
    }

    // Leaves the position alone when too few bytes remain. A length of 0 succeeds even at the end
    // of the data and pushes an empty string.
    bool readString(std::size_t length)
    {
        if (length > remaining())
            return false;
        reserve();
        lua_pushlstring(_state, _data + _position, length);
        _position += length;
        return true;
    }

    bool readZeroEnded()
    {
        const void* end = remaining() ? std::memchr(_data + _position, '\0', remaining()) : nullptr;
        if (end == nullptr)
            return false;
        const std::size_t length = static_cast<const char*>(end) - (_data + _position);
        reserve();
        lua_pushlstring(_state, _data + _position, length);
        // The zero is consumed but is not part of the result: "ab", zero, "c" gives "ab" and moves
        // on by 3.
        _position += length + 1;
        return true;
    }

    bool readCounted(char code, bool bigEndian)
    {
        const std::size_t width = lengthWidth(code);
        if (width > remaining())
            return false;
        // Cleared first because p and P fill only one or two of the eight bytes that are then read
        // as a 64-bit length.
        char bytes[8] = {};
        std::memcpy(bytes, _data + _position, width);
        orderBytes(bytes, width, bigEndian);
        std::uint64_t length = 0;
        std::memcpy(&length, bytes, width);
        // Compared with what remains after the length word, so no sum can wrap.
        if (length > remaining() - width)
            return false;
        // The position moves past the length field only now that the string is known to fit; on a
        // failure it still points at that field.
        _position += width;
        return readString(static_cast<std::size_t>(length));
    }

    bool readNumber(char code, bool bigEndian)
    {
        const std::size_t width = numberWidth(code);
        if (width > remaining())
            return false;
        char bytes[8] = {};
        std::memcpy(bytes, _data + _position, width);
        orderBytes(bytes, width, bigEndian);
        _position += width;
        reserve();
        lua_pushnumber(_state, numberOf(code, bytes));
        return true;
    }

    // The code decides sign and type: the byte FF is -1 as c and 255 as b. 64-bit integers beyond
    // 2^53 are rounded when they become a double.
    static lua_Number numberOf(char code, const char* bytes)
    {
        switch (code)
        {
        case 'c':
            return static_cast<signed char>(bytes[0]);
        case 'b':
            return static_cast<unsigned char>(bytes[0]);
        case 'h':
            return load<std::int16_t>(bytes);
        case 'H':
            return load<std::uint16_t>(bytes);
        case 'i':
            return load<std::int32_t>(bytes);
        case 'I':
            return load<std::uint32_t>(bytes);
        case 'l':
            return static_cast<lua_Number>(load<std::int64_t>(bytes));
        case 'L':
            return static_cast<lua_Number>(load<std::uint64_t>(bytes));
        case 'f':
            return load<float>(bytes);
        default:
            return load<double>(bytes);
        }
    }

    // Copies the bytes instead of casting the pointer, because the buffer need not be aligned for
    // T.
    template <class T>
    static T load(const char* bytes)
    {
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

    lua_State* _state;
    const char* _data;
    std::size_t _size;
    std::size_t _position;
    int _pushed;
};

// Returns the 1-based position after the last value read, then the values. That position can be
// given as init to a later call to go on from there.
int unpack(lua_State* L)
{
    std::size_t size = 0;
    const char* data = luaL_checklstring(L, 1, &size);
    FormatReader format(L, 2);
    const lua_Number init = luaL_optnumber(L, 3, 1);
    luaL_argcheck(L, init >= 1, 3, "initial position must be 1 or more");
    // Turns the 1-based position into an offset: with three bytes, init 3 gives offset 2, and 4 or
    // more gives 3, where nothing remains.
    const std::size_t start =
        init > static_cast<lua_Number>(size) ? size : static_cast<std::size_t>(init) - 1;
    // The position goes first: its slot is taken now and filled at the end.
    lua_settop(L, 2);
    lua_pushnil(L);
    const int positionSlot = lua_gettop(L);
    Unpacker unpacker(L, data, size, start);
    char code = 0;
    long count = 0;
    bool defaultCount = true;
    // A value that does not fit ends the loop, so the codes after it are neither read nor checked.
    while (format.next(&code, &count, &defaultCount)
           && unpacker.read(code, count, format.bigEndian()))
    {
    }
    lua_pushnumber(L, static_cast<lua_Number>(unpacker.position() + 1));
    lua_replace(L, positionSlot);
    return unpacker.pushed() + 1;
}

} // namespace

int luaopen_pack(lua_State* L)
{
    lua_getglobal(L, "string");
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        lua_newtable(L);
        // The copy goes to the global while the table itself stays on the stack for the two fields
        // below.
        lua_pushvalue(L, -1);
        lua_setglobal(L, "string");
    }
    lua_pushcfunction(L, pack);
    lua_setfield(L, -2, "pack");
    lua_pushcfunction(L, unpack);
    lua_setfield(L, -2, "unpack");
    lua_pop(L, 1);
    return 0;
}
