/*
 * Checks what the script bindings do with nil and wrong-typed arguments: a row of the generated
 * table holds a script call and the error text it has to raise, or no error when the call is to go
 * through. SetUp loads the engine's modules into a Lua state and fills the global samples table
 * with factories for the live objects the rows need. isContactRow splits the table in two: contact
 * rows run one at a time inside a physics handler while frames are stepped, the others go to
 * expectRefused as one list. A third test brings its own hand-written rows. C++ and the scripts
 * talk through Lua globals, and TearDown drops engine singletons so that what one test's calls
 * changed does not reach the next.
 */
#include "tests/scripting/lua-bindings/BadCallFixture.h"

#include "kite/actions/DelayTime.h"
#include "kite/platform/FileUtils.h"
#include "kite/actions/MoveBy.h"
#include "kite/actions/Speed.h"
#include "kite/actions/TransitionMoveInL.h"
#include "kite/frame/Director.h"
#include "kite/menu/MenuItemFont.h"
#include "kite/events/Scheduler.h"
#include "kite/events/TimerTargetCallback.h"
#include "kite/scene/Scene.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/audio/AudioEngine.h"
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/editor-support/studio/ActionManagerEx.h"
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/extra/Store.h"
#include "kite/extra/NativeLinux.h"
#include "kite/scripting/lua-bindings/manual/register_audioengine_module.h"
#include "kite/scripting/lua-bindings/manual/register_extension_module.h"
#include "kite/scripting/lua-bindings/manual/register_kite3d_module.h"
#include "kite/scripting/lua-bindings/manual/register_kiteaudio_module.h"
#include "kite/scripting/lua-bindings/manual/register_scenebuilder_module.h"
#include "kite/scripting/lua-bindings/manual/register_spine_module.h"
#include "kite/scripting/lua-bindings/manual/register_studio_module.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"
#include "kite/scripting/lua-bindings/manual/registerExtraLuaModules.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/platform/UserDefaultFixture.h"
#include "tests/support/SpineFixtureWriter.h"
#include "tests/3d/ModelFixtures.h"

#include <vector>

namespace kite {
namespace {

// Every generated binding with nil and a wrong-typed value in each argument position, and every
// instance method with a nil self and a self of an unrelated class, from the descriptions.
const std::vector<test::BadCall> kGeneratedBadCalls = {
#include "lua_bad_calls.inc"
};

// Objects of the engine classes that scripts cannot make themselves.
int pushFiniteTimeAction(lua_State* L)
{
    // A DelayTime serves as the FiniteTimeAction sample because it needs nothing but a duration,
    // here 1. The type name given to the conversion is the base class's, the one the samples table
    // uses as its key.
    object_to_luaval(L, "kt.FiniteTimeAction", DelayTime::create(1));
    // A Lua C function returns the number of results it left on the stack. With 0 the pushed
    // object would be dropped and the script would get nothing, so the sample would count as nil
    // in the check that every sample makes an object.
    return 1;
}

// Runs each time a script calls the global speed, which SetUp also stores as the factory for
// kt.Speed. Like the other push functions it builds a new object on each call, so a row that
// alters its sample does not alter the one a later row gets.
int pushSpeed(lua_State* L)
{
    // Speed works on an inner action, so one is made first: a MoveBy lasting 1 that moves by (1,
    // 1), run at speed 1. With a real inner action the calls on the sample that reach through to
    // it have something to work on.
    object_to_luaval(L, "kt.Speed", Speed::create(MoveBy::create(1, Vec2(1, 1)), 1));
    return 1;
}

// Builds the timer in steps, where the other helpers use a create function: allocate, initialise,
// give up the creation reference, push. The timer is handed the director's scheduler but is never
// scheduled on it here, so nothing in this function makes it fire.
int pushTimer(lua_State* L)
{
    // The new object starts with a reference that belongs to this function. It has to be given up
    // exactly once, which the autorelease below does; an early return added between the two would
    // leak the timer.
    auto* timer = new TimerTargetCallback();
    // The timer is passed as its own target, which gives it a target that is not null and lives
    // exactly as long as the timer does. The callback ignores its float and does nothing, so a row
    // that drives the timer by hand has no side effect, and it captures nothing that could go out
    // of scope.
    timer->initWithCallback(
        Director::getInstance()->getScheduler(), [](float) {}, timer, "bad", 1, 0, 0);
    // Puts off the release until the autorelease pool is drained, so the object is still alive
    // when it is pushed on the next line. A plain release here could destroy it before the script
    // ever sees it. Whoever needs the timer beyond the drain has to hold a reference of their own.
    timer->autorelease();
    // The object is a TimerTargetCallback, but the name given is kt.Timer, the class whose
    // bindings the rows exercise and the key under which SetUp files this function.
    object_to_luaval(L, "kt.Timer", timer);
    return 1;
}

// No object reaches scripts as the transitions' easing interface; a sample is one all the same,
// pushed as a pointer to the interface itself, which is what its binding takes.
int pushTransitionEaseScene(lua_State* L)
{
    // The assignment to the interface type matters. The transition has the interface as one of its
    // bases, and with several bases the interface part may lie at another address than the object
    // itself; the compiler adjusts the pointer here, where it still knows both types.
    TransitionEaseScene* ease = TransitionMoveInL::create(1, Scene::create());
    // tolua_pushusertype takes an untyped pointer, so no conversion happens at this call and the
    // binding later reads the same address back as a TransitionEaseScene. Passing the result of
    // TransitionMoveInL::create directly would hand over the address of the whole object, and a
    // virtual call through it could land in the wrong table.
    tolua_pushusertype(L, ease, "kt.TransitionEaseScene");
    return 1;
}

// The fixture shared by the three tests. GoogleTest makes a new fixture object for each test, so
// the two folders below exist before SetUp runs, which writes into spineFolder, and go only after
// TearDown. The skeleton files are therefore on disk for as long as any row can open them. SetUp
// and TearDown run in full for each test, also for the short one with hand-written rows.
class GeneratedBadCallTest : public test::BadCallTest
{
protected:
    // A row on a contact or one of its views, which only a contact handler can run.
    static bool isContactRow(const test::BadCall& call)
    {
        // A plain text search, and the prefix does the work. The text kt.PhysicsContactPreSolve
        // matches because it begins with kt.PhysicsContact, whereas kt.EventListenerPhysicsContact
        // does not, since there the kt. is followed by EventListener; listener rows thus stay with
        // the ordinary ones. The result is compared with npos because a match at position 0 is a
        // match too. Both table tests use this function, one negated, so each row runs in exactly
        // one of them.
        return std::string(call.call).find("kt.PhysicsContact") != std::string::npos;
    }

    // What the settings calls store stays out of the real writable folder.
    test::SettingsFolder settings;
    // The skeleton samples' files.
    test::TempFolder spineFolder;

