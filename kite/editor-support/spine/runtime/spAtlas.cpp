/*
 * Parses an atlas text into pages and regions in one forward pass, then loads the page textures
 * and works out where each region lies in texture coordinates. The Reader carries the open page
 * and region from line to line: a blank line closes the page, an unindented line without a colon
 * closes the region and opens the next, and "key: value" lines fill whichever is open. A failed
 * check stops the read, leaves its reason in the caller's error string and makes the factory
 * functions return null.
 */
#include "kite/editor-support/spine/runtime/spAtlas.h"

#include "kite/editor-support/spine/runtime/Allocation.h"
#include "kite/editor-support/spine/runtime/RuntimeHooks.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace spine {

namespace {

// A newline needs no test because lines are already split on it; '\r' counts so that lines ending
// in CRLF read the same.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// A whole decimal integer, nothing else around it but spaces.
bool parseInt(const std::string& text, int& out)
{
    const std::string number = trimmed(text);
    if (number.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(number.c_str(), &end, 10);
    // strtol reports an overflowing long only through errno, hence the reset before the call. The
    // end pointer rejects "12px", and the range test rejects values that fit a long but not an
    // int.
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

// "a, b" as two integers.
bool parsePair(const std::string& text, int& first, int& second)
{
    // Splits at the first comma only, so "1, 2, 3" fails when parseInt meets "2, 3". When the
    // second number is bad, `first` has already been written.
    const std::size_t comma = text.find(',');
    return comma != std::string::npos && parseInt(text.substr(0, comma), first)
           && parseInt(text.substr(comma + 1), second);
}

} // namespace

// Reads the text line by line, keeping the page and region being read.
class spAtlas::Reader
{
public:
    Reader(spAtlas& atlas, const std::string& folder, std::string& error)
        : _atlas(atlas)
        , _folder(folder)
        , _error(error)
    {
    }

    bool read(const char* text, std::size_t length)
    {
        std::size_t start = 0;
        // With `<=`, text ending in a newline yields one more, empty line, which merely closes the
        // page. Text without a final newline ends after its last line.
        while (start <= length)
        {
            std::size_t end = start;
            while (end < length && text[end] != '\n')
                ++end;
            ++_lineNumber;
            if (!readLine(std::string(text + start, end - start)))
                return false;
            start = end + 1;
        }
        // The last page may have no blank line after it. Closing it here also runs the size check
        // on its last region.
        if (!endPage())
            return false;
        if (_atlas._pages.empty())
            return fail("it has no pages");
        // The pictures load once the whole text has read: a broken atlas is its one line, with
        // no lines of pictures it would never use. The texture's size is the page's from then on.
        for (const auto& page : _atlas._pages)
            createAtlasPageTexture(page.get(), (_folder + page->name).c_str());
        for (const auto& region : _atlas._regions)
            if (!placeOnPage(*region))
                return false;
        return true;
    }

private:
    bool readLine(const std::string& line)
    {
        const std::string content = trimmed(line);
        // Several blank lines in a row do no harm, since endPage succeeds when no page is open.
        if (content.empty())
            return endPage();
        // Indentation tells region keys from page keys, so it is taken from the raw line: trimming
        // has removed it from `content`. The line has a first character because `content` is not
        // empty.
        const bool indented = isSpace(line[0]);
        const std::size_t colon = content.find(':');
        if (_page == nullptr)
        {
            if (indented)
                return fail("line " + std::to_string(_lineNumber)
                            + ": a region comes before any page");
            // The first line of a page is taken whole as its image name, even if it contains a
            // colon.
            _atlas._pages.push_back(std::make_unique<spAtlasPage>());
            _page = _atlas._pages.back().get();
            _page->name = content;
            _pageKeys = 0;
            _headerOpen = true;
            return true;
        }
        if (colon == std::string::npos)
        {
            if (indented)
                return fail("line " + std::to_string(_lineNumber) + ": cannot read \"" + content
                            + "\"");
            // The order matters: endRegion checks the previous region against the size flags
            // before beginRegion resets them. Closing the header turns any later unindented key of
            // this page into an error.
            return endRegion() && endHeader() && beginRegion(content);
        }
        const std::string key = trimmed(content.substr(0, colon));
        const std::string value = trimmed(content.substr(colon + 1));
        if (!indented)
        {
            if (!_headerOpen)
                return fail("line " + std::to_string(_lineNumber) + ": page key \"" + key
                            + "\" after the page's regions");
            ++_pageKeys;
            return readPageKey(key, value);
        }
        if (_region == nullptr)
        {
            // A "page" line with no keys followed by region keys was a region all along.
            if (_headerOpen && _pageKeys == 0)
                return fail("region \"" + _page->name + "\" comes before any page");
            return fail("line " + std::to_string(_lineNumber) + ": \"" + key
                        + "\" outside any region");
        }
        return readRegionKey(key, value);
    }

    bool readPageKey(const std::string& key, const std::string& value)
    {
        // Only the size is used: format, filter and repeat leave the texture as loaded.
        if (key == "size" && !parsePair(value, _page->width, _page->height))
            return fail("page \"" + _page->name + "\": size is not two numbers");
        return true;
    }

    bool readRegionKey(const std::string& key, const std::string& value)
    {
        spAtlasRegion& region = *_region;
        // Stays true for a key not listed below, so unknown keys are skipped rather than refused.
        bool read = true;
        if (key == "rotate")
            region.rotate = value == "true";
        else if (key == "xy")
            read = parsePair(value, region.x, region.y);
        else if (key == "size")
        {
            read = parsePair(value, region.width, region.height);
            _regionHasSize = read;
        }
        else if (key == "orig")
        {
            read = parsePair(value, region.originalWidth, region.originalHeight);
            _regionHasOriginal = read;
        }
        else if (key == "offset")
            read = parsePair(value, region.offsetX, region.offsetY);
        else if (key == "index")
            read = parseInt(value, region.index);
        if (!read)
            return fail("region \"" + region.name + "\": " + key + " is not "
                        + (key == "index" ? "a number" : "two numbers"));
        return true;
    }

    bool beginRegion(const std::string& name)
    {
        _atlas._regions.push_back(std::make_unique<spAtlasRegion>());
        // The region is owned through a unique_ptr, so this raw pointer stays valid when the
        // vector grows and moves its elements. The same holds for `_page`.
        _region = _atlas._regions.back().get();
        _region->name = name;
        _region->page = _page;
        _regionHasSize = false;
        _regionHasOriginal = false;
        return true;
    }

    bool endHeader()
    {
        _headerOpen = false;
        return true;
    }

    bool endRegion()
    {
        if (_region == nullptr)
            return true;
        spAtlasRegion& region = *_region;
        // Cleared before the checks, so the region counts as closed whatever they find. The
        // reference stays good because the atlas owns the region.
        _region = nullptr;
        if (!_regionHasSize)
            return fail("region \"" + region.name + "\" has no size");
        // A region without an "orig" line was not trimmed, so its original size is its packed
        // size.
        if (!_regionHasOriginal)
        {
            region.originalWidth = region.width;
            region.originalHeight = region.height;
        }
        return true;
    }

    // The region's texture coordinates on its page, once the page has its final size.
    bool placeOnPage(spAtlasRegion& region)
    {
        const spAtlasPage* page = region.page;
        // Width and height are those of the upright picture. A rotated region of 32 x 16 covers 16
        // x 32 pixels of the page.
        const long coveredWidth = region.rotate ? region.height : region.width;
        const long coveredHeight = region.rotate ? region.width : region.height;
        // Only a page whose picture did not load and that has no "size" line lacks a size: its
        // regions draw nothing, so they need no place on it.
        if (page->width <= 0 || page->height <= 0)
            return true;
        if (region.x < 0 || region.y < 0 || region.width < 0 || region.height < 0
            || region.x + coveredWidth > page->width || region.y + coveredHeight > page->height)
            return fail("region \"" + region.name + "\" lies outside its page");
        const float pageWidth = static_cast<float>(page->width);
        const float pageHeight = static_cast<float>(page->height);
        // For example, that rotated 32 x 16 region at x 64 on a page 128 wide gets u = 64 / 128 =
        // 0.5 and u2 = (64 + 16) / 128 = 0.625.
        region.u = static_cast<float>(region.x) / pageWidth;
        region.v = static_cast<float>(region.y) / pageHeight;
        region.u2 = static_cast<float>(region.x + coveredWidth) / pageWidth;
        region.v2 = static_cast<float>(region.y + coveredHeight) / pageHeight;
        return true;
    }

    // Does nothing without an open page, which lets both blank lines and the end of the text call
    // it.
    bool endPage()
    {
        if (_page == nullptr)
            return true;
        if (!endRegion() || !endHeader())
            return false;
        _page = nullptr;
        return true;
    }

    // Returns false so that a caller can record the reason and stop in one statement.
    bool fail(const std::string& reason)
    {
        _error = reason;
        return false;
    }

    // The Reader borrows the atlas, folder and error string, so it must not outlive the call that
    // made it.
    spAtlas& _atlas;
    const std::string& _folder;
    std::string& _error;
    spAtlasPage* _page = nullptr;
    spAtlasRegion* _region = nullptr;
    // Raised before each line is read, so messages count lines from 1.
    int _lineNumber = 0;
    int _pageKeys = 0;
    bool _headerOpen = false;
    bool _regionHasSize = false;
    bool _regionHasOriginal = false;
};

std::unique_ptr<spAtlas> spAtlas::createFromText(const char* text, std::size_t length,
                                                 const std::string& folder, std::string& error)
{
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<spAtlas> atlas(new spAtlas());
    Reader reader(*atlas, folder, error);
    if (text == nullptr || length == 0)
    {
        error = "it is empty";
        return nullptr;
    }
    if (!reader.read(text, length))
        return nullptr;
    return atlas;
}

std::unique_ptr<spAtlas> spAtlas::createFromFile(const std::string& path, std::string& error)
{
    int length = 0;
    char* text = readRuntimeFile(path.c_str(), &length, &error);
    if (text == nullptr)
        return nullptr;
    // The slash is kept because page names are appended directly: "ui/hero.atlas" gives "ui/", and
    // "hero.atlas" gives an empty folder.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::unique_ptr<spAtlas> atlas =
        createFromText(text, static_cast<std::size_t>(length), folder, error);
    // Freed whether or not parsing worked. The atlas holds no pointers into the text, since each
    // line was copied into strings.
    release(text);
    return atlas;
}

spAtlas::~spAtlas()
{
    // This also runs for an atlas dropped after a parse error, so a page may arrive here before
    // any texture was made for it.
    for (const auto& page : _pages)
        disposeAtlasPageTexture(page.get());
}

const spAtlasRegion* spAtlas::findRegion(const std::string& name) const
{
    for (const auto& region : _regions)
        if (region->name == name)
            return region.get();
    return nullptr;
}

} // namespace spine
