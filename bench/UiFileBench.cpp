// Cost of loading one studio UI file of 500 panels, five levels deep, with solid and gradient
// backgrounds, into a widget tree: from its JSON form and from its binary JSON twin. Each load
// reads the file, parses or checks it, and builds every panel. No-op GL back end.
//
// Beside it, a file of 500 image widgets in five panels (buttons without titles, image views,
// check boxes, sliders and loading bars, one image shared by all) loaded both ways, and the same tree built
// in code with the same image, the mark both loads are measured against.
//
// And a file of list views holding 500 items, each a panel of an image view and a system-font
// text, loaded both ways and built in code.

#include "bench/NoopGL.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/platform/Image.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/ui/Button.h"
#include "kite/ui/CheckBox.h"
#include "kite/ui/ImageView.h"
#include "kite/ui/Layout.h"
#include "kite/ui/ListView.h"
#include "kite/ui/LoadingBar.h"
#include "kite/ui/Slider.h"
#include "kite/ui/Text.h"
#include "kite/ui/Widget.h"
#include "tests/editor-support/studio/WidgetTreeDump.h"
#include "tests/support/CsbWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Generates UI files as text, writes each as a JSON and binary pair, and times the studio reader
// turning them into widget trees, with trees built in code as marks for two of the three. The file
// builders keep their results in function-local statics, so the first benchmark to need a pair
// writes it before its timed loop and later ones reuse it. Each load benchmark first loads once to
// check the tree, then loads repeatedly. Every timed loop clears the autorelease pool in each
// iteration, so the cost of letting a tree go is counted with the cost of making it.
const int kPanels = 500;
// Children per panel at each level below the root: 1 + 4 + 16 + 80 + 400 would be 501.
const int kFanOut[] = {4, 4, 5, 5};
// kFanOut needs one entry fewer than this: subtree reads it only while level + 1 < kLevels, so the
// deepest level, 4, has no fan-out of its own.
const int kLevels = 5;

// Builds one panel's JSON, with its numbers derived from the index so that neighbours differ.
// Index 41, for example, is odd and so a gradient (colorType 2), 21 wide and 21 high, at x 7 and y
// 2. `children` is pasted in as it is, so it must be objects already joined by commas, or empty
// for a leaf.
std::string panel(int index, const std::string& children)
{
    const bool gradient = index % 2 == 1;
    const std::string n = std::to_string(index);
    // Every panel carries both the solid and the gradient colours, whichever colorType picks, so
    // all panels give the parser the same set of keys.
    return "{\"classname\":\"Panel\",\"options\":{\"name\":\"panel" + n + "\",\"tag\":" + n
           + ",\"actiontag\":" + n + ",\"width\":" + std::to_string(20 + index % 40)
           + ",\"height\":" + std::to_string(10 + index % 30)
           + ",\"x\":" + std::to_string(index % 17) + ",\"y\":" + std::to_string(index % 13)
           + ",\"colorType\":" + (gradient ? "2" : "1")
           + ",\"bgColorOpacity\":255,\"bgColorR\":" + std::to_string(index % 256)
           + ",\"bgColorG\":40,\"bgColorB\":0,\"bgStartColorR\":255,\"bgStartColorG\":255,"
             "\"bgStartColorB\":255,\"bgEndColorR\":0,\"bgEndColorG\":0,\"bgEndColorB\":0,"
             "\"vectorX\":0,\"vectorY\":-0.5,\"layoutType\":0,\"clipAble\":false},"
             "\"children\":["
           + children + "]}";
}

// The tree depth first, numbering panels as they are opened, until the budget is spent.
std::string subtree(int level, int& made)
{
    // The number is taken before the children are made, so a parent's index is lower than those
    // below it: the first branch is 0, 1, 2, 3, then leaves 4 to 8. `made` is shared by the whole
    // recursion, and the loop's test against kPanels leaves out the 501st panel, so the last
    // parent gets four leaves instead of five.
    const int index = made++;
    std::string children;
    if (level + 1 < kLevels)
        for (int child = 0; child < kFanOut[level] && made < kPanels; ++child)
            children += (children.empty() ? "" : ",") + subtree(level + 1, made);
    return panel(index, children);
}

// The folder of the benchmark's files, for the life of the process.
const std::string& benchFolder()
{
    static const std::string folder = [] {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/kite-ui-bench-XXXXXX";
        return mkdtemp(name) ? std::string(name) + "/" : std::string();
    }();
    return folder;
}

