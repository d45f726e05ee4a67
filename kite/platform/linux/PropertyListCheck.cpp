/*
 * Examines a property list before it is parsed and returns the reason to refuse it, or null to
 * accept it. The first bytes choose the path: "bplist" leads to a walk over the binary object
 * graph, anything else to a scan of XML tags. Both limit nesting to MAX_DEPTH. The binary walk
 * relies on BinaryList, whose trailer must pass hasValidTrailer before objects are read.
 */
#include "kite/platform/linux/PropertyListCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kite {

namespace {

bool startsWith(const char* at, const char* end, const char* prefix)
{
    const size_t length = strlen(prefix);
    return size_t(end - at) >= length && memcmp(at, prefix, length) == 0;
}

// The position just past `terminator`, searched from `from`; `end` when it never comes.
const char* pastTerminator(const char* from, const char* end, const char* terminator)
{
    const size_t length = strlen(terminator);
    for (const char* at = from; size_t(end - at) >= length; ++at)
    {
        if (memcmp(at, terminator, length) == 0)
        {
            return at + length;
        }
    }
    return end;
}

// Whether the tag name at `at` is a container ("array" or "dict"), followed by the end of the name.
bool isContainerName(const char* at, const char* end)
{
    for (const char* name : {"array", "dict"})
    {
        const size_t length = strlen(name);
        // The character after the name must end it: "dict>" and "array/" match, "dictionary" does
        // not.
        if (startsWith(at, end, name)
            && (size_t(end - at) == length || strchr("/> \t\r\n", at[length]) != nullptr))
        {
            return true;
        }
    }
    return false;
}

// The bytes 01 02 give 258. `size` may be at most 8, or the leading bytes would be shifted out.
uint64_t readBigEndian(const unsigned char* at, size_t size)
{
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i)
    {
        value = (value << 8) | at[i];
    }
    return value;
}

// The layout of a binary list: its trailer and offset table, and the objects they point at.
class BinaryList
{
public:
    // `size` must be at least TRAILER_SIZE, or _objectsEnd would wrap; refusalOfBinary tests that
    // first.
    BinaryList(const unsigned char* bytes, size_t size)
        : _bytes(bytes)
        , _objectsEnd(size - TRAILER_SIZE)
    {
        const unsigned char* trailer = bytes + _objectsEnd;
        _offsetSize = trailer[6];
        _refSize = trailer[7];
        _objectCount = readBigEndian(trailer + 8, 8);
        _top = readBigEndian(trailer + 16, 8);
        _table = readBigEndian(trailer + 24, 8);
    }

    static constexpr size_t TRAILER_SIZE = 32;
    static constexpr size_t HEADER_SIZE = 8;

    bool hasValidTrailer() const
    {
        // The order matters: the offset size is known to be nonzero before the division, and the
        // table to start by _objectsEnd before the subtraction. Dividing avoids an overflowing
        // product. With _objectsEnd 68, a table at 60 and 2-byte offsets, at most 4 objects fit.
        return _offsetSize >= 1 && _offsetSize <= 8 && _refSize >= 1 && _refSize <= 8
               && _objectCount > 0 && _top < _objectCount && _table >= HEADER_SIZE
               && _table <= _objectsEnd && _objectCount <= (_objectsEnd - _table) / _offsetSize;
    }
    uint64_t objectCount() const { return _objectCount; }
    uint64_t top() const { return _top; }

    // One object's marker and, for strings and containers, its count and where its contents begin.
    struct Object
    {
        unsigned char type = 0;
        uint64_t count = 0;
        size_t contents = 0;
    };

