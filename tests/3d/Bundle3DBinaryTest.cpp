/*
 * Checks how models are read from bytes: first BundleReader's cursor on small arrays, then
 * Bundle3D on whole, cut and altered files. The file tests share one path: a bundle is loaded, one
 * operation or all of them fill fresh records, and the records are compared with what the file
 * holds. A LogCapture made before the operation under test collects its messages, because the
 * number of log lines and the file name in them are part of what is checked. The cut and
 * huge-count tests also settle what survives a failure: nodes read before the bad spot stay, while
 * the meshes of a cut part count do not.
 */
#include "kite/3d/Bundle3D.h"
#include "kite/3d/BundleReader.h"

#include "bench/AllocationCounter.h"

#include "tests/3d/ModelFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace kite;
using namespace kite::test;

namespace {

TEST(Bundle3DBinaryReader, ReadsWholeElementsOnlyAndNeverPastTheEnd)
{
    // Offsets: 0-3 hold a uint32 of 1, low byte first, 4-5 two loose bytes, 6-9 a length field of
    // 14, and 10-11 the only two bytes behind it.
    const unsigned char bytes[] = {1, 0, 0, 0, 0xAA, 0xBB, 14, 0, 0, 0, 'a', 'b'};
    BundleReader reader;
    uint32_t value = 0;
    EXPECT_EQ(reader.read(&value, 4, 1), 0) << "no buffer";

    reader.init(bytes, sizeof bytes);
    ASSERT_TRUE(reader.read(&value));
    EXPECT_EQ(value, 1u);
    // A cut uint32 (2 bytes left before the string) must not pass for whole.
    ASSERT_TRUE(reader.seek(10, 0));
    // The 7 is a marker: were the two remaining bytes copied before the size check, value would
    // change.
    value = 7;
    EXPECT_EQ(reader.read(&value, 4, 1), 0) << "2 bytes left";
    EXPECT_EQ(value, 7u) << "the cut element's bytes are not copied";
    EXPECT_EQ(reader.tell(), reader.length()) << "a cut read moves to the end";
    // At the end even a single byte is refused, so a loop that reads until 0 stops.
    EXPECT_EQ(reader.read(&value, 1, 1), 0);

    // Two uint32 with 6 bytes left: the whole one is copied and counted, the cut one is not.
    uint32_t pairOfWords[2] = {7, 7};
    // From offset 6 the first word is the length field, 14, and the second has only 'a' and 'b' of
    // its four bytes.
    ASSERT_TRUE(reader.seek(6, 0));
    EXPECT_EQ(reader.read(pairOfWords, 4, 2), 1);
    EXPECT_EQ(pairOfWords[0], 14u);
    EXPECT_EQ(pairOfWords[1], 7u);
    EXPECT_EQ(reader.tell(), reader.length());

    // A length field of 14 with 2 bytes left gives "" and leaves those bytes unread.
    reader.seek(6, 0);
    // Position 6 plus the 4 bytes of the length field gives 10. Unlike a cut read(), a refused
    // string does not move to the end.
    EXPECT_EQ(reader.readString(), "");
    EXPECT_EQ(reader.tell(), 10);
    EXPECT_EQ(reader.bytesLeft(), 2u);

    unsigned char pair[2];
    reader.seek(4, 0);
    // The count returned is in elements, here two of one byte each, and the position goes from 4
    // to 6, which the refused seeks below must keep.
    EXPECT_EQ(reader.read(pair, 1, 2), 2);
    EXPECT_EQ(pair[1], 0xBB);
    EXPECT_FALSE(reader.seek(-1, 0)) << "before the start";
    EXPECT_FALSE(reader.seek(0, 3)) << "an unknown origin";
    EXPECT_EQ(reader.tell(), 6) << "a refused seek leaves the position";
    // Origin 2 counts from the end: 12 - 2 = 10.
    EXPECT_TRUE(reader.seek(-2, 2));
    EXPECT_EQ(reader.tell(), 10);
}

TEST(Bundle3DBinaryReader, StringWithALengthFieldBeyondTheBytesLeftIsEmpty)
{
    // A length field of 100 with 10 bytes left.
    unsigned char bytes[14] = {100, 0, 0, 0};
    // Ten characters without their terminating null fill the array exactly: 4 + 10 = 14.
    std::memcpy(bytes + 4, "0123456789", 10);
    BundleReader reader;
    reader.init(bytes, sizeof bytes);
    EXPECT_EQ(reader.readString(), "");
    EXPECT_EQ(reader.bytesLeft(), 10u) << "only the length field is consumed";
}

// Each braced case has its own bundle, records and log, so a message or record from one case
// cannot satisfy the next.
TEST(Bundle3DBinaryFormat, HeaderReferencesAndSectionsFollowTheirLayouts)
{
    const std::string quad = readModelBytes(modelFixture("quad-0.6.k3b"));
    {
        std::string flipped = quad;
        // The identifier stands at the head of the file, and one changed byte in it is enough to
        // refuse the load.
        flipped[3] = 1;
        LogCapture log;
        BundlePtr bundle(Bundle3D::createBundle());
        EXPECT_FALSE(bundle->load(writeTemporaryFile("flipped-identifier.k3b", flipped)));
        EXPECT_TRUE(log.contains("flipped-identifier.k3b")) << log.text();
    }
    {
        // Bytes 0, 5: boxes computed, flagged keys, animations found by id + "animation".
        BundlePtr bundle = openModel(modelFixture("quad-0.5.k3b"));
        EXPECT_EQ(bundle->getVersion(), "0.5");
        Animation3DData animation;
        EXPECT_TRUE(bundle->loadAnimationData("wave", &animation));
        EXPECT_FALSE(bundle->loadAnimationData("run", &animation)) << "no section runanimation";
    }
    // The part after the dot is ten: "0.10" must stay apart from "0.1", whose layouts are the
    // oldest.
    EXPECT_EQ(openModel(modelFixture("quad-0.10.k3b"))->getVersion(), "0.10");
    {
        LoadedModel model;
        readEveryRecord(*openModel(modelFixture("quad-0.10.k3b")), model);
        ASSERT_TRUE(model.meshesRead);
        // The quad's own vertices reach only (1, 1, 0), so this corner can come only from the box
        // in the file. It shows that 0.10 counts as later than 0.6.
        EXPECT_EQ(model.meshes.meshDatas[0]->subMeshAABBs[0]._max, Vec3(2, 2, 1))
            << "a later version: stored boxes";
    }
    {
        LogCapture log;
        BundlePtr bundle(Bundle3D::createBundle());
        EXPECT_FALSE(bundle->load(modelFixture("empty-reference-id.k3b")));
        // The path stays empty after a refusal. Loading a path that is already held reads nothing,
        // so a kept path could make a second try look like a success.
        EXPECT_EQ(bundle->getPath(), "");
        EXPECT_TRUE(log.contains("empty-reference-id.k3b"));
    }
    {
        MeshDatas meshes;
        // The bundle is a temporary that is gone after this statement, so the records have to stay
        // readable without it.
        ASSERT_TRUE(openModel(modelFixture("two-mesh-sections.k3b"))->loadMeshDatas(meshes));
        EXPECT_EQ(meshes.meshDatas[0]->subMeshIds[0], "quad")
            << "the first reference in table order";
    }
    {
        LogCapture log;
        MeshDatas meshes;
        EXPECT_FALSE(openModel(modelFixture("cut-part-count.k3b"))->loadMeshDatas(meshes));
        // A failed operation leaves the caller an empty list, not the meshes read so far.
        EXPECT_TRUE(meshes.meshDatas.empty());
        EXPECT_TRUE(log.contains("cut-part-count.k3b"));
    }
    {
        MaterialDatas materials;
        // No material section is a valid model: the result is true with an empty list, unlike a
        // section that is there but cut.
        EXPECT_TRUE(openModel(modelFixture("no-materials.k3b"))->loadMaterials(materials));
        EXPECT_TRUE(materials.materials.empty());
    }
    {
        // Version "0.4": three animations in one section; the second is asked for.
        Animation3DData animation;
        // The reader has to walk over the first animation's keys to reach this one, and must not
        // leave them in the maps.
        ASSERT_TRUE(openModel(modelFixture("three-animations-0.4.k3b"))
                        ->loadAnimationData("wave", &animation));
        EXPECT_FLOAT_EQ(animation.totalTime, 1.0f);
        EXPECT_EQ(animation.rotationKeys.size(), 1u) << "that animation's keys only";
        EXPECT_EQ(animation.rotationKeys.count("bone1"), 1u);
    }
}

TEST(Bundle3DBinaryFormat, NodeWithAnUnnamedMaterialIsLeftOutWithItsSubtree)
{
    for (const char* name : {"unnamed-material.k3b", "unnamed-material.k3t"})
    {
        LogCapture log;
        NodeDatas nodes;
        // Leaving a node out does not fail the operation, so the log line is the only sign of it.
        ASSERT_TRUE(openModel(modelFixture(name))->loadNodes(nodes)) << name;
        ASSERT_EQ(nodes.nodes.size(), 1u) << name;
        EXPECT_EQ(nodes.nodes[0]->id, "b") << "its sibling is read";
        EXPECT_TRUE(log.contains("Node a part is missing meshPartId or materialId")) << log.text();
    }
}

// A file cut inside its node section keeps the nodes read whole before the cut, with one log
// line: the roots kept are the file's first ones, and a root whose own record is whole keeps the
// children read whole before the cut.
TEST(Bundle3DRefusals, ACutNodeSectionKeepsTheNodesReadWholeBeforeTheCut)
{
    const std::string bytes = readModelBytes(modelFixture("model-tree.k3b"));
    // The roots in file order. loadNodes() splits them between two lists, so this order is needed
    // to put them back in one row.
    const std::vector<std::string> order = {"bone0", "quad", "prop", "group"};
    size_t keptBefore = 0;
    bool groupWithoutLeaf = false;
    bool partly = false;
    // The bound is inclusive: the last pass reads the uncut file, which is why keptBefore must
    // equal the full count after the loop.
    for (size_t length = 0; length <= bytes.size(); ++length)
    {
        const std::string path = writeTemporaryFile("cut.k3b", bytes.substr(0, length));
        // A new bundle for every length, so nothing kept from one cut can serve the next.
        BundlePtr bundle(Bundle3D::createBundle());
        LogCapture log;
        // Cuts that load() itself refuses are passed over here; the test of every prefix covers
        // refusals.
        if (!bundle->load(path))
            continue;
        NodeDatas nodes;
        ASSERT_TRUE(bundle->loadNodes(nodes)) << "cut at " << length;
        std::vector<std::string> roots;
        for (const auto* list : {&nodes.skeleton, &nodes.nodes})
            for (const auto& root : *list)
                roots.push_back(root->id);
        // Sorts by place in the file. An id that is not in the list ranks after the known ones and
        // then fails the comparison below.
        std::sort(roots.begin(), roots.end(), [&order](const std::string& a, const std::string& b) {
            return std::find(order.begin(), order.end(), a)
                   < std::find(order.begin(), order.end(), b);
        });
        // This has to come before std::equal, which is given no end for the second range and would
        // read past order if there were more roots than names.
        ASSERT_LE(roots.size(), order.size());
        // The roots must be a prefix of the order: bone0 and quad pass, but bone0 and prop fail
        // because quad, which comes earlier, was lost.
        EXPECT_TRUE(std::equal(roots.begin(), roots.end(), order.begin()))
            << "cut at " << length << ": the first roots";
        EXPECT_GE(roots.size(), keptBefore) << "a longer file keeps no fewer nodes";
        keptBefore = roots.size();
        const std::string text = log.text();
        // With a root missing exactly one line is expected, however many nodes the cut removed.
        if (roots.size() < order.size())
        {
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << length << ": " << text;
            EXPECT_TRUE(log.contains("model-tree") || log.contains("cut.k3b")) << text;
            partly = partly || !roots.empty();
        }
        // All four roots are there and the last model node has lost its child: the cut fell inside
        // the leaf's record, after the group's own.
        if (roots.size() == order.size() && nodes.nodes.back()->children.empty())
            groupWithoutLeaf = true;
    }
    // The two flags below keep the loop from passing without ever having met the cuts it is about.
    EXPECT_EQ(keptBefore, order.size());
    EXPECT_TRUE(partly) << "some cuts keep some nodes";
    EXPECT_TRUE(groupWithoutLeaf) << "a cut in the leaf keeps the group";
}

// Every prefix of a file either loads or fails, logging at most one line per operation, and
// nothing is read outside it (AddressSanitizer watches the reads).
TEST(Bundle3DRefusals, EveryPrefixOfAFileLoadsOrFailsQuietly)
{
    for (const char* name : {"quad-0.1.k3b", "quad-0.2.k3b", "quad-0.3.k3b", "quad-0.4.k3b",
                             "quad-0.5.k3b", "quad-0.6.k3b", "quad-0.6.k3t", "quad-1.2.k3t"})
    {
        const std::string bytes = readModelBytes(modelFixture(name));
        // The last four characters, such as ".k3b", are kept in the temporary name because load()
        // picks the format by extension.
        const std::string extension = std::string(name).substr(std::strlen(name) - 4);
        // About 300 lengths per file: one of 3000 bytes is cut every 10 bytes, one below 600 at
        // every byte. The whole file is not tried.
        for (size_t length = 0; length < bytes.size();
             length += std::max<size_t>(1, bytes.size() / 300))
        {
            const std::string path =
                writeTemporaryFile("prefix" + extension, bytes.substr(0, length));
            BundlePtr bundle(Bundle3D::createBundle());
            LogCapture log;
            if (!bundle->load(path))
            {
                const std::string text = log.text();
                // A refused load says so once: neither silence nor a second message passes.
                EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1)
                    << name << " cut at " << length << ": " << text;
                continue;
            }
            LoadedModel model;
            readEveryRecord(*bundle, model);
            const std::string text = log.text();
            // Five operations were run, for meshes, materials, nodes, skin and animation, with at
            // most one line each.
            EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 5)
                << name << " cut at " << length << ": " << text;
            // Only a file lacking more than 8 bytes must show a failure. Of 1000 bytes, a cut at
            // 991 must (999 < 1000), while one at 992 may still read whole.
            EXPECT_FALSE(model.meshesRead && model.materialsRead && model.nodesRead
                         && model.skinRead && model.animationRead && length + 8 < bytes.size())
                << name << " cut at " << length << " passed for whole";
        }
    }
}

} // namespace

