#pragma once

namespace kite {

class Ref;
class __Bool;
class __Integer;
class __Float;
class __Double;
class __String;
class __Array;
class __Dictionary;

// Walks the boxed values and legacy containers: each one's `acceptVisitor` calls the overload for
// its own class with itself.
class DataVisitor
{
public:
    virtual ~DataVisitor() = default;

    virtual void visitObject(const Ref* object) = 0;
    virtual void visit(const __Bool* value) = 0;
    virtual void visit(const __Integer* value) = 0;
    virtual void visit(const __Float* value) = 0;
    virtual void visit(const __Double* value) = 0;
    virtual void visit(const __String* value) = 0;
    virtual void visit(const __Array* value) = 0;
    virtual void visit(const __Dictionary* value) = 0;
};

} // namespace kite
