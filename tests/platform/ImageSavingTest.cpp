/*
 * Saves images to temporary files, loads them again and compares kind, pixel format and pixels.
 * The fixture's path() remembers each name it hands out, and TearDown removes those files even
 * when a failed assertion ended the test early. The shared source image is premultiplied, which
 * lets the tests tell straight from premultiplied colours in what was written.
 */
#include "kite/platform/Image.h"

#include "tests/platform/ImageFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace kite;
using namespace kite::test;

namespace {

// 2 x 1 premultiplied RGBA: half-transparent orange, opaque teal.
const Bytes PREMULTIPLIED = {100, 50, 25, 128, 10, 120, 130, 255};

// Fills an image owned by the caller because ASSERT_TRUE needs a function that returns void. A
// failure here ends this helper, not the calling test.
void makeImage(Image* image)
{
    ASSERT_TRUE(
        image->initWithRawData(PREMULTIPLIED.data(), ssize_t(PREMULTIPLIED.size()), 2, 1, 8, true));
}

class ImageSavingTest : public testing::Test
{
protected:
    std::string path(const std::string& name)
    {
        _paths.push_back(temporaryPath(name));
        return _paths.back();
    }
    void TearDown() override
    {
        for (const std::string& saved : _paths)
        {
            // A path whose save was refused may have no file; unlink then just fails, and the
            // result is ignored.
            unlink(saved.c_str());
        }
    }

private:
    std::vector<std::string> _paths;
};

} // namespace

TEST_F(ImageSavingTest, PngKeepsAlphaOnlyWhenAsked)
{
    Image image;
    makeImage(&image);

    const std::string withAlpha = path("alpha.png");
    ASSERT_TRUE(image.saveToFile(withAlpha, false));
    Image reloaded;
    ASSERT_TRUE(reloaded.initWithImageFile(withAlpha));
    EXPECT_EQ(reloaded.getFileType(), Image::Format::PNG);
    EXPECT_EQ(reloaded.getRenderFormat(), PixelFormat::RGBA8888);
    // The file holds straight alpha; loading premultiplies it again.
    const Bytes pixels = imagePixels(reloaded);
    ASSERT_EQ(pixels.size(), PREMULTIPLIED.size());
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        // Going to straight alpha and back rounds in 8 bits, so a byte may come back one off.
        EXPECT_NEAR(pixels[i], PREMULTIPLIED[i], 1) << "byte " << i;
    }

    const std::string opaque = path("opaque.png");
    // With the second argument left out, alpha is dropped and the colours are written as held: the
    // first pixel stays 100, 50, 25 and is not turned back into the brighter straight colour.
    ASSERT_TRUE(image.saveToFile(opaque));
    Image rgb;
    ASSERT_TRUE(rgb.initWithImageFile(opaque));
    EXPECT_EQ(rgb.getRenderFormat(), PixelFormat::RGB888);
    EXPECT_EQ(imagePixels(rgb), (Bytes{100, 50, 25, 10, 120, 130}));
}

TEST_F(ImageSavingTest, KindFollowsThePath)
{
    Image image;
    makeImage(&image);
    struct Case
    {
        const char* name;
        Image::Format format;
    };
    // The case of the letters does not matter, and .png need not come last: shot.png.jpg is still
    // a PNG. A name without it, even one with no extension, becomes a JPEG.
    const Case cases[] = {
        {"shot.PNG", Image::Format::PNG},
        {"shot.png.jpg", Image::Format::PNG},
        {"shot.jpg", Image::Format::JPG},
        {"shot", Image::Format::JPG},
    };
    for (const Case& c : cases)
    {
        const std::string file = path(c.name);
        ASSERT_TRUE(image.saveToFile(file)) << c.name;
        Image reloaded;
        ASSERT_TRUE(reloaded.initWithImageFile(file)) << c.name;
        EXPECT_EQ(reloaded.getFileType(), c.format) << c.name;
        EXPECT_EQ(reloaded.getRenderFormat(), PixelFormat::RGB888) << c.name;
    }
    EXPECT_EQ(imagePixels(image), PREMULTIPLIED) << "saving must not change the image";
}

TEST_F(ImageSavingTest, JpegIsSavedAtHighQuality)
{
    Bytes rgba(8 * 8 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4)
    {
        rgba[i] = 180;
        rgba[i + 1] = 60;
        rgba[i + 2] = 20;
        rgba[i + 3] = 255;
    }
    Image image;
    ASSERT_TRUE(image.initWithRawData(rgba.data(), ssize_t(rgba.size()), 8, 8, 8));
    const std::string file = path("solid.jpg");
    // Alpha is asked for, but JPEG cannot hold it, so the reload has three bytes a pixel, 192 in
    // all.
    ASSERT_TRUE(image.saveToFile(file, false));
    Image reloaded;
    ASSERT_TRUE(reloaded.initWithImageFile(file));
    ASSERT_EQ(reloaded.getDataLen(), 8 * 8 * 3);
    for (ssize_t i = 0; i < reloaded.getDataLen(); i += 3)
    {
        EXPECT_NEAR(reloaded.getData()[i], 180, 3);
        EXPECT_NEAR(reloaded.getData()[i + 1], 60, 3);
        EXPECT_NEAR(reloaded.getData()[i + 2], 20, 3);
    }
}

TEST_F(ImageSavingTest, RefusesWhatItCannotWrite)
{
    Image image;
    makeImage(&image);
    EXPECT_FALSE(image.saveToFile(temporaryPath("no-such-folder") + "/shot.png"));

    PngFixture grey;
    grey.colorType = PNG_COLOR_TYPE_GRAY;
    grey.pixels = {7};
    const Bytes png = encodePng(grey);
    Image greyImage;
    // Loading grey works, so the refusal below comes from saving this pixel format.
    ASSERT_TRUE(greyImage.initWithImageData(png.data(), ssize_t(png.size())));
    EXPECT_FALSE(greyImage.saveToFile(path("grey.png")));

    Image empty;
    EXPECT_FALSE(empty.saveToFile(path("empty.png")));
}
