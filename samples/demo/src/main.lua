-- Kite & Stars: fly the kite through the stars drifting across the sky. Touch (or click) the sky
-- or hold the arrow keys to steer; touch a star to catch it; the button in the corner pauses the game. Without a touch the kite loops on its own, so a headless
-- run still plays. The kite and the drift follow the update function; the stars' twinkle and
-- burst and the score's pop are actions.

local HANDLER_TOUCH_BEGAN = 40
local HANDLER_TOUCH_MOVED = 41
local HANDLER_KEY_PRESSED = 38
local HANDLER_KEY_RELEASED = 39
local PROGRESS_BAR = 1
local CHECK_BOX_SELECTED = 0

local TILE = 64 -- every frame of the sheet is this wide and high
-- The art is one sheet; its property list names each frame.
local SHEET = "res/sheet.plist"
-- The star is also shipped GPU-ready, as DXT5 blocks; it is drawn from that file.
local STAR_TEXTURE = "res/star.dds"
local STREAK_TEXTURE = "res/streak.png"
local KITE, BAR, STAR = "kite.png", "bar.png", "star.png"
-- The pause button's image: its 12-pixel rounded corners keep their size as it stretches.
local BUTTON_IMAGE = "res/button.png"
local BUTTON_CORNERS = { x = 12, y = 12, width = 24, height = 24 }

local director = kt.Director:getInstance()
local size = director:getWinSize()

