/*
 * Turns plain structs describing a Spine skeleton and its atlas pages into skeleton JSON, atlas
 * text and PNG bytes. The builders are static, share no state and neither check nor escape what
 * they are given, so malformed input can be built as readily as good input. figure() and
 * figurePages() form a matching pair, tied together by region names in the attachment paths, and
 * write() sends such a pair through the builders into a folder. The damaged lists start from the
 * same pair and change it at fixed positions, so an edit to the pair has to be carried through to
 * them.
 */
#pragma once

// Writes skeleton files, their atlas text and the atlas page images for the skeleton tests, the
// fuzz seeds and the benchmark. Page images are solid-colour rectangles, one per region, so that
// pixels read back tell the attachments apart.

#include "tests/platform/ImageFixtures.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kite::test {

// figure() fills this and the other structs by position, so field order matters: {"arm", "root",
// 10, 0, 30, 12} sets x, y, rotation and length. A field inserted in the middle would shift those
// values, often without a compile error; add new ones at the end.
struct SpineBone
{
    // Goes into the JSON as it is, like the other strings here, so a quote or backslash in it
    // would break the file.
    std::string name;
    // Empty for the root, which then gets no "parent" key. Otherwise it names a bone earlier in
    // the list.
    std::string parent;
    float x = 0;
    float y = 0;
    float rotation = 0;
    float length = 0;
    float scaleX = 1;
    float scaleY = 1;
    bool inheritScale = true;
    bool inheritRotation = true;
};

struct SpineSlot
{
    std::string name;
    std::string bone;
    std::string attachment;
    // "rrggbbaa"; empty writes no colour.
    std::string color;
    bool additive = false;
};

// One attachment of a skin. Region fields are written for "region", vertex lists for the others;
// a skinned mesh's `vertices` are already in its per-vertex groups (count, then bone, x, y, weight).
struct SpineAttachment
{
    // Attachments sharing this value are written into one JSON object, even when they are not
    // neighbours in the skin.
    std::string slot;
    // The key under the slot, and what SpineSlot::attachment refers to.
    std::string name;
    std::string type = "region";
    // The atlas region to show, which may differ from the name: three skins of figure() each have
    // a "body" with a different path.
    std::string path;
    float x = 0;
    float y = 0;
    float rotation = 0;
    float width = 0;
    float height = 0;
    std::string color;
    // For a plain mesh or a bounding box these are x, y pairs, so four corners take 8 numbers.
    std::vector<float> vertices;
    // One u, v pair per vertex. For a skinned mesh this is what tells the vertex count, since its
    // vertex groups vary in length.
    std::vector<float> uvs;
    std::vector<int> triangles;
};

struct SpineSkin
{
    std::string name;
    std::vector<SpineAttachment> attachments;
};

struct SpineEvent
{
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One bone aiming at the target, or a bone and its child bending to reach it.
struct SpineIk
{
    std::string name;
    // With two bones the parent comes first, and the second must be its direct child.
    std::vector<std::string> bones;
    std::string target;
    float mix = 1;
    bool bendPositive = true;
};

struct SpineFigure
{
    // The position in this list is the bone index that skinned vertices use, so reordering bones
    // changes what those meshes hang on.
    std::vector<SpineBone> bones;
    std::vector<SpineSlot> slots;
    std::vector<SpineSkin> skins;
    std::vector<SpineEvent> events;
    std::vector<SpineIk> ik;
    // The "animations" object as JSON text.
    std::string animations = "{}";
};

struct SpineRegion
{
    std::string name;
    int x = 0;
    int y = 0;
    // Width and height are those of the upright region. When rotate is set, the page area it
    // covers has them swapped.
    int width = 0;
    int height = 0;
    // 0xRRGGBBAA of the pixels it covers.
    std::uint32_t colour = 0xFFFFFFFFu;
    bool rotate = false;
    // A trimmed region: its full size and where the kept part sits (0 for untrimmed).
    int originalWidth = 0;
    int originalHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
};

struct SpinePage
{
    // The file name alone: the atlas names the page by it, and write() puts the folder in front.
    std::string image;
    int width = 0;
    int height = 0;
    std::vector<SpineRegion> regions;
    // False leaves the page's image unwritten, so that it fails to load.
    bool writeImage = true;
    // False leaves out the page's "size:" line.
    bool writeSize = true;
};

class SpineFixtureWriter
{
public:
    // "%g" drops trailing zeros and gives six significant digits: 2 becomes "2" and 0.5 becomes
    // "0.5". Whole values up to 999999 therefore print as plain integers, which bone counts, bone
    // indices and triangle indices in the float lists depend on.
    static std::string number(float value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }

