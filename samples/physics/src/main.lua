-- Physics: BODIES bodies (1000 by default; every other one an 8 x 8 box, the rest circles of
-- radius 4) start on a 10-point grid 90 columns wide, its bottom row 10 points above the floor (DROP
-- points higher when DROP is set), and fall under gravity 500 points/s^2 into a container of
-- static edges: a floor at y = 10 and walls at x = 20 and x = 940 reaching 400 points above the
-- 960 x 640 window. Density 1, friction 0.5, restitution 0.2. Each body is a sprite of 8 points,
-- a box or a circle from one 16 x 8 picture (res/shapes.png: an orange square, a blue disc), turned
-- with its body. The world steps a fixed 1/60 s a frame. Run it with `kite-player --frames N`: the
-- player reports the mean frame time, and the game the mean wall time of the world's step over
-- frames 20 to 20 + FRAMES (200). The same scene as the side-by-side program of another engine,
-- whose y runs down: its y is 640 less ours.

local socket = require("socket")

local count = tonumber(os.getenv("BODIES") or "") or 1000
local drop = tonumber(os.getenv("DROP") or "") or 0
local measured = tonumber(os.getenv("FRAMES") or "") or 200
local STEP = 1 / 60
local WIDTH, HEIGHT = 960, 640
local COLUMNS = 90
local material = { density = 1, restitution = 0.2, friction = 0.5 }

local director = kt.Director:getInstance()
local texture = director:getTextureCache():addImage("res/shapes.png")
local boxPicture = { x = 0, y = 0, width = 8, height = 8 }
local circlePicture = { x = 8, y = 0, width = 8, height = 8 }

local scene = kt.Scene:createWithPhysics()
local world = scene:getPhysicsWorld()
world:setGravity({ x = 0, y = -500 })
-- Stepped by the game, a fixed step a frame, rather than by the frame's measured time.
world:setAutoStep(false)

local ground = kt.Node:create()
ground:setPhysicsBody(kt.PhysicsBody:create())
ground:getPhysicsBody():setDynamic(false)
local top = HEIGHT + 400
for _, edge in ipairs({ { 20, 10, 940, 10 }, { 20, top, 20, 10 }, { 940, top, 940, 10 } }) do
    ground:getPhysicsBody():addShape(kt.PhysicsShapeEdgeSegment:create({ x = edge[1], y = edge[2] },
        { x = edge[3], y = edge[4] }, material, 0))
end
scene:addChild(ground)

math.randomseed(1)
for i = 1, count do
    local column, row = (i - 1) % COLUMNS, math.floor((i - 1) / COLUMNS)
    local box = i % 2 == 1
    local body = box and kt.PhysicsBody:createBox({ width = 8, height = 8 }, material)
        or kt.PhysicsBody:createCircle(4, material)
    local sprite = kt.Sprite:createWithTexture(texture, box and boxPicture or circlePicture)
    sprite:setPosition(30 + column * 10 + math.random() * 2, 20 + row * 10 + drop)
    sprite:setPhysicsBody(body)
    scene:addChild(sprite)
end

local frame, stepSeconds = 0, 0
scene:scheduleUpdateWithPriorityLua(function()
    frame = frame + 1
    local start = socket.gettime()
    world:step(STEP)
    if frame > 20 then
        stepSeconds = stepSeconds + socket.gettime() - start
    end
    if frame == 20 + measured then
        release_print(string.format("physics: bodies=%d step_ms=%.2f", count,
            stepSeconds / measured * 1000))
    end
end, 0)

director:runWithScene(scene)
release_print(string.format("physics: %d bodies", count))
