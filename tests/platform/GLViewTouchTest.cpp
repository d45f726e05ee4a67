/*
 * Checks both halves of the input path separately. The SDLWindowInput tests turn hand-built SDL
 * events into pointer, key and mouse calls in drawable pixels, with no view involved. The
 * GLViewTouchTest tests start from such calls on the view and check the events its listeners hear.
 * There, platform touch ids are mapped to the slots 0 to 14, and mouse positions become design
 * points. The view and its touch table are shared between tests, so each test has to leave no live
 * touch behind.
 */
#include "kite/platform/GLView.h"
#include "kite/platform/linux/SDLWindowView.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerKeyboard.h"
#include "kite/events/EventListenerMouse.h"
#include "kite/events/EventListenerTouchAllAtOnce.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/events/EventMouse.h"
#include "kite/events/Touch.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "tests/support/HeadlessGL.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace kite;

namespace {

// What one touch event carried: its code and the slot ids of its touches.
struct Delivery
{
    EventTouch::EventCode code;
    // Slot ids, not platform ids, in the order the event listed them; the comparison depends on
    // that order.
    std::vector<int> ids;

    bool operator==(const Delivery& other) const { return code == other.code && ids == other.ids; }
};

// GoogleTest finds this through the argument's namespace and uses it to print a failed comparison
// readably.
void PrintTo(const Delivery& delivery, std::ostream* os)
{
    *os << "code " << static_cast<int>(delivery.code) << " ids";
    for (int id : delivery.ids)
    {
        *os << ' ' << id;
    }
}

// The shared headless view, 64 x 48 pixels, laid out as 32 x 24 design points (scale 2), handing
// its input to a dispatcher of the test's own, with no Director. An all-at-once listener records
// every touch event.
class GLViewTouchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view = test::headlessGLView();
        ASSERT_TRUE(view->isOpenGLReady()) << "no headless OpenGL ES context";
        ASSERT_TRUE(view->getEAGLView()->makeCurrent());
        // 64 / 32 and 48 / 24 are both 2, so SHOW_ALL fills the surface with no bars and pixels
        // halve exactly into design points.
        view->setDesignResolutionSize(32, 24, ResolutionPolicy::SHOW_ALL);
        dispatcher->setEnabled(true);
        view->setEventDispatcher(dispatcher);

