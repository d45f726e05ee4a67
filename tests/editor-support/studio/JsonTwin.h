#pragma once

#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "tests/support/CsbWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite::test {

// A JSON text read both ways the studio readers take it: parsed, and as the binary twin that the
// exporter would write, loaded.
class JsonTwin
{
public:
    explicit JsonTwin(const std::string& json)
    {
        document.Parse(json.c_str());
        EXPECT_FALSE(document.HasParseError()) << json;
        EXPECT_TRUE(CsbWriter::write(json, CsbWriter::Body::Stored, _bytes)) << json;
        EXPECT_TRUE(loader.readBinaryBuffer(_bytes.data(), _bytes.size()));
    }
    const studio::stExpCsbNode* binaryRoot() const { return loader.getRootNode(); }

    rapidjson::Document document;
    studio::CsbLoader loader;

private:
    std::vector<char> _bytes;
};

} // namespace kite::test