    // The file utilities' settings the calls change (search paths, folders) go with the test, and
    // the font of new font items (a nil name reads as "") is the default again.
    void TearDown() override
    {
        // The base fixture is taken down before the singletons below, so whatever it still
        // releases or calls finds them in place. Several samples are such singletons, for example
        // kt.FileUtils and kts.ActionManagerEx, so moving this line to the end would turn that
        // order round.
        BadCallTest::TearDown();
        // The font name and size are static settings of MenuItemFont and belong to no object the
        // fixture could delete. A row may have changed them, so they are written back by hand. The
        // values are literals, not ones saved in SetUp, so they have to be kept equal to the
        // engine's defaults.
        MenuItemFont::setFontName("Marker Felt");
        MenuItemFont::setFontSize(32);
        // Dropping the instance clears whatever a row has set on it, so a newly bound setter needs
        // no line of its own here. The calls from here on run after every test of the fixture,
        // also after one that touched none of these classes, so a line added to this group has to
        // work when no instance was ever made.
        FileUtils::destroyInstance();
        // The two audio engines are separate classes with separate state, so each is ended by its
        // own call. Scripts reach the first through the kt.SimpleAudioEngine sample.
        KiteAudio::SimpleAudioEngine::end();
        experimental::AudioEngine::end();
        // The sample for kts.ActionManagerEx is the shared instance and not a fresh object, so
        // what the rows do to it would otherwise still be there in the next test.
        studio::ActionManagerEx::destroyInstance();
        // The kt.CSLoader sample is made with new, so it is a different object from the shared
        // instance dropped here. The same holds for other classes with both: giving rows an object
        // of their own does not keep a static call from touching the shared one.
        CSLoader::destroyInstance();
        // The kt.Store sample returns the shared store itself, so the rows work on the one object
        // that is purged here.
        extra::Store::purgeSharedStore();
        NativeLinux::purgeSharedInstance();
    }