    // Builds the whole file in one pass, in list order. Optional keys are left out when they hold
    // their default, so a reader's own defaults are exercised as well.
    static std::string skeletonJson(const SpineFigure& figure)
    {
        std::ostringstream out;
        out << "{\"skeleton\":{\"spine\":\"2.1.27\"},\"bones\":[";
        for (std::size_t i = 0; i < figure.bones.size(); ++i)
        {
            const SpineBone& bone = figure.bones[i];
            // The comma goes before each element but the first, so an empty list still gives valid
            // JSON. The other loops do the same.
            out << (i ? "," : "") << "{\"name\":\"" << bone.name << "\"";
            if (!bone.parent.empty())
                out << ",\"parent\":\"" << bone.parent << "\"";
            out << ",\"x\":" << number(bone.x) << ",\"y\":" << number(bone.y)
                << ",\"rotation\":" << number(bone.rotation)
                << ",\"length\":" << number(bone.length) << ",\"scaleX\":" << number(bone.scaleX)
                << ",\"scaleY\":" << number(bone.scaleY);
            if (!bone.inheritScale)
                out << ",\"inheritScale\":false";
            if (!bone.inheritRotation)
                out << ",\"inheritRotation\":false";
            out << "}";
        }
        out << "],\"slots\":[";
        for (std::size_t i = 0; i < figure.slots.size(); ++i)
        {
            const SpineSlot& slot = figure.slots[i];
            out << (i ? "," : "") << "{\"name\":\"" << slot.name << "\",\"bone\":\"" << slot.bone
                << "\"";
            if (!slot.attachment.empty())
                out << ",\"attachment\":\"" << slot.attachment << "\"";
            if (!slot.color.empty())
                out << ",\"color\":\"" << slot.color << "\"";
            if (slot.additive)
                out << ",\"additive\":true";
            out << "}";
        }
        out << "],\"skins\":{";
        for (std::size_t i = 0; i < figure.skins.size(); ++i)
            out << (i ? "," : "") << skinJson(figure.skins[i]);
        out << "},\"events\":{";
        for (std::size_t i = 0; i < figure.events.size(); ++i)
        {
            const SpineEvent& event = figure.events[i];
            // All three values are written even when unset: {"step"} gives an int and a float of 0
            // and an empty string.
            out << (i ? "," : "") << "\"" << event.name << "\":{\"int\":" << event.intValue
                << ",\"float\":" << number(event.floatValue) << ",\"string\":\""
                << event.stringValue << "\"}";
        }
        out << "}";
        // A figure without constraints gets no "ik" key at all, rather than an empty array.
        if (!figure.ik.empty())
        {
            out << ",\"ik\":[";
            for (std::size_t i = 0; i < figure.ik.size(); ++i)
            {
                const SpineIk& ik = figure.ik[i];
                out << (i ? "," : "") << "{\"name\":\"" << ik.name << "\",\"bones\":[";
                for (std::size_t b = 0; b < ik.bones.size(); ++b)
                    out << (b ? "," : "") << "\"" << ik.bones[b] << "\"";
                out << "],\"target\":\"" << ik.target << "\",\"mix\":" << number(ik.mix)
                    << ",\"bendPositive\":" << (ik.bendPositive ? "true" : "false") << "}";
            }
            out << "]";
        }
        // Pasted in verbatim, so it must be a complete JSON value; the default "{}" stands for no
        // animations.
        out << ",\"animations\":" << figure.animations << "}";
        return out.str();
    }

    static std::string atlasText(const std::vector<SpinePage>& pages)
    {
        std::ostringstream out;
        for (const SpinePage& page : pages)
        {
            // The blank line is what starts a new page, so the text begins with one for the first
            // page as well.
            out << "\n" << page.image << "\n";
            if (page.writeSize)
                out << "size: " << page.width << "," << page.height << "\n";
            out << "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
            for (const SpineRegion& region : page.regions)
                out << regionText(region);
        }
        return out.str();
    }