// Gives the list of files to delete at exit and registers the deletion on first use. Call
// benchFolder before the first call to this: its string is then built before the handler is
// registered, and so is still alive when the handler asks for the folder.
std::vector<std::string>& filesToRemove()
{
    static std::vector<std::string> files;
    // Registered once the list exists, so that it runs before the list is destroyed.
    static const int removal = std::atexit([] {
        for (const std::string& file : filesToRemove())
            std::remove(file.c_str());
        // rmdir removes only an empty directory, so the files have to go first, and a file left
        // off the list would keep the folder in place.
        rmdir(benchFolder().c_str());
    });
    (void)removal;
    return files;
}

// A JSON UI file and its binary twin.
struct UiFiles
{
    std::string json;
    std::string binary;
};

// Writes `text` as the JSON file and converts the same text for the binary one, so both describe
// the same tree. Each stream is a temporary, closed at the end of its statement, so the contents
// are written out before the paths are returned.
UiFiles writeUiFiles(const std::string& name, const std::string& text)
{
    UiFiles written{benchFolder() + name + ".json", benchFolder() + name + ".csb"};
    std::ofstream(written.json, std::ios::binary) << text;
    std::vector<char> bytes;
    kite::test::CsbWriter::write(text, kite::test::CsbWriter::Body::Stored, bytes);
    // Written by length rather than as text, since binary data may hold zero bytes.
    std::ofstream(written.binary, std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size()));
    filesToRemove().insert(filesToRemove().end(), {written.json, written.binary});
    return written;
}

const UiFiles& uiFiles()
{
    static const UiFiles files = [] {
        // The panel counter starts at 0 and lives only for this one build; the static keeps the
        // finished pair, so the JSON and binary benchmarks read files from a single generation.
        int made = 0;
        return writeUiFiles("hud", "{\"version\":\"1.6.0.0\",\"designWidth\":960,"
                                   "\"designHeight\":640,\"widgetTree\":"
                                       + subtree(0, made) + "}");
    }();
    return files;
}

// The image every image widget shows, beside the UI files.
const char* const kWidgetImage = "w.png";

std::string imageObject(const char* key)
{
    return std::string("\"") + key + "\":{\"path\":\"" + kWidgetImage
           + "\",\"plistFile\":\"\",\"resourceType\":0}";
}

// Image widget `index`: its kind is index modulo 5.
std::string imageWidget(int index)
{
    // The order has to match the cases of the switch below and those in imageWidgetsInCode, as all
    // three choose by index modulo 5.
    static const char* const kClasses[] = {"Button", "ImageView", "CheckBox", "Slider",
                                           "LoadingBar"};
    const std::string n = std::to_string(index);
    // The shared options end in a comma, so every case below must add at least one key, without a
    // trailing comma, for the JSON to stay valid.
    std::string options =
        "\"name\":\"w" + n + "\",\"tag\":" + n + ",\"x\":" + std::to_string(index % 900)
        + ",\"y\":" + std::to_string(index % 600) + ",\"width\":40,\"height\":20,";
    switch (index % 5)
    {
    case 0:
        options += imageObject("normalData") + "," + imageObject("pressedData") + ","
                   + imageObject("disabledData");
        break;
    case 1:
        options += imageObject("fileNameData");
        break;
    case 2:
        options += imageObject("backGroundBoxData") + "," + imageObject("frontCrossData");
        break;
    case 3:
        // Index 3 gives 3 percent and index 498 gives 98, so the sliders are spread over the range
        // instead of all being alike.
        options += imageObject("barFileNameData") + "," + imageObject("ballNormalData") + ","
                   + imageObject("progressBarData") + ",\"percent\":" + std::to_string(index % 100);
        break;
    default:
        options += imageObject("textureData") + ",\"percent\":" + std::to_string(index % 100);
    }
    return std::string("{\"classname\":\"") + kClasses[index % 5] + "\",\"options\":{" + options
           + "},\"children\":[]}";
}

const int kImageWidgets = 500;
// Must divide kImageWidgets exactly, since the group count comes from an integer division, 500 /
// 100 = 5, and a remainder would be dropped. It must also stay within the binary form's 255
// children per node.
const int kGroupSize = 100;

