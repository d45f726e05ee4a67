/*
 * Runs four reader threads against a main thread that rewrites the search lists, dictionary, root
 * and writable folder. Readers count answers outside a fixed set of paths, and the test passes
 * when that count is still zero after they have been joined.
 */
#include "tests/platform/FileUtilsFixture.h"

#include <atomic>
#include <set>
#include <thread>

using namespace kite;
using kite::test::FileUtilsTest;
using kite::test::writeFile;

// Worker threads resolve names while the main thread keeps changing the search configuration.
// Every answer must be one the configurations allow; run under the thread sanitizer this also
// proves the lists, dictionary and cache are never touched unguarded.
TEST_F(FileUtilsTest, LookupsFromWorkerThreadsRaceSafelyWithSetters)
{
    const std::string extra = tmp.path() + "extra/";
    writeFile(root + "a.png", "x");
    writeFile(root + "b.png", "x");
    writeFile(extra + "a.png", "x");
    writeFile(root + "hd/a.png", "x");
    writeFile(root + "maps/x", "x");
    // Holds the paths that some mix of settings can produce; b.png is reachable only through the
    // dictionary.
    const std::set<std::string> allowed = {root + "a.png", root + "b.png", extra + "a.png",
                                           root + "hd/a.png"};

    std::atomic<bool> stop{false};
    std::atomic<int> wrongAnswers{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
    {
        workers.emplace_back([&] {
            while (!stop.load())
            {
                // The list may never look empty, because setting an empty one still leaves the
                // default root in it.
                if (allowed.count(files->fullPathForFilename("a.png")) == 0
                    || !files->isFileExist("a.png") || !files->isDirectoryExist("maps/")
                    || files->getSearchPaths().empty())
                {
                    ++wrongAnswers;
                }
                // These results are ignored; the calls only add more concurrent reads.
                files->isFileExist(root + "b.png");
                files->fullPathFromRelativeFile("a.png", "dir/x.plist");
            }
        });
    }

    for (int round = 0; round < 300; ++round)
    {
        // The remainders by 2 and 3 combine differently over six rounds, so different mixes of
        // lists and dictionary occur.
        files->setSearchPaths(round % 2 ? std::vector<std::string>{extra}
                                        : std::vector<std::string>{});
        files->addSearchPath(extra, true);
        files->setSearchResolutionsOrder(round % 3 ? std::vector<std::string>{"hd"}
                                                   : std::vector<std::string>{});
        files->addSearchResolutionsOrder("sd", true);
        files->setFilenameLookupDictionary(round % 2 ? ValueMap{{"a.png", Value("b.png")}}
                                                     : ValueMap{});
        files->purgeCachedEntries();
        files->setResourceRootPath(root);
        files->setWritablePath(writable);
    }
    // Must come before the joins, since the workers loop until they see it. They also use locals
    // of this test by reference, so they have to finish before it returns.
    stop = true;
    for (auto& worker : workers)
    {
        worker.join();
    }
    EXPECT_EQ(wrongAnswers.load(), 0);
}
