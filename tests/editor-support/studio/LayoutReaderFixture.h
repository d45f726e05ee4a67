#pragma once

#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/LayoutReader.h"
#include "kite/ui/Layout.h"
#include "tests/editor-support/studio/JsonTwin.h"
#include "tests/ui/Scale9SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kite::test {

// The layout reader on the 64 x 48 view, reading options of a UI file in the top folder.
class LayoutReaderFixture : public Scale9Fixture
{
protected:
    void SetUp() override
    {
        Scale9Fixture::SetUp();
        studio::GUIReader::getInstance()->setFilePath("");
        reader = studio::LayoutReader::getInstance();
        ASSERT_NE(reader, nullptr);
    }

    // JSON options read onto a panel (a new one unless given), as JSON or as the binary twin.
    ui::Layout* read(const std::string& options, bool binary, ui::Layout* panel = nullptr)
    {
        panel = panel ? panel : ui::Layout::create();
        twins.push_back(std::make_unique<JsonTwin>(options));
        const JsonTwin& twin = *twins.back();
        if (binary)
            reader->readBinaryProperties(panel, &twin.loader, twin.binaryRoot());
        else
            reader->readJsonProperties(panel, twin.document);
        return panel;
    }

    studio::LayoutReader* reader = nullptr;
    std::vector<std::unique_ptr<JsonTwin>> twins;
};

} // namespace kite::test
