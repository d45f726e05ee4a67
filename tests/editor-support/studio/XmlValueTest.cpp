/*
 * Pins down how text from XML turns into flags, numbers and resource types, together with the size
 * of the structs in the binary format and the starting values of ObjectExtensionData. The number
 * cases run each text through three conversions that agree on ordinary input and differ beyond the
 * range of int. The converter is a shared instance, so its test sets the simulator mode before the
 * first check and clears it at the end.
 */
#include "kite/editor-support/studio/XmlValue.h"

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/editor-support/studio/ObjectExtensionData.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The structs are stored inline in files: their layout is part of the format.
static_assert(sizeof(flatbuffers::Color) == 4 && alignof(flatbuffers::Color) == 1);
// A changed field stops the build here instead of misreading files at run time.
static_assert(sizeof(flatbuffers::CapInsets) == 16 && alignof(flatbuffers::CapInsets) == 4);
static_assert(sizeof(flatbuffers::FlatSize) == 8 && sizeof(flatbuffers::ColorVector) == 8);

using studio::XmlValue;

TEST(XmlValueTest, FlagsAreTrueOnlyForTheExactWord)
{
    EXPECT_TRUE(XmlValue::isTrue("True"));
    // Null is part of the list: it has to read as false like any other word.
    for (const char* text : {"true", "TRUE", "1", "True ", "", static_cast<const char*>(nullptr)})
        EXPECT_FALSE(XmlValue::isTrue(text)) << (text ? text : "null");
}

TEST(XmlValueTest, NumbersBeyondTheirTypeSaturateOrTruncateAsDefined)
{
    struct Case
    {
        const char* text;
        int integer;
        int truncated;
        int volume;
    };
    // 99999999999 is 0x174876E7FF. toInt stops at INT_MAX, while toTruncatedInt keeps the low 32
    // bits, 0x4876E7FF or 1215752191. The 23-digit number does not fit 64 bits either; its -1 is
    // what the low 32 bits of the largest signed 64-bit number give. Fractions are cut, not
    // rounded: "0.8" is 0.
    const Case cases[] = {
        {"12", 12, 12, 12},
        {"-7", -7, -7, -7},
        {"3.9", 3, 3, 3},
        {"0.8", 0, 0, 0},
        {"99999999999", INT_MAX, static_cast<int>(99999999999LL & 0xFFFFFFFF), INT_MAX},
        {"-99999999999", INT_MIN,
         static_cast<int>(static_cast<unsigned long long>(-99999999999LL) & 0xFFFFFFFF), INT_MIN},
        {"99999999999999999999999", INT_MAX, -1, INT_MAX},
        {"nan", 0, 0, 0},
        {"x", 0, 0, 0},
        {nullptr, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text ? c.text : "null");
        EXPECT_EQ(XmlValue::toInt(c.text), c.integer);
        EXPECT_EQ(XmlValue::toTruncatedInt(c.text), c.truncated);
        EXPECT_EQ(XmlValue::toFloatTruncatedToInt(c.text), c.volume);
    }
}

TEST(CsdToFlatBuffersConverterTest, ResourceWordsFollowTheSimulatorMode)
{
    auto* converter = studio::CsdToFlatBuffersConverter::getInstance();
    converter->setSimulatorMode(false); // a preview earlier in the run may have left it on
    EXPECT_EQ(converter->getResourceType("Normal"), 0);
    EXPECT_EQ(converter->getResourceType("Default"), 0);
    EXPECT_EQ(converter->getResourceType("MarkedSubImage"), 1);
    EXPECT_EQ(converter->getResourceType("anything"), 1);
    converter->setSimulatorMode(true);
    // Of the words tried here, this is the one whose type depends on the mode: 1 before, 0 now. An
    // unknown word stays at 1.
    EXPECT_EQ(converter->getResourceType("MarkedSubImage"), 0);
    EXPECT_EQ(converter->getResourceType("anything"), 1);
    // Leaves the shared converter as later tests expect to find it.
    converter->setSimulatorMode(false);
}

TEST(ObjectExtensionDataTest, HoldsTheCustomPropertyAndActionTag)
{
    auto* data = studio::ObjectExtensionData::create();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getCustomProperty(), "");
    EXPECT_EQ(data->getActionTag(), 0);
    data->setCustomProperty("k=v");
    data->setActionTag(7);
    EXPECT_EQ(data->getCustomProperty(), "k=v");
    EXPECT_EQ(data->getActionTag(), 7);
}

} // namespace