// Writes the shared image as well as the UI files, so code that needs only the image calls this
// too. The image is a uniform 8 x 8 picture of 256 bytes, four per pixel, and is put on the
// removal list like the files that use it.
const UiFiles& imageWidgetFiles()
{
    static const UiFiles files = [] {
        const std::string image = benchFolder() + kWidgetImage;
        const std::vector<unsigned char> pixels(8 * 8 * 4, 200);
        kite::Image picture;
        picture.initWithRawData(pixels.data(), ssize_t(pixels.size()), 8, 8, 8);
        picture.saveToFile(image, false);
        filesToRemove().push_back(image);
        // In groups, as a node of the binary form holds at most 255 children.
        std::string groups;
        for (int group = 0; group < kImageWidgets / kGroupSize; ++group)
        {
            std::string children;
            for (int index = group * kGroupSize; index < (group + 1) * kGroupSize; ++index)
                children += (children.empty() ? "" : ",") + imageWidget(index);
            groups += std::string(group ? "," : "")
                      + "{\"classname\":\"Panel\",\"options\":{"
                        "\"width\":960,\"height\":640},\"children\":["
                      + children + "]}";
        }
        return writeUiFiles("widgets",
                            "{\"version\":\"1.6.0.0\",\"designWidth\":960,\"designHeight\":640,"
                            "\"widgetTree\":{\"classname\":\"Panel\",\"options\":{\"width\":960,"
                            "\"height\":640},\"children\":["
                                + groups + "]}}");
    }();
    return files;
}

// Counts the node itself and everything below it, whatever its type. For the image widget file the
// root and the five groups therefore count along with the 500 widgets.
int panelsIn(kite::Node* node)
{
    int panels = 1;
    for (kite::Node* child : node->getChildren())
        panels += panelsIn(child);
    return panels;
}