-- Hot updates. The game takes new versions of its files (the star picture) from a server, all or
-- nothing, as its built-in "project.manifest" lists them; that one names no server, so the check
-- ends at once (event 1) and the game plays on. A copy of the game whose manifest names one
-- downloads the new version while it plays; the update's storage folder comes first in the search
-- paths from the next start, which draws the new star. Made before anything loads a picture.
-- `hotUpdate.events` keeps the codes of the update's events but progress (5) and files (6).
hotUpdate = { events = {} }
local function startHotUpdate()
    local UPDATE_ENDS = { [0] = true, [1] = true, [2] = true, [4] = true, [8] = true, [9] = true }
    local manager = kt.AssetsManagerEx:create("project.manifest",
        kt.FileUtils:getInstance():getWritablePath() .. "demo-update/")
    manager:retain()
    local listener
    -- Let go on the next frame, never inside the manager's own event.
    local function finish()
        local entry
        entry = director:getScheduler():scheduleScriptFunc(function()
            director:getScheduler():unscheduleScriptEntry(entry)
            director:getEventDispatcher():removeEventListener(listener)
            manager:release()
        end, 0, false)
    end
    listener = kt.EventListenerAssetsManagerEx:create(manager, function(event)
        local code = event:getEventCode()
        if code == 5 or code == 6 then
            return
        end
        hotUpdate.events[#hotUpdate.events + 1] = code
        release_print("hot update: event " .. code .. " " .. event:getMessage())
        if UPDATE_ENDS[code] then
            finish()
        end
    end)
    director:getEventDispatcher():addEventListenerWithFixedPriority(listener, 1)
    manager:update()
end
startHotUpdate()

-- The tuning (how many stars fly, how the wind gusts, the sky's colour, the trail's shimmer) is
-- data: read as text and decoded by the built-in JSON module.
local tuning = require("cjson").decode(kt.FileUtils:getInstance():getStringFromFile("res/game-data.json"))

local frames = kt.SpriteFrameCache:getInstance()
frames:addSpriteFrames(SHEET)

-- A tune loops from the start; a chirp sounds at each catch, loaded now so the first one is on time.
local CATCH_SOUND = "res/catch.wav"
local audio = kt.SimpleAudioEngine:getInstance()
audio:preloadEffect(CATCH_SOUND)
audio:playMusic("res/music.wav", true)

local function tile(frameName)
    return kt.Sprite:createWithSpriteFrameName(frameName)
end

-- The scene simulates physics for the seeds that caught stars drop.
local scene = kt.Scene:createWithPhysics()
-- The labels are drawn by a camera of their own over the window, so they stay still while the
-- scene's default camera shakes.
local HUD_FLAG = 2
local hud = kt.Camera:createOrthographic(size.width, size.height, -1024, 1024)
hud:setCameraFlag(HUD_FLAG)
hud:setDepth(1)
scene:addChild(hud)
-- The sky is a gradient from the tuning's blue overhead to pale at the horizon, a margin wider
-- than the window on every side so that the shake never shows its edge.
local SKY_MARGIN = 24
local skyGradient = kt.LayerGradient:create({ r = math.floor(tuning.sky.r * 255),
    g = math.floor(tuning.sky.g * 255), b = math.floor(tuning.sky.b * 255), a = 255 },
    { r = 175, g = 215, b = 245, a = 255 })
skyGradient:changeWidthAndHeight(size.width + 2 * SKY_MARGIN, size.height + 2 * SKY_MARGIN)
skyGradient:setPosition(-SKY_MARGIN, -SKY_MARGIN)
skyGradient:setName("skyGradient")
scene:addChild(skyGradient, -1)

-- The clouds sit in a parallax layer that follows the kite's height at three tenths of it, so the
-- sky seems to have depth; they drift inside it, drawn through a grid node so that a catch can
-- ripple them.
local sky = kt.ParallaxNode:create()
local cloudLayer = kt.NodeGrid:create()
cloudLayer:setName("clouds")
sky:addChild(cloudLayer, 0, { x = 1, y = 0.3 }, { x = 0, y = 0 })
scene:addChild(sky)
-- A windmill turns in the bottom-right corner: a skinned model lit by the sun, its sails turned by
-- their animation. A caught star speeds them up for a moment.
local windmill = kt.Sprite3D:create("res/windmill.k3b")
local windmillTurn
if windmill then
    windmill:setName("windmill")
    windmill:setScale(22)
    windmill:setPosition(size.width - 50, 90)
    -- Opaque models draw before the flat scene at the same order: this one draws after the sky.
    windmill:setGlobalZOrder(1)
    scene:addChild(windmill)
    scene:addChild(kt.DirectionLight:create({ x = 0, y = 0, z = -1 }, { r = 255, g = 255, b = 255 }))
    windmillTurn = kt.Animate3D:create(kt.Animation3D:create("res/windmill.k3b"))
    local spin = kt.RepeatForever:create(windmillTurn)
    spin:setTag(1)
    windmill:runAction(spin)
end
local function gustWindmill()
    if windmillTurn then
        windmillTurn:setSpeed(3)
        windmill:runAction(kt.Sequence:create({ kt.DelayTime:create(1),
            kt.CallFunc:create(function() windmillTurn:setSpeed(1) end) }))
    end
end
-- Fireflies drift around the windmill: a 3D particle effect from its script, glowing in and out
-- as a vortex stirs them round the sails, each sparkling as it fades. 3D effects draw before the
-- flat scene, so the labels' camera (drawn last) draws them over the sky. Particles keep their own
-- colours under the sun that lights the windmill.
local fireflies = kt.PUParticleSystem3D:create("res/scripts/fireflies.pu")
if fireflies then
    fireflies:setName("fireflies")
    fireflies:setPosition(size.width - 70, 140)
    fireflies:setCameraMask(HUD_FLAG, true)
    scene:addChild(fireflies)
    fireflies:startParticleSystem()
end
-- The ground along the bottom of the sky is a tile map: grass over earth. Every caught star drops a
-- seed that plants a flower in the grass where it lands.
local GROUND_FLOWER = 3
local ground = kt.TMXTiledMap:create("res/ground.tmx")
ground:setName("ground")
-- Its pixel tiles, scaled to span the window.
ground:setScale(size.width / ground:getContentSize().width)
scene:addChild(ground)
local groundLayer = ground:getLayer("ground")
local groundTileWidth = ground:getTileSize().width * ground:getScale()

local function plantFlower(x)
    local columns = groundLayer:getLayerSize().width
    local column = math.max(0, math.min(columns - 1, math.floor(x / groundTileWidth)))
    groundLayer:setTileGID(GROUND_FLOWER, { x = column, y = 0 })
end

-- Seeds fall faster than things do by default, so the flower follows its catch soon, and they
-- bounce on the top of the grass, passing through each other. The first time a seed touches the
-- grass a flower grows there, and the seed is gone a moment later.
local GRASS_CATEGORY = 1
local SEED_CATEGORY = 2
local SEED_RADIUS = 5
local HANDLER_PHYSICS_CONTACT_BEGIN = 53
scene:getPhysicsWorld():setGravity({ x = 0, y = -600 })
local grassTop = ground:getContentSize().height * ground:getScale()
local soilBody = kt.PhysicsBody:createEdgeSegment({ x = 0, y = grassTop }, { x = size.width, y = grassTop })
soilBody:setCategoryBitmask(GRASS_CATEGORY)
soilBody:setContactTestBitmask(SEED_CATEGORY)
local soil = kt.Node:create()
soil:setPhysicsBody(soilBody)
scene:addChild(soil)

local function dropSeed(x, y)
    local seed = kt.Sprite:create()
    seed:setName("seed")
    seed:setTextureRect({ x = 0, y = 0, width = 2 * SEED_RADIUS, height = 2 * SEED_RADIUS })
    seed:setColor({ r = 120, g = 80, b = 30 })
    local body = kt.PhysicsBody:createCircle(SEED_RADIUS, { density = 1, restitution = 0.6, friction = 0.5 })
    body:setCategoryBitmask(SEED_CATEGORY)
    body:setCollisionBitmask(GRASS_CATEGORY)
    body:setContactTestBitmask(GRASS_CATEGORY)
    seed:setPhysicsBody(body)
    seed:setPosition(x, y)
    scene:addChild(seed, 1)
end

local function seedOf(shape)
    local node = shape:getBody():getNode()
    if node and node:getName() == "seed" then
        return node
    end
end

local seedLanding = kt.EventListenerPhysicsContact:create()
seedLanding:registerScriptHandler(function(contact)
    local a, b = contact:getShapeA(), contact:getShapeB()
    local seed = (b:getBody() == soilBody and seedOf(a)) or (a:getBody() == soilBody and seedOf(b))
    if seed and not seed.planted then
        seed.planted = true
        plantFlower(seed:getPhysicsBody():getPosition().x)
        seed:runAction(kt.Sequence:create({ kt.DelayTime:create(0.4), kt.RemoveSelf:create() }))
    end
    return true
end, HANDLER_PHYSICS_CONTACT_BEGIN)
director:getEventDispatcher():addEventListenerWithSceneGraphPriority(seedLanding, scene)

-- The clouds come from a studio scene file: each game object is a sprite of the sheet's cloud frame
-- (the render component's node becomes the object's node) whose attribute component holds its
-- drift speed.
local clouds = {}
local sceneReader = kts.SceneReader:getInstance()
cloudLayer:addChild(sceneReader:createNodeWithSceneFile("res/clouds.json", 1))
for i = 1, 3 do
    local cloud = sceneReader:getNodeByTag(i)
    cloud:setOpacity(200)
    cloud:setPosition(size.width * (i - 0.5) / 3, size.height * (0.45 + 0.12 * (i % 3)))
    cloud.speed = cloud:getComponent("drift"):getFloat("speed")
    clouds[#clouds + 1] = cloud
end

-- A star twinkles for as long as it flies: it swells and shrinks, easing in and out.
local function twinkle(star)
    local period = 0.5 + 0.3 * math.random()
    star:runAction(kt.RepeatForever:create(kt.Sequence:create({
        kt.EaseSineInOut:create(kt.ScaleTo:create(period, 1.2)),
        kt.EaseSineInOut:create(kt.ScaleTo:create(period, 0.85)),
    })))
end

local stars = {}
local function launchStar(star, x)
    star:setPosition(x, size.height * (0.15 + 0.7 * math.random()))
    star.speed = 90 + 90 * math.random()
    star.bursting = false
    star:stopAllActions()
    star:setScale(1)
    star:setOpacity(255)
    twinkle(star)
end
local isStar = {}
local function addStar()
    local i = #stars + 1
    local star = kt.Sprite:create(STAR_TEXTURE)
    star:setName("star" .. i)
    launchStar(star, size.width * (0.3 + 0.15 * i))
    scene:addChild(star, 1)
    -- A touched star is caught; it lets the touch through so the kite still steers to it.
    star:setTouchEnabled(true)
    star:setTouchSwallowEnabled(false)
    stars[i] = star
    isStar[star] = true
end
local function removeStar()
    local star = table.remove(stars)
    isStar[star] = nil
    star:removeFromParent()
end
for _ = 1, tuning.stars do
    addStar()
end

-- A fading trail behind the kite, moved with it each frame.
local trail = kt.MotionStreak:create(0.6, -1, 24, { r = 255, g = 255, b = 255 }, STREAK_TEXTURE)
scene:addChild(trail, 1)

-- The kite's colours turn around the hue circle as the score climbs.
local kite = kt.FilteredSpriteWithOne:createWithSpriteFrameName(KITE)
local kiteHue = kt.HueFilter:create(0)
kite:setFilter(kiteHue)
kite:setName("kite")
kite:setScale(1.25)
kite:setPosition(size.width * 0.25, size.height * 0.5)
scene:addChild(kite, 2)
-- The kite flaps its wings: in, further in, and back out again.
local flap = kt.Animation:createWithSpriteFrames({
    frames:getSpriteFrame(KITE),
    frames:getSpriteFrame("kite-flap1.png"),
    frames:getSpriteFrame("kite-flap2.png"),
    frames:getSpriteFrame("kite-flap1.png"),
}, 0.1)
kite:runAction(kt.RepeatForever:create(kt.Animate:create(flap)))
-- A band of light sweeps along the kite's trail: a program of the game's own, whose time uniform the
-- update sets every frame through the kite's program state.
local SHIMMER_VERTEX = [[
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    gl_Position = KT_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
]]
local SHIMMER_FRAGMENT = [[
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform float u_time;
uniform float u_strength;
void main()
{
    vec4 colour = v_fragmentColor * texture2D(KT_Texture0, v_texCoord);
    float band = 0.5 + 0.5 * sin(u_time + v_texCoord.x * 12.0);
    gl_FragColor = vec4(colour.rgb + u_strength * band * colour.a, colour.a);
}
]]
local shimmer = kt.GLProgram:createWithByteArrays(SHIMMER_VERTEX, SHIMMER_FRAGMENT)
local trailState = shimmer and kt.GLProgramState:create(shimmer)
if trailState then
    trailState:setUniformFloat("u_strength", tuning.shimmer.strength)
    trail:setGLProgramState(trailState)
end

-- The kite flies on a string: a curve from the kite down to the bottom edge, redrawn each frame.
local kiteString = kt.NVGDrawNode:create()
kiteString:setName("kiteString")
kiteString:setLineWidth(2)
scene:addChild(kiteString, 1)
local STRING_COLOUR = { r = 0.95, g = 0.95, b = 0.85, a = 0.9 }
-- The reel the string is wound on, where the string meets the bottom edge.
local reel = kt.DrawNode:create()
reel:setName("reel")
scene:addChild(reel, 1)
-- The string's colour is kept on its node too, where the pause panel's colour picker sets it. The
-- vector node's own setColor is its stroke's, so the node's colour is set through kt.Node's.
kt.Node.setColor(kiteString, { r = 242, g = 242, b = 217 })
local function drawString(x, y)
    kiteString:drawCubicBezier({ x = x, y = y }, { x = x - 40, y = y * 0.6 },
        { x = x - 120, y = y * 0.25 }, { x = x - 160, y = 0 }, STRING_COLOUR)
    reel:clear()
    reel:drawDot({ x = x - 160, y = 0 }, 8, { r = 0.55, g = 0.35, b = 0.2, a = 1 })
end

local title = kt.Label:createWithTTF("Kite & Stars", "out/fonts/DejaVuSans-Bold.ttf", 36)
title:setPosition(size.width / 2, size.height - 32)
title:setColor({ r = 255, g = 255, b = 255 })
title:enableShadow({ r = 20, g = 60, b = 120, a = 255 }, { width = 3, height = -3 })
title:setCameraMask(HUD_FLAG)
scene:addChild(title, 3)

-- The player signs in to the game service; the greeting under the title names them in gold,
-- with a little star after the name.
local BOLD_FONT = "out/fonts/DejaVuSans-Bold.ttf"
local WHITE, GOLD = { r = 255, g = 255, b = 255 }, { r = 255, g = 200, b = 40 }
local greeting = ktui.RichText:create()
greeting:setName("greeting")
greeting:setPosition(size.width / 2, size.height - 64)
scene:addChild(greeting, 3)
local function greetingStar()
    local holder = kt.Node:create()
    holder:setContentSize({ width = 20, height = 20 })
    local star = kt.Sprite:create(STAR_TEXTURE)
    star:setScale(20 / 64)
    star:setPosition(10, 10)
    holder:addChild(star)
    return holder
end
LuaObjcBridge.callStaticMethod("GameKitHelper", "loginHandler", {
    callBack = function(result)
        if result.code == "0" then
            greeting:pushBackElement(ktui.RichElementText:create(1, WHITE, 255, "Hi, ", BOLD_FONT, 18))
            greeting:pushBackElement(
                ktui.RichElementText:create(2, GOLD, 255, result.displayName, BOLD_FONT, 18))
            greeting:pushBackElement(ktui.RichElementCustomNode:create(3, WHITE, 255, greetingStar()))
        end
    end,
})
LuaObjcBridge.callStaticMethod("GameKitHelper", "showGameCenter", { loginType = 0 })

-- The golden kite, which the game's store sells (see the store by the title scene). Gold is the
-- kite's lightness times the greeting's gold; every quarter of the kite is strongly red, so its red,
-- a little brightened, serves as that lightness: the quarters come out full gold, the spars dark
-- gold. Once bought, it stays gold whatever the score: the kite holds the gold filter from then on,
-- and the hue filter is gone.
local goldenKite = nil
local function gildKite()
    if goldenKite then
        return
    end
    goldenKite = kt.GrayFilter:create(1.1, 0, 0, 0)
    kite:setFilter(goldenKite)
    kite:setColor(GOLD)
end

local score = 0
local scoreLabel = kt.Label:createWithBMFont("res/pixel.fnt", "SCORE: 0")
scoreLabel:setName("score")
scoreLabel:setAnchorPoint({ x = 0, y = 0.5 })
scoreLabel:setPosition(16, 24)
scoreLabel:setCameraMask(HUD_FLAG)
scene:addChild(scoreLabel, 3)

-- The player types a name of up to 12 letters into the field above the kite (a click on it takes
-- the keyboard; Return, or a click elsewhere, gives it back); the name stands beside the score as
-- it is typed.
local nameField = ktui.TextField:create("your name", "DejaVu Sans", 20)
nameField:setName("nameField")
nameField:setMaxLengthEnabled(true)
nameField:setMaxLength(12)
nameField:setPosition(size.width * 0.25, size.height * 0.5 + 64)
scene:addChild(nameField, 3)
nameField:attachWithIME()
local nameLabel = kt.Label:createWithSystemFont("", "DejaVu Sans", 18)
nameLabel:setName("playerName")
nameLabel:setAnchorPoint({ x = 0, y = 0.5 })
nameLabel:setPosition(180, 24)
nameLabel:setCameraMask(HUD_FLAG)
scene:addChild(nameLabel, 3)

local function showName()
    local name = nameField:getString()
    if name ~= nameLabel:getString() then
        nameLabel:setString(name)
    end
end

-- The best score is kept from one game to the next.
local settings = kt.UserDefault:getInstance()
-- It is stored with a digest tag, so a best score edited by hand in the settings file does not
-- count.
local function bestTag(score)
    return kt.Crypto:MD5("kite demo best " .. score)
end
local best = settings:getIntegerForKey("best", 0)
if settings:getStringForKey("bestTag", "") ~= bestTag(best) then
    best = 0
end
local bestLabel = kt.Label:createWithBMFont("res/pixel.fnt", "BEST " .. best)
bestLabel:setName("best")
bestLabel:setAnchorPoint({ x = 0, y = 0.5 })
bestLabel:setPosition(16, 48)
scene:addChild(bestLabel, 3)

-- The wind gauge fills and empties as the gusts come and go.
local wind = kt.ProgressTimer:create(tile(BAR))
wind:setType(PROGRESS_BAR)
wind:setMidpoint({ x = 0, y = 0.5 })
wind:setBarChangeRate({ x = 1, y = 0 })
wind:setScaleX(2.5)
wind:setScaleY(0.4)
wind:setPosition(size.width - 100, 24)
scene:addChild(wind, 3)
-- The gauge's needle is the script's own drawing, made in the gauge's place in each frame.
local GAUGE_WIDTH = TILE * 2.5
local needle = kt.GLNode:create()
needle:setPosition(size.width - 100 - GAUGE_WIDTH / 2, 24)
scene:addChild(needle, 4)
needle:registerScriptDrawHandler(function(transform)
    local x = GAUGE_WIDTH * wind:getPercentage() / 100
    kmGLPushMatrix()
    kmGLLoadMatrix(transform)
    kt.DrawPrimitives.drawColor4F(1, 1, 1, 1)
    kt.DrawPrimitives.drawLine({ x = x, y = -14 }, { x = x, y = 14 })
    kmGLPopMatrix()
end)
local windLabel = kt.Label:createWithBMFont("res/pixel.fnt", "WIND")
windLabel:setAnchorPoint({ x = 1, y = 0.5 })
windLabel:setPosition(size.width - 190, 24)
scene:addChild(windLabel, 3)

-- The game can be driven from a terminal: `nc 127.0.0.1 PORT`, the port is in the log. Its own
-- command "wind N" holds the gauge at N percent; "wind" alone lets the gusts move it again.
local console = director:getConsole()
local heldWind = nil
console:listenOnTCP(0)
console:addCommand({ name = "wind", help = "Hold the wind gauge at N percent. Args: [0-100]" },
    function(client, args)
        if args:match("^%s*$") then
            heldWind = nil
            console:send(client, "wind: gusts\n")
            return
        end
        local percent = tonumber(args)
        if percent == nil or percent < 0 or percent > 100 then
            console:send(client, "wind: give a number from 0 to 100\n")
            return
        end
        heldWind = percent
        console:send(client, "wind: " .. percent .. "%\n")
    end)

-- With a "liveUrl" in the game data, the game talks to that WebSocket server: each catch goes to
-- it as "star SCORE", and its message "wind N" holds the gauge at N percent, as the console does.
local live = nil
if tuning.liveUrl then
    live = kt.WebSocket:create(tuning.liveUrl)
    live:registerScriptHandler(function(message)
        local percent = type(message) == "string" and tonumber(message:match("^wind%s+(%S+)$"))
        if percent and percent >= 0 and percent <= 100 then
            heldWind = percent
        end
    end, 1)
end

-- The trail toggle at the top left shows and hides the kite's trail.
local trailToggle = kt.MenuItemToggle:create(kt.MenuItemFont:create("TRAIL ON"),
    kt.MenuItemFont:create("TRAIL OFF"))
trailToggle:setName("trailToggle")
-- Sized with the window, as the other corner controls are.
trailToggle:setScale(size.height / 640)
trailToggle:setPosition(size.width * 0.115, size.height * 0.95)
trailToggle:registerScriptTapHandler(function()
    trail:setVisible(trailToggle:getSelectedIndex() == 0)
end)
local trailMenu = kt.Menu:create(trailToggle)
trailMenu:setPosition(0, 0)
scene:addChild(trailMenu, 3)

-- The pause button in the top right corner stops the flight and the drift; a second click lets
-- them go on. It swallows its touches, so they never steer the kite.
local paused = false
local pauseButton = ktui.Button:create(BUTTON_IMAGE)
pauseButton:setName("pause")
pauseButton:setScale9Enabled(true)
pauseButton:setCapInsets(BUTTON_CORNERS)
pauseButton:setContentSize({ width = size.width / 8, height = size.height / 14 })
pauseButton:setAnchorPoint({ x = 1, y = 1 })
pauseButton:setPosition(size.width - size.width / 80, size.height - size.height / 50)
pauseButton:setTitleFontName("DejaVu Sans")
pauseButton:setTitleFontSize(size.height / 32)
pauseButton:setTitleText("PAUSE")
scene:addChild(pauseButton, 3)

-- While paused, a panel under the pause button switches the sound effects on or off and sets the
-- music's volume. Its sizes follow the window's, as the button's do. The panel is a column, so a
-- controller's direction pad (or any direction-pad key) moves the focus between its two widgets;
-- the focused one shows highlighted.
local CENTER_HORIZONTAL = 6
local panelX = size.width - size.width / 80 - size.width / 16 - size.width / 24
local boxSide = size.height / 14
local panelWidth = size.width / 6
local function centred(widget)
    local parameter = ktui.LinearLayoutParameter:create()
    parameter:setGravity(CENTER_HORIZONTAL)
    widget:setLayoutParameter(parameter)
    return widget
end
local soundBox = ktui.CheckBox:create()
soundBox:setName("sound")
soundBox:loadTextureBackGround(BUTTON_IMAGE)
soundBox:loadTextureFrontCross(STAR, 1)
soundBox:ignoreContentAdaptWithSize(false)
soundBox:setContentSize({ width = boxSide, height = boxSide })
soundBox:setSelected(true)
soundBox:addEventListener(function(_, event)
    audio:setEffectsVolume(event == CHECK_BOX_SELECTED and 1 or 0)
end)
-- The star is its ball; the whole slider is scaled so that the ball stays small. A column places
-- widgets by their unscaled sizes, so the slider sits in a holder of its scaled size.
local sliderScale = size.height / 16 / TILE
local musicSlider = ktui.Slider:create(BAR, STAR, 1)
musicSlider:setName("music")
musicSlider:setScale9Enabled(true)
musicSlider:setContentSize({ width = panelWidth / sliderScale, height = TILE / 3 })
musicSlider:setScale(sliderScale)
musicSlider:setPercent(100)
musicSlider:setPosition(panelWidth / 2, size.height / 32)
musicSlider:addEventListener(function(sender)
    audio:setMusicVolume(sender:getPercent() / 100)
end)
local sliderHolder = ktui.Layout:create()
sliderHolder:setContentSize({ width = panelWidth, height = size.height / 16 })
sliderHolder:addChild(musicSlider)
local panelBox = ktui.VBox:create({ width = panelWidth, height = boxSide + size.height / 16 })
panelBox:setName("panel")
panelBox:setAnchorPoint({ x = 0.5, y = 1 })
panelBox:setPosition(panelX, size.height * 0.8 + boxSide / 2)
panelBox:addChild(centred(soundBox))
panelBox:addChild(centred(sliderHolder))
scene:addChild(panelBox, 3)
local soundLabel = ktui.Text:create("SOUND", "DejaVu Sans", 18)
soundLabel:setScale(size.height / 640)
soundLabel:setAnchorPoint({ x = 1, y = 0.5 })
soundLabel:setPosition(panelX - boxSide / 2 - size.height / 40, size.height * 0.8)
scene:addChild(soundLabel, 3)
local focusShown = kt.EventListenerFocus:create()
focusShown:registerScriptHandler(function(losing, gaining)
    if losing then losing:setHighlighted(false) end
    if gaining then gaining:setHighlighted(true) end
end)
director:getEventDispatcher():addEventListenerWithSceneGraphPriority(focusShown, scene)
-- The panel's edit box takes a banner for the sky: on Return, its text shows under the title.
local banner = kt.Label:createWithTTF(" ", BOLD_FONT, 14)
banner:setName("banner")
banner:setPosition(size.width / 2, size.height - 96)
scene:addChild(banner, 3)
local bannerBox = ktui.EditBox:create({ width = size.width / 4, height = size.height / 14 }, BUTTON_IMAGE)
bannerBox:setName("bannerBox")
bannerBox:setPlaceHolder("banner")
bannerBox:setMaxLength(24)
bannerBox:setPosition(panelX - size.width / 12, size.height * 0.1)
bannerBox:registerScriptEditBoxHandler(function(event, sender)
    if event == "return" then
        banner:setString(sender:getText())
    end
end)
scene:addChild(bannerBox, 3)
-- A stepper sets how many stars fly, from 3 to 8.
local starStepper = kt.ControlStepper:create(kt.Sprite:create(BUTTON_IMAGE), kt.Sprite:create(BUTTON_IMAGE))
starStepper:setName("starStepper")
starStepper:setScale(size.height / 12 / starStepper:getContentSize().height)
starStepper:setPosition(panelX - size.width / 24, size.height * 0.6)
starStepper:setMinimumValue(3)
starStepper:setMaximumValue(8)
starStepper:setValue(#stars)
starStepper:registerControlEventHandler(function(sender)
    local wanted = sender:getValue()
    while #stars < wanted do addStar() end
    while #stars > wanted do removeStar() end
end, 256)
scene:addChild(starStepper, 3)
-- A colour picker sets the kite string's colour.
local stringPicker = kt.ControlColourPicker:create()
local panelControls = { starStepper }
if stringPicker then
    stringPicker:setName("stringColour")
    stringPicker:setScale(size.height * 0.3 / stringPicker:getContentSize().height)
    stringPicker:setPosition(panelX - size.width / 24, size.height * 0.35)
    stringPicker:setColor(kiteString:getColor())
    stringPicker:registerControlEventHandler(function(sender)
        local colour = sender:getColor()
        kt.Node.setColor(kiteString, colour)
        STRING_COLOUR = { r = colour.r / 255, g = colour.g / 255, b = colour.b / 255, a = STRING_COLOUR.a }
    end, 256)
    scene:addChild(stringPicker, 3)
    panelControls[#panelControls + 1] = stringPicker
end
-- While paused, three "how to play" pages on the left; a sideways swipe turns them. The pages come
-- from a UI file made for a 640-high screen: the view takes a size of this screen (its pages follow)
-- and each line stays in the middle of its page at the screen's scale.
local howTo = kts.GUIReader:getInstance():widgetFromJsonFile("res/help.json")
if howTo then
    howTo:setContentSize({ width = size.width / 3, height = size.height / 6 })
    howTo:setPosition(size.width / 20, size.height * 0.4)
    for _, page in ipairs(howTo:getPages()) do
        local line = page:getChildByName("line")
        line:setScale(size.height / 640)
        line:setPosition(size.width / 6, size.height / 12)
    end
    scene:addChild(howTo, 3)
end
-- While paused, the best flights so far under the pages: up to 100 scores, best first, kept in the
-- settings as one line of numbers. This flight joins them at its first catch and shows in gold. The
-- table view makes only the cells that show and reuses those that scroll out of sight;
-- `flightTable.recycled` counts the reused ones.
local FLIGHTS_KEPT = 100
local flights = {}
for number in string.gmatch(settings:getStringForKey("flights", ""), "%d+") do
    if #flights < FLIGHTS_KEPT then
        flights[#flights + 1] = { score = tonumber(number) }
    end
end
local thisFlight = { score = 0 }
-- Best first; this flight goes before the others of its score, so a tie keeps it in the table.
local function flightBefore(a, b)
    return a.score > b.score or (a.score == b.score and a == thisFlight and b ~= thisFlight)
end
local FLIGHT_ROW = size.height / 24
local flightsView = kt.TableView:create({ width = size.width / 4, height = FLIGHT_ROW * 5 })
flightsView:setName("flights")
flightsView:setDirection(1) -- vertical
flightsView:setVerticalFillOrder(0) -- the best at the top
flightsView:setPosition(size.width / 20, size.height * 0.15)
flightsView:setDataSource()
flightsView:setDelegate()
flightTable = { recycled = 0 }
flightsView:registerScriptHandler(function() return #flights end, 8)
flightsView:registerScriptHandler(function() return FLIGHT_ROW, size.width / 4 end, 6)
flightsView:registerScriptHandler(function(view, index)
    local cell = view:dequeueCell()
    if not cell then
        cell = kt.TableViewCell:new()
        local line = kt.Label:createWithBMFont("res/pixel.fnt", "")
        line:setName("line")
        line:setAnchorPoint({ x = 0, y = 0.5 })
        line:setPosition(size.width / 80, FLIGHT_ROW / 2)
        cell:addChild(line)
    end
    local flight = flights[index + 1]
    local line = cell:getChildByName("line")
    line:setString(string.format("%3d   %d", index + 1, flight.score))
    line:setColor(flight == thisFlight and GOLD or WHITE)
    return cell
end, 7)
flightsView:registerScriptHandler(function()
    flightTable.recycled = flightTable.recycled + 1
end, 5)
scene:addChild(flightsView, 3)
flightsView:reloadData()
-- After each catch: this flight's score in its place, and the table kept.
local function recordFlight()
    thisFlight.score = score
    local listed = false
    for _, flight in ipairs(flights) do
        listed = listed or flight == thisFlight
    end
    if not listed then
        flights[#flights + 1] = thisFlight
    end
    table.sort(flights, flightBefore)
    flights[FLIGHTS_KEPT + 1] = nil
    local scores = {}
    for i, flight in ipairs(flights) do
        scores[i] = flight.score
    end
    settings:setStringForKey("flights", table.concat(scores, " "))
    settings:flush()
    flightsView:reloadData()
end
local panel = { panelBox, soundBox, soundLabel, musicSlider, bannerBox, starStepper, stringPicker, howTo, flightsView }
local function showPanel(shown)
    for _, widget in ipairs(panel) do
        widget:setVisible(shown)
    end
    -- The direction pad works the panel while it shows, from the check box.
    if shown then
        soundBox:requestFocus()
    end
    ktui.Widget:enableDpadNavigation(shown)
    -- Hidden controls take no touch: the colour picker's parts would otherwise still answer.
    for _, control in ipairs(panelControls) do
        control:setEnabled(shown)
    end
end
showPanel(false)

pauseButton:addClickEventListener(function()
    paused = not paused
    pauseButton:setTitleText(paused and "PLAY" or "PAUSE")
    showPanel(paused)
end)

-- Steering: the kite flies toward the target; a touch or the arrow keys move the target.
local target = nil
local elapsed = 0

local function steer(touch)
    local location = touch:getLocation()
    target = { x = location.x, y = location.y }
    return true
end
local listener = kt.EventListenerTouchOneByOne:create()
listener:registerScriptHandler(steer, HANDLER_TOUCH_BEGAN)
listener:registerScriptHandler(steer, HANDLER_TOUCH_MOVED)
director:getEventDispatcher():addEventListenerWithSceneGraphPriority(listener, scene)

-- The arrow keys (key codes 26 to 29) move the target while they are held, from where the kite is.
local ARROWS = {
    [26] = { x = -1, y = 0 },
    [27] = { x = 1, y = 0 },
    [28] = { x = 0, y = 1 },
    [29] = { x = 0, y = -1 },
}
local ARROW_SPEED = 240 -- points a second
local heldArrows = {}
local keys = kt.EventListenerKeyboard:create()
keys:registerScriptHandler(function(code)
    if ARROWS[code] then
        heldArrows[code] = true
    end
end, HANDLER_KEY_PRESSED)
keys:registerScriptHandler(function(code)
    heldArrows[code] = nil
end, HANDLER_KEY_RELEASED)
director:getEventDispatcher():addEventListenerWithSceneGraphPriority(keys, scene)

local function clamp(value, low, high)
    return math.max(low, math.min(high, value))
end

local function steerByKeys(dt)
    local dx, dy = 0, 0
    for code in pairs(heldArrows) do
        dx, dy = dx + ARROWS[code].x, dy + ARROWS[code].y
    end
    if dx == 0 and dy == 0 then
        return
    end
    local from = target
    if not from then
        local x, y = kite:getPosition()
        from = { x = x, y = y }
    end
    target = {
        x = clamp(from.x + dx * ARROW_SPEED * dt, 0, size.width),
        y = clamp(from.y + dy * ARROW_SPEED * dt, 0, size.height),
    }
end

local function loopTarget()
    return {
        x = size.width * (0.5 + 0.35 * math.sin(elapsed * 0.9)),
        y = size.height * (0.5 + 0.3 * math.sin(elapsed * 1.8)),
    }
end

local function fly(dt)
    elapsed = elapsed + dt
    steerByKeys(dt)
    local goal = target or loopTarget()
    local x, y = kite:getPosition()
    local dx, dy = goal.x - x, goal.y - y
    local follow = math.min(1, dt * 3)
    kite:setPosition(x + dx * follow, y + dy * follow)
    kite:setRotation(math.max(-30, math.min(30, dx * 0.2)) + 6 * math.sin(elapsed * 5))
    return kite:getPosition()
end

-- The score pops: it jumps up and settles back with a little overshoot.
local function popScore()
    scoreLabel:stopAllActions()
    scoreLabel:setScale(1.6)
    scoreLabel:runAction(kt.EaseBackOut:create(kt.ScaleTo:create(0.4, 1)))
end

-- The world shakes for a moment: the default camera jolts sideways and comes back home.
local worldCamera = scene:getDefaultCamera()
local function shake()
    if not worldCamera.home then
        local x, y = worldCamera:getPosition()
        worldCamera.home = { x = x, y = y }
    end
    worldCamera:stopAllActions()
    worldCamera:setPosition(worldCamera.home.x, worldCamera.home.y)
    worldCamera:runAction(kt.Sequence:create({
        kt.MoveBy:create(0.04, { x = 10, y = 4 }),
        kt.MoveBy:create(0.08, { x = -20, y = -8 }),
        kt.MoveBy:create(0.04, { x = 10, y = 4 }),
        kt.Place:create(worldCamera.home),
    }))
end

-- A short ripple through the clouds from where a star was caught, once the shake has settled (a
-- grid resets the projection as it draws, which brings the default camera home); the grid is
-- switched off after it.
local function rippleSky(x, y)
    cloudLayer:stopAllActions()
    cloudLayer:runAction(kt.Sequence:create({
        kt.DelayTime:create(0.2),
        kt.Ripple3D:create(0.6, { width = 16, height = 12 }, { x = x, y = y }, 160, 2, 12),
        kt.StopGrid:create(),
    }))
end

-- A shower of golden sparks where a star was caught; it takes itself away once the last spark is
-- gone. Its tag tells the bursts of successive catches apart.
local function sparkBurst(x, y)
    local burst = kt.ParticleSystemQuad:create("res/burst.plist")
    if burst then
        burst:setEmissionRate(800)
        burst:setPosition(x, y)
        burst:setAutoRemoveOnFinish(true)
        scene:addChild(burst, 2, 1000 + score)
    end
end

-- A short sparkle where a star was caught: golden particles flung out, each trailing a fading
-- ribbon; it goes once spent. Ribbons turn to face their camera's eye, so a camera of their own
-- sees them as the world's does, from in front of the window's centre, after the flat scene.
local SPARKLE_FLAG = 4
local sparkleEye = director:getZEye()
local sparkleCamera = kt.Camera:createPerspective(60, size.width / size.height, 10, sparkleEye + size.height / 2)
sparkleCamera:setCameraFlag(SPARKLE_FLAG)
sparkleCamera:setDepth(1)
sparkleCamera:setPosition3D({ x = size.width / 2, y = size.height / 2, z = sparkleEye })
sparkleCamera:lookAt({ x = size.width / 2, y = size.height / 2, z = 0 }, { x = 0, y = 1, z = 0 })
scene:addChild(sparkleCamera)
local function sparkleTrails(x, y)
    local sparkle = kt.PUParticleSystem3D:create("res/scripts/sparkle.pu")
    if sparkle then
        sparkle:setName("sparkle")
        sparkle:setPosition(x, y)
        sparkle:setCameraMask(SPARKLE_FLAG, true)
        scene:addChild(sparkle, 2)
        sparkle:startParticleSystem()
        sparkle:runAction(kt.Sequence:create({ kt.DelayTime:create(0.8), kt.RemoveSelf:create() }))
    end
end

-- A caught star bursts (swells while it fades, in a shower of sparks), then starts again beyond
-- the right edge.
local function catchStar(star)
    if star.bursting then
        return
    end
    rippleSky(star:getPosition())
    dropSeed(star:getPosition())
    score = score + 1
    scoreLabel:setString("SCORE: " .. score)
    audio:playEffect(CATCH_SOUND)
    if not goldenKite then
        kiteHue:setParameter(score * 40)
        kite:setFilter(kiteHue)
    end
    popScore()
    shake()
    if live and live:getReadyState() == 1 then
        live:sendString("star " .. score)
    end
    if score > best then
        best = score
        bestLabel:setString("BEST " .. best)
        settings:setIntegerForKey("best", best)
        settings:setStringForKey("bestTag", bestTag(best))
    end
    recordFlight()
    sparkBurst(star:getPosition())
    sparkleTrails(star:getPosition())
    gustWindmill()
    star.bursting = true
    star:stopAllActions()
    star:runAction(kt.Sequence:create({
        kt.Spawn:create({ kt.ScaleTo:create(0.3, 2.5), kt.FadeOut:create(0.3) }),
        kt.CallFunc:create(function(burst) launchStar(burst, size.width + TILE) end),
    }))
end

-- Every touch of a touchable node comes here: kind 2 is the node's own claim of the touch.
kt.Node.EventDispatcher = function(node, kind, event)
    if kind == 2 and event.name == "began" and isStar[node] then
        catchStar(node)
    end
    return true
end

local function driftStar(star, dt, kiteX, kiteY)
    local x, y = star:getPosition()
    x = x - star.speed * dt
    star:setRotation(star:getRotation() + 120 * dt)
    if (x - kiteX) ^ 2 + (y - kiteY) ^ 2 < 48 * 48 then
        catchStar(star)
    elseif x < -TILE then
        launchStar(star, size.width + TILE)
    else
        star:setPosition(x, y)
    end
end

local function drift(dt, kiteX, kiteY)
    for _, cloud in ipairs(clouds) do
        local x, y = cloud:getPosition()
        x = x - cloud.speed * dt
        if x < -TILE * 2 then x = size.width + TILE * 2 end
        cloud:setPosition(x, y)
    end
    for _, star in ipairs(stars) do
        if not star.bursting then
            driftStar(star, dt, kiteX, kiteY)
        end
    end
end

-- The play starts once the page has turned over into the game.
scene:registerScriptHandler(function(event)
    if event ~= "enterTransitionFinish" then
        return
    end
    scene:scheduleUpdateWithPriorityLua(function(dt)
        showName()
        if paused then
            return
        end
        local kiteX, kiteY = fly(dt)
        trail:setPosition(kiteX, kiteY)
        drawString(kiteX, kiteY)
        sky:setPositionY(kiteY - size.height / 2)
        drift(dt, kiteX, kiteY)
        wind:setPercentage(heldWind or tuning.wind.middle + tuning.wind.swing * math.sin(elapsed * 1.3))
        if trailState then
            trailState:setUniformFloat("u_time", elapsed * tuning.shimmer.speed)
        end
    end, 0)
end)

-- A bird flaps across the sky, again and again. Its armature file loads in the background while
-- the title shows; the bird joins the sky once the file is in.
local BIRD_Y = size.height * 0.78
kts.ArmatureDataManager:getInstance():addArmatureFileInfoAsync("res/bird.ExportJson", function(progress)
    if progress < 1 then
        return
    end
    local bird = kts.Armature:create("bird")
    if not bird then
        return
    end
    bird:setName("bird")
    bird:setScale(2)
    bird:setPosition(-40, BIRD_Y)
    bird:getAnimation():play("flap")
    bird:runAction(kt.RepeatForever:create(kt.Sequence:create({
        kt.MoveTo:create(10, { x = size.width + 40, y = BIRD_Y }),
        kt.Place:create({ x = -40, y = BIRD_Y }),
    })))
    scene:addChild(bird, 1)
end)

-- The game opens on a short title scene that turns over like a page into the game after a moment,
-- or at once on a touch.
local TITLE_WAIT = 1.5
local titleScene = kt.Scene:create()
local cover = kt.Sprite:create()
cover:setTextureRect({ x = 0, y = 0, width = size.width, height = size.height })
cover:setAnchorPoint({ x = 0, y = 0 })
cover:setColor({ r = 20, g = 60, b = 120 })
titleScene:addChild(cover)
local coverTitle = kt.Label:createWithTTF("Kite & Stars", "out/fonts/DejaVuSans-Bold.ttf", 48)
coverTitle:setName("coverTitle")
coverTitle:setPosition(size.width / 2, size.height / 2)
titleScene:addChild(coverTitle)
-- A figure under the title waves its arm, again and again.
local waver = sp.SkeletonAnimation:create("res/waver.json", "res/waver.atlas")
if waver then
    waver:setName("waver")
    waver:setScale(3)
    waver:setPosition(size.width / 2, size.height / 2 - 90)
    waver:setAnimation(0, "wave", true)
    titleScene:addChild(waver)
end
scene:retain()
local started = false
local function startGame()
    if started then
        return
    end
    started = true
    director:replaceScene(kt.TransitionPageTurn:create(0.6, scene, false))
    scene:release()
end
-- With a "newsUrl" in the game data, the title shows the text that address returns; a request
-- that fails leaves the title as it is.
if tuning.newsUrl then
    local news = kt.XMLHttpRequest:new()
    news:open("GET", tuning.newsUrl)
    news:registerScriptHandler(function()
        -- The game may have begun meanwhile, and the title scene gone with it. The answer may also
        -- come before the title's first frame, while no scene runs yet.
        if news.readyState == 4 and not started then
            local line = kt.Label:createWithTTF(news.responseText, "out/fonts/DejaVuSans-Bold.ttf", 18)
            line:setName("news")
            line:setPosition(size.width / 2, size.height / 2 - 48)
            titleScene:addChild(line)
        end
    end)
    news:send()
end
-- An intro reel plays in a frame over the title: a one-second movie made with the game's files at
-- build time. The title turns over once its wait is over and the reel has ended (or could not
-- play); a touch skips both. `intro.events` keeps the reel's events (0 playing, 3 completed).
intro = { events = {} }
local reel = ktexp.VideoPlayer:create()
reel:setName("intro")
reel:setContentSize({ width = size.width / 4, height = size.width / 4 * 9 / 16 })
reel:setPosition(size.width / 2, size.height * 0.8)
reel:addEventListener(function(_, event)
    intro.events[#intro.events + 1] = event
end)
titleScene:addChild(reel)
reel:setFileName("out/intro.webm")
reel:play()
local function turnOverOnceTheReelEnds()
    if not reel:isPlaying() then
        startGame()
    end
end
titleScene:runAction(kt.Sequence:create({
    kt.DelayTime:create(TITLE_WAIT),
    kt.CallFunc:create(function()
        turnOverOnceTheReelEnds()
        titleScene:runAction(kt.RepeatForever:create(kt.Sequence:create({
            kt.DelayTime:create(0.1),
            kt.CallFunc:create(turnOverOnceTheReelEnds),
        })))
    end),
}))
local skip = kt.EventListenerTouchOneByOne:create()
skip:registerScriptHandler(function()
    startGame()
    return true
end, HANDLER_TOUCH_BEGAN)
director:getEventDispatcher():addEventListenerWithSceneGraphPriority(skip, titleScene)

-- The store sells the golden kite: the local store lists it in "store-local.json". A button on the
-- title buys it once the store has it and while the kite is not gold; a purchase, or the restore of
-- an earlier one at each start, gilds the kite. Every transaction the store reports is finished once
-- handled, so it does not come again at the next start.
local GOLDEN_KITE = "golden-kite"
local store = kt.Store:sharedStore()
local goldOffer = ktui.Button:create(BUTTON_IMAGE)
goldOffer:setName("buyGoldenKite")
goldOffer:setScale9Enabled(true)
goldOffer:setCapInsets(BUTTON_CORNERS)
goldOffer:setContentSize({ width = size.width / 5, height = size.height / 14 })
goldOffer:setAnchorPoint({ x = 1, y = 0 })
goldOffer:setPosition(size.width - size.width / 80, size.height / 50)
goldOffer:setTitleFontName("DejaVu Sans")
goldOffer:setTitleFontSize(size.height / 36)
goldOffer:setVisible(false)
titleScene:addChild(goldOffer)
local goldOffered = false
local function showGoldOffer()
    goldOffer:setVisible(goldOffered and not goldenKite)
end
goldOffer:addClickEventListener(function()
    store:purchase(GOLDEN_KITE)
end)
store:postInitWithTransactionListener(function(event)
    local transaction = event.transaction
    local owned = transaction.state == "purchased" or transaction.state == "restored"
    if owned and transaction.productIdentifier == GOLDEN_KITE then
        gildKite()
        showGoldOffer()
    end
    store:finishTransaction(transaction.transactionIdentifier)
end)
store:loadProducts({ GOLDEN_KITE }, function(event)
    local product = event.products and event.products[1]
    if product and store:canMakePurchases() then
        goldOffer:setTitleText(string.format("GOLD KITE %.2f", product.price))
        goldOffered = true
        showGoldOffer()
    end
end)
store:restore()

if director:getRunningScene() then
    director:replaceScene(titleScene)
else
    director:runWithScene(titleScene)
end
release_print("Kite & Stars: fly through the stars")
