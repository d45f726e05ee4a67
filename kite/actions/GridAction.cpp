/*
 * Installs, finds and retires the grids that effects write through. An effect's start either keeps
 * a grid marked for reuse or asks the virtual getGrid for a new one and puts it on the node. Its
 * updates then reach the grid through targetGrid, which yields null unless the node holds the
 * right kind. StopGrid and ReuseGrid work on the same node's grid between effects: one switches it
 * off, the other raises the count that the next start checks.
 */
#include "kite/actions/GridAction.h"

#include "kite/actions/Grid3DAction.h"
#include "kite/scene/GridBase.h"
#include "kite/actions/ReuseGrid.h"
#include "kite/actions/ReverseTime.h"
#include "kite/actions/StopGrid.h"
#include "kite/actions/TiledGrid3DAction.h"
#include "kite/scene/NodeGrid.h"

namespace kite {

namespace {

// Grid actions and the grid instants act on NodeGrids only; any other target is refused here, once.
NodeGrid* asNodeGrid(Node* target, const char* action)
{
    // A null target also fails the cast, so both cases share one log line.
    auto* node = dynamic_cast<NodeGrid*>(target);
    if (!node)
        log("%s: runs on a NodeGrid only; the target is %s", action,
            target ? "another kind of node" : "missing");
    return node;
}

} // namespace

// ---- GridAction ----------------------------------------------------------------------------

bool GridAction::initWithDuration(float duration, const Size& gridSize)
{
    // The virtual check runs before anything is stored, so a refused size leaves the duration and
    // grid size as they were.
    if (!acceptsGridSize(gridSize))
    {
        log("GridAction: a grid of %g x %g cells is not possible", gridSize.width, gridSize.height);
        return false;
    }
    ActionInterval::initWithDuration(duration);
    _gridSize = gridSize;
    return true;
}

bool GridAction::acceptsGridSize(const Size& gridSize) const
{
    return GridBase::isWholeGridSize(gridSize);
}

ActionInterval* GridAction::reverse() const
{
    // The base clone returns null, so an effect without its own clone has no reverse either.
    GridAction* copy = clone();
    return copy ? ReverseTime::create(copy) : nullptr;
}

void GridAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _gridNodeTarget = asNodeGrid(target, "GridAction");
    if (!_gridNodeTarget)
        return;

    // The reuse count is read before a new grid is made, so a kept grid costs no allocation.
    GridBase* current = _gridNodeTarget->getGrid();
    if (current && current->getReuseGrid() > 0)
    {
        // A grid kept for reuse stays installed; only one that fits this effect is folded into its
        // rest pose and written.
        if (current->isActive() && current->getGridSize() == _gridSize && isOwnKind(current))
            current->reuse();
        return;
    }

    // The new grid is made before the old one is touched; if that fails, the node keeps its
    // present grid and state.
    GridBase* fresh = getGrid();
    if (!fresh)
    {
        log("GridAction: no grid to install");
        return;
    }
    // The old grid is switched off while the node still holds it, and the pointer is not used
    // after setGrid.
    if (current && current->isActive())
        current->setActive(false);
    _gridNodeTarget->setGrid(fresh);
    fresh->setActive(true);
}

GridBase* GridAction::writableGrid() const
{
    if (!_gridNodeTarget)
        return nullptr;
    // The grid is looked up on each call because another action may have replaced it since this
    // one started. An effect whose grid is gone or of another kind then writes nothing.
    GridBase* grid = _gridNodeTarget->getGrid();
    return grid && isOwnKind(grid) ? grid : nullptr;
}

// ---- Grid3DAction --------------------------------------------------------------------------

GridBase* Grid3DAction::getGrid()
{
    return Grid3D::create(_gridSize);
}

bool Grid3DAction::acceptsGridSize(const Size& gridSize) const
{
    return Grid3D::isValidGridSize(gridSize);
}

bool Grid3DAction::isOwnKind(GridBase* grid) const
{
    return dynamic_cast<Grid3D*>(grid) != nullptr;
}

Grid3D* Grid3DAction::targetGrid() const
{
    // The static cast relies on isOwnKind having passed a dynamic cast to Grid3D. An override that
    // accepts other kinds would break it.
    return static_cast<Grid3D*>(writableGrid());
}

Vec3 Grid3DAction::restVertexAt(const Vec2& position) const
{
    Grid3D* grid = targetGrid();
    return grid ? grid->restVertexAt(position) : Vec3();
}

void Grid3DAction::setVertexAt(const Vec2& position, const Vec3& vertex)
{
    if (Grid3D* grid = targetGrid())
        grid->setVertexAt(position, vertex);
}

// ---- TiledGrid3DAction ---------------------------------------------------------------------

GridBase* TiledGrid3DAction::getGrid()
{
    return TiledGrid3D::create(_gridSize);
}

bool TiledGrid3DAction::acceptsGridSize(const Size& gridSize) const
{
    return TiledGrid3D::isValidGridSize(gridSize);
}

bool TiledGrid3DAction::isOwnKind(GridBase* grid) const
{
    return dynamic_cast<TiledGrid3D*>(grid) != nullptr;
}

TiledGrid3D* TiledGrid3DAction::targetGrid() const
{
    // As in Grid3DAction, isOwnKind must accept nothing but a TiledGrid3D for this cast to hold.
    return static_cast<TiledGrid3D*>(writableGrid());
}

TileQuad TiledGrid3DAction::restTileAt(const Vec2& position) const
{
    TiledGrid3D* grid = targetGrid();
    return grid ? grid->restTileAt(position) : TileQuad();
}

void TiledGrid3DAction::setTileAt(const Vec2& position, const TileQuad& quad)
{
    if (TiledGrid3D* grid = targetGrid())
        grid->setTileAt(position, quad);
}

void TiledGrid3DAction::turnOnTile(const Vec2& position)
{
    // Writes the rest tile over the current one, which undoes turnOffTile as well as any movement.
    setTileAt(position, restTileAt(position));
}

void TiledGrid3DAction::turnOffTile(const Vec2& position)
{
    setTileAt(position, TileQuad());
}

// ---- StopGrid and ReuseGrid ----------------------------------------------------------------

StopGrid* StopGrid::create()
{
    auto* action = new StopGrid();
    action->autorelease();
    return action;
}

void StopGrid::startWithTarget(Node* target)
{
    ActionInstant::startWithTarget(target);
    _gridNodeTarget = asNodeGrid(target, "StopGrid");
    GridBase* grid = _gridNodeTarget ? _gridNodeTarget->getGrid() : nullptr;
    // The grid stays installed on the node, merely inactive, so a ReuseGrid that starts later does
    // not mark it.
    if (grid && grid->isActive())
        grid->setActive(false);
}

ReuseGrid* ReuseGrid::create(int times)
{
    auto* action = new ReuseGrid();
    action->_times = times;
    action->autorelease();
    return action;
}

void ReuseGrid::startWithTarget(Node* target)
{
    ActionInstant::startWithTarget(target);
    _gridNodeTarget = asNodeGrid(target, "ReuseGrid");
    GridBase* grid = _gridNodeTarget ? _gridNodeTarget->getGrid() : nullptr;
    // Counts add up: two of these with _times 1 leave 2. It must start while the earlier effect's
    // grid is still active and before the next effect starts.
    if (grid && grid->isActive())
        grid->setReuseGrid(grid->getReuseGrid() + _times);
}

} // namespace kite