// Loads one of the two forms over and over. `widgets` is both the least number of nodes accepted
// as a whole tree and the item count per iteration behind the reported rate.
void loadUiFile(benchmark::State& state, const UiFiles& files, int widgets, bool binary)
{
    kite::bench::useNoopGL();
    studio::GUIReader* reader = studio::GUIReader::getInstance();
    auto load = [&] {
        return binary ? reader->widgetFromBinaryFile(files.binary.c_str())
                      : reader->widgetFromJsonFile(files.json.c_str());
    };
    // This load is outside the timing, so a file that fails to load ends in an error instead of a
    // misleadingly fast figure, and any one-time work of a first load is kept out of the loop.
    kite::ui::Widget* whole = load();
    if (!whole || panelsIn(whole) < widgets)
    {
        state.SkipWithError("the UI file did not load whole");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(load());
        // Clearing in each iteration keeps trees from piling up over the run. The first clear also
        // covers the tree from the check above, so `whole` must not be used once the loop has
        // begun.
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    state.SetItemsProcessed(state.iterations() * widgets);
}

void BM_UiFileFromJson(benchmark::State& state)
{
    loadUiFile(state, uiFiles(), kPanels, false);
}
BENCHMARK(BM_UiFileFromJson)->Unit(benchmark::kMillisecond);

void BM_UiFileFromBinary(benchmark::State& state)
{
    loadUiFile(state, uiFiles(), kPanels, true);
}
BENCHMARK(BM_UiFileFromBinary)->Unit(benchmark::kMillisecond);

void BM_ImageWidgetsFromJson(benchmark::State& state)
{
    loadUiFile(state, imageWidgetFiles(), kImageWidgets, false);
}
BENCHMARK(BM_ImageWidgetsFromJson)->Unit(benchmark::kMillisecond);

void BM_ImageWidgetsFromBinary(benchmark::State& state)
{
    loadUiFile(state, imageWidgetFiles(), kImageWidgets, true);
}
BENCHMARK(BM_ImageWidgetsFromBinary)->Unit(benchmark::kMillisecond);

// The same tree made by hand: the mark for the two loads above.
kite::ui::Widget* imageWidgetsInCode(const std::string& image)
{
    using namespace kite::ui;
    Layout* root = Layout::create();
    root->setContentSize(kite::Size(960, 640));
    Layout* group = nullptr;
    for (int index = 0; index < kImageWidgets; ++index)
    {
        // True at 0, 100, 200, 300 and 400. As index 0 opens the first group, `group` is set
        // before any widget is added to it.
        if (index % kGroupSize == 0)
        {
            group = Layout::create();
            group->setContentSize(kite::Size(960, 640));
            root->addChild(group);
        }
        Widget* widget = nullptr;
        switch (index % 5)
        {
        case 0:
            widget = Button::create(image, image, image);
            break;
        case 1:
            widget = ImageView::create(image);
            break;
        case 2:
        {
            // The setters mirror the image keys that imageWidget writes for this kind, two for a
            // check box and three for a slider, so that both ways ask for the same images.
            CheckBox* box = CheckBox::create();
            box->loadTextureBackGround(image);
            box->loadTextureFrontCross(image);
            widget = box;
            break;
        }
        case 3:
        {
            Slider* slider = Slider::create();
            slider->loadBarTexture(image);
            slider->loadSlidBallTextureNormal(image);
            slider->loadProgressBarTexture(image);
            slider->setPercent(index % 100);
            widget = slider;
            break;
        }
        default:
            widget = LoadingBar::create(image, float(index % 100));
        }
        // Name, tag, position and size repeat the formulas in imageWidget. BM_ImageWidgetsInCode
        // does not compare the two trees, so a change there has to be copied here by hand.
        widget->setName("w" + std::to_string(index));
        widget->setTag(index);
        widget->setPosition(kite::Vec2(float(index % 900), float(index % 600)));
        widget->setContentSize(kite::Size(40, 20));
        group->addChild(widget);
    }
    return root;
}

void BM_ImageWidgetsInCode(benchmark::State& state)
{
    kite::bench::useNoopGL();
    const std::string image = benchFolder() + kWidgetImage;
    // Called for its side effect: it writes the image that the widgets below load. The returned
    // paths are not needed, but the call has to come before the loop.
    imageWidgetFiles();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(imageWidgetsInCode(image));
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    state.SetItemsProcessed(state.iterations() * kImageWidgets);
}
BENCHMARK(BM_ImageWidgetsInCode)->Unit(benchmark::kMillisecond);

const int kListItems = 500;
// Items per list: a node of the binary form holds at most 255 children.
const int kItemsPerList = 250;

// One list row: a panel holding an image view and a label that starts at x 30, clear of the
// 20-wide picture. listItemsInCode builds the same row, and BM_ListItemsInCode refuses to run if
// the two dumps differ.
std::string listItem(int index)
{
    const std::string n = std::to_string(index);
    return "{\"classname\":\"Panel\",\"options\":{\"name\":\"item" + n
           + "\",\"width\":200,\"height\":24},\"children\":[{\"classname\":\"ImageView\","
             "\"options\":{\"width\":20,\"height\":20,"
           + imageObject("fileNameData")
           + "},\"children\":[]},{\"classname\":\"Label\",\"options\":{\"x\":30,\"text\":"
             "\"Item "
           + n + "\",\"fontSize\":16},\"children\":[]}]}";
}

const UiFiles& listFiles()
{
    static const UiFiles files = [] {
        // The rows show the shared image, so it has to be on disk before any list file is loaded.
        imageWidgetFiles();
        std::string lists;
        // 500 / 250 gives two lists, with items 0 to 249 and 250 to 499. The numbering runs on
        // across the lists, so item names stay distinct.
        for (int list = 0; list < kListItems / kItemsPerList; ++list)
        {
            std::string items;
            for (int index = list * kItemsPerList; index < (list + 1) * kItemsPerList; ++index)
                items += (items.empty() ? "" : ",") + listItem(index);
            lists += std::string(list ? "," : "")
                     + "{\"classname\":\"ListView\",\"options\":{\"width\":200,\"height\":"
                       "300,\"direction\":1},\"children\":["
                     + items + "]}";
        }
        return writeUiFiles("list",
                            "{\"version\":\"1.6.0.0\",\"designWidth\":960,\"designHeight\":640,"
                            "\"widgetTree\":{\"classname\":\"Panel\",\"options\":{\"width\":960,"
                            "\"height\":640},\"children\":["
                                + lists + "]}}");
    }();
    return files;
}

// Looks only at the root's direct children and adds up the items of those that are list views. A
// list nested deeper would not be counted, so the lists must stay directly under the root panel.
int listItemsIn(kite::Node* root)
{
    int items = 0;
    for (kite::Node* child : root->getChildren())
        if (auto* list = dynamic_cast<kite::ui::ListView*>(child))
            items += int(list->getItems().size());
    return items;
}

void loadListFile(benchmark::State& state, bool binary)
{
    kite::bench::useNoopGL();
    studio::GUIReader* reader = studio::GUIReader::getInstance();
    const UiFiles& files = listFiles();
    auto load = [&] {
        return binary ? reader->widgetFromBinaryFile(files.binary.c_str())
                      : reader->widgetFromJsonFile(files.json.c_str());
    };
    kite::ui::Widget* whole = load();
    // The count has to be exact here, where loadUiFile accepts any tree with enough nodes.
    if (!whole || listItemsIn(whole) != kListItems)
    {
        state.SkipWithError("the list file did not load whole");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(load());
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    state.SetItemsProcessed(state.iterations() * kListItems);
}

void BM_ListItemsFromJson(benchmark::State& state)
{
    loadListFile(state, false);
}
BENCHMARK(BM_ListItemsFromJson)->Unit(benchmark::kMillisecond);

void BM_ListItemsFromBinary(benchmark::State& state)
{
    loadListFile(state, true);
}
BENCHMARK(BM_ListItemsFromBinary)->Unit(benchmark::kMillisecond);

// A panel with what a UI file's panel takes when the file names none of it: a solid background
// of the class's colours.
void asFilePanel(kite::ui::Layout* panel, const kite::Color3B& colour)
{
    // A name given beforehand is kept, so callers name a panel before calling this: rows keep
    // "item0" and so on, while the root and the lists become "default".
    panel->setName(panel->getName().empty() ? "default" : panel->getName());
    panel->setTag(0);
    panel->setBackGroundColorType(kite::ui::Layout::BackGroundColorType::SOLID);
    // The two-colour form sets the gradient's ends and the one-colour form the solid fill. Both
    // are set although the type is solid, so that the panel takes every property the reader sets.
    panel->setBackGroundColor(kite::Color3B(255, 255, 255), colour);
    panel->setBackGroundColor(colour);
    panel->setBackGroundColorOpacity(100);
    panel->setBackGroundColorVector(kite::Vec2(0, -0.5f));
}

// The same lists made by hand, with every property the reader sets on them: the mark for the
// two loads above.
kite::ui::Widget* listItemsInCode(const std::string& image)
{
    using namespace kite::ui;
    const kite::Color3B panelColour(150, 200, 255);
    Layout* root = Layout::create();
    root->setContentSize(kite::Size(960, 640));
    asFilePanel(root, panelColour);
    for (int list = 0; list < kListItems / kItemsPerList; ++list)
    {
        ListView* view = ListView::create();
        asFilePanel(view, kite::Color3B(150, 150, 255));
        // The file gives only the size and direction of a list. Touch, clipping and gravity are
        // the values the reader applies when a file leaves them out.
        view->setTouchEnabled(false);
        view->setClippingEnabled(false);
        view->setContentSize(kite::Size(200, 300));
        view->setDirection(1);
        view->setGravity(3);
        for (int index = list * kItemsPerList; index < (list + 1) * kItemsPerList; ++index)
        {
            Layout* item = Layout::create();
            item->setName("item" + std::to_string(index));
            asFilePanel(item, panelColour);
            item->setContentSize(kite::Size(200, 24));
            ImageView* picture = ImageView::create(image);
            picture->setName("default");
            picture->setTag(0);
            picture->setContentSize(kite::Size(20, 20));
            item->addChild(picture);
            Text* label = Text::create("Item " + std::to_string(index), "", 16);
            label->setName("default");
            label->setTag(0);
            label->setPosition(kite::Vec2(30, 0));
            item->addChild(label);
            view->pushBackCustomItem(item);
        }
        root->addChild(view);
    }
    return root;
}

// The first line where two tree dumps differ, or an empty text when they are alike.
std::string firstDifference(const std::string& made, const std::string& read)
{
    std::istringstream madeLines(made);
    std::istringstream readLines(read);
    std::string madeLine;
    std::string readLine;
    while (true)
    {
        // Both lines are read on every pass, in separate statements, so the texts stay in step;
        // joining the calls with && would skip the second read once the first text ended.
        // Comparing "a, b" with "a, c", one letter per line, reports b against c, and a text that
        // ends early counts as a difference.
        const bool moreMade = bool(std::getline(madeLines, madeLine));
        const bool moreRead = bool(std::getline(readLines, readLine));
        if (!moreMade && !moreRead)
            return "";
        if (!moreMade || !moreRead || madeLine != readLine)
            return "made: " + madeLine + "\nread: " + readLine;
    }
}

void BM_ListItemsInCode(benchmark::State& state)
{
    kite::bench::useNoopGL();
    const std::string image = benchFolder() + kWidgetImage;
    // The mark is fair only while it builds the tree the file describes.
    const std::string difference = firstDifference(
        kite::test::dumpWidgetTree(listItemsInCode(image)),
        kite::test::dumpWidgetTree(
            studio::GUIReader::getInstance()->widgetFromJsonFile(listFiles().json.c_str())));
    // The dumps are compared once, before the timing. Only the JSON form is read for this, as its
    // binary twin is written from the same text.
    if (!difference.empty())
    {
        state.SkipWithError(("the tree made in code is not the file's:\n" + difference).c_str());
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(listItemsInCode(image));
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    state.SetItemsProcessed(state.iterations() * kListItems);
}
BENCHMARK(BM_ListItemsInCode)->Unit(benchmark::kMillisecond);

} // namespace
