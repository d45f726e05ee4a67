/*
 * Builds the built-in console commands and the handlers behind them. A handler gets a client id
 * and the argument text on the select thread, checks the arguments there, and either answers at
 * once or queues a job for the main thread, where the view, the caches and the scene are used.
 * Such jobs reply through the same client id. The report forms of fps, projection and resolution
 * skip the queue and read the published Report. The touch command turns one line into a series of
 * queued touch events that share an id.
 */
#include "kite/frame/ConsoleCommands.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/GLView.h"
#include "kite/render/TextureCache.h"
#include "kite/render/Configuration.h"
#include "kite/frame/Director.h"
#include "kite/events/Scheduler.h"
#include "kite/runtime/Utils.h"
#include "kite/scene/Scene.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <sstream>

namespace kite {

namespace {

const char kDirectorHelp[] =
    "available director directives:\n"
    "\tpause, pause all scheduled timers, the draw rate will be 4 FPS to reduce CPU consumption\n"
    "\tend, exit this app.\n"
    "\tresume, resume all scheduled timers\n"
    "\tstop, Stops the animation. Nothing will be drawn.\n"
    "\tstart, Restart the animation again, Call this function only if [director stop] was "
    "called earlier\n";
const char kTouchHelp[] = "available touch directives:\n"
                          "\ttap x y: simulate touch tap at (x,y)\n"
                          "\tswipe x1 y1 x2 y2: simulate touch swipe from (x1,y1) to (x2,y2).\n";
// A swipe moves one unit per step along its longer side: this bounds the steps one line queues.
constexpr float kLongestSwipe = 16384;
const char kInvalidTouch[] = "touch: invalid arguments.\n";
// A printf format with exactly one %s: fileutils and texture pass it to sendFormatted with the
// refused argument, so an edit has to keep that single placeholder.
const char kFlushOrNothing[] =
    "Unsupported argument: '%s'. Supported arguments: 'flush' or nothing";

// Hands engine work to the main thread; the select thread never touches engine objects.
void onMainThread(Console* console, std::function<void()> job)
{
    // With no Director set the job is dropped without a reply. The jobs call getDirector() without
    // a null check, which relies on the Director staying set until they have run.
    if (Director* director = console->getDirector())
        director->getScheduler()->performFunctionInMainThread(job);
}

// The whole word reads as a float, with no leading blanks.
bool isFloat(const std::string& word)
{
    // strtof skips leading blanks by itself, so they are refused here. An empty word has to go
    // too: its end pointer would equal its start and pass the last test. The cast keeps bytes
    // above 127 from reaching isspace as negative values, which is undefined.
    if (word.empty() || std::isspace(static_cast<unsigned char>(word[0])))
        return false;
    char* end = nullptr;
    std::strtof(word.c_str(), &end);
    // strtof leaves end at the first character it could not use: "1.5" is used up and passes,
    // while "1.5x" stops at the x.
    return end == word.c_str() + word.size();
}

// A point on the screen: "inf", "nan" and numbers past the float range read as floats but are
// none, and a step loop over them never ends.
bool readCoordinate(const std::string& word, float& coordinate)
{
    if (!isFloat(word))
        return false;
    const double value = utils::atof(word.c_str());
    // The negated <= also catches a NaN, which fails every ordered comparison, along with
    // infinities and values such as 1e39. The test is made on the double, before the cast, because
    // converting an out-of-range double to float is undefined.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        return false;
    coordinate = static_cast<float>(value);
    return true;
}

using TouchHandler = void (GLView::*)(int, const intptr_t[], const float[], const float[]);

// Queues one phase of a single-finger touch; the member pointer picks the phase. The id and the
// point are captured by value, so the job can pass the addresses of its own copies as arrays of
// length one.
void queueTouch(Console* console, TouchHandler handler, intptr_t id, float x, float y)
{
    onMainThread(console, [console, handler, id, x, y]() {
        // The view is looked up when the job runs, not when it is queued; without one the event is
        // dropped.
        if (GLView* view = console->getDirector()->getOpenGLView())
            (view->*handler)(1, &id, &x, &y);
    });
}

// Prints a node and then its children, depth first, with one dash per level: the starting node has
// none, its grandchildren two. It walks live nodes, so it has to run inside a main-thread job. The
// whole recursion shares count, which ends as the number of nodes printed.
void printNode(Console* console, int client, Node* node, int depth, int& count)
{
    console->sendFormatted(client, "%s %s\n", std::string(static_cast<size_t>(depth), '-').c_str(),
                           node->getDescription().c_str());
    ++count;
    for (Node* child : node->getChildren())
        printNode(console, client, child, depth + 1, count);
}

// Queues a begin, the moves and an end under one id. For "swipe 0 0 10 5" the longer side is x and
// the step along y is 0.5: nine moves go from (1, 0.5) to (9, 4.5), and the end lands on (10, 5).
void swipe(Console* console, intptr_t id, float x1, float y1, float x2, float y2)
{
    queueTouch(console, &GLView::handleTouchesBegin, id, x1, y1);
    float dx = std::fabs(x1 - x2);
    float dy = std::fabs(y1 - y2);
    float x = x1;
    float y = y1;
    // Unit steps along the longer side, proportional steps along the other.
    const bool alongX = dx > dy;
    // These are references, so the loop changes x and y themselves whichever side is longer, and
    // counting down remaining changes dx or dy.
    float& longCoordinate = alongX ? x : y;
    float& shortCoordinate = alongX ? y : x;
    float& remaining = alongX ? dx : dy;
    const float longEnd = alongX ? x2 : y2;
    const float shortEnd = alongX ? y2 : x2;
    const float shortStart = alongX ? y1 : x1;
    const float longStart = alongX ? x1 : y1;
    // Has to be taken before the loop, which alters dx or dy through remaining. For two equal
    // points it is 0/0, a NaN that goes unused because remaining is 0 and the loop does not run.
    const float step = (alongX ? dy / dx : dx / dy);
    // The count of units left ends the loop, not the coordinate, so the longest swipe of 16384
    // units queues 16383 moves. The last unit, or fraction of one, is left to the end event, which
    // takes the exact target and so absorbs rounding in the steps.
    while (remaining > 1)
    {
        longCoordinate += longStart < longEnd ? 1.0f : -1.0f;
        if (shortStart < shortEnd)
            shortCoordinate += step;
        else if (shortStart > shortEnd)
            shortCoordinate -= step;
        queueTouch(console, &GLView::handleTouchesMove, id, x, y);
        remaining -= 1;
    }
    queueTouch(console, &GLView::handleTouchesEnd, id, x2, y2);
}

// Checks the whole line before queuing anything, so a bad number cannot leave a touch begun but
// not ended. A first word other than tap or swipe gets no reply from this handler.
void touch(Console* console, int client, const std::string& args)
{
    if (args == "help" || args == "-h")
    {
        console->send(client, kTouchHelp);
        return;
    }
    const std::vector<std::string> words = splitConsoleWords(args);
    if (words.empty() || (words[0] != "tap" && words[0] != "swipe"))
        return;
    // The directive word counts too. As a double space yields an empty word, "tap  10 20" has four
    // words and is refused.
    const size_t wanted = words[0] == "tap" ? 3 : 5;
    float values[4];
    bool valid = words.size() == wanted;
    // The count check above guards the array: with at most five words, i - 1 stays within the four
    // values. The loop stops at the first word that is no coordinate.
    for (size_t i = 1; valid && i < words.size(); ++i)
        valid = readCoordinate(words[i], values[i - 1]);
    if (!valid)
    {
        console->send(client, kInvalidTouch);
        return;
    }
    // Past 2^24 a float no longer changes by one unit; the bound keeps far below.
    if (wanted == 5
        && (std::fabs(values[0] - values[2]) > kLongestSwipe
            || std::fabs(values[1] - values[3]) > kLongestSwipe))
    {
        console->sendFormatted(client, "touch: a swipe moves at most %g units along each side.\n",
                               static_cast<double>(kLongestSwipe));
        return;
    }
    const intptr_t id = console->nextTouchId();
    if (wanted == 3)
    {
        queueTouch(console, &GLView::handleTouchesBegin, id, values[0], values[1]);
        queueTouch(console, &GLView::handleTouchesEnd, id, values[0], values[1]);
    }
    else
        swipe(console, id, values[0], values[1], values[2], values[3]);
}

// Runs the directive whose name equals the arguments exactly. Other text, such as "pause now",
// matches nothing and gets no reply from this handler.
void director(Console* console, int client, const std::string& args)
{
    if (args == "help" || args == "-h")
    {
        console->send(client, kDirectorHelp);
        return;
    }
    // Built once, on the first call, and shared by all consoles, so the actions take the Director
    // as a parameter instead of capturing one.
    static const std::vector<std::pair<std::string, std::function<void(Director*)>>> directives = {
        {"pause", [](Director* d) { d->pause(); }},
        {"resume", [](Director* d) { d->resume(); }},
        {"stop", [](Director* d) { d->stopAnimation(); }},
        {"start", [](Director* d) { d->startAnimation(); }},
        {"end", [](Director* d) { d->end(); }},
    };
    for (const auto& directive : directives)
    {
        if (directive.first == args)
        {
            const auto action = directive.second;
            onMainThread(console, [console, action]() { action(console->getDirector()); });
        }
    }
}

void fileutils(Console* console, int client, const std::string& args)
{
    if (args == "flush")
    {
        onMainThread(console, []() { FileUtils::getInstance()->purgeCachedEntries(); });
        return;
    }
    if (!args.empty())
    {
        console->sendFormatted(client, kFlushOrNothing, args.c_str());
        return;
    }
    // The job keeps the client's id rather than the client, so its replies are dropped if the
    // client leaves first. The closing "> " is sent from the job itself so that it comes after the
    // listing.
    onMainThread(console, [console, client]() {
        FileUtils* files = FileUtils::getInstance();
        console->send(client, "\nSearch Paths:\n");
        for (const std::string& path : files->getSearchPaths())
            console->sendFormatted(client, "%s\n", path.c_str());
        console->send(client, "\nResolution Order:\n");
        for (const std::string& path : files->getSearchResolutionsOrder())
            console->sendFormatted(client, "%s\n", path.c_str());
        console->send(client, "\nWriteble Path:\n");
        console->sendFormatted(client, "%s\n", files->getWritablePath().c_str());
        console->send(client, "\nFull Path Cache:\n");
        for (const auto& entry : files->getFullPathCache())
            console->sendFormatted(client, "%s -> %s\n", entry.first.c_str(), entry.second.c_str());
        console->send(client, "> ");
    });
}

void texture(Console* console, int client, const std::string& args)
{
    if (args == "flush")
    {
        onMainThread(console, [console]() {
            console->getDirector()->getTextureCache()->removeAllTextures();
        });
        return;
    }
    if (!args.empty())
    {
        console->sendFormatted(client, kFlushOrNothing, args.c_str());
        return;
    }
    onMainThread(console, [console, client]() {
        const std::string info = console->getDirector()->getTextureCache()->getCachedTextureInfo();
        // Passed through "%s" so that a percent sign in the text is not read as a format.
        console->sendFormatted(client, "%s", info.c_str());
        console->send(client, "> ");
    });
}

void resolution(Console* console, int client, const std::string& args)
{
    if (args.empty())
    {
        // Answers with what the main thread last published, so it needs no job and may lag behind
        // a change that is still queued.
        console->send(client, console->getReport().resolution);
        return;
    }
    std::istringstream numbers(args);
    int values[3] = {0, 0, 0};
    // Stops at the first number that is missing or unreadable and leaves it and the later ones at
    // 0: "960 640" gives policy 0, and "960 x 1" gives 960, 0, 0.
    for (int& value : values)
        if (!(numbers >> value))
        {
            // Needed for numbers past the int range, where >> fails but stores the nearest int
            // limit.
            value = 0;
            break;
        }
    const int width = values[0], height = values[1], policy = values[2];
    onMainThread(console, [console, width, height, policy]() {
        if (GLView* view = console->getDirector()->getOpenGLView())
            view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                          static_cast<ResolutionPolicy>(policy));
    });
}

void projection(Console* console, int client, const std::string& args)
{
    if (args == "2d" || args == "3d")
    {
        // Settled before queuing and captured by value, since args is a reference that may be gone
        // when the job runs.
        const auto mode =
            args == "2d" ? Director::ProjectionMode::TWO_D : Director::ProjectionMode::THREE_D;
        onMainThread(console, [console, mode]() { console->getDirector()->setProjection(mode); });
    }
    else if (!args.empty())
        console->sendFormatted(client,
                               "Unsupported argument: '%s'. Supported arguments: '2d' or '3d'\n",
                               args.c_str());
    else
        console->sendFormatted(client, "Current projection: %s\n",
                               console->getReport().projection.c_str());
}

void help(Console* console, int client, const std::string&)
{
    // The length 22 covers the 21 characters and the literal's terminating zero, so a zero byte
    // goes out after the newline.
    console->send(client, std::string("\nAvailable commands:\n", 22));
    for (const Console::Command& command : console->getCommands())
    {
        // Lines the help texts up at column 32 with tabs 8 wide: "fps" gets 3 tabs, "scenegraph"
        // 2. Names of 32 characters or more make this negative, and the clamp below keeps that
        // from becoming a huge size_t.
        const int tabs = 3 - static_cast<int>(command.name.size() / 8);
        console->sendFormatted(client, "\t%s%s%s\n", command.name.c_str(),
                               std::string(static_cast<size_t>(std::max(tabs, 0)), '\t').c_str(),
                               command.help.c_str());
    }
}

} // namespace