    // An untrimmed region repeats its own size as "orig". The "trimmed" region of figurePages()
    // writes size 6, 4, orig 10, 8 and offset 2, 1.
    static std::string regionText(const SpineRegion& region)
    {
        std::ostringstream out;
        const bool trimmed = region.originalWidth > 0;
        out << region.name << "\n  rotate: " << (region.rotate ? "true" : "false")
            << "\n  xy: " << region.x << ", " << region.y << "\n  size: " << region.width << ", "
            << region.height << "\n  orig: " << (trimmed ? region.originalWidth : region.width)
            << ", " << (trimmed ? region.originalHeight : region.height)
            << "\n  offset: " << region.offsetX << ", " << region.offsetY << "\n  index: -1\n";
        return out.str();
    }

    // The page as a PNG: transparent black, each region's covered rectangle in its colour.
    static Bytes pagePng(const SpinePage& page)
    {
        PngFixture png;
        png.width = page.width;
        png.height = page.height;
        png.colorType = PNG_COLOR_TYPE_RGBA;
        // Four bytes per pixel, all zero: a 32 by 16 page takes 2048 bytes.
        png.pixels.assign(static_cast<std::size_t>(page.width * page.height * 4), 0);
        for (const SpineRegion& region : page.regions)
        {
            // A region turned on the page covers height by width: "blue", 8 by 4 at x 16, fills
            // columns 16 to 19 and rows 0 to 7.
            const int coveredWidth = region.rotate ? region.height : region.width;
            const int coveredHeight = region.rotate ? region.width : region.height;
            // Clipping at the right and bottom edges keeps the writes inside the pixel array for a
            // region that overhangs the page. Nothing clips on the left or top, so x and y must
            // not be negative. Where regions overlap, the later one wins.
            for (int y = region.y; y < region.y + coveredHeight && y < page.height; ++y)
                for (int x = region.x; x < region.x + coveredWidth && x < page.width; ++x)
                {
                    unsigned char* pixel =
                        &png.pixels[static_cast<std::size_t>((y * page.width + x) * 4)];
                    // The colour holds red in its top byte and alpha in its lowest, so shifting
                    // yields bytes in RGBA order on any machine: 0x00FF00FF gives 0, 255, 0, 255.
                    pixel[0] = static_cast<unsigned char>(region.colour >> 24);
                    pixel[1] = static_cast<unsigned char>(region.colour >> 16);
                    pixel[2] = static_cast<unsigned char>(region.colour >> 8);
                    pixel[3] = static_cast<unsigned char>(region.colour);
                }
        }
        return encodePng(png);
    }

    // Writes folder/<name>.json, folder/<name>.atlas and the page images (folder ends with '/').
    static void write(const std::string& folder, const std::string& name, const SpineFigure& figure,
                      const std::vector<SpinePage>& pages)
    {
        // The folder must already exist, since opening a file does not create it.
        writeText(folder + name + ".json", skeletonJson(figure));
        writeText(folder + name + ".atlas", atlasText(pages));
        for (const SpinePage& page : pages)
            if (page.writeImage)
            {
                const Bytes png = pagePng(page);
                // Building the string from the iterators keeps zero bytes, which PNG data
                // contains; writeText then goes by size, not by a terminator.
                writeText(folder + page.image, std::string(png.begin(), png.end()));
            }
    }

