/*
 * Checks that the boxed values and containers dispatch to the matching visitor overload, and that
 * cloned boxes are separate objects holding the same value. RecordingVisitor turns every call into
 * a line of text, so one comparison covers which overload ran, with what value and in which order.
 * The objects come from create() and clone() and are not released by hand; they stay with the
 * autorelease pool until the test clears it at its end.
 */
#include "kite/runtime/DataVisitor.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/platform/__Array.h"
#include "kite/runtime/__Bool.h"
#include "kite/platform/__Dictionary.h"
#include "kite/runtime/__Double.h"
#include "kite/runtime/__Float.h"
#include "kite/runtime/__Integer.h"
#include "kite/platform/__String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite {
namespace {

// Writes which overload it was called through.
class RecordingVisitor : public DataVisitor
{
public:
    // The expected list holds no "object", so a value that lands here instead of in its own
    // overload fails the comparison.
    void visitObject(const Ref*) override { calls.push_back("object"); }
    void visit(const __Bool* value) override
    {
        calls.push_back(value->getValue() ? "bool true" : "bool false");
    }
    void visit(const __Integer* value) override
    {
        calls.push_back("integer " + std::to_string(value->getValue()));
    }
    void visit(const __Float* value) override
    {
        // std::to_string prints six decimals, hence "0.500000" for 0.5 in the expected list.
        calls.push_back("float " + std::to_string(value->getValue()));
    }
    void visit(const __Double* value) override
    {
        calls.push_back("double " + std::to_string(value->getValue()));
    }
    void visit(const __String* value) override
    {
        calls.push_back(std::string("string ") + value->getCString());
    }
    void visit(const __Array* value) override
    {
        // Records the count alone and does not visit the elements, so the false box inside the
        // test's array adds no line of its own.
        calls.push_back("array of " + std::to_string(value->count()));
    }
    void visit(const __Dictionary* value) override
    {
        calls.push_back("dictionary of " + std::to_string(value->count()));
    }

    std::vector<std::string> calls;
};

TEST(DataVisitorTest, EachBoxAndContainerCallsItsOwnOverload)
{
    RecordingVisitor visitor;
    __Bool::create(true)->acceptVisitor(visitor);
    __Integer::create(-3)->acceptVisitor(visitor);
    __Float::create(0.5f)->acceptVisitor(visitor);
    __Double::create(2.25)->acceptVisitor(visitor);
    __String::create("s")->acceptVisitor(visitor);
    __Array::createWithObject(__Bool::create(false))->acceptVisitor(visitor);
    __Dictionary::create()->acceptVisitor(visitor);
    EXPECT_EQ(visitor.calls, (std::vector<std::string>{"bool true", "integer -3", "float 0.500000",
                                                       "double 2.250000", "string s", "array of 1",
                                                       "dictionary of 0"}));
    // Must come after the last use of the objects, because clearing the pool drops its references
    // to them.
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(DataVisitorTest, BoxesCloneIntoIndependentBoxesOfTheirValue)
{
    __Integer* integer = __Integer::create(42);
    __Integer* copy = integer->clone();
    // A clone that returned the same box would still pass the value check, so the addresses are
    // compared first.
    EXPECT_NE(copy, integer);
    EXPECT_EQ(copy->getValue(), 42);
    // Through the Clonable base, the copy is a whole box.
    Clonable* clonable = __Double::create(1.5);
    // The cast gives null if the copy is not really a __Double, and the assertion below then stops
    // the test before the pointer is used.
    auto* doubleCopy = dynamic_cast<__Double*>(clonable->clone());
    ASSERT_NE(doubleCopy, nullptr);
    EXPECT_EQ(doubleCopy->getValue(), 1.5);
    // 0.25 and 1.5 are exact in binary, so plain equality is enough.
    EXPECT_EQ(__Float::create(0.25f)->clone()->getValue(), 0.25f);
    EXPECT_FALSE(__Bool::create(false)->clone()->getValue());
    PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace
} // namespace kite
