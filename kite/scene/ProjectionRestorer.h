#pragma once

namespace kite {

// Puts the window's projection back after off-screen drawing replaced it outside a pass of its
// own (a grid switched off after a script's set2DProjection): the viewport over the window, the
// projection its mode gives, and the projection-changed event. The frame loop owns the mode and
// hands itself down as this interface.
class ProjectionRestorer
{
public:
    virtual void restoreWindowProjection() = 0;

protected:
    virtual ~ProjectionRestorer() = default;
};

} // namespace kite