    static void writeText(const std::string& path, const std::string& text)
    {
        // Binary mode keeps image bytes and line ends unchanged, and an existing file is replaced.
        // If the file cannot be opened, nothing is written and the caller is not told.
        if (std::FILE* file = std::fopen(path.c_str(), "wb"))
        {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
    }

    // Two pages: "figure.png" (red, green, a rotated blue and a trimmed white region) and
    // "figure2.png" (yellow).
    static std::vector<SpinePage> figurePages()
    {
        SpinePage first{"figure.png", 32, 16, {}};
        // The four rectangles do not overlap and fit the 32 by 16 page. damagedAtlases() searches
        // for the text these numbers produce, so changing them can break its replacements.
        first.regions = {{"red", 0, 0, 8, 8, 0xFF0000FFu},
                         {"green", 8, 0, 8, 8, 0x00FF00FFu},
                         {"blue", 16, 0, 8, 4, 0x0000FFFFu, true},
                         {"trimmed", 24, 0, 6, 4, 0xFFFFFFFFu, false, 10, 8, 2, 1}};
        SpinePage second{"figure2.png", 16, 16, {}};
        second.regions = {{"yellow", 0, 0, 8, 8, 0xFFFF00FFu}};
        return {first, second};
    }

    // A figure using every feature read: bones with and without inherited rotation and scale,
    // slots with colours and additive blending, three skins, region attachments (rotated and
    // trimmed regions among them), a mesh, a skinned mesh, a bounding box, events, a two-bone ik
    // constraint and an animation deforming both meshes, over the two figure pages.
    static SpineFigure figure()
    {
        SpineFigure figure;
        SpineBone arm{"arm", "root", 10, 0, 30, 12};
        SpineBone fixed{"fixed", "root", 0, 5, 45, 4};
        fixed.inheritRotation = false;
        SpineBone unscaled{"unscaled", "root", -5, 0, 0, 4};
        unscaled.inheritScale = false;
        // Indices become root 0, arm 1, fixed 2, unscaled 3 and tip 4. The root's scale of 2 is
        // what makes inheritScale matter for "unscaled".
        figure.bones = {{"root", "", 0, 0, 0, 10, 2, 2}, arm, fixed, unscaled, {"tip", "arm", 12}};
        figure.slots = {{"body", "root", "body", "ffffffff"},
                        {"glow", "arm", "glow", "ffffff80", true},
                        {"mesh", "arm", "mesh"},
                        {"skinned", "root", "skinned", "ff8000ff"},
                        {"box", "root", "box"},
                        {"other", "fixed", "other"},
                        {"trim", "unscaled", "trim"}};
        SpineAttachment body{"body", "body", "region", "green", 0, 0, 0, 8, 8};
        SpineAttachment glow{"glow", "glow", "region", "blue", 2, 0, 90, 8, 4, "ffffffff"};
        SpineAttachment mesh{"mesh", "mesh", "mesh", "green"};
        // Corners run from (0, 0) round to (0, 8). Here y points up while v points down, so (0, 0)
        // takes uv (0, 1). The two triangles share the edge between vertices 0 and 2.
        mesh.vertices = {0, 0, 8, 0, 8, 8, 0, 8};
        mesh.uvs = {0, 1, 1, 1, 1, 0, 0, 0};
        mesh.triangles = {0, 1, 2, 2, 3, 0};
        SpineAttachment skinned{"skinned", "skinned", "skinnedmesh", "red"};
        // Three vertices: one on bone 0 with weight 1; one with two groups, half on bone 0 and
        // half on bone 4; one on bone 4 at (4, 8). That is 1+4, 1+8 and 1+4 numbers, 19 in all,
        // with the last count at index 14.
        skinned.vertices = {1, 0, 0, 0, 1, 2, 0, 0, 0, 0.5f, 4, 0, 0, 0.5f, 1, 4, 4, 8, 1};
        skinned.uvs = {0, 1, 1, 1, 0, 0};
        skinned.triangles = {0, 1, 2};
        SpineAttachment box{"box", "box", "boundingbox"};
        box.vertices = {-4, -4, 4, -4, 4, 4, -4, 4};
        // The one attachment that uses the second page, so the figure needs both images to show
        // completely.
        SpineAttachment other{"other", "other", "region", "yellow", 0, 0, 0, 8, 8};
        // Sized 10 by 8, the region's original size, not the 6 by 4 that is left on the page.
        SpineAttachment trim{"trim", "trim", "region", "trimmed", 0, 0, 0, 10, 8};
        figure.skins = {{"default", {body, glow, mesh, skinned, box, other, trim}},
                        {"red", {{"body", "body", "region", "red", 0, 0, 0, 8, 8}}},
                        {"blue", {{"body", "body", "region", "blue", 0, 0, 0, 8, 4}}}};
        figure.events = {{"hit", 3, 0.5f, "ouch"}, {"step"}};
        figure.ik = {{"reach", {"arm", "tip"}, "fixed"}};
        // Nested as animation, skin, slot, attachment, then keys. "offset" counts numbers, not
        // vertices: offset 2 with four values moves vertices 1 and 2 of "mesh". For the skinned
        // mesh each bone group has its own x, y, so its four groups take 8 numbers and offset 6
        // reaches the last group.
        figure.animations = R"({"bend":{"ffd":{"default":{
            "mesh":{"mesh":[{"time":0},{"time":0.5,"offset":2,"vertices":[1,2,3,4],"curve":"stepped"},
                            {"time":1,"vertices":[0,0,0,0,0,0,-2,-2],"curve":[0.25,0,0.75,1]}]},
            "skinned":{"skinned":[{"time":0,"offset":6,"vertices":[1,1]}]}}}}})";
        return figure;
    }

    // Skeleton files that must be refused, each with what is wrong.
    static std::vector<std::pair<std::string, std::string>> damagedSkeletons()
    {
        const SpineFigure base = figure();
        std::vector<std::pair<std::string, std::string>> damaged;
        // Each case changes a fresh copy, so the damage does not add up and a refusal points to
        // that one change. This holds only while figure() itself is accepted.
        const auto with = [&](const char* label, auto change) {
            SpineFigure copy = base;
            change(copy);
            damaged.emplace_back(label, skeletonJson(copy));
        };
        // Written by hand because skeletonJson() closes every bracket it opens.
        damaged.emplace_back("text that does not parse", "{\"bones\": [ {\"name\": \"root\"");
        damaged.emplace_back("a root that is not an object", "[1, 2, 3]");
        with("a bone whose parent is unknown", [](SpineFigure& f) { f.bones[1].parent = "ghost"; });
        // "tip" is itself a child of "arm", so this case also makes a loop of parents.
        with("a bone whose parent comes later", [](SpineFigure& f) { f.bones[1].parent = "tip"; });
        with("a slot on an unknown bone", [](SpineFigure& f) { f.slots[0].bone = "ghost"; });
        // Attachments 2 and 3 of the default skin are "mesh" and "skinned", so their order in
        // figure() matters here. The mesh has four vertices, so 3 is the last valid index.
        with("a mesh triangle index past its vertices",
             [](SpineFigure& f) { f.skins[0].attachments[2].triangles.back() = 4; });
        with("uvs and vertices of different lengths",
             [](SpineFigure& f) { f.skins[0].attachments[2].uvs.resize(6); });
        // Index 1 is the bone of the first group. With five bones the last valid index is 4, so 5
        // is just past the end.
        with("a skinned vertex naming a bone past the list",
             [](SpineFigure& f) { f.skins[0].attachments[3].vertices[1] = 5; });
        // Index 14 is the last vertex's count. Three groups would need 12 numbers, but only 4
        // follow.
        with("a skinned bone count past the array's end",
             [](SpineFigure& f) { f.skins[0].attachments[3].vertices[14] = 3; });
        with("an ik constraint on an unknown bone",
             [](SpineFigure& f) { f.ik[0].bones[1] = "ghost"; });
        // Both bones exist, but "fixed" hangs on "root", so only the parent relation is wrong.
        with("an ik constraint whose second bone is not a child of its first", [](SpineFigure& f) {
            f.ik[0].bones = {"arm", "fixed"};
        });
        with("an ik constraint of three bones", [](SpineFigure& f) {
            f.ik[0].bones = {"root", "arm", "tip"};
        });
        with("an ik constraint with an unknown target",
             [](SpineFigure& f) { f.ik[0].target = ""; });
        // Three values from offset 6 end at 9, while the mesh has 8 numbers.
        with("deform keys past their mesh's vertices", [](SpineFigure& f) {
            f.animations =
                R"({"bend":{"ffd":{"default":{"mesh":{"mesh":[{"time":0,"offset":6,"vertices":[1,2,3]}]}}}}})";
        });
        with("deform keys of an attachment that is not a mesh", [](SpineFigure& f) {
            f.animations = R"({"bend":{"ffd":{"default":{"body":{"body":[{"time":0}]}}}}})";
        });
        // The brackets balance, so the text is well-formed JSON of 200,000 characters; a parser
        // that recurses once per level would go 100,000 calls deep.
        damaged.emplace_back("100,000 nested arrays",
                             std::string(100000, '[') + std::string(100000, ']'));
        damaged.emplace_back("an empty file", "");
        return damaged;
    }

    // Atlas texts that must be refused, each with what is wrong.
    static std::vector<std::pair<std::string, std::string>> damagedAtlases()
    {
        const std::vector<SpinePage> pages = figurePages();
        const std::string good = atlasText(pages);
        // Replaces the first match only, and the text must occur: otherwise find() gives npos and
        // replace() throws. Region lines have a space after the comma and page sizes have none, so
        // "size: 32,16" can only match a page.
        const auto replaced = [&](const std::string& from, const std::string& to) {
            std::string text = good;
            text.replace(text.find(from), from.size(), to);
            return text;
        };
        SpinePage outside = pages[0];
        // 30 plus the width of 8 ends at 38, past the page width of 32.
        outside.regions[0].x = 30;
        return {
            {"a region before any page", regionText(pages[0].regions[0]) + good},
            {"xy that is not two numbers", replaced("xy: 8, 0", "xy: 8")},
            {"size that is not two numbers", replaced("size: 8, 8", "size: eight, 8")},
            {"a page size that is not two numbers", replaced("size: 32,16", "size: 32,")},
            {"a region outside its page", atlasText({outside})},
            {"an empty file", ""},
        };
    }