namespace {

// A count of 0xFFFFFFFF in each count field, and JSON sizes of 2147483647, fail the operation
// that reads them at once: no single allocation is larger than the file. Node and child counts
// allocate nothing: the records are read one by one until one cannot be read whole, and the nodes
// read before it stay.
TEST(Bundle3DRefusals, HugeCountsFailBeforeAnythingIsAllocatedForThem)
{
    // Each name becomes a fixture such as huge-bones-0.4.k3b, with the huge count in that one
    // field.
    const char* fields[] = {"references", "attributes", "vertices",   "indices",         "parts",
                            "meshes",     "materials",  "textures",   "nodes",           "children",
                            "bones",      "links",      "animations", "animation-bones", "keys"};
    std::vector<std::string> names;
    for (const char* field : fields)
        names.push_back(std::string("huge-") + field + "-0.4.k3b");
    names.push_back("huge-vertexsize.k3t");
    names.push_back("huge-indexnum.k3t");
    for (const std::string& name : names)
    {
        const std::string path = modelFixture(name);
        const size_t fileSize = readModelBytes(path).size();
        // The JSON document's own allocator takes blocks of 64 KiB whatever the file.
        const size_t bound = name.find(".k3t") != std::string::npos
                                 ? std::max<size_t>(fileSize + 1, 65536 + 1024)
                                 : fileSize;
        LogCapture log;
        // Reset only after the fixture has been read for its size, so that buffer is not counted
        // against the bundle.
        bench::resetLargestAllocation();
        BundlePtr bundle(Bundle3D::createBundle());
        // Some counts stop load() itself and others a later operation; whole becomes false either
        // way.
        bool whole = bundle->load(path);
        LoadedModel model;
        if (whole)
        {
            readEveryRecord(*bundle, model, "walk");
            whole = model.meshesRead && model.materialsRead && model.nodesRead && model.skinRead
                    && model.animationRead;
        }
        // Taken before the checks, whose message strings and log copies allocate as well.
        const uint64_t largest = bench::largestAllocation();
        const bool nodeCount = name == "huge-nodes-0.4.k3b" || name == "huge-children-0.4.k3b";
        // Reads as whole == nodeCount: huge-bones must fail some operation, while huge-nodes and
        // huge-children must pass them all.
        EXPECT_NE(whole, !nodeCount) << name;
        EXPECT_LE(largest, bound) << name;
        EXPECT_TRUE(log.contains(name)) << name << ": " << log.text();
        EXPECT_TRUE(log.contains(nodeCount ? "the nodes read before it stay" : "cannot fit"))
            << name << ": " << log.text();
    }
}

} // namespace