        auto* listener = EventListenerTouchAllAtOnce::create();
        // The outer call fixes the event code, the inner function is the listener's callback. One
        // callback makes one Delivery, however many touches it carries, so the tests can see how
        // touches were grouped. The callbacks hold the fixture's pointer and must be removed
        // before it goes.
        auto record = [this](EventTouch::EventCode code) {
            return [this, code](const std::vector<Touch*>& touches, Event*) {
                Delivery delivery{code, {}};
                for (Touch* touch : touches)
                {
                    delivery.ids.push_back(touch->getID());
                }
                deliveries.push_back(delivery);
            };
        };
        listener->onTouchesBegan = record(EventTouch::EventCode::BEGAN);
        listener->onTouchesMoved = record(EventTouch::EventCode::MOVED);
        listener->onTouchesEnded = record(EventTouch::EventCode::ENDED);
        listener->onTouchesCancelled = record(EventTouch::EventCode::CANCELLED);
        dispatcher->addEventListenerWithFixedPriority(listener, 1);
    }

    void TearDown() override
    {
        if (view != nullptr)
        {
            // The touch table and the view outlive this test: leave both as they were. The test's
            // listeners may refer to what the test body held, so they go first.
            dispatcher->removeAllEventListeners();
            // The listeners are gone by now, so these cancellations free the slots without being
            // recorded.
            view->cancelAllTouches();
            // The view lets go of the dispatcher before the fixture releases it, so the shared
            // view keeps no pointer to a destroyed object.
            view->setEventDispatcher(nullptr);
            view->setDesignResolutionSize(64, 48, ResolutionPolicy::UNKNOWN);
        }
        dispatcher->release();
        // Listeners made with create() are autoreleased; clearing the pool drops that hold now
        // instead of letting it pile up across tests.
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // One call stands for one platform batch: all its ids share the position, and the touches it
    // accepts arrive in a single event.
    void begin(std::vector<intptr_t> ids, float x = 0, float y = 0)
    {
        send(&GLView::handleTouchesBegin, ids, x, y);
    }
    void move(std::vector<intptr_t> ids, float x = 0, float y = 0)
    {
        send(&GLView::handleTouchesMove, ids, x, y);
    }
    void end(std::vector<intptr_t> ids, float x = 0, float y = 0)
    {
        send(&GLView::handleTouchesEnd, ids, x, y);
    }
    void cancel(std::vector<intptr_t> ids, float x = 0, float y = 0)
    {
        send(&GLView::handleTouchesCancel, ids, x, y);
    }

    // Hands over the record and empties it, so each check sees only what came since the last one.
    std::vector<Delivery> takeDeliveries() { return std::exchange(deliveries, {}); }

    // Created with one reference, which the fixture owns and TearDown releases.
    EventDispatcher* dispatcher = new EventDispatcher();
    GLViewImpl* view = nullptr;
    std::vector<Delivery> deliveries;

private:
    using Handler = void (GLView::*)(int, const intptr_t[], const float[], const float[]);
    // The handlers take parallel arrays, so the single position is repeated once per id. The
    // arrays live only for the duration of the call.
    void send(Handler handler, const std::vector<intptr_t>& ids, float x, float y)
    {
        const std::vector<float> xs(ids.size(), x);
        const std::vector<float> ys(ids.size(), y);
        (view->*handler)(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }
};

using Code = EventTouch::EventCode;

TEST_F(GLViewTouchTest, FifteenSlotsAndTheSixteenthTouchIsIgnored)
{
    std::vector<intptr_t> ids;
    // Sixteen ids, 100 to 115: the first fifteen take slots 0 to 14 in order and 115 finds none
    // free.
    for (intptr_t platformId = 100; platformId < 116; ++platformId)
    {
        ids.push_back(platformId);
    }
    begin(ids);
    const std::vector<int> slots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    EXPECT_EQ(takeDeliveries(), (std::vector<Delivery>{{Code::BEGAN, slots}}));
    EXPECT_EQ(view->getAllTouches().size(), 15u);

    // A batch holding only the ignored touch sends no event at all. In the next batch, 115 is left
    // out and 101 still moves in slot 1.
    move({115});
    move({101, 115});
    EXPECT_EQ(takeDeliveries(), (std::vector<Delivery>{{Code::MOVED, {1}}}));
}

// Ids 10 to 15 take slots 0 to 5. Ending 13 frees slot 3 for 20, and cancelling 11 frees slot 1
// for 21. By then 0 to 5 are all in use again, so 22 takes slot 6.
TEST_F(GLViewTouchTest, SlotsAreReusedLowestFirstAndCancelFreesLikeEnd)
{
    begin({10, 11, 12, 13, 14, 15});
    end({13});
    begin({20});
    cancel({11});
    begin({21, 22});
    EXPECT_EQ(takeDeliveries(), (std::vector<Delivery>{{Code::BEGAN, {0, 1, 2, 3, 4, 5}},
                                                       {Code::ENDED, {3}},
                                                       {Code::BEGAN, {3}},
                                                       {Code::CANCELLED, {1}},
                                                       {Code::BEGAN, {1, 6}}}));
}

// An id that is already live does not begin again, whether repeated within one batch or in a later
// one. Move, end and cancel of an id that never began send no event.
TEST_F(GLViewTouchTest, UnknownAndRepeatedIdsAreDropped)
{
    begin({7, 7});
    begin({7});
    move({8});
    end({8});
    cancel({8});
    EXPECT_EQ(takeDeliveries(), (std::vector<Delivery>{{Code::BEGAN, {0}}}));
}

TEST_F(GLViewTouchTest, CancelAllTouchesEndsEveryLiveTouchInSlotOrder)
{
    auto* claimer = EventListenerTouchOneByOne::create();
    std::vector<int> cancelled;
    // Returning true claims the touch, which is what makes this listener hear of its cancellation
    // later.
    claimer->onTouchBegan = [](Touch*, Event*) { return true; };
    claimer->onTouchCancelled = [&cancelled](Touch* touch, Event*) {
        cancelled.push_back(touch->getID());
    };
    dispatcher->addEventListenerWithFixedPriority(claimer, -1);

    // These take slots 0, 1 and 2; ending 31 leaves slot 1 open for 33, so slot order and order of
    // arrival differ from here on.
    begin({30, 31, 32});
    end({31});
    begin({33, 34}); // slots 1 and 3
    // Throws away the begin and end events so that the next check holds the cancellation alone.
    takeDeliveries();

    view->cancelAllTouches();
    // One event carries all four touches by slot: 33 in slot 1 comes before 32 in slot 2, though
    // it began later.
    EXPECT_EQ(takeDeliveries(), (std::vector<Delivery>{{Code::CANCELLED, {0, 1, 2, 3}}}));
    EXPECT_EQ(cancelled, (std::vector<int>{0, 1, 2, 3}));
    // A claim kept past the cancellation would leave the listener holding a touch that is no
    // longer live.
    EXPECT_TRUE(claimer->getClaimedTouches().empty());
    EXPECT_TRUE(view->getAllTouches().empty());

    // Nothing live: no event; every slot is free again and old platform ids start anew.
    view->cancelAllTouches();
    // Platform id 30 was live before. Had its mapping survived, this would count as a repeated id
    // and be dropped.
    begin({30});
    EXPECT_EQ(takeDeliveries(), (std::vector<Delivery>{{Code::BEGAN, {0}}}));
}

// ---- window input ------------------------------------------------------------------------------

struct PointerCall
{
    std::string phase;
    intptr_t id;
    float x;
    float y;

    // Exact float comparison works because the test's positions and scales give products without
    // rounding, such as 0.75 * 64 = 48.
    bool operator==(const PointerCall& other) const
    {
        return phase == other.phase && id == other.id && x == other.x && y == other.y;
    }
};

void PrintTo(const PointerCall& call, std::ostream* os)
{
    *os << call.phase << ' ' << call.id << " (" << call.x << ", " << call.y << ')';
}

// Positions are in window points. SDL sets `which` to SDL_TOUCH_MOUSEID on mouse events it derives
// from a finger.
SDL_Event mouseButton(Uint32 type, Uint8 button, Uint32 which, Sint32 x, Sint32 y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The state is a mask of the buttons held during the move, not the number of one button.
SDL_Event mouseMotion(Uint32 state, Sint32 x, Sint32 y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.state = state;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so they are multiplied by the
// drawable's size and not by the point-to-pixel scale.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event windowEvent(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// Mouse points are doubled, so (10, 20) gives (20, 40). Finger fractions are taken of 64 x 48, so
// (0.5, 0.25) gives (32, 12). The key and mouse callbacks stay unset, which delivery has to
// tolerate.
TEST(SDLWindowInput, LeftButtonAndFingersBecomePointerContactsInPixels)
{
    std::vector<PointerCall> calls;
    KTEAGLViewInput input;
    auto phase = [&calls](const char* name) {
        return [&calls, name](intptr_t id, float x, float y) { calls.push_back({name, id, x, y}); };
    };
    input.began = phase("began");
    input.moved = phase("moved");
    input.ended = phase("ended");
    // Losing focus carries no contact, so the zeros only fill the record.
    input.focusLost = [&calls] { calls.push_back({"focusLost", 0, 0, 0}); };

    // The mouse keeps this one id from press to release, so the three calls belong to the same
    // contact.
    const intptr_t mouse = SDLWindowView::kMousePointerId;
    const SDL_Event events[] = {
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 10, 20),
        mouseMotion(SDL_BUTTON_LMASK, 11, 21),
        mouseMotion(0, 12, 22), // no button: no touch
        mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 13, 23),
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 1, 1), // other buttons: none
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID, 1,
                    1), // made up from a finger
        finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
        finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f),
        finger(SDL_FINGERUP, 7, 1.0f, 1.0f),
        windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
        windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
    };
    // A window of 32 x 24 points on a drawable of 64 x 48 pixels.
    for (const SDL_Event& event : events)
    {
        SDLWindowView::deliverEvent(event, input, 2.0f, 2.0f, 64, 48);
    }
    // Eleven events make seven calls. The move without a button, the right button, the press
    // derived from a finger and the gained focus add none.
    EXPECT_EQ(calls, (std::vector<PointerCall>{{"began", mouse, 20, 40},
                                               {"moved", mouse, 22, 42},
                                               {"ended", mouse, 26, 46},
                                               {"began", 7, 32, 12},
                                               {"moved", 7, 48, 24},
                                               {"ended", 7, 64, 48},
                                               {"focusLost", 0, 0, 0}}));
}