    // `index` must be below objectCount(). Marker 0xD3 gives type 0xD and count 3. For DF 10 14
    // the count nibble is 15, so the integer after it is read: one byte, count 20, contents three
    // bytes past the marker.
    bool readObject(uint64_t index, Object* object) const
    {
        const uint64_t offset = readBigEndian(_bytes + _table + index * _offsetSize, _offsetSize);
        if (offset < HEADER_SIZE || offset >= _objectsEnd)
        {
            return false;
        }
        const unsigned char marker = _bytes[offset];
        object->type = marker >> 4;
        object->count = marker & 0x0F;
        object->contents = size_t(offset) + 1;
        if (object->count == 0x0F && (object->type == 0x6 || isContainer(object->type)))
        {
            // A larger count follows as an integer object of 1, 2, 4 or 8 bytes.
            if (object->contents >= _objectsEnd)
            {
                return false;
            }
            const unsigned char integerMarker = _bytes[object->contents];
            // The low four bits are a power of two: 0x10 means 1 byte and 0x13 means 8.
            const size_t integerSize = size_t(1) << (integerMarker & 0x0F);
            if ((integerMarker >> 4) != 0x1 || integerSize > 8
                || _objectsEnd - object->contents - 1 < integerSize)
            {
                return false;
            }
            object->count = readBigEndian(_bytes + object->contents + 1, integerSize);
            object->contents += 1 + integerSize;
        }
        return true;
    }

    // Whether `count` items of `itemSize` bytes fit between the contents and the trailer.
    bool fits(const Object& object, uint64_t count, size_t itemSize) const
    {
        return object.contents <= _objectsEnd
               && count <= (_objectsEnd - object.contents) / itemSize;
    }

    // The object reference at position `i` of a container's contents; false when out of range.
    bool reference(const Object& container, uint64_t i, uint64_t* target) const
    {
        *target = readBigEndian(_bytes + container.contents + i * _refSize, _refSize);
        // The walk keeps one state and one height per object, so a target that passes can index
        // both.
        return *target < _objectCount;
    }

    size_t refSize() const { return _refSize; }
    const unsigned char* bytes() const { return _bytes; }

    static bool isContainer(unsigned char type)
    {
        return type == 0xA || type == 0xC || type == 0xD;
    }

private:
    const unsigned char* _bytes;
    size_t _objectsEnd;
    size_t _offsetSize = 0;
    size_t _refSize = 0;
    uint64_t _objectCount = 0;
    uint64_t _top = 0;
    uint64_t _table = 0;
};

} // namespace

// The reasons are string literals, so the caller has nothing to free.
const char* PropertyListCheck::refusal(const char* bytes, size_t size)
{
    if (!bytes || size == 0)
    {
        return "no data";
    }
    if (startsWith(bytes, bytes + size, "bplist"))
    {
        return refusalOfBinary(reinterpret_cast<const unsigned char*>(bytes), size);
    }
    return refusalOfXml(bytes, size);
}

// Counts open containers without building a tree. "<dict><array/></dict>" takes the depth to 1,
// leaves it there, and returns it to 0. Tags other than array and dict do not count.
const char* PropertyListCheck::refusalOfXml(const char* bytes, size_t size)
{
    const char* const end = bytes + size;
    size_t depth = 0;
    for (const char* at = static_cast<const char*>(memchr(bytes, '<', size)); at;
         at = at < end ? static_cast<const char*>(memchr(at, '<', size_t(end - at))) : nullptr)
    {
        // Comments, character data, declarations and instructions may hold text that looks like
        // tags; the parser skips them, so they are skipped whole here too.
        if (startsWith(at, end, "<!--"))
        {
            at = pastTerminator(at + 4, end, "-->");
        }
        else if (startsWith(at, end, "<![CDATA["))
        {
            at = pastTerminator(at + 9, end, "]]>");
        }
        else if (startsWith(at, end, "<?"))
        {
            at = pastTerminator(at + 2, end, "?>");
        }
        else if (startsWith(at, end, "<!"))
        {
            const char* close = pastTerminator(at + 2, end, ">");
            const char* subset = static_cast<const char*>(memchr(at, '[', size_t(close - at)));
            // Declarations inside a document type's [...] have their own ">", so the first one
            // found may not be the end. When a "[" comes before it, the search goes on to "]>".
            at = subset ? pastTerminator(subset, end, "]>") : close;
        }
        else if (startsWith(at, end, "</"))
        {
            // A closing tag at depth 0 is ignored, since the unsigned depth would wrap.
            depth -= isContainerName(at + 2, end) && depth > 0 ? 1 : 0;
            at += 2;
        }
        else
        {
            if (isContainerName(at + 1, end))
            {
                const char* close = pastTerminator(at + 1, end, ">");
                // An unterminated tag makes `close` the end of the data; the test for '>' keeps it
                // from passing as self-closing.
                const bool selfClosing = close - at >= 2 && close[-1] == '>' && close[-2] == '/';
                if (!selfClosing && ++depth > MAX_DEPTH)
                {
                    return "nested too deeply";
                }
            }
            ++at;
        }
    }
    return nullptr;
}

