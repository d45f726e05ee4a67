#pragma once

#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scene/SpriteSheetSupport.h"
#include "tests/support/ArmatureFileWriter.h"

#include <cstdint>
#include <string>

namespace studio::test {

constexpr std::uint32_t kSheetRed = 0xFF0000FFu;
constexpr std::uint32_t kSheetGreen = 0x00FF00FFu;
constexpr std::uint32_t kSheetBlue = 0x0000FFFFu;

// A sprite sheet written into the test's resource folder: solid 8 x 8 frames "red.png",
// "green.png" and "blue.png", and a 20 x 10 white frame "wide.png", in the frame cache while it
// lives.
class SkinSheet
{
public:
    static constexpr const char* IMAGE = "sheet.png";

    explicit SkinSheet(const kite::test::PictureFolder& pictures)
    {
        // Each frame inside a block of its colour one pixel wider all round, so that filtering
        // at a frame's edge never reads a neighbour.
        pictures.writePng(IMAGE, 64, 16, [](int x, int y) -> std::uint32_t {
            if (y >= 10 || x >= 30)
                return 0xFFFFFFFFu;
            return x < 10 ? kSheetRed : x < 20 ? kSheetGreen : kSheetBlue;
        });
        add("red.png", kite::Rect(1, 1, 8, 8));
        add("green.png", kite::Rect(11, 1, 8, 8));
        add("blue.png", kite::Rect(21, 1, 8, 8));
        add("wide.png", kite::Rect(31, 1, 20, 10));
    }

    ~SkinSheet() { kite::SpriteFrameCache::getInstance()->removeSpriteFrames(); }

    // The same frames as a sheet file, "sheet.plist", for armature files that name the sheet.
    static void writePlist(const kite::test::PictureFolder& pictures)
    {
        namespace px = kite::test::plistxml;
        pictures.writeText("sheet.plist",
                           px::sheet(2,
                                     px::dict({{"red.png", px::format2Frame("{{1,1},{8,8}}")},
                                               {"green.png", px::format2Frame("{{11,1},{8,8}}")},
                                               {"blue.png", px::format2Frame("{{21,1},{8,8}}")}}),
                                     IMAGE));
    }

    // "hero": a red "body" with a green "arm" under it, both at the origin; "walk" loops 10
    // frames and raises "step" on the arm at frame 5; "rest" holds still for 2 frames.
    static kite::test::ArmatureFigure hero()
    {
        using Figure = kite::test::ArmatureFigure;
        Figure figure;
        figure.version = 0.3f;
        Figure::Display red{"red.png"};
        Figure::Display green{"green.png"};
        figure.bones = {{"body", "", 1, {red}}, {"arm", "body", 2, {green}}};
        Figure::Frame still;
        still.duration = 5;
        Figure::Frame step = still;
        step.event = "step";
        step.x = 4;
        Figure::Movement walk;
        walk.name = "walk";
        walk.duration = 10;
        walk.durationTween = 10;
        walk.bones = {{"body", 0, {still, still}}, {"arm", 0, {still, step}}};
        Figure::Movement rest;
        rest.name = "rest";
        rest.loop = false;
        rest.duration = 2;
        rest.durationTween = 2;
        Figure::Frame one;
        one.duration = 2;
        rest.bones = {{"body", 0, {one}}};
        figure.movements = {walk, rest};
        figure.sheets = {IMAGE};
        return figure;
    }

private:
    static void add(const std::string& name, const kite::Rect& rect)
    {
        kite::SpriteFrameCache::getInstance()->addSpriteFrame(
            kite::SpriteFrame::create(IMAGE, rect), name);
    }
};

} // namespace studio::test