SDL_Event key(Uint32 type, SDL_Keycode symbol, Uint8 repeat = 0)
{
    SDL_Event event{};
    event.type = type;
    // The event is a union whose members all begin with the type, so this writes the same value to
    // the same place.
    event.key.type = type;
    event.key.keysym.sym = symbol;
    event.key.repeat = repeat;
    return event;
}

// Only the precise amounts are set and the whole-number ones stay zero, so an expected scroll of
// 0.5 shows that the fraction is what gets read.
SDL_Event wheel(Uint32 which, Uint32 direction, float x, float y, Sint32 atX, Sint32 atY)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.which = which;
    event.wheel.direction = direction;
    event.wheel.preciseX = x;
    event.wheel.preciseY = y;
    event.wheel.mouseX = atX;
    event.wheel.mouseY = atY;
    return event;
}

// Keys (a held key's repeats as presses) and every mouse button, move and wheel turn, in drawable
// pixels; the mouse events SDL makes up from fingers stay out.
TEST(SDLWindowInput, KeysAndTheWholeMouseBecomeKeyAndMouseCalls)
{
    std::vector<std::string> calls;
    KTEAGLViewInput input;
    input.key = [&calls](EventKeyboard::KeyCode code, bool pressed) {
        calls.push_back("key " + std::to_string(static_cast<int>(code))
                        + (pressed ? " pressed" : " released"));
    };
    // The pointer callbacks are left unset, so a left press, which would also begin a contact, is
    // recorded here only as a mouse call.
    input.mouse = [&calls](const KTEAGLViewMouse& m) {
        char text[96];
        // The %g format drops trailing zeros, so 20 prints as "20" and 0.5 stays "0.5", which
        // keeps the expected texts short.
        std::snprintf(text, sizeof(text), "mouse %d button %d at %g %g scroll %g %g",
                      static_cast<int>(m.type), m.button, m.x, m.y, m.scrollX, m.scrollY);
        calls.push_back(text);
    };

    // An empty list means the event must make no call, as for a key without a code. Button numbers
    // are not SDL's: left is 0, right 1, middle 2, and -1 stands for none. A move with middle and
    // right both held reports 1, not 2. The normal wheel turn has its y negated, 1 to -1; a
    // flipped one has both signs reversed again, giving -0.5 and 1.
    const struct
    {
        SDL_Event event;
        std::vector<std::string> expected;
    } cases[] = {
        {key(SDL_KEYDOWN, SDLK_a), {"key 65 pressed"}},
        {key(SDL_KEYDOWN, SDLK_a, 1), {"key 65 pressed"}},
        {key(SDL_KEYUP, SDLK_a), {"key 65 released"}},
        {key(SDL_KEYUP, SDLK_ESCAPE), {"key 7 released"}},
        {key(SDL_KEYDOWN, SDLK_MUTE), {}},
        {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 10, 20),
         {"mouse 1 button 0 at 20 40 scroll 0 0"}},
        {mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 1, 2),
         {"mouse 2 button 1 at 2 4 scroll 0 0"}},
        {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 1, 2),
         {"mouse 1 button 2 at 2 4 scroll 0 0"}},
        {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, 0, 1, 2),
         {"mouse 1 button 4 at 2 4 scroll 0 0"}},
        {mouseMotion(0, 5, 6), {"mouse 3 button -1 at 10 12 scroll 0 0"}},
        {mouseMotion(SDL_BUTTON_MMASK | SDL_BUTTON_RMASK, 5, 6),
         {"mouse 3 button 1 at 10 12 scroll 0 0"}},
        {mouseMotion(SDL_BUTTON_X1MASK, 5, 6), {"mouse 3 button 3 at 10 12 scroll 0 0"}},
        // A turn away from the user scrolls up the page: negative y.
        {wheel(0, SDL_MOUSEWHEEL_NORMAL, 0.5f, 1, 3, 4),
         {"mouse 4 button -1 at 6 8 scroll 0.5 -1"}},
        {wheel(0, SDL_MOUSEWHEEL_FLIPPED, 0.5f, 1, 3, 4),
         {"mouse 4 button -1 at 6 8 scroll -0.5 1"}},
        {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, SDL_TOUCH_MOUSEID, 1, 2), {}},
        {wheel(SDL_TOUCH_MOUSEID, SDL_MOUSEWHEEL_NORMAL, 0, 1, 3, 4), {}},
    };
    for (const auto& c : cases)
    {
        // Each case is compared alone, so one failure does not spill into the next.
        calls.clear();
        // A window of 32 x 24 points on a drawable of 64 x 48 pixels.
        SDLWindowView::deliverEvent(c.event, input, 2.0f, 2.0f, 64, 48);
        EXPECT_EQ(calls, c.expected) << "SDL event " << c.event.type;
    }
}

