-- Bunnymark: N sprites of one texture, each moved and bounced from Lua every frame. BUNNIES sets
-- N (10000 by default) and SPRITE the texture's size in pixels, 32 or 2. SHAPE=tables keeps each
-- bunny in a table of its own, as game code (and the side-by-side program of another engine) often
-- does, instead of in one array per field. Run it with `kite-player --frames N`: the player reports
-- the mean frame time and the draw calls per frame.

local count = tonumber(os.getenv("BUNNIES") or "") or 10000
local spriteSize = tonumber(os.getenv("SPRITE") or "") == 2 and 2 or 32
local tables = os.getenv("SHAPE") == "tables"
local texture = spriteSize == 2 and "res/bunny2.png" or "res/bunny32.png"
-- The game steps with a fixed delta, so every run moves the bunnies the same way.
local STEP = 1 / 60

local director = kt.Director:getInstance()
local size = director:getWinSize()
-- The bunnies keep to the area a 32 px bunny keeps to, whatever their own size, as in the
-- side-by-side program: both engines then draw the same scene, with as many bunnies reaching past
-- the window's edges. The GL driver draws the triangles around each of those on a slower path
-- that clips them, so a wider area would make the two frames unlike.
local BOUNDS_SPRITE_SIZE = 32
local maxX = size.width - BOUNDS_SPRITE_SIZE
local maxY = size.height - BOUNDS_SPRITE_SIZE

local scene = kt.Scene:create()
math.randomseed(1)
local sprites, xs, ys, vxs, vys = {}, {}, {}, {}, {}
for i = 1, count do
    local sprite = kt.Sprite:create(texture)
    sprite:setAnchorPoint({ x = 0, y = 0 })
    xs[i] = math.random() * maxX
    ys[i] = math.random() * maxY
    vxs[i] = math.random() * 200 - 100
    vys[i] = math.random() * 200 - 100
    sprite:setPosition(xs[i], ys[i])
    scene:addChild(sprite)
    sprites[i] = sprite
end

local function moveInArrays()
    for i = 1, count do
        local x = xs[i] + vxs[i] * STEP
        local y = ys[i] + vys[i] * STEP
        if x < 0 or x > maxX then
            vxs[i] = -vxs[i]
        end
        if y < 0 or y > maxY then
            vys[i] = -vys[i]
        end
        xs[i], ys[i] = x, y
        sprites[i]:setPosition(x, y)
    end
end

local bunnies = {}
if tables then
    for i = 1, count do
        bunnies[i] = { x = xs[i], y = ys[i], vx = vxs[i], vy = vys[i], sprite = sprites[i] }
    end
end

local function moveInTables()
    for i = 1, count do
        local b = bunnies[i]
        b.x = b.x + b.vx * STEP
        b.y = b.y + b.vy * STEP
        if b.x < 0 or b.x > maxX then
            b.vx = -b.vx
        end
        if b.y < 0 or b.y > maxY then
            b.vy = -b.vy
        end
        b.sprite:setPosition(b.x, b.y)
    end
end

scene:scheduleUpdateWithPriorityLua(tables and moveInTables or moveInArrays, 0)

director:runWithScene(scene)
release_print(string.format("bunnymark: %d sprites of %d px%s", count, spriteSize,
    tables and ", a table each" or ""))