    // Goes from the outside in: the Lua state, the modules, the C++ helpers as globals, the files
    // on disk, and last the script that fills the samples table. The table holds functions, not
    // objects, so building it makes hardly any objects; most mistakes in a factory show only when
    // it is called. Factories made in a loop each keep their own class name, because Lua gives
    // every round of a for loop a new variable. A base class often borrows the factory of a
    // derived one, as kt.MenuItem does from kt.MenuItemFont.
    void SetUp() override
    {
        // Has to come first: the lines below register into L, and the sample script only adds
        // entries to samples without creating the table, so both must exist by then.
        BadCallTest::SetUp();
        // The modules in the player's order.
        register_kiteaudio_module(L);
        // Most factories look their class up when they are called, but some parts of the sample
        // script read the kt table at once, such as the loop that fetches the particle presets.
        // All modules are therefore registered before that script runs, not merely before the
        // first row.
        register_scenebuilder_module(L);
        register_studio_module(L);
        register_ui_module(L);
        register_extension_module(L);
        register_spine_module(L);
        register_kite3d_module(L);
        // Makes the C++ function a Lua global. The sample script copies the value of this global
        // into the table while the table is being built, so the registration must come before it.
        // Registered later, the name would still be nil, and assigning nil to a table key leaves
        // no entry at all. The check that every sample makes an object walks only existing entries
        // and would not notice.
        lua_register(L, "finiteTimeAction", pushFiniteTimeAction);
        lua_register(L, "speed", pushSpeed);
        // The name has to match the one the sample script reads, since Lua treats an unknown
        // global as nil without complaint. The same goes for the other three helpers registered in
        // this function.
        lua_register(L, "timer", pushTimer);
        // The filter and vector modules join the core as the player registers them.
        registerExtraLuaModules();
        // Stays behind registerExtraLuaModules to keep the player's order. Note that the call
        // before it takes no state, unlike this one, so it relies on finding the state by itself,
        // and the base fixture has to have set that up.
        register_audioengine_module(L);
        // Registered apart from the other three helpers, but under the same rule: it must be a
        // global before the sample script stores it under kt.TransitionEaseScene.
        lua_register(L, "transitionEaseScene", pushTransitionEaseScene);
        // Describes the smallest skeleton the samples need. Both skeleton classes load the same
        // pair of files, so the figure is written once per test and not once per sample.
        test::SpineFigure figure;
        // One bone named root and nothing else is filled in here, which is enough for a skeleton
        // to load while the rows pass their bad arguments.
        figure.bones = {{"root"}};
        // The name bad is what ties these files to the samples, which open bad.json and bad.atlas
        // in this folder. Changing it here means changing it in both skeleton factories too;
        // otherwise they would look for files that are not there.
        test::SpineFixtureWriter::write(spineFolder.path(), "bad", figure, {{"bad.png", 8, 8, {}}});
        // Set as a global because each run is a chunk of its own, and a local would be gone before
        // the factories need it. The path is pasted between single quotes, so it must hold no
        // quote or backslash. The factories append bad.json with no separator between, so the path
        // has to end in one: a folder written as dir/ gives dir/bad.json, while dir would give
        // dirbad.json.
        run("spineFolder = '" + spineFolder.path() + "'");
        // Also a global, for the same reason. The 3D samples append bent-bar.k3b straight to it,
        // so the text must end in a separator here as well. The bar and the bend factories load
        // the same file, one for the model and the other for its animation.
        run("modelFolder = '" + test::modelFixture("") + "'");
        // One live object per class that a table row takes or calls.
        run(R"(
            local function node() return kt.Node:create() end
            local director = kt.Director:getInstance()
            samples['kt.Ref'] = node
            samples['kt.Node'] = node
            samples['kt.Scene'] = function() return kt.Scene:create() end
            samples['kt.Console'] = function() return director:getConsole() end
            samples['kt.Director'] = function() return director end
            samples['kt.GLView'] = function() return director:getOpenGLView() end
            samples['kt.Scheduler'] = function() return kt.Scheduler:new() end
            samples['kt.ActionManager'] = function() return kt.ActionManager:new() end
            samples['kt.EventDispatcher'] = function() return kt.EventDispatcher:new() end
            samples['kt.Texture2D'] = function() return kt.Texture2D:new() end
            samples['kt.Touch'] = function() return kt.Touch:new() end
            samples['kt.Event'] = function() return kt.EventCustom:new('bad') end
            samples['kt.EventCustom'] = samples['kt.Event']
            samples['kt.EventTouch'] = function() return kt.EventTouch:new() end
            samples['kt.EventKeyboard'] = function() return kt.EventKeyboard:new(0, true) end
            samples['kt.EventMouse'] = function() return kt.EventMouse:new(0) end
            samples['kt.EventListener'] = function()
                return kt.EventListenerCustom:create('bad', function() end)
            end
            samples['kt.EventListenerTouchOneByOne'] = function()
                return kt.EventListenerTouchOneByOne:create()
            end
            samples['kt.Action'] = function() return kt.Follow:create(node()) end
            samples['kt.Follow'] = samples['kt.Action']
            samples['kt.FiniteTimeAction'] = finiteTimeAction
            samples['kt.Speed'] = speed
            samples['kt.Timer'] = timer
            samples['kt.Sprite'] = function() return kt.Sprite:create() end
            samples['kt.SpriteBatchNode'] = function()
                return kt.SpriteBatchNode:createWithTexture(kt.Texture2D:new())
            end
            samples['kt.ProgressTimer'] = function()
                return kt.ProgressTimer:create(kt.Sprite:create())
            end
            samples['kt.Label'] = function() return kt.Label:create() end
            samples['kt.TextFieldTTF'] = function()
                return kt.TextFieldTTF:create('name?', 'DejaVu Sans', 20)
            end
            samples['kt.Camera'] = function() return kt.Camera:create() end
            local white = {r = 255, g = 255, b = 255}
            local ahead = {x = 0, y = 0, z = -1}
            samples['kt.DirectionLight'] = function()
                return kt.DirectionLight:create(ahead, white)
            end
            samples['kt.BaseLight'] = samples['kt.DirectionLight']
            samples['kt.PointLight'] = function()
                return kt.PointLight:create({x = 0, y = 0, z = 0}, white, 1)
            end
            samples['kt.SpotLight'] = function()
                return kt.SpotLight:create(ahead, {x = 0, y = 0, z = 0}, white, 0.5, 1, 1)
            end
            samples['kt.AmbientLight'] = function() return kt.AmbientLight:create(white) end
            samples['kt.ClippingNode'] = function() return kt.ClippingNode:create() end
            samples['kt.ClippingRectangleNode'] = function()
                return kt.ClippingRectangleNode:create()
            end
            samples['kt.MotionStreak'] = function()
                return kt.MotionStreak:create(1, -1, 10, {r = 255, g = 255, b = 255}, nil)
            end
            samples['kt.ParticleSystem'] = function()
                return kt.ParticleSystem:createWithTotalParticles(4)
            end
            samples['kt.ParticleSystemQuad'] = function()
                return kt.ParticleSystemQuad:createWithTotalParticles(4)
            end
            samples['kt.ParticleBatchNode'] = function()
                return kt.ParticleBatchNode:createWithTexture(kt.Texture2D:new())
            end
            for _, preset in ipairs({'Fire', 'Fireworks', 'Sun', 'Galaxy', 'Flower', 'Meteor',
                                     'Spiral', 'Explosion', 'Smoke', 'Snow', 'Rain'}) do
                local class = kt['Particle' .. preset]
                samples['kt.Particle' .. preset] = function() return class:create() end
            end
            samples['kt.Image'] = function() return kt.Image:new() end
            samples['kt.RenderTexture'] = function() return kt.RenderTexture:create(8, 8) end
            samples['kt.ParallaxNode'] = function() return kt.ParallaxNode:create() end
            local tileMap = '<map orientation="orthogonal" width="2" height="2" tilewidth="8" '
                .. 'tileheight="8"><objectgroup name="g"/></map>'
            samples['kt.TMXMapInfo'] = function() return kt.TMXMapInfo:createWithXML(tileMap, '') end
            samples['kt.TMXLayerInfo'] = function() return kt.TMXLayerInfo:new() end
            samples['kt.TMXTilesetInfo'] = function() return kt.TMXTilesetInfo:new() end
            samples['kt.TMXObjectGroup'] = function() return kt.TMXObjectGroup:new() end
            samples['kt.TMXLayer'] = function() return kt.TMXLayer:new() end
            samples['kt.TMXTiledMap'] = function() return kt.TMXTiledMap:createWithXML(tileMap, '') end
            samples['ktexp.TMXLayer'] = function() return ktexp.TMXLayer:new() end
            samples['ktexp.TMXTiledMap'] = function()
                return ktexp.TMXTiledMap:createWithXML(tileMap, '')
            end
            samples['kt.AsyncTaskPool'] = function() return kt.AsyncTaskPool:getInstance() end
            samples['kt.UserDefault'] = function() return kt.UserDefault:getInstance() end
            samples['kt.FileUtils'] = function() return kt.FileUtils:getInstance() end
            samples['kt.GLProgram'] = function() return kt.GLProgram:new() end
            samples['kt.GLProgramCache'] = function() return kt.GLProgramCache:new() end
            samples['kt.GLProgramState'] = function()
                return kt.GLProgramState:create(
                    kt.GLProgramCache:getInstance():getGLProgram('ShaderPositionTextureColor'))
            end
            samples['kt.TextureCache'] = function() return kt.TextureCache:new() end
            samples['kt.Application'] = function() return kt.Application:getInstance() end
            samples['kt.GLViewImpl'] = function()
                return kt.GLViewImpl:createWithRect('bad', {x = 0, y = 0, width = 8, height = 8})
            end
            samples['kt.LabelAtlas'] = function() return kt.LabelAtlas:_create() end
            samples['kt.LabelTTF'] = function()
                return kt.LabelTTF:create('bad', 'DejaVu Sans', 12)
            end
            samples['kt.LabelBMFont'] = function() return kt.LabelBMFont:create() end
            samples['kt.Layer'] = function() return kt.Layer:create() end
            samples['kt.LayerColor'] = function() return kt.LayerColor:create() end
            samples['kt.LayerGradient'] = function() return kt.LayerGradient:create() end
            samples['kt.LayerMultiplex'] = function()
                return kt.LayerMultiplex:create(kt.Layer:create(), kt.Layer:create())
            end
            samples['kt.DrawNode'] = function() return kt.DrawNode:create() end
            samples['kt.TileMapAtlas'] = function() return kt.TileMapAtlas:new() end
            samples['kt.MenuItemFont'] = function() return kt.MenuItemFont:create('bad') end
            samples['kt.MenuItemLabel'] = samples['kt.MenuItemFont']
            samples['kt.MenuItem'] = samples['kt.MenuItemFont']
            samples['kt.MenuItemSprite'] = function()
                return kt.MenuItemSprite:create(kt.Sprite:create(), kt.Sprite:create())
            end
            samples['kt.MenuItemImage'] = function() return kt.MenuItemImage:create() end
            samples['kt.MenuItemToggle'] = function()
                return kt.MenuItemToggle:create(kt.MenuItemFont:create('a'))
            end
            samples['kt.Menu'] = function() return kt.Menu:create() end
            samples['kt.AtlasNode'] = samples['kt.LabelAtlas']
            local function spriteFrame()
                return kt.SpriteFrame:create('bad.png', {x = 0, y = 0, width = 1, height = 1})
            end
            samples['kt.SpriteFrame'] = spriteFrame
            samples['kt.AnimationFrame'] = function()
                return kt.AnimationFrame:create(spriteFrame(), 1, {})
            end
            samples['kt.Animation'] = function()
                return kt.Animation:createWithSpriteFrames({spriteFrame()}, 0.1)
            end
            samples['kt.AnimationCache'] = function() return kt.AnimationCache:new() end
            samples['kt.SpriteFrameCache'] = function() return kt.SpriteFrameCache:getInstance() end
            samples['kt.ProtectedNode'] = function() return kt.ProtectedNode:create() end
            samples['kt.Component'] = function() return kt.Component:create() end
            -- The UI classes, each from its own creator.
            for _, name in ipairs({'Widget', 'Layout', 'Button', 'ImageView', 'Text', 'Scale9Sprite',
                    'LayoutComponent', 'LayoutParameter', 'LinearLayoutParameter',
                    'RelativeLayoutParameter', 'CheckBox', 'Slider', 'LoadingBar', 'TextField',
                    'TextAtlas', 'TextBMFont', 'ScrollView', 'ListView', 'PageView'}) do
                samples['ktui.' .. name] = function() return ktui[name]:create() end
            end
            -- Rich text and its elements; an edit box on an empty nine-slice background.
            samples['ktui.RichText'] = function() return ktui.RichText:create() end
            local white = {r = 255, g = 255, b = 255}
            samples['ktui.RichElementText'] = function()
                return ktui.RichElementText:create(0, white, 255, 'a', 'font', 12)
            end
            samples['ktui.RichElement'] = samples['ktui.RichElementText']
            samples['ktui.RichElementImage'] = function()
                return ktui.RichElementImage:create(0, white, 255, 'bad.png')
            end
            samples['ktui.RichElementCustomNode'] = function()
                return ktui.RichElementCustomNode:create(0, white, 255, kt.Node:create())
            end
            samples['ktui.EditBox'] = function()
                return ktui.EditBox:create({width = 20, height = 10}, ktui.Scale9Sprite:create())
            end
            -- The controls, on images without pixels; the colour pickers need their sheet, so
            -- theirs are made by `new`.
            local function blank() return kt.Sprite:createWithTexture(kt.Texture2D:new()) end
            samples['kt.Control'] = function() return kt.Control:create() end
            samples['kt.ControlButton'] = function() return kt.ControlButton:create() end
            samples['kt.ControlSlider'] = function()
                return kt.ControlSlider:create(blank(), blank(), blank(), blank())
            end
            samples['kt.ControlSwitch'] = function()
                return kt.ControlSwitch:create(blank(), blank(), blank(), blank())
            end
            samples['kt.ControlStepper'] = function() return kt.ControlStepper:create(blank(), blank()) end
            samples['kt.ControlPotentiometer'] = function()
                local dial = kt.ControlPotentiometer:new()
                dial:initWithTrackSprite_ProgressTimer_ThumbSprite(blank(), kt.ProgressTimer:create(blank()),
                    blank())
                return dial
            end
            samples['kt.ScrollView'] = function() return kt.ScrollView:create() end
            -- The 3D particle systems, empty: every call must be safe on a system without parts.
            samples['kt.PUParticleSystem3D'] = function() return kt.PUParticleSystem3D:create() end
            samples['kt.ParticleSystem3D'] = samples['kt.PUParticleSystem3D']
            samples['kt.TableViewCell'] = function() return kt.TableViewCell:create() end
            -- Without URLs: its checks and updates end at once.
            samples['kt.AssetsManager'] = function() return kt.AssetsManager:new() end
            samples['kt.TableView'] = function()
                local table = kt.TableView:new()
                table:initWithViewSize({width = 20, height = 20})
                return table
            end
            for _, name in ipairs({'ControlHuePicker', 'ControlSaturationBrightnessPicker', 'ControlColourPicker'}) do
                samples['kt.' .. name] = function() return kt[name]:new() end
            end
            -- One action of each action class, around a move where it takes an inner action.
            local function move() return kt.MoveBy:create(1, {x = 1, y = 1}) end
            local points = {{x = 0, y = 0}, {x = 10, y = 10}, {x = 20, y = 0}}
            local actions = {
                ActionInstant = function() return kt.Show:create() end,
                Show = function() return kt.Show:create() end,
                Hide = function() return kt.Hide:create() end,
                ToggleVisibility = function() return kt.ToggleVisibility:create() end,
                RemoveSelf = function() return kt.RemoveSelf:create() end,
                FlipX = function() return kt.FlipX:create(true) end,
                FlipY = function() return kt.FlipY:create(true) end,
                Place = function() return kt.Place:create({x = 1, y = 1}) end,
                CallFunc = function() return kt.CallFunc:create(function() end) end,
                ActionInterval = move,
                Sequence = function() return kt.Sequence:create(move(), move()) end,
                Spawn = function() return kt.Spawn:create(move(), move()) end,
                Repeat = function() return kt.Repeat:create(move(), 2) end,
                RepeatForever = function() return kt.RepeatForever:create(move()) end,
                RotateTo = function() return kt.RotateTo:create(1, 90) end,
                RotateBy = function() return kt.RotateBy:create(1, 90) end,
                MoveBy = move,
                MoveTo = function() return kt.MoveTo:create(1, {x = 1, y = 1}) end,
                SkewTo = function() return kt.SkewTo:create(1, 1, 1) end,
                SkewBy = function() return kt.SkewBy:create(1, 1, 1) end,
                JumpBy = function() return kt.JumpBy:create(1, {x = 1, y = 1}, 5, 2) end,
                JumpTo = function() return kt.JumpTo:create(1, {x = 1, y = 1}, 5, 2) end,
                BezierBy = function() return kt.BezierBy:create(1, points) end,
                BezierTo = function() return kt.BezierTo:create(1, points) end,
                ScaleTo = function() return kt.ScaleTo:create(1, 2) end,
                ScaleBy = function() return kt.ScaleBy:create(1, 2) end,
                Blink = function() return kt.Blink:create(1, 3) end,
                FadeTo = function() return kt.FadeTo:create(1, 3) end,
                FadeIn = function() return kt.FadeIn:create(1) end,
                FadeOut = function() return kt.FadeOut:create(1) end,
                TintTo = function() return kt.TintTo:create(1, 1, 2, 3) end,
                TintBy = function() return kt.TintBy:create(1, 1, 2, 3) end,
                DelayTime = function() return kt.DelayTime:create(1) end,
                Animate = function() return kt.Animate:create(samples['kt.Animation']()) end,
                TargetedAction = function() return kt.TargetedAction:create(node(), move()) end,
                ActionCamera = function() return kt.ActionCamera:new() end,
                OrbitCamera = function() return kt.OrbitCamera:create(1, 1, 0, 0, 90, 0, 0) end,
                ActionEase = function() return kt.EaseSineIn:create(move()) end,
                EaseRateAction = function() return kt.EaseIn:create(move(), 2) end,
                EaseElastic = function() return kt.EaseElasticIn:create(move()) end,
                EaseBounce = function() return kt.EaseBounceIn:create(move()) end,
                ProgressTo = function() return kt.ProgressTo:create(1, 50) end,
                ProgressFromTo = function() return kt.ProgressFromTo:create(1, 0, 50) end,
                ActionTween = function() return kt.ActionTween:create(1, 'x', 0, 1) end,
                CardinalSplineTo = function() return kt.CardinalSplineTo:new() end,
                CardinalSplineBy = function() return kt.CardinalSplineBy:new() end,
                CatmullRomTo = function() return kt.CatmullRomTo:create(1, points) end,
                CatmullRomBy = function() return kt.CatmullRomBy:create(1, points) end,
            }
            for _, name in ipairs({'EaseIn', 'EaseOut', 'EaseInOut'}) do
                actions[name] = function() return kt[name]:create(move(), 2) end
            end
            for _, name in ipairs({'EaseExponentialIn', 'EaseExponentialOut', 'EaseExponentialInOut',
                    'EaseSineIn', 'EaseSineOut', 'EaseSineInOut', 'EaseElasticIn', 'EaseElasticOut',
                    'EaseElasticInOut', 'EaseBounceIn', 'EaseBounceOut', 'EaseBounceInOut',
                    'EaseBackIn', 'EaseBackOut', 'EaseBackInOut', 'EaseBezierAction',
                    'EaseQuadraticActionIn', 'EaseQuadraticActionOut', 'EaseQuadraticActionInOut',
                    'EaseQuarticActionIn', 'EaseQuarticActionOut', 'EaseQuarticActionInOut',
                    'EaseQuinticActionIn', 'EaseQuinticActionOut', 'EaseQuinticActionInOut',
                    'EaseCircleActionIn', 'EaseCircleActionOut', 'EaseCircleActionInOut',
                    'EaseCubicActionIn', 'EaseCubicActionOut', 'EaseCubicActionInOut'}) do
                actions[name] = function() return kt[name]:create(move()) end
            end
            -- Grids, the node they draw through and one action of each grid action class.
            local cells = {width = 4, height = 3}
            samples['kt.GridBase'] = function() return kt.Grid3D:create(cells) end
            samples['kt.Grid3D'] = samples['kt.GridBase']
            samples['kt.TiledGrid3D'] = function() return kt.TiledGrid3D:create(cells) end
            samples['kt.NodeGrid'] = function() return kt.NodeGrid:create() end
            local centre = {x = 32, y = 24}
            local gridActions = {
                GridAction = function() return kt.Waves3D:create(1, cells, 1, 5) end,
                Grid3DAction = function() return kt.Waves3D:create(1, cells, 1, 5) end,
                TiledGrid3DAction = function() return kt.TurnOffTiles:create(1, cells) end,
                StopGrid = function() return kt.StopGrid:create() end,
                ReuseGrid = function() return kt.ReuseGrid:create(1) end,
                Waves3D = function() return kt.Waves3D:create(1, cells, 1, 5) end,
                FlipX3D = function() return kt.FlipX3D:create(1) end,
                FlipY3D = function() return kt.FlipY3D:create(1) end,
                Lens3D = function() return kt.Lens3D:create(1, cells, centre, 20) end,
                Ripple3D = function() return kt.Ripple3D:create(1, cells, centre, 20, 1, 5) end,
                Shaky3D = function() return kt.Shaky3D:create(1, cells, 2, false) end,
                Liquid = function() return kt.Liquid:create(1, cells, 1, 5) end,
                Waves = function() return kt.Waves:create(1, cells, 1, 5, true, true) end,
                Twirl = function() return kt.Twirl:create(1, cells, centre, 1, 5) end,
                PageTurn3D = function() return kt.PageTurn3D:create(1, cells) end,
                ShakyTiles3D = function() return kt.ShakyTiles3D:create(1, cells, 2, false) end,
                ShatteredTiles3D = function() return kt.ShatteredTiles3D:create(1, cells, 2, false) end,
                ShuffleTiles = function() return kt.ShuffleTiles:create(1, cells, 3) end,
                FadeOutTRTiles = function() return kt.FadeOutTRTiles:create(1, cells) end,
                FadeOutBLTiles = function() return kt.FadeOutBLTiles:create(1, cells) end,
                FadeOutUpTiles = function() return kt.FadeOutUpTiles:create(1, cells) end,
                FadeOutDownTiles = function() return kt.FadeOutDownTiles:create(1, cells) end,
                TurnOffTiles = function() return kt.TurnOffTiles:create(1, cells) end,
                WavesTiles3D = function() return kt.WavesTiles3D:create(1, cells, 1, 5) end,
                JumpTiles3D = function() return kt.JumpTiles3D:create(1, cells, 1, 5) end,
                SplitRows = function() return kt.SplitRows:create(1, 3) end,
                SplitCols = function() return kt.SplitCols:create(1, 3) end,
            }
            for name, make in pairs(gridActions) do actions[name] = make end
            -- One transition of each class, to a scene that is not running.
            local function scene() return kt.Scene:create() end
            for _, name in ipairs({'TransitionScene', 'TransitionRotoZoom', 'TransitionJumpZoom',
                    'TransitionMoveInL', 'TransitionMoveInR', 'TransitionMoveInT',
                    'TransitionMoveInB', 'TransitionSlideInL', 'TransitionSlideInR',
                    'TransitionSlideInT', 'TransitionSlideInB', 'TransitionShrinkGrow',
                    'TransitionFlipX', 'TransitionFlipY', 'TransitionFlipAngular',
                    'TransitionZoomFlipX', 'TransitionZoomFlipY', 'TransitionZoomFlipAngular',
                    'TransitionFade', 'TransitionCrossFade', 'TransitionTurnOffTiles',
                    'TransitionSplitCols', 'TransitionSplitRows', 'TransitionFadeTR',
                    'TransitionFadeBL', 'TransitionFadeUp', 'TransitionFadeDown',
                    'TransitionProgress', 'TransitionProgressRadialCCW',
                    'TransitionProgressRadialCW', 'TransitionProgressHorizontal',
                    'TransitionProgressVertical', 'TransitionProgressInOut',
                    'TransitionProgressOutIn'}) do
                samples['kt.' .. name] = function() return kt[name]:create(1, scene()) end
            end
            samples['kt.TransitionSceneOriented'] = function()
                return kt.TransitionSceneOriented:create(1, scene(), 0)
            end
            samples['kt.TransitionPageTurn'] = function()
                return kt.TransitionPageTurn:create(1, scene(), false)
            end
            samples['kt.TransitionEaseScene'] = transitionEaseScene
            for name, make in pairs(actions) do samples['kt.' .. name] = make end
            -- Filters, the sprites that draw through them and the vector nodes.
            for _, name in ipairs({'Filter', 'RGBFilter', 'TestFilter', 'ZoomBlurFilter',
                    'MotionBlurFilter', 'MaskFilter', 'DropShadowFilter', 'SingleFloatParamFilter',
                    'BlurBaseFilter', 'GaussianHBlurFilter', 'ExposureFilter', 'SharpenFilter',
                    'HBlurFilter', 'BrightnessFilter', 'SaturationFilter', 'HueFilter',
                    'ContrastFilter', 'HazeFilter', 'GrayFilter', 'GaussianVBlurFilter',
                    'CustomFilter', 'SepiaFilter', 'VBlurFilter', 'GammaFilter'}) do
                samples['kt.' .. name] = function() return kt[name]:new() end
            end
            samples['kt.FilteredSpriteWithOne'] = function() return kt.FilteredSpriteWithOne:create() end
            samples['kt.FilteredSprite'] = samples['kt.FilteredSpriteWithOne']
            samples['kt.FilteredSpriteWithMulti'] = function()
                return kt.FilteredSpriteWithMulti:create()
            end
            samples['kt.NVGDrawNode'] = function() return kt.NVGDrawNode:create() end
            samples['kt.NVGNode'] = samples['kt.NVGDrawNode']
            samples['kt.SimpleAudioEngine'] = function() return kt.SimpleAudioEngine:getInstance() end
            samples['ktexp.AudioProfile'] = function() return ktexp.AudioProfile:new() end
            samples['ktexp.VideoPlayer'] = function() return ktexp.VideoPlayer:create() end
            -- Skeletons of one bone, from the files written for the test.
            samples['sp.SkeletonRenderer'] = function()
                return sp.SkeletonRenderer:createWithFile(spineFolder .. 'bad.json', spineFolder .. 'bad.atlas')
            end
            samples['sp.SkeletonAnimation'] = function()
                return sp.SkeletonAnimation:create(spineFolder .. 'bad.json', spineFolder .. 'bad.atlas')
            end
            -- 3D: a skinned bar with its animation, its bones and mesh, and a billboard.
            local function bar() return kt.Sprite3D:create(modelFolder .. 'bent-bar.k3b') end
            local function bend() return kt.Animation3D:create(modelFolder .. 'bent-bar.k3b') end
            samples['kt.Sprite3D'] = bar
            samples['kt.Animation3D'] = bend
            samples['kt.Animate3D'] = function() return kt.Animate3D:create(bend()) end
            samples['kt.Skeleton3D'] = function() return bar():getSkeleton() end
            samples['kt.Bone3D'] = function() return bar():getSkeleton():getRootBone(0) end
            samples['kt.Mesh'] = function() return bar():getMesh() end
            samples['kt.AttachNode'] = function() return bar():getAttachNode('bone1') end
            samples['kt.Sprite3DCache'] = function() return kt.Sprite3DCache:getInstance() end
            samples['kt.BillBoard'] = function() return kt.BillBoard:create() end
            samples['kt.AABB'] = function() return kt.AABB:new() end
            -- The studio's UI animations: key frames, an animation and their manager.
            for _, name in ipairs({'ActionFrame', 'ActionMoveFrame', 'ActionScaleFrame',
                    'ActionRotationFrame', 'ActionFadeFrame', 'ActionTintFrame', 'ActionObject'}) do
                samples['kts.' .. name] = function() return kts[name]:new() end
            end
            samples['kts.ActionManagerEx'] = function() return kts.ActionManagerEx:getInstance() end
            samples['kt.CSLoader'] = function() return kt.CSLoader:new() end
            -- Timelines: each key-frame kind, a timeline, its action and the node holding one.
            for _, name in ipairs({'ScaleFrame', 'InnerActionFrame', 'ColorFrame', 'SkewFrame',
                    'RotationSkewFrame', 'VisibleFrame', 'PositionFrame', 'RotationFrame',
                    'EventFrame', 'ZOrderFrame', 'AlphaFrame', 'AnchorPointFrame', 'TextureFrame',
                    'Timeline', 'ActionTimeline'}) do
                samples['kts.' .. name] = function() return kts[name]:create() end
            end
            -- The UI and scene readers.
            samples['kts.GUIReader'] = function() return kts.GUIReader:getInstance() end
            samples['kts.SceneReader'] = function() return kts.SceneReader:getInstance() end
            samples['kts.Frame'] = samples['kts.PositionFrame']
            samples['kts.ActionTimelineCache'] = function()
                return kts.ActionTimelineCache:getInstance()
            end
            samples['kts.ActionTimelineData'] = function() return kts.ActionTimelineData:create(1) end
            samples['kts.ActionTimelineNode'] = function()
                return kts.ActionTimelineNode:create(node(), kts.ActionTimeline:create())
            end
            -- Armature data objects, each made bare.
            for _, name in ipairs({'ContourData', 'DisplayData', 'ArmatureDisplayData',
                    'MovementData', 'BaseData', 'FrameData', 'BoneData', 'ParticleDisplayData',
                    'ArmatureData', 'MovementBoneData', 'SpriteDisplayData', 'TextureData',
                    'AnimationData'}) do
                samples['kts.' .. name] = function() return kts[name]:new() end
            end
            -- The armature runtime, each object made ready.
            samples['kts.Armature'] = function() return kts.Armature:create() end
            samples['kts.Bone'] = function() return kts.Bone:create('bone') end
            samples['kts.Tween'] = function() return kts.Tween:create(kts.Bone:create()) end
            samples['kts.Skin'] = function() return kts.Skin:create() end
            samples['kts.DisplayManager'] = function()
                return kts.DisplayManager:create(kts.Bone:create())
            end
            samples['kts.ArmatureAnimation'] = function()
                return kts.Armature:create():getAnimation()
            end
            samples['kts.ArmatureDataManager'] = function()
                return kts.ArmatureDataManager:getInstance()
            end
            samples['kts.BatchNode'] = function() return kts.BatchNode:create() end
            -- The scene components.
            for _, name in ipairs({'ComAudio', 'ComController', 'ComRender', 'ComAttribute'}) do
                samples['kts.' .. name] = function() return kts[name]:create() end
            end
            -- The UI and scene readers.
            samples['kts.GUIReader'] = function() return kts.GUIReader:getInstance() end
            samples['kts.SceneReader'] = function() return kts.SceneReader:getInstance() end
            -- Physics: a body, each shape kind and the world of a scene made for the call.
            local size = {width = 10, height = 10}
            local triangle = {{x = 0, y = 0}, {x = 10, y = 0}, {x = 10, y = 10}}
            samples['kt.PhysicsBody'] = function() return kt.PhysicsBody:createBox(size) end
            samples['kt.PhysicsShapeBox'] = function() return kt.PhysicsShapeBox:create(size) end
            samples['kt.PhysicsShape'] = samples['kt.PhysicsShapeBox']
            samples['kt.PhysicsShapePolygon'] = function()
                return kt.PhysicsShapePolygon:create(triangle)
            end
            samples['kt.PhysicsShapeCircle'] = function() return kt.PhysicsShapeCircle:create(5) end
            samples['kt.PhysicsShapeEdgePolygon'] = function()
                return kt.PhysicsShapeEdgePolygon:create(triangle)
            end
            samples['kt.PhysicsShapeEdgeChain'] = function()
                return kt.PhysicsShapeEdgeChain:create(triangle)
            end
            samples['kt.PhysicsShapeEdgeSegment'] = function()
                return kt.PhysicsShapeEdgeSegment:create({x = 0, y = 0}, {x = 10, y = 0})
            end
            samples['kt.PhysicsShapeEdgeBox'] = function() return kt.PhysicsShapeEdgeBox:create(size) end
            samples['kt.PhysicsWorld'] = function()
                return kt.Scene:createWithPhysics():getPhysicsWorld()
            end
            -- Joints between two fresh bodies, which delete them when they go.
            local function bodies() return samples['kt.PhysicsBody'](), samples['kt.PhysicsBody']() end
            local at = {x = 0, y = 0}
            local beside = {x = 5, y = 0}
            local joints = {
                Fixed = function(a, b) return kt.PhysicsJointFixed:construct(a, b, at) end,
                Limit = function(a, b) return kt.PhysicsJointLimit:construct(a, b, at, beside) end,
                Motor = function(a, b) return kt.PhysicsJointMotor:construct(a, b, 1) end,
                Ratchet = function(a, b) return kt.PhysicsJointRatchet:construct(a, b, 0, 1) end,
                Distance = function(a, b) return kt.PhysicsJointDistance:construct(a, b, at, beside) end,
                Pin = function(a, b) return kt.PhysicsJointPin:construct(a, b, at) end,
                Gear = function(a, b) return kt.PhysicsJointGear:construct(a, b, 0, 1) end,
                RotarySpring = function(a, b) return kt.PhysicsJointRotarySpring:construct(a, b, 1, 1) end,
                Groove = function(a, b) return kt.PhysicsJointGroove:construct(a, b, at, beside, at) end,
                RotaryLimit = function(a, b) return kt.PhysicsJointRotaryLimit:construct(a, b) end,
                Spring = function(a, b)
                    return kt.PhysicsJointSpring:construct(a, b, at, beside, 1, 1)
                end,
            }
            for kind, make in pairs(joints) do
                samples['kt.PhysicsJoint' .. kind] = function() return make(bodies()) end
            end
            samples['kt.PhysicsJoint'] = samples['kt.PhysicsJointFixed']
            samples['kt.EventListenerPhysicsContact'] = function()
                return kt.EventListenerPhysicsContact:create()
            end
            samples['kt.EventListenerPhysicsContactWithGroup'] = function()
                return kt.EventListenerPhysicsContactWithGroup:create(1)
            end
            samples['kt.EventListenerPhysicsContactWithBodies'] = function()
                return kt.EventListenerPhysicsContactWithBodies:create(bodies())
            end
            samples['kt.EventListenerPhysicsContactWithShapes'] = function()
                return kt.EventListenerPhysicsContactWithShapes:create(
                    samples['kt.PhysicsShapeBox'](), samples['kt.PhysicsShapeBox']())
            end
            samples['kt.SBAnimationManager'] = function() return kt.SBAnimationManager:new() end
            samples['kt.SBReader'] = function() return kt.SBReader:new() end
            -- Cancelled before it starts, so that no row starts a transfer.
            samples['kt.HTTPRequest'] = function()
                local request = kt.HTTPRequest:createWithUrl(nil, 'http://127.0.0.1:1/', 0)
                request:cancel()
                return request
            end
            samples['kt.Store'] = function() return kt.Store:sharedStore() end
            -- A contact and its views exist only inside a contact handler: their rows run there.
            insideContact = {['kt.PhysicsContact'] = 'currentContact',
                             ['kt.PhysicsContactPreSolve'] = 'currentPreSolve',
                             ['kt.PhysicsContactPostSolve'] = 'currentPostSolve'}
            for luaType, global in pairs(insideContact) do
                samples[luaType] = function() return _G[global] end
            end
        )");
    }
};

// The rows of the contact and its pre- and post-solve views, each run inside a real contact
// handler of its kind, where those objects exist: a fresh ball overlapping a floor, for every row.
TEST_F(GeneratedBadCallTest, ContactBindingsRefuseBadArgumentsInsideARealContact)
{
    // The ball needs no fall to touch the floor. Its centre is at y 24 and its radius is 5, so its
    // lowest point is at 19, one below the floor line at 20, and x 32 lies inside the floor's span
    // from 0 to 64. runPending clears pendingCall before it runs the call, so a row runs once
    // although a contact can be reported on many steps. It sets the current objects only around
    // the call and clears them after, so later chunks cannot reach a contact that has ended.
    // placeBall is global because later chunks call it.
    run(R"(
        local physicsScene = kt.Scene:createWithPhysics()
        local floorBody = kt.PhysicsBody:createEdgeSegment({x = 0, y = 20}, {x = 64, y = 20})
        floorBody:setContactTestBitmask(1)
        local floor = kt.Node:create()
        floor:setPhysicsBody(floorBody)
        physicsScene:addChild(floor)
        local ball
        function placeBall()
            if ball then ball:removeFromParent() end
            ball = kt.Node:create()
            local body = kt.PhysicsBody:createCircle(5)
            body:setContactTestBitmask(1)
            ball:setPhysicsBody(body)
            ball:setPosition(32, 24)
            physicsScene:addChild(ball)
        end
        local function runPending(kind, contact, solve)
            if pendingCall == nil or pendingKind ~= kind then return true end
            local call = pendingCall
            pendingCall = nil
            currentContact = contact
            if kind == 'pre' then currentPreSolve = solve else currentPostSolve = solve end
            local ok, message = pcall(loadstring(call))
            pendingResult = ok and '(no error)' or tostring(message)
            currentContact, currentPreSolve, currentPostSolve = nil, nil, nil
            return true
        end
        local listener = kt.EventListenerPhysicsContact:create()
        listener:registerScriptHandler(function(c, s) return runPending('pre', c, s) end, 54)
        listener:registerScriptHandler(function(c, s) runPending('post', c, s) end, 55)
        kt.Director:getInstance():getEventDispatcher()
            :addEventListenerWithSceneGraphPriority(listener, physicsScene)
        kt.Director:getInstance():replaceScene(physicsScene)
    )");
    // Lets the director switch to the physics scene before the first ball is placed. No ball
    // exists yet and pendingCall is still nil, so even a handler that ran during these frames
    // would return at once without recording anything.
    stepFrames(2);
    // Counts the rows that were really run, for the check after the loop.
    int contactRows = 0;
    // The rows run one by one and not as a batch, because each needs a contact of its own and
    // frames must pass before its result exists. The rows are only read here, so a reference will
    // do.
    for (const test::BadCall& call : kGeneratedBadCalls)
    {
        // The skipped rows are not lost: the next test runs precisely those for which this
        // function says false.
        if (!isContactRow(call))
            continue;
        ++contactRows;
        // Picks the handler that will run the row. Calls on the post-solve view go to the post
        // handler; those on the pre-solve view and on the contact itself go to the pre handler, so
        // a call on plain kt.PhysicsContact is a pre row. The choice matters because runPending
        // sets only the solve object of its own kind: a post row run in the pre handler would find
        // currentPostSolve nil and would test a nil self in place of the intended call.
        const bool post =
            std::string(call.call).find("PhysicsContactPostSolve") != std::string::npos;
        // Three statements in one chunk: swap the ball for a new one, forget the last result, set
        // the kind. Without the reset the wait loop below would see the previous row's result and
        // leave before this row had run. The kind is set before the call is handed over, and no
        // frame is stepped in between, so a handler never sees the new call with the old kind.
        run(std::string("placeBall() pendingResult = nil pendingKind = '") + (post ? "post" : "pre")
            + "'");
        // The call goes over as a string value and is not pasted into a script as the kind is.
        // Calls contain quotes of their own, which would end a quoted literal early. Lua copies
        // the text, and lua_setglobal pops it again, so the stack is level afterwards. From here
        // on the next contact of the right kind runs the row.
        lua_pushstring(L, call.call);
        lua_setglobal(L, "pendingCall");
        // Steps until the handler has stored a result, five frames at most. The text nil can only
        // mean that the handler has not run yet, since a call that raises nothing stores (no
        // error). If the handler runs in the first frame, the loop ends after one step; if it
        // never runs, the result stays nil and the comparison below fails for this row, so the
        // test cannot hang.
        for (int frame = 0; frame < 5 && eval("return pendingResult") == "nil"; ++frame)
            stepFrames(1);
        // pcall hands back the message with whatever position Lua put in front of it. That part
        // depends on the chunk and not on the binding, so it is taken off before the comparison. A
        // call that does not parse also ends up here as an error: loadstring gives nil for it, and
        // pcall reports the attempt to call nil.
        const std::string result = withoutPosition(eval("return pendingResult"));
        // A row without error text expects the call to succeed. The literal (no error) is the one
        // runPending stores, so the two have to stay the same. A mismatch does not stop the loop,
        // and the label and call in the message tell which row it was.
        EXPECT_EQ(result, call.error != nullptr ? call.error : "(no error)")
            << call.label << ": " << call.call;
    }
    // Guards against a test that passes because it did nothing. If the generated table held no
    // contact rows, or their spelling no longer matched isContactRow, the loop above would skip
    // everything and report no failure.
    EXPECT_GT(contactRows, 0);
}

// Works in two stages: first every factory is called once, then the rows run. The first stage
// returns the name of a class whose factory gave nil, so the failure itself says which sample is
// broken. The three contact entries are left out through insideContact, as they read globals that
// are set only while a contact handler runs a row. A class with no entry at all is not noticed at
// this stage.
TEST_F(GeneratedBadCallTest, EveryBindingRefusesBadArgumentsOrTakesNilAsItsDocumentedValue)
{
    // Every sample makes a live object, so no row passes a nil sample by mistake.
    EXPECT_EQ(eval("for luaType, make in pairs(samples) do "
                   "  if make() == nil and not insideContact[luaType] then return luaType end end "
                   "return 'all made'"),
              "all made");
    // The data of getValueMapFromData is checked against its size: nil is an empty text, which
    // cannot hold the row's one byte.
    std::vector<test::BadCall> calls;
    // Takes each row by value, because one of them is changed below while the table itself is
    // constant and shared with the contact test.
    for (test::BadCall call : kGeneratedBadCalls)
    {
        // The label has to match in full, so if the generated wording changes, this exception
        // quietly stops applying and the row falls back to the expectation in the table. The
        // replacement is a string literal, which lives as long as the program, so the pointer
        // stays valid in the copy placed in the list.
        if (std::string(call.label) == "kt.FileUtils:getValueMapFromData nil #1")
            call.error = "invalid arguments in function 'lua_kite_FileUtils_getValueMapFromData'";
        // Outside a contact handler the samples for these classes return nil, so their rows would
        // not reach the argument they are meant to test. The change above comes first, so the
        // altered row goes into the list with its new text.
        if (!isContactRow(call))
            calls.push_back(call);
    }
    // All remaining rows go over in a single call, after the samples have been checked, so a
    // failure reported here is not simply a factory that returned nil.
    expectRefused(calls);
    // Records the number of rows in the test's result report, where a sudden drop in generated
    // rows can be seen although the test still passes. Contact rows are not part of the number.
    RecordProperty("calls", static_cast<int>(calls.size()));
}

// A creator handed nil where it needs a value says so, whichever module's it is and whether its
// count error or its conversion error is the one raised: a count that fits ("1, was expecting
// 1") is otherwise all the script sees.
TEST_F(GeneratedBadCallTest, CreatorsGivenNilSayWhichArgumentIsNil)
{
    // Arguments are numbered as the script writes them, without the class that the colon passes
    // along: MoveTo:create(nil, {x = 1, y = 2}) counts 2 arguments and names number 1. In the
    // TMXLayer row the first two are both nil, yet the message names argument 2, because the first
    // nil is accepted as null. The joint row passes a real body as its second argument, so only
    // the first can be at fault. The last field says whether a position is expected with the
    // message; the MoveTo row is the one that expects none.
    expectRefused({
        {"kt.Animate3D:create(nil)",
         "kt.Animate3D:create has wrong number of arguments: 1, was expecting 1 (argument 1 is "
         "nil)",
         "3D, several forms", false, test::ErrorPosition::Present},
        {"kt.Animate3D:createWithFrames(nil, 0, 30)",
         "invalid arguments in function 'lua_kite_3d_Animate3D_createWithFrames' (argument 1 is "
         "nil)",
         "3D, one form", false, test::ErrorPosition::Present},
        {"kt.BillBoard:createWithTexture(nil)",
         "invalid arguments in function 'lua_kite_3d_BillBoard_createWithTexture' (argument 1 is "
         "nil)",
         "3D, a default left out", false, test::ErrorPosition::Present},
        {"kt.Sprite:createWithTexture(nil)",
         "kt.Sprite:createWithTexture has wrong number of arguments: 1, was expecting 1 (argument "
         "1 is nil)",
         "core, several forms", false, test::ErrorPosition::Present},
        {"kt.ProgressTimer:create(nil)",
         "invalid arguments in function 'lua_kite_ProgressTimer_create' (argument 1 is nil)",
         "core, one form", false, test::ErrorPosition::Present},
        {"kt.MoveTo:create(nil, {x = 1, y = 2})",
         "kt.MoveTo:create has wrong number of arguments: 2, was expecting 2 (argument 1 is nil)",
         "core, a number", false, test::ErrorPosition::Absent},
        {"kt.TMXLayer:create(nil, nil, kt.TMXMapInfo:new())",
         "invalid arguments in function 'lua_kite_TMXLayer_create' (argument 2 is nil)",
         "core, the nil that is refused, not the one taken as null", false,
         test::ErrorPosition::Present},
        {"kts.Tween:create(nil)",
         "invalid arguments in function 'lua_kite_studio_Tween_create' (argument 1 is nil)",
         "studio", false, test::ErrorPosition::Present},
        {"kt.PhysicsJointFixed:construct(nil, kt.PhysicsBody:create(), {x = 0, y = 0})",
         "invalid arguments in function 'lua_kite_physics_PhysicsJointFixed_construct' (argument "
         "1 is nil)",
         "physics", false, test::ErrorPosition::Present},
    });
}

} // namespace
} // namespace kite