// What the window hands over reaches the listeners as events: the mouse's position in
// design points (the 64 x 48 pixels hold 32 x 24), y down as a touch's.
TEST_F(GLViewTouchTest, KeysAndMouseReachTheirListenersWithMousePositionsInViewCoordinates)
{
    std::vector<std::string> heard;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&heard](EventKeyboard::KeyCode code, Event*) {
        heard.push_back("pressed " + std::to_string(static_cast<int>(code)));
    };
    keys->onKeyReleased = [&heard](EventKeyboard::KeyCode code, Event*) {
        heard.push_back("released " + std::to_string(static_cast<int>(code)));
    };
    auto* mouse = EventListenerMouse::create();
    // Makes one callback per kind of mouse event, with the name put first so that the order across
    // the four kinds shows in one list.
    auto record = [&heard](const char* name) {
        return [&heard, name](Event* event) {
            auto* m = static_cast<EventMouse*>(event);
            char text[96];
            std::snprintf(text, sizeof(text), "%s %d at %g %g scroll %g %g", name,
                          m->getMouseButton(), m->getLocationInView().x, m->getLocationInView().y,
                          m->getScrollX(), m->getScrollY());
            heard.push_back(text);
        };
    };
    mouse->onMouseDown = record("down");
    mouse->onMouseUp = record("up");
    mouse->onMouseMove = record("move");
    mouse->onMouseScroll = record("scroll");
    dispatcher->addEventListenerWithFixedPriority(keys, 1);
    dispatcher->addEventListenerWithFixedPriority(mouse, 1);

    using Type = EventMouse::MouseEventType;
    // The key code passes through unchanged; only the pressed flag chooses between the two
    // callbacks.
    view->handleKey(EventKeyboard::KeyCode::KEY_UP_ARROW, true);
    view->handleKey(EventKeyboard::KeyCode::KEY_UP_ARROW, false);
    // Pixels are divided by the scale of 2: (20, 40) becomes (10, 20).
    view->handleMouse(Type::MOUSE_DOWN, EventMouse::BUTTON_RIGHT, 20, 40);
    view->handleMouse(Type::MOUSE_UP, EventMouse::BUTTON_RIGHT, 22, 42);
    view->handleMouse(Type::MOUSE_MOVE, EventMouse::BUTTON_UNSET, 64, 48);
    // Only the position is scaled. The scroll of -3 arrives as -3, while (2, 4) becomes (1, 2).
    view->handleMouse(Type::MOUSE_SCROLL, EventMouse::BUTTON_UNSET, 2, 4, 0, -3);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"pressed 28", "released 28", "down 1 at 10 20 scroll 0 0",
                                        "up 1 at 11 21 scroll 0 0", "move -1 at 32 24 scroll 0 0",
                                        "scroll -1 at 1 2 scroll 0 -3"}));
    // The window reports a left press both as a contact and as a mouse call, so a touch made here
    // as well would count the same press twice.
    EXPECT_TRUE(takeDeliveries().empty()) << "the mouse events made touches";
}

} // namespace
