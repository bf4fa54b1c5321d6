/*
 * Checks drawing on a Canvas pixel by pixel, then writes one as a PNG into a temporary bundle and
 * loads it back by name. Coordinates start at the lower left, and pixels hold colour that is not
 * multiplied by alpha. The loaded image is drawn at twice its size to check scaling, and a
 * snapshot of the target must match it.
 */
#include "Image.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "PlatformBundle.h"
#include "TempFolder.h"

namespace
{

using namespace ui;

TEST(CanvasTest, FilledRectangleHasTheRightPixels)
{
    Canvas canvas(20, 10);
    canvas.fillRect({2, 1, 5, 3}, {1, 0, 0, 1});
    // Covers x 4 to 13 and y 2 to 3, so it overlaps the red rectangle, which covers x 2 to 6 and y
    // 1 to 3, at x 4 to 6.
    canvas.fillRect({4, 2, 10, 2}, {0, 0, 1, 0.5});
    struct Case
    {
        int x, y;
        Pixel want;
    };
    const Case kCases[] = {
        {2, 1, {255, 0, 0, 255}},    // lower-left corner of the red rectangle
        {3, 3, {255, 0, 0, 255}},    // its top row (y 1..3)
        {2, 4, {0, 0, 0, 0}},        // just above it
        {1, 1, {0, 0, 0, 0}},        // just left of it
        {7, 1, {0, 0, 0, 0}},        // just right of it
        {5, 2, {128, 0, 127, 255}},  // half blue over red
        {10, 3, {0, 0, 255, 128}},   // half blue alone
        {-1, 0, {0, 0, 0, 0}},       // outside the canvas
    };
    for (const Case& c : kCases)
    {
        const Pixel p = canvas.pixelAt(c.x, c.y);
        // Half of 255 is 127.5, so a channel may round either way; the tolerance of 1 allows for
        // both.
        EXPECT_NEAR(c.want.red, p.red, 1) << c.x << "," << c.y;
        EXPECT_NEAR(c.want.green, p.green, 1) << c.x << "," << c.y;
        EXPECT_NEAR(c.want.blue, p.blue, 1) << c.x << "," << c.y;
        EXPECT_NEAR(c.want.alpha, p.alpha, 1) << c.x << "," << c.y;
    }
}

TEST(CanvasTest, PngRoundTripAndBundleImagesByName)
{
    TempFolder folder;
    const std::filesystem::path resources = std::filesystem::path(folder.path()) / "Contents" / "Resources";
    std::filesystem::create_directories(resources);
    Canvas canvas(4, 2);
    canvas.fillRect({0, 0, 2, 2}, {0, 1, 0, 1});
    ASSERT_TRUE(canvas.writePng((resources / "staple.png").string()));

    PlatformBundle bundle(folder.path());
    // Only staple.png exists, so the extension in the name doesn't have to match the file:
    // "staple.tiff" finds it as well.
    for (const char* name : {"staple", "staple.tiff", "staple.png"})
    {
        std::shared_ptr<Image> image = BundleImageNamed(bundle, name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(4, image->width());
        EXPECT_EQ(2, image->height());
        EXPECT_EQ((Pixel{0, 255, 0, 255}), image->pixelAt(1, 1)) << name;
        EXPECT_EQ((Pixel{0, 0, 0, 0}), image->pixelAt(3, 0)) << name;
    }
    // The third name would lead back to the existing picture if it were followed as a path, so
    // null shows that it is not.
    for (const char* name : {"punch", "", "../Resources/staple", ".png"})
    {
        EXPECT_EQ(nullptr, BundleImageNamed(bundle, name)) << name;
    }

    // Compositing keeps the image upright and scales it.
    std::shared_ptr<Image> image = BundleImageNamed(bundle, "staple");
    Canvas target(8, 4);
    target.drawImage(*image, {0, 0, 8, 4});
    // Doubled in size, the green 2 by 2 square covers x 0 to 3 and y 0 to 3, the left half of the
    // target.
    EXPECT_EQ((Pixel{0, 255, 0, 255}), target.pixelAt(1, 3));
    EXPECT_EQ(0, target.pixelAt(7, 3).alpha);
    std::shared_ptr<Image> snap = target.snapshot();
    EXPECT_EQ(target.pixelAt(1, 3), snap->pixelAt(1, 3));
}

}  // namespace
