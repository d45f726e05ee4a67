/*
 * Feeds small XML documents to the parser and compares the callbacks it makes with an exact,
 * ordered list of strings. The fixture joins one parser to one recording delegate, so what a parse
 * reported can be read from the delegate's list once the call returns. Parsing does not clear that
 * list, so a test that parses again clears it first. A refusal shows as a false result together
 * with an empty list and, for broken text, the error name in the log.
 */
#include "kite/platform/SAXParser.h"

#include "kite/platform/SAXDelegator.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite {
namespace {

// Writes every event as one line, attributes as name=value and the list's end as "|".
class RecordingDelegator : public SAXDelegator
{
public:
    void startElement(void* context, const char* name, const char** attributes) override
    {
        EXPECT_EQ(context, expectedContext);
        std::string line = std::string("start ") + name;
        // The array alternates names and values and ends with a null, so the loop steps by two and
        // tests only the name slots.
        for (const char** attribute = attributes; *attribute; attribute += 2)
            line += std::string(" ") + attribute[0] + "=" + attribute[1];
        events.push_back(line + " |");
    }
    void endElement(void* context, const char* name) override
    {
        events.push_back(std::string("end ") + name);
    }
    void textHandler(void* context, const char* text, int length) override
    {
        // The length decides where the text ends; a terminating zero is not relied on.
        events.push_back("text " + std::string(text, size_t(length)));
    }

    void* expectedContext = nullptr;
    std::vector<std::string> events;
};

class SAXParserTest : public ::testing::Test
{
protected:
    SAXParserTest()
    {
        // The parser is expected to hand itself over as the context, which startElement checks on
        // each call.
        delegator.expectedContext = &parser;
        parser.setDelegator(&delegator);
    }

    bool parse(const std::string& text) { return parser.parse(text.data(), text.size()); }

    SAXParser parser;
    RecordingDelegator delegator;
};

TEST_F(SAXParserTest, ReportsElementsAttributesAndDecodedTextInDocumentOrder)
{
    EXPECT_TRUE(parser.init("UTF-8"));
    ASSERT_TRUE(parse(R"(<root><a x="1" y="&lt;">t &amp; u</a><b/></root>)"));
    const std::vector<std::string> expected = {
        "start root |", "start a x=1 y=< |", "text t & u", "end a", "start b |",
        "end b",        "end root",
    };
    EXPECT_EQ(delegator.events, expected);
}

TEST_F(SAXParserTest, KeepsWhitespaceAndDeliversCDataAsText)
{
    // CDATA arrives as a text event of its own, not joined to the text before it, and its markup
    // characters stay as written.
    ASSERT_TRUE(parse("<r>  two  spaces\n\tand tab <![CDATA[<raw> & ]]></r>"));
    const std::vector<std::string> expected = {
        "start r |",
        "text   two  spaces\n\tand tab ",
        "text <raw> & ",
        "end r",
    };
    EXPECT_EQ(delegator.events, expected);
}

TEST_F(SAXParserTest, ReadsExactlyTheGivenLengthOfAnUnterminatedBuffer)
{
    const char buffer[] = {'<', 'a', '/', '>', 'G', 'A', 'R', 'B', 'A', 'G', 'E'};
    // Four bytes cover exactly the empty element; taking in a fifth would put the G after the root
    // and spoil the document.
    ASSERT_TRUE(parser.parse(buffer, 4));
    EXPECT_EQ(delegator.events, (std::vector<std::string>{"start a |", "end a"}));
}

TEST_F(SAXParserTest, RefusesBrokenDocumentsWithoutAnyDelegateCall)
{
    std::string tooDeep;
    // Each turn wraps the text in one more element, which gives 120 nested levels.
    for (int i = 0; i < 120; ++i)
        tooDeep = "<a>" + tooDeep + "</a>";
    struct Case
    {
        const char* what;
        std::string text;
        const char* error;
    };
    // The truncated case gives only the common start of the error names, so it does not depend on
    // which parse error is reported.
    const std::vector<Case> cases = {
        {"mismatched end", "<root><a>text</root>", "XML_ERROR_MISMATCHED_ELEMENT"},
        {"truncated", "<root><a x=\"1\">te", "XML_ERROR"},
        {"empty", "", "XML_ERROR_EMPTY_DOCUMENT"},
        {"too deep", tooDeep, "XML_ELEMENT_DEPTH_EXCEEDED"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::LogCapture log;
        delegator.events.clear();
        EXPECT_FALSE(parse(c.text));
        EXPECT_TRUE(delegator.events.empty());
        EXPECT_TRUE(log.contains(c.error)) << log.text();
    }
}

TEST_F(SAXParserTest, ParsesFilesByNameAndRefusesMissingOnes)
{
    const std::string path = test::writeTemporaryFile("sax.xml", "<map w=\"2\"/>");
    ASSERT_TRUE(parser.parse(path));
    EXPECT_EQ(delegator.events, (std::vector<std::string>{"start map w=2 |", "end map"}));

    delegator.events.clear();
    EXPECT_FALSE(parser.parse(std::string("no-such-map-anywhere.tmx")));
    EXPECT_TRUE(delegator.events.empty());
}

} // namespace
} // namespace kite