// The callbacks hold the console as a bare pointer, so they must not be called after it is gone.
// The upload entry only supplies a name and help text: its callback does nothing, because
// ConsoleInput reports lines that begin with "upload" as items of their own.
std::vector<Console::Command> builtInConsoleCommands(Console* console)
{
    using Handler = void (*)(Console*, int, const std::string&);
    // Gives a handler function the Callback signature by supplying the console. Both captures are
    // plain pointers taken by value, so the result does not depend on this function's locals.
    const auto bind = [console](Handler handler) {
        return [console, handler](int client, const std::string& args) {
            handler(console, client, args);
        };
    };
    return {
        {"allocator", "Display allocator diagnostics for all allocators",
         [console](int client, const std::string&) {
             console->send(client, "allocator diagnostics not available. "
                                   "KT_ENABLE_ALLOCATOR_DIAGNOSTICS must be set to 1 in ktConfig");
         }},
        {"config", "Print the Configuration object",
         [console](int client, const std::string&) {
             onMainThread(console, [console, client]() {
                 console->sendFormatted(client, "%s",
                                        Configuration::getInstance()->getInfo().c_str());
                 console->send(client, "> ");
             });
         }},
        {"debugmsg",
         "Whether or not to forward the debug messages on the console. Args: [on | off]",
         [console](int client, const std::string& args) {
             // The flag is atomic, so it is set right here without a main-thread job. Any other
             // argument, an empty one included, reports the state.
             if (args == "on" || args == "off")
                 console->setForwarding(args == "on");
             else
                 console->sendFormatted(client, "Debug message is: %s\n",
                                        console->isForwarding() ? "on" : "off");
         }},
        {"director", "director commands, type -h or [director help] to list supported directives",
         bind(director)},
        {"exit", "Close connection to the console",
         [console](int client, const std::string&) { console->closeClient(client); }},
        {"fileutils", "Flush or print the FileUtils info. Args: [flush | ] ", bind(fileutils)},
        {"fps", "Turn on / off the FPS. Args: [on | off] ",
         [console](int client, const std::string& args) {
             if (args == "on" || args == "off")
             {
                 const bool on = args == "on";
                 onMainThread(console,
                              [console, on]() { console->getDirector()->setDisplayStats(on); });
             }
             else
                 console->sendFormatted(client, "FPS is: %s\n",
                                        console->getReport().displayStats ? "on" : "off");
         }},
        {"help", "Print this message", bind(help)},
        {"projection", "Change or print the current projection. Args: [2d | 3d]", bind(projection)},
        {"resolution",
         "Change or print the window resolution. Args: [width height resolution_policy | ]",
         bind(resolution)},
        {"scenegraph", "Print the scene graph",
         [console](int client, const std::string&) {
             // The tree and its total come from one job, so both describe the same state of the
             // scene. Without a running scene the total is 0.
             onMainThread(console, [console, client]() {
                 console->send(client, "\n");
                 int count = 0;
                 if (Scene* scene = console->getDirector()->getRunningScene())
                     printNode(console, client, scene, 0, count);
                 console->sendFormatted(client, "Total Nodes: %d\n", count);
                 console->send(client, "> ");
             });
         }},
        {"texture", "Flush or print the TextureCache info. Args: [flush | ] ", bind(texture)},
        {"touch",
         "simulate touch event via console, type -h or [touch help] to list supported directives",
         bind(touch)},
        {"upload", "upload file. Args: [filename base64_encoded_data]",
         [](int, const std::string&) {}},
        {"version", "print version string ",
         [console](int client, const std::string&) {
             console->sendFormatted(client, "%s\n", engineVersion());
         }},
    };
}

} // namespace kite
