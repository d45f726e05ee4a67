/*
 * Reads a custom filter's JSON in three stages: a scan of the raw text for nesting, the parse,
 * then the sorting of members into shader names and uniforms. The result is built aside and moved
 * in at the end, so a refused text changes nothing.
 */
#include "kite/scene/filters/FilterDescription.h"

#include "kite/runtime/Log.h"
#include "kite/runtime/RapidJsonHeaders.h"

#include <algorithm>
#include <cstring>

namespace kite::extension {

namespace {

// The deepest nesting of arrays and objects in the text, counted outside strings; stops counting
// once past the limit.
int nestingDepth(const char* text, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    // The text {"a":[1,[2]]} gives 3. The result is at most limit + 1, enough for the caller to
    // see that the limit was passed.
    for (const char* c = text; *c && deepest <= limit; ++c)
    {
        if (inString)
        {
            // Skipping the escaped character keeps \" from ending the string; the test of c[1]
            // keeps the scan from stepping over the terminator.
            if (*c == '\\' && c[1])
                ++c;
            else if (*c == '"')
                inString = false;
        }
        else if (*c == '"')
            inString = true;
        else if (*c == '[' || *c == '{')
            deepest = std::max(deepest, ++depth);
        else if (*c == ']' || *c == '}')
            --depth;
    }
    return deepest;
}

// A string member's text; empty when the member is absent or not a string.
std::string stringMember(const rapidjson::Value& object, const char* name)
{
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString())
        return std::string();
    // The explicit length keeps text after an escaped null character.
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

// A number, or an array of two to four numbers, as uniform components; empty for anything else.
std::vector<float> uniformComponents(const rapidjson::Value& value)
{
    if (value.IsNumber())
        return {static_cast<float>(value.GetDouble())};
    std::vector<float> components;
    // A single number is written bare: 0.5 is taken, [0.5] is not.
    if (!value.IsArray() || value.Size() < 2 || value.Size() > 4)
        return components;
    for (const rapidjson::Value& element : value.GetArray())
    {
        // One element that is not a number drops the whole array, so no vector is uploaded half
        // filled.
        if (!element.IsNumber())
            return {};
        components.push_back(static_cast<float>(element.GetDouble()));
    }
    return components;
}

// These names are taken by the description itself, so a uniform cannot use them.
bool isShaderMember(const char* name)
{
    return std::strcmp(name, "vert") == 0 || std::strcmp(name, "frag") == 0
           || std::strcmp(name, "shaderName") == 0;
}

} // namespace

bool FilterDescription::parse(const char* text)
{
    if (!text)
    {
        log("CustomFilter: no description text");
        return false;
    }
    if (nestingDepth(text, kMaximumDepth) > kMaximumDepth)
    {
        log("CustomFilter: the description nests deeper than %d levels", kMaximumDepth);
        return false;
    }
    rapidjson::Document document;
    // The iterative parser keeps its own stack, so nested text does not deepen the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text);
    if (document.HasParseError() || !document.IsObject())
    {
        log("CustomFilter: the description is not a JSON object");
        return false;
    }
    // Starting from an empty description keeps uniforms of an earlier text from lingering.
    FilterDescription parsed;
    parsed._vertexFile = stringMember(document, "vert");
    parsed._fragmentFile = stringMember(document, "frag");
    parsed._shaderName = stringMember(document, "shaderName");
    for (const auto& member : document.GetObject())
    {
        const char* name = member.name.GetString();
        if (isShaderMember(name))
            continue;
        std::vector<float> components = uniformComponents(member.value);
        // Values of other types are passed over without refusing the text. A repeated name is kept
        // twice, in text order, so its later value is uploaded last.
        if (!components.empty())
            parsed._uniforms.push_back({name, std::move(components)});
    }
    *this = std::move(parsed);
    return true;
}

} // namespace kite::extension