private:
    static std::string listJson(const std::vector<float>& values)
    {
        std::string out = "[";
        for (std::size_t i = 0; i < values.size(); ++i)
            out += (i ? "," : "") + number(values[i]);
        return out + "]";
    }

    static std::string skinJson(const SpineSkin& skin)
    {
        // Attachments grouped under their slots, in the order the slots first appear.
        std::vector<std::string> slots;
        // Grouping is needed because a slot is a JSON key: attachments of slots a, b, a written in
        // turn would give "a" twice, and a parser may keep just one of them.
        for (const SpineAttachment& attachment : skin.attachments)
            if (std::find(slots.begin(), slots.end(), attachment.slot) == slots.end())
                slots.push_back(attachment.slot);
        std::ostringstream out;
        out << "\"" << skin.name << "\":{";
        for (std::size_t s = 0; s < slots.size(); ++s)
        {
            out << (s ? "," : "") << "\"" << slots[s] << "\":{";
            // The loop skips attachments of other slots, so its position cannot tell whether a
            // comma is due; this flag can.
            bool first = true;
            for (const SpineAttachment& attachment : skin.attachments)
            {
                if (attachment.slot != slots[s])
                    continue;
                out << (first ? "" : ",") << "\"" << attachment.name
                    << "\":" << attachmentJson(attachment);
                first = false;
            }
            out << "}";
        }
        out << "}";
        return out.str();
    }

    static std::string attachmentJson(const SpineAttachment& a)
    {
        std::ostringstream out;
        out << "{\"type\":\"" << a.type << "\"";
        if (!a.path.empty())
            out << ",\"path\":\"" << a.path << "\"";
        if (!a.color.empty())
            out << ",\"color\":\"" << a.color << "\"";
        // The type decides which fields go out. Any type other than "region" and "boundingbox" is
        // written as a mesh.
        if (a.type == "region")
            out << ",\"x\":" << number(a.x) << ",\"y\":" << number(a.y)
                << ",\"rotation\":" << number(a.rotation) << ",\"width\":" << number(a.width)
                << ",\"height\":" << number(a.height);
        else
        {
            out << ",\"vertices\":" << listJson(a.vertices);
            if (a.type != "boundingbox")
            {
                // Converted to float only to share listJson(); small indices survive exactly and
                // print without a decimal point.
                std::vector<float> triangles(a.triangles.begin(), a.triangles.end());
                // The hull is the number of vertices, counting all of them as outline: 8 uv
                // numbers give 4.
                out << ",\"uvs\":" << listJson(a.uvs) << ",\"triangles\":" << listJson(triangles)
                    << ",\"hull\":" << a.uvs.size() / 2;
            }
        }
        out << "}";
        return out.str();
    }
};

} // namespace kite::test
