/*
 * Checks the readers for 3D nodes, user cameras, models and particle systems by turning small XML
 * elements into an options table and that table into a node. The fixture's options buffer does
 * both steps and keeps the table, so a test can compare what was stored with what the node
 * received. Several tests depend on the order in which a reader applies values, since the 2D
 * common options partly overwrite the 3D ones. The last test looks the readers up by name in the
 * object factory.
 */
#include "kite/3d/Sprite3D.h"
#include "kite/editor-support/studio/Node3DReader.h"
#include "kite/editor-support/studio/Particle3DReader.h"
#include "kite/editor-support/studio/Sprite3DReader.h"
#include "kite/editor-support/studio/UserCameraReader.h"

#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/ActionManager.h"
#include "kite/scene/Camera.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "tests/3d/ModelFixtures.h"
#include "tests/editor-support/studio/ReaderOptionsBuffer.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using studio::Node3DReader;
using studio::Particle3DReader;
using studio::Sprite3DReader;
using studio::UserCameraReader;

namespace {

// 3D nodes and user cameras made from editor elements, in the 64 x 48 view (aspect 4 / 3).
class Studio3DNodeReaderTest : public kite::test::SceneWithoutDirector
{
protected:
    void SetUp() override { SceneWithoutDirector::SetUp(); }

    template <class Options>
    const Options* table() const
    {
        // The cast is not checked, so the type named must be the one the last reader used on the
        // buffer has written.
        return options.as<Options>();
    }

    // Whether the options table was written with that field.
    template <class Options>
    bool written(flatbuffers::voffset_t field) const
    {
        // Tells a missing field from a stored one; the generated accessors return the default for
        // a missing scalar and so hide the difference.
        return reinterpret_cast<const flatbuffers::Table*>(table<Options>())->CheckField(field);
    }

    static kite::Mat4 perspective(float fieldOfView, float nearPlane, float farPlane)
    {
        // The aspect has to equal that of the test view, because the camera test compares whole
        // matrices for equality.
        return kite::Camera::createPerspective(fieldOfView, 64.0f / 48.0f, nearPlane, farPlane)
            ->getProjectionMatrix();
    }

