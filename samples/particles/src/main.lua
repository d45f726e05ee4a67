-- Particles: SYSTEMS emitters (2 by default: one holds at most 16384) sharing PARTICLES live
-- particles (20000 by default) of an 8 px dot, each particle living 2 s, thrown out in every
-- direction, pulled down, spinning and fading from orange to clear red. BATCH=1 draws the systems
-- through ParticleBatchNodes, as many whole systems in each as its 16384 quads hold. Run it with
-- `kite-player --frames N`: the systems are stepped until full before the first frame, so every
-- measured frame draws all of them.

local total = tonumber(os.getenv("PARTICLES") or "") or 20000
local systemCount = math.max(1, tonumber(os.getenv("SYSTEMS") or "") or 2)
local batched = os.getenv("BATCH") == "1"
local perSystem = math.floor(total / systemCount)
local STEP = 1 / 60
-- 2.5 s of game time: longer than a life, so every system holds as many as it ever will.
local FILL_STEPS = 150
local EMITTER_GRAVITY = 0

local director = kt.Director:getInstance()
local height = director:getWinSize().height
local texture = director:getTextureCache():addImage("res/dot8.png")

local BATCH_NODE_QUADS = 16384

local scene = kt.Scene:create()
local batchNode, batchNodeRoom = nil, 0
-- The node a new system goes in: the scene, or a batch node with room for all its particles.
local function parentFor(particles)
    if not batched then
        return scene
    end
    if batchNodeRoom < particles then
        batchNode = kt.ParticleBatchNode:createWithTexture(texture, BATCH_NODE_QUADS)
        batchNodeRoom = BATCH_NODE_QUADS
        scene:addChild(batchNode)
    end
    batchNodeRoom = batchNodeRoom - particles
    return batchNode
end

math.randomseed(1)
local systems = {}
for i = 1, systemCount do
    local system = kt.ParticleSystemQuad:createWithTotalParticles(perSystem)
    system:setTexture(texture)
    system:setEmitterMode(EMITTER_GRAVITY)
    system:setDuration(-1)
    system:setLife(2)
    system:setLifeVar(0)
    system:setEmissionRate(perSystem / 2)
    system:setSpeed(100)
    system:setSpeedVar(50)
    system:setAngle(0)
    system:setAngleVar(180)
    system:setGravity({ x = 0, y = -100 })
    -- From still to 3 radians a second over the life: about 172 degrees turned in all.
    system:setStartSpin(0)
    system:setEndSpin(172)
    system:setStartSize(8)
    system:setEndSize(8)
    system:setStartColor({ r = 1, g = 0.8, b = 0.2, a = 1 })
    system:setEndColor({ r = 1, g = 0.2, b = 0.1, a = 0 })
    -- Eight emitters a row, from the top left, as the window's y runs up.
    system:setPosition(120 + (i - 1) % 8 * 100, height - (160 + math.floor((i - 1) / 8) * 150))
    parentFor(perSystem):addChild(system)
    systems[i] = system
end
for _ = 1, FILL_STEPS do
    for i = 1, systemCount do
        systems[i]:update(STEP)
    end
end

director:runWithScene(scene)
local live = 0
for i = 1, systemCount do
    live = live + systems[i]:getParticleCount()
end
release_print(string.format("particles: %d live in %d systems%s", live, systemCount,
    batched and " in batch nodes" or ""))
