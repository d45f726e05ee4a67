#pragma once

#include "kite/scene/Node.h"

namespace kite::extension {

// A table view's cell: a node that knows the index it shows, -1 when it shows none.
class TableViewCell : public Node
{
public:
    static TableViewCell* create();

    ssize_t getIdx() const { return _idx; }
    void setIdx(ssize_t index) { _idx = index; }
    void reset() { _idx = -1; }

private:
    ssize_t _idx = -1;
};

} // namespace kite::extension