    // Holds the table of the latest element only as far as the tests use it: table and written are
    // asked right after the node or build call they concern.
    kite::test::ReaderOptionsBuffer options;
};

// Compares each axis with a tolerance of a few units in the last place.
void expectVec3(const kite::Vec3& actual, const kite::Vec3& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

kite::Vec3 scaleOf(const kite::Node* node)
{
    return kite::Vec3(node->getScaleX(), node->getScaleY(), node->getScaleZ());
}

TEST_F(Studio3DNodeReaderTest, ElementsOfPlain3DNodes)
{
    struct Case
    {
        std::string name;
        std::string xml;
        // Runs on the finished node. A check that captures the fixture can also read the table the
        // node was made from.
        std::function<void(kite::Node*)> check;
    };
    const std::vector<Case> cases = {
        {"no Scale3D child: scale 0 on all three axes, the 2D scale of 1 not applied again",
         R"(<X Name="n"><Position3D ValueX="1" ValueY="2" ValueZ="3"/></X>)",
         [this](kite::Node* node) {
             // Looks at the stored table first: the vector is present and zero, so the node's zero
             // scale comes from the data and not from a missing field.
             const flatbuffers::Vector3* scale = table<flatbuffers::Node3DOptions>()->scale3D();
             ASSERT_NE(scale, nullptr);
             EXPECT_EQ(scale->x() + scale->y() + scale->z(), 0.0f);
             expectVec3(scaleOf(node), kite::Vec3(0, 0, 0));
         }},
        {"3D transform, then the 2D position again keeping z and a 2D scale other than 1",
         R"(<X Name="n"><Position X="5" Y="6"/><Scale ScaleX="1" ScaleY="7"/>
              <Position3D ValueX="1" ValueY="2" ValueZ="3"/>
              <Rotation3D ValueX="10" ValueY="20" ValueZ="30"/>
              <Scale3D ValueX="2" ValueY="3" ValueZ="4"/></X>)",
         [](kite::Node* node) {
             // The 3D position sets (1, 2, 3), then the 2D position writes 5 and 6 over x and y,
             // and z stays 3. If the order were reversed, the result would be (1, 2, 3).
             expectVec3(node->getPosition3D(), kite::Vec3(5, 6, 3));
             expectVec3(node->getRotation3D(), kite::Vec3(10, 20, 30));
             // The 3D scale gives (2, 3, 4). The 2D ScaleX of 1 is skipped, so x stays 2, while
             // ScaleY of 7 replaces the 3.
             expectVec3(scaleOf(node), kite::Vec3(2, 7, 4));
             EXPECT_EQ(node->getName(), "n");
         }},
        {"vectors whose values do not parse read 0, the missing ones too",
         R"(<X><Scale3D ValueX="wide" ValueZ="2.5"/></X>)",
         [](kite::Node* node) { expectVec3(scaleOf(node), kite::Vec3(0, 0, 2.5f)); }},
        {"a camera flag mode of 65537 keeps its low 16 bits",
         R"(<X CameraFlagMode="65537"><Scale3D ValueX="1" ValueY="1" ValueZ="1"/></X>)",
         [](kite::Node* node) { EXPECT_EQ(node->getCameraMask(), 1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kite::Node* node = options.node(*Node3DReader::getInstance(), c.xml);
        ASSERT_NE(node, nullptr);
        c.check(node);
    }
}

TEST_F(Studio3DNodeReaderTest, NoCameraFlagModeClearsTheMaskOfTheNodeAndItsChildren)
{
    // Only writes the table and makes no node, so the properties can be applied below to a node
    // that already has a mask.
    options.build(*Node3DReader::getInstance(), "<X/>");
    EXPECT_FALSE(written<flatbuffers::Node3DOptions>(flatbuffers::Node3DOptions::VT_CAMERAMASK));
    kite::Node* node = kite::Node::create();
    kite::Node* child = kite::Node::create();
    node->addChild(child);
    // Gives parent and child the mask 6, so that a reader leaving either one alone would be
    // noticed. The child must be added first to receive it.
    node->setCameraMask(6, true);
    // The missing field reads as 0, and that 0 is applied like a given value, down to the child.
    Node3DReader::getInstance()->setPropsWithFlatBuffers(node, options.table());
    EXPECT_EQ(node->getCameraMask(), 0);
    EXPECT_EQ(child->getCameraMask(), 0);
}

// The words are matched by exact case: "USER1" gives 2, while "user1" gives 0. An unknown word
// does not fall back to the default flag.
TEST_F(Studio3DNodeReaderTest, CameraFlagsComeOnlyFromTheFourWords)
{
    const std::vector<std::pair<std::string, unsigned short>> words = {
        {"DEFAULT", 1}, {"USER1", 2}, {"USER2", 4}, {"USER3", 8},
        {"default", 0}, {"user1", 0}, {"USER4", 0}, {"", 0}};
    for (const auto& [word, flag] : words)
    {
        SCOPED_TRACE(word);
        auto* camera = dynamic_cast<kite::Camera*>(options.node(
            *UserCameraReader::getInstance(), "<X UserCameraFlagMode=\"" + word + "\"/>"));
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->getCameraFlag(), flag);
    }
    // A table without the flag gives 0, not the flag a new camera starts with.
    ASSERT_NE(kite::Camera::createPerspective(60, 1, 1, 1000)->getCameraFlag(), 0);
    // The same buffer is used again; the written check below concerns this new table and not the
    // last word's.
    auto* camera =
        dynamic_cast<kite::Camera*>(options.node(*UserCameraReader::getInstance(), "<X/>"));
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(
        written<flatbuffers::UserCameraOptions>(flatbuffers::UserCameraOptions::VT_CAMERAFLAG));
    EXPECT_EQ(camera->getCameraFlag(), 0);
}

TEST_F(Studio3DNodeReaderTest, CameraProjectionsFromTheElement)
{
    using O = flatbuffers::UserCameraOptions;
    struct Case
    {
        std::string xml;
        kite::Mat4 projection;
        // The scalars that must be in the table; those of the three that are not listed must be
        // missing.
        std::vector<flatbuffers::voffset_t> writtenScalars;
    };
    // In the last case the first ClipPlane counts, giving 2 and 50 and not 3 and 70, and the
    // ValueX of the unrelated element is ignored. In the middle case a far value of 0 has to be
    // stored, since a table without it gives a camera with 1000.
    const std::vector<Case> cases = {
        // Nothing given: no scalar in the table, and the camera of 60, 1 and 1000.
        {"<X/>", perspective(60, 1, 1000), {}},
        // A clip plane without its far value clips at 0.
        {R"(<X><ClipPlane ValueX="0.1"/></X>)",
         perspective(60, 0.1f, 0),
         {O::VT_NEARCLIP, O::VT_FARCLIP}},
        {R"(<X Fov="45"><Other ValueX="9"/><ClipPlane ValueX="2" ValueY="50"/>
              <ClipPlane ValueX="3" ValueY="70"/></X>)",
         perspective(45, 2, 50),
         {O::VT_FOV, O::VT_NEARCLIP, O::VT_FARCLIP}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        auto* camera =
            dynamic_cast<kite::Camera*>(options.node(*UserCameraReader::getInstance(), c.xml));
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->getType(), kite::Camera::Type::PERSPECTIVE);
        // Exact equality works because both matrices are computed from the same three numbers and
        // the same aspect.
        EXPECT_EQ(camera->getProjectionMatrix(), c.projection);
        // Goes through the three fields whether listed or not, so a scalar written without need
        // fails as well.
        for (flatbuffers::voffset_t field : {O::VT_FOV, O::VT_NEARCLIP, O::VT_FARCLIP})
        {
            const bool expected = std::find(c.writtenScalars.begin(), c.writtenScalars.end(), field)
                                  != c.writtenScalars.end();
            EXPECT_EQ(written<O>(field), expected) << field;
        }
    }
}

TEST_F(Studio3DNodeReaderTest, ACameraCarriesThe3DNodeAndCommonOptions)
{
    // The element mixes attributes of three levels: common ones such as Name and Tag, those of a
    // 3D node, and the camera's own flag word.
    auto* camera = dynamic_cast<kite::Camera*>(
        options.node(*UserCameraReader::getInstance(),
                     R"(<X Name="eye" Tag="5" CameraFlagMode="2" UserCameraFlagMode="USER1">
                          <Position X="4" Y="8"/><Position3D ValueX="0" ValueY="0" ValueZ="90"/>
                          <Scale3D ValueX="1" ValueY="1" ValueZ="1"/></X>)"));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getName(), "eye");
    EXPECT_EQ(camera->getTag(), 5);
    // The mask comes from CameraFlagMode and says which cameras draw the node; the flag below
    // comes from the word USER1 and belongs to the camera itself. Both happen to be 2 here.
    EXPECT_EQ(camera->getCameraMask(), 2);
    EXPECT_EQ(camera->getCameraFlag(), 2);
    // As with plain 3D nodes, the 2D position replaces x and y, and z keeps its 90.
    expectVec3(camera->getPosition3D(), kite::Vec3(4, 8, 90));
}

TEST_F(Studio3DNodeReaderTest, ModelsFromTheElement)
{
    const std::string animated = kite::test::modelFixture("quad-0.6.k3b");
    struct Case
    {
        std::string name;
        // Spliced into the model's own tag, while fileData goes inside its FileData tag.
        std::string attributes;
        std::string fileData;
        int resourceType;
        bool loaded;
        ssize_t runningActions;
    };
    // Only the exact word "True" starts the animation, so "true" loads the model and runs nothing.
    // The third case closes its FileData tag and opens another, which shows that the later type
    // wins.
    const std::vector<Case> cases = {
        {"a marked sub-image leaves the kind 0", "", R"(Type="MarkedSubImage" Plist="s.plist")", 0,
         false, 0},
        {"a normal file is kind 1", "", R"(Type="Normal")", 1, false, 0},
        {"a later default word sets 0 again", "", R"(Type="Normal"/><FileData Type="Default")", 0,
         false, 0},
        {"a missing file with its animation asked for: empty, running nothing",
         R"(RunAction3D="True")", R"(Path="models/gone.k3b")", 0, false, 0},
        {"a present file without the animation asked for", R"(RunAction3D="true")",
         "Path=\"" + animated + "\"", 0, true, 0},
        {"a present file running its default animation", R"(RunAction3D="True")",
         "Type=\"Normal\" Path=\"" + animated + "\"", 1, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The text after fileData closes the tag, so a case must leave its last FileData open.
        auto* model = dynamic_cast<kite::Sprite3D*>(
            options.node(*Sprite3DReader::getInstance(),
                         "<X Name=\"model\" " + c.attributes + "><FileData " + c.fileData
                             + "/><Position3D ValueZ=\"-5\"/></X>"));
        // A model whose file is missing is still a node, unlike one whose file exists but does not
        // load.
        ASSERT_NE(model, nullptr);
        const flatbuffers::ResourceData* file = table<flatbuffers::Sprite3DOptions>()->fileData();
        EXPECT_EQ(file->resourceType(), c.resourceType);
        // Stays empty even in the first case, which gives a Plist attribute.
        EXPECT_EQ(file->plistFile()->str(), "");
        // Meshes are the sign that the file was loaded, as a missing file leaves a model with
        // none.
        EXPECT_EQ(model->getMeshCount() > 0, c.loaded);
        EXPECT_EQ(model->getName(), "model");
        EXPECT_FLOAT_EQ(model->getPositionZ(), -5);
        EXPECT_EQ(model->getNumberOfRunningActions(), c.runningActions);
        // The animation repeats for ever: still running long after one pass.
        model->update(0);
        // Moves the action manager forward by 30 seconds; an animation played once would have
        // ended and left the count at 0.
        actionManager->update(30);
        EXPECT_EQ(model->getNumberOfRunningActions(), c.runningActions);
    }
}

TEST_F(Studio3DNodeReaderTest, AModelTakesItsColourOnlyWhereItIsNotWhite)
{
    auto* model = options.node(*Sprite3DReader::getInstance(),
                               R"(<X Alpha="255"><CColor A="128" R="255" G="0" B="40"/></X>)");
    ASSERT_NE(model, nullptr);
    // The opacity comes from the A of CColor, 128, and not from the Alpha attribute of 255.
    EXPECT_EQ(model->getOpacity(), 128);
    EXPECT_EQ(model->getColor(), kite::Color3B(255, 0, 40));
}

TEST_F(Studio3DNodeReaderTest, ParticleNodesAreStartedSystems)
{
    kite::test::TempFolder folder;
    const std::string script = folder.path() + "fire.pu";
    // The script holds one system with one technique, enough to give the loaded system a child.
    kite::test::writeFile(script, "system fire\n{\ntechnique t\n{\n}\n}\n");
    // The second path is never written, so the loop compares a loaded system with one whose script
    // is missing.
    for (const std::string& path : {script, folder.path() + "gone.pu"})
    {
        SCOPED_TRACE(path);
        auto* system = dynamic_cast<kite::PUParticleSystem3D*>(options.node(
            *Particle3DReader::getInstance(),
            "<X Name=\"fx\" CameraFlagMode=\"4\"><FileData Type=\"Normal\" Path=\"" + path
                + "\"/><Position3D ValueX=\"1\" ValueY=\"2\" ValueZ=\"3\"/></X>"));
        ASSERT_NE(system, nullptr);
        // The missing script does not prevent the start: both systems run and take their name,
        // mask and position.
        EXPECT_EQ(system->getState(), kite::ParticleSystem3D::State::RUNNING);
        EXPECT_EQ(system->getName(), "fx");
        EXPECT_EQ(system->getCameraMask(), 4);
        EXPECT_FLOAT_EQ(system->getPositionZ(), 3);
        EXPECT_EQ(table<flatbuffers::Particle3DOptions>()->fileData()->resourceType(), 1);
        // Only the script's system has techniques.
        EXPECT_EQ(system->getChildrenCount() > 0, path == script);
    }
}

TEST_F(Studio3DNodeReaderTest, RegisteredUnderTheirNames)
{
    // The factory returns the shared reader and not a new object, so both lookups must give the
    // same pointer.
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("Sprite3DReader"),
              Sprite3DReader::getInstance());
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("Particle3DReader"),
              Particle3DReader::getInstance());
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("Node3DReader"),
              Node3DReader::getInstance());
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("UserCameraReader"),
              UserCameraReader::getInstance());
}

} // namespace
