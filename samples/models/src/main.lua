-- 3D models: COPIES copies (100 by default) of a torus (1,024 triangles with normals, drawn in its
-- material's colour, with no texture) on a grid across the window, with a depth buffer, lit by one
-- direction light over a dim ambient light, through the default camera's perspective (60 degree
-- field of view, the eye 640 / (2 tan 30°) ≈ 554.3 px from the screen plane). SPIN=1 (default)
-- turns every copy a little each frame, about x and y as the LÖVE program turns its copies; SCALE
-- sets the size (default 8). Run it with `kite-player --frames N`.

local count = tonumber(os.getenv("COPIES") or "") or 100
local scale = tonumber(os.getenv("SCALE") or "") or 8
local spin = (os.getenv("SPIN") or "1") == "1"

local director = kt.Director:getInstance()
local size = director:getWinSize()
local scene = kt.Scene:create()

-- The LÖVE program's light: the colour times 0.2 + 0.8 * max(dot(normal, -direction), 0).
scene:addChild(kt.DirectionLight:create({ x = -0.3, y = -0.5, z = -1 }, { r = 204, g = 204, b = 204 }))
scene:addChild(kt.AmbientLight:create({ r = 51, g = 51, b = 51 }))

local columns = math.max(1, math.ceil(math.sqrt(count * size.width / size.height)))
local rows = math.max(1, math.ceil(count / columns))
local tori = {}
for i = 1, count do
    local torus = kt.Sprite3D:create("res/torus.obj")
    local column, row = (i - 1) % columns, math.floor((i - 1) / columns)
    torus:setPosition((column + 0.5) * size.width / columns, (row + 0.5) * size.height / rows)
    torus:setScale(scale)
    scene:addChild(torus)
    tori[i] = torus
end

-- A turn of ax about x, then ay about y, as one quaternion.
local function turn(ax, ay)
    local sx, cx = math.sin(ax / 2), math.cos(ax / 2)
    local sy, cy = math.sin(ay / 2), math.cos(ay / 2)
    return { x = sx * cy, y = cx * sy, z = sx * sy, w = cx * cy }
end

local frame = 0
local function place()
    for i, torus in ipairs(tori) do
        local ax = math.rad(spin and frame * 1.3 + i or 0)
        local ay = math.rad(spin and frame * 0.9 or 0)
        torus:setRotationQuat(turn(ax, ay))
    end
    frame = frame + 1
end
place()
director:getScheduler():scheduleScriptFunc(place, 0, false)

director:runWithScene(scene)