// Walks the graph with a stack of its own, so deep nesting costs no call stack. It refuses objects
// and contents out of bounds, NUL characters in two-byte strings, cycles and too much depth.
const char* PropertyListCheck::refusalOfBinary(const unsigned char* bytes, size_t size)
{
    if (size < BinaryList::HEADER_SIZE + BinaryList::TRAILER_SIZE)
    {
        return "too short";
    }
    const BinaryList list(bytes, size);
    if (!list.hasValidTrailer())
    {
        return "its offset table is damaged";
    }

    // Depth-first from the top object, with the height of every finished object remembered so a
    // shared object is walked once.
    enum State : unsigned char
    {
        NEW,
        OPEN,
        DONE
    };
    // The trailer check bounds the count by the table's bytes, so these vectors cannot grow out of
    // proportion to the input.
    std::vector<State> state(size_t(list.objectCount()), NEW);
    // The longest chain of references below an object: 0 for a leaf, 1 for an array of leaves.
    std::vector<uint32_t> height(size_t(list.objectCount()), 0);
    struct Frame
    {
        uint64_t index;
        BinaryList::Object object;
        uint64_t references;
        uint64_t next;
    };
    std::vector<Frame> path;

    // Checks one object and pushes it on the path; returns a reason, or null when the walk may go
    // on.
    auto enter = [&](uint64_t index) -> const char* {
        BinaryList::Object object;
        if (!list.readObject(index, &object))
        {
            return "an object lies outside the list";
        }
        if (object.type == 0x6)
        {
            if (!list.fits(object, object.count, 2))
            {
                return "a string runs past the end";
            }
            const unsigned char* units = list.bytes() + object.contents;
            for (uint64_t i = 0; i < object.count; ++i)
            {
                // Both bytes of a unit must be zero: 00 41 is an ordinary character.
                if (units[2 * i] == 0 && units[2 * i + 1] == 0)
                {
                    return "a string holds a NUL character";
                }
            }
        }
        uint64_t references = 0;
        if (BinaryList::isContainer(object.type))
        {
            // A dictionary holds a key and a value reference per entry, so 3 entries make 6. The
            // product may wrap, but the next test refuses such counts before it is used.
            references = object.type == 0xD ? object.count * 2 : object.count;
            if (object.count > UINT64_MAX / 2 || !list.fits(object, references, list.refSize()))
            {
                return "a container runs past the end";
            }
        }
        state[index] = OPEN;
        path.push_back(Frame{index, object, references, 0});
        // The path's length is the depth of the object just pushed, leaves included.
        return path.size() > MAX_DEPTH ? "nested too deeply" : nullptr;
    };

    if (const char* problem = enter(list.top()))
    {
        return problem;
    }
    while (!path.empty())
    {
        // enter() may reallocate `path`, so this reference must not be used after that call;
        // `next` is therefore advanced before it.
        Frame& frame = path.back();
        if (frame.next == frame.references)
        {
            state[frame.index] = DONE;
            const uint32_t finished = height[frame.index] + 1;
            path.pop_back();
            if (!path.empty() && finished > height[path.back().index])
            {
                height[path.back().index] = finished;
            }
            continue;
        }
        uint64_t child = 0;
        if (!list.reference(frame.object, frame.next++, &child))
        {
            return "a reference points past the last object";
        }
        // OPEN objects are those on the current path, so reaching one again closes a cycle.
        if (state[child] == OPEN)
        {
            return "an object contains itself";
        }
        if (state[child] == DONE)
        {
            const uint32_t reached = height[child] + 1;
            // A shared object is not walked again, but it may sit deeper this time. With 3 objects
            // on the path and a child of height 2, its deepest descendant is at level 3 + 1 + 2 =
            // 6.
            if (path.size() + 1 + height[child] > MAX_DEPTH)
            {
                return "nested too deeply";
            }
            height[frame.index] = std::max(height[frame.index], reached);
            continue;
        }
        if (const char* problem = enter(child))
        {
            return problem;
        }
    }
    return nullptr;
}

} // namespace kite
