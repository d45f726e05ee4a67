-- Text: LABELS labels (500 by default) of 16 px DejaVu Sans, each showing a score that changes every
-- frame, in rows of eight from the top left. Run it with `kite-player --frames N`.

local count = tonumber(os.getenv("LABELS") or "") or 500
local FONT = "out/fonts/DejaVuSans.ttf"
local COLUMNS = 8
local ROWS = 40

local director = kt.Director:getInstance()
local height = director:getWinSize().height
local scene = kt.Scene:create()
local labels = {}
for i = 1, count do
    local label = kt.Label:createWithTTF("", FONT, 16)
    label:setAnchorPoint({ x = 0, y = 1 })
    label:setPosition((i - 1) % COLUMNS * 120, height - math.floor((i - 1) / COLUMNS) % ROWS * 16)
    scene:addChild(label)
    labels[i] = label
end

local frame = 0
scene:scheduleUpdateWithPriorityLua(function()
    for i = 1, count do
        labels[i]:setString(string.format("score %d", (frame * 7 + i * 13) % 100000))
    end
    frame = frame + 1
end, 0)

director:runWithScene(scene)
release_print(string.format("text: %d labels", count))
