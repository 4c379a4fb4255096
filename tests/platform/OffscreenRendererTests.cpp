/*
 * Draws small scenes into PNG files and checks the colours of chosen pixels. A test adds sprites
 * or text to the scene, and Shoot then steps it by one frame, saves the picture and returns the
 * path for a PixelReader to load. PixelX and PixelY turn world points into image pixels, which
 * holds only for the camera that the fixture sets up: at the origin, with a view 10 units high.
 * The last test builds its own scene, without a camera.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "platform/headless/OffscreenRenderer.h"
#include "platform/sdl/FontLocator.h"
#include "tests/platform/PixelReader.h"
#include "tests/support/TempFolder.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Color;
using engine::Vec2;
using testing_support::PixelReader;
using Rgba = PixelReader::Rgba;

// At 36 pixels per unit the picture is about 17.8 units wide, so x from -8.8 to 8.8 is in view.
constexpr int Width = 640;
constexpr int Height = 360;
// A 10-unit-high view on 360 pixels.
constexpr float PixelsPerUnit = 36.0f;

// The colours used below times 255, rounded: the background's 0.1, 0.3, 0.6 give 26, 77, 153, and
// the sprites' 0.9, 0.5, 0.1 give 230, 128, 26.
const Rgba Background{26, 77, 153};
const Rgba Orange{230, 128, 26};

// Image pixel (origin top-left) of a world point seen by a camera at the origin.
int PixelX(float worldX) {
    return static_cast<int>(Width / 2 + worldX * PixelsPerUnit);
}
// Image rows count downwards, so a higher world point has a smaller row: y 2.5 is row 180 - 90 =
// 90.
int PixelY(float worldY) {
    return static_cast<int>(Height / 2 - worldY * PixelsPerUnit);
}

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class OffscreenRendererTest : public testing_support::SceneFixture {
protected:
    OffscreenRendererTest() {
        // The 5 is half the height of the view. Changing it or the position would put PixelX and
        // PixelY out of step with the picture.
        harness.MakeCamera({0.0f, 0.0f, -10.0f}, 5.0f, Width, Height).backgroundColor = {0.1f, 0.3f, 0.6f,
                                                                                         1.0f};
    }

    // The returned reference lets a test set more fields, such as flipX or radialFill, before it
    // calls Shoot.
    engine::SpriteRenderer& AddSprite(const std::string& sprite, Vec2 position, Vec2 size, Color color,
                                      float rotationDegrees = 0.0f) {
        engine::GameObject& object = harness.MakeObject("Sprite " + sprite, {position, 0.0f});
        object.GetTransform().SetRotation(engine::Quat::FromZDegrees(rotationDegrees));
        return object.AddComponent<engine::SpriteRenderer>([&](engine::SpriteRenderer& renderer) {
            renderer.sprite = sprite;
            renderer.size = size;
            renderer.color = color;
        });
    }

    engine::TextRenderer& AddText(const std::string& text, Vec2 position, float fontSize) {
        engine::GameObject& object = harness.MakeObject("Label", {position, 0.0f});
        return object.AddComponent<engine::TextRenderer>([&](engine::TextRenderer& renderer) {
            renderer.text = text;
            renderer.fontSize = fontSize;
            renderer.color = {0.0f, 0.0f, 0.0f, 1.0f};
            renderer.sortingOrder = 1;
        });
    }

    // Runs a frame, then draws it into a PNG of the temporary folder.
    std::string Shoot(const std::string& name) {
        harness.Step();
        const std::string path = folder / name;
        // SaveScreenshot returns an error message, which is empty on success.
        EXPECT_EQ(renderer.SaveScreenshot(scene, path), "");
        return path;
    }

    testing_support::TempFolder folder;
    // Declared after the folder because it is built from the folder's path; members are created in
    // this order and destroyed in reverse.
    platform::OffscreenRenderer renderer{Width, Height, folder.Path().string(), ""};
};

TEST_F(OffscreenRendererTest, DrawsTheBackgroundAndARoundedSpriteWhereTheCameraSeesIt) {
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    // Spans x from -2 to 4 and y from -1.5 to 2.5: above the middle, so a flipped y shows.
    AddSprite("rounded", {1.0f, 0.5f}, {6.0f, 4.0f}, {0.9f, 0.5f, 0.1f, 1.0f});
    const std::string path = Shoot("rounded.png");
    PixelReader image(path);
    ASSERT_TRUE(image.Loaded()) << IMG_GetError();
    ASSERT_EQ(image.Width(), Width);
    ASSERT_EQ(image.Height(), Height);

    EXPECT_TRUE(image.Near(1, 1, Background));
    EXPECT_TRUE(image.Near(Width - 2, Height - 2, Background));
    // This point is 0.3 units below the top edge at 2.5, and the one at y -2 is 0.5 below the
    // bottom edge at -1.5. With y flipped the sprite would span -2.5 to 1.5, and both checks would
    // fail.
    EXPECT_TRUE(image.Near(PixelX(1.0f), PixelY(2.2f), Orange));
    EXPECT_TRUE(image.Near(PixelX(-1.9f), PixelY(0.5f), Orange));
    EXPECT_TRUE(image.Near(PixelX(1.0f), PixelY(-2.0f), Background));

    // The corner radius is 12% of the 4-unit side, about 17 pixels: the box's very corner stays
    // background, and the arc is blended rather than stepped.
    const int left = PixelX(-2.0f);
    const int top = PixelY(2.5f);
    EXPECT_TRUE(image.Near(left + 1, top + 1, Background));
    EXPECT_TRUE(image.Near(left + 17, top + 17, Orange));
    int blended = 0;
    for (int y = top; y < top + 17; ++y) {
        for (int x = left; x < left + 17; ++x) {
            // Counts the pixels that are close to neither colour, which are the mixed ones along
            // the arc.
            blended += !image.Near(x, y, Background, 8) && !image.Near(x, y, Orange, 8) ? 1 : 0;
        }
    }
    EXPECT_GE(blended, 5) << "the corner is antialiased";

    // Shoot steps the scene once more, but nothing in it moves, so the files must match byte for
    // byte.
    EXPECT_EQ(FileBytes(Shoot("again.png")), FileBytes(path)) << "the same scene gives the same pixels";
}

TEST_F(OffscreenRendererTest, RoundedSpritesHaveNoSeamsWhereverTheyLie) {
    // Sprites whose slice edges fall between pixels: the slices must still meet.
    struct Case {
        Vec2 center;
        Vec2 size;
    };
    // The centres are 1.93 units apart and each width grows by 0.013, so the edges land on
    // different fractions of a pixel. The widest sprite is 1.691, so neighbours never touch.
    const Case cases[] = {
        {{-7.0f, 0.0f}, {1.6f, 2.2f}},      {{-5.07f, 0.137f}, {1.613f, 2.2f}},
        {{-3.14f, 0.274f}, {1.626f, 2.2f}}, {{-1.21f, 0.411f}, {1.639f, 2.2f}},
        {{0.72f, 0.548f}, {1.652f, 2.2f}},  {{2.65f, 0.685f}, {1.665f, 2.2f}},
        {{4.58f, 0.822f}, {1.678f, 2.2f}},  {{6.51f, 0.959f}, {1.691f, 2.2f}},
    };
    for (const Case& c : cases) {
        AddSprite("rounded", c.center, c.size, {0.9f, 0.5f, 0.1f, 1.0f});
    }
    PixelReader image(Shoot("seams.png"));
    ASSERT_TRUE(image.Loaded());
    for (const Case& c : cases) {
        // Stops 0.05 units, 1.8 pixels, short of the edges, where blending with the background is
        // allowed.
        const Vec2 inner = c.size * 0.5f - Vec2{0.05f, 0.05f};
        for (int x = PixelX(c.center.x - inner.x); x <= PixelX(c.center.x + inner.x); ++x) {
            // An assertion ends the test at the first bad pixel instead of reporting a whole row
            // of them.
            ASSERT_TRUE(image.Near(x, PixelY(c.center.y), Orange)) << "across the sprite at " << c.center.x;
        }
        // Starts at the higher world y because that is the smaller row.
        for (int y = PixelY(c.center.y + inner.y); y <= PixelY(c.center.y - inner.y); ++y) {
            ASSERT_TRUE(image.Near(PixelX(c.center.x), y, Orange)) << "down the sprite at " << c.center.x;
        }
    }
}

TEST_F(OffscreenRendererTest, RotatesSpritesCounterClockwise) {
    // A bar 4 wide and 0.5 high turned by 90 degrees stands upright.
    AddSprite("", {0.0f, 0.0f}, {4.0f, 0.5f}, {0.9f, 0.5f, 0.1f, 1.0f}, 90.0f);
    // A unit square turned by 45 degrees is a diamond with its top vertex 0.71 above (3, 1).
    AddSprite("", {3.0f, 1.0f}, {1.0f, 1.0f}, {0.9f, 0.5f, 0.1f, 1.0f}, 45.0f);
    PixelReader image(Shoot("rotated.png"));
    ASSERT_TRUE(image.Loaded());
    // Upright, the bar covers y from -2 to 2 but x only from -0.25 to 0.25. Left unturned, it
    // would fail all three checks.
    EXPECT_TRUE(image.Near(PixelX(0.0f), PixelY(1.8f), Orange));
    EXPECT_TRUE(image.Near(PixelX(0.0f), PixelY(-1.8f), Orange));
    EXPECT_TRUE(image.Near(PixelX(1.8f), PixelY(0.0f), Background));
    // 0.55 above the centre is inside the diamond, whose vertex is at 0.71, but outside an
    // unturned square, which ends at 0.5. The next point is the reverse: 0.45 both ways lies
    // within the square, but the sum of 0.9 is beyond the diamond's 0.71.
    EXPECT_TRUE(image.Near(PixelX(3.0f), PixelY(1.55f), Orange));
    EXPECT_TRUE(image.Near(PixelX(3.45f), PixelY(1.45f), Background));
}

TEST_F(OffscreenRendererTest, RadialSpritesDrawTheirSliceFromTheTopOnTheTurnedSprite) {
    struct Case {
        bool clockwise;
        float rotation;
        Vec2 filled;  // a point inside the quarter that shows
        Vec2 empty;   // a point in the opposite quarter
    };
    // A quarter filled clockwise from the top is the top right one, and counter-clockwise it is
    // the top left. In the third case the sprite's own quarter turn carries the top right quarter
    // to the top left.
    for (Case c :
         {Case{true, 0.0f, {1.0f, 1.0f}, {-1.0f, -1.0f}}, Case{false, 0.0f, {-1.0f, 1.0f}, {1.0f, 1.0f}},
          Case{true, 90.0f, {-1.0f, 1.0f}, {1.0f, -1.0f}}}) {
        auto& clock = AddSprite("circle", {0.0f, 0.0f}, {4.0f, 4.0f}, {0.9f, 0.5f, 0.1f, 1.0f}, c.rotation);
        clock.radialFill = true;
        clock.fillAmount = 0.25f;
        clock.fillClockwise = c.clockwise;
        PixelReader image(Shoot("radial.png"));
        ASSERT_TRUE(image.Loaded());
        EXPECT_TRUE(image.Near(PixelX(c.filled.x), PixelY(c.filled.y), Orange))
            << c.clockwise << " " << c.rotation;
        EXPECT_TRUE(image.Near(PixelX(c.empty.x), PixelY(c.empty.y), Background))
            << c.clockwise << " " << c.rotation;
        // Removes this circle, or it would still be in the picture of the next case.
        scene.Destroy(clock.Owner());
    }
}

TEST_F(OffscreenRendererTest, DrawsPngSpritesFlippedAndTurnedAndFallsBackToAPlainRectangle) {
    // Red on the left half, blue on the right half.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(picture, nullptr);
    SDL_Rect left{0, 0, 8, 8};
    SDL_Rect right{8, 0, 8, 8};
    SDL_FillRect(picture, &left, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
    SDL_FillRect(picture, &right, SDL_MapRGBA(picture->format, 0, 0, 255, 255));
    std::filesystem::create_directories(folder.Path() / "sprites");
    // The picture has to be on disk before the first Shoot, since the sprite named "duo" is loaded
    // from the sprites folder.
    ASSERT_EQ(IMG_SavePNG(picture, (folder / "sprites/duo.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(picture);

    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    AddSprite("duo", {-2.0f, 0.0f}, {2.0f, 2.0f}, white);
    AddSprite("duo", {2.0f, 0.0f}, {2.0f, 2.0f}, white).flipX = true;
    AddSprite("duo", {5.0f, 0.0f}, {2.0f, 2.0f}, white).flipY = true;
    // A quarter turn counter-clockwise brings the left half to the bottom.
    AddSprite("duo", {-5.0f, 0.0f}, {2.0f, 2.0f}, white, 90.0f);
    AddSprite("nosuch", {0.0f, 3.0f}, {2.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    // Two pictures are drawn so that the missing sprite is met twice; the single warning counted
    // at the end shows that it is reported only once.
    Shoot("first.png");
    PixelReader image(Shoot("second.png"));
    ASSERT_TRUE(image.Loaded());

    const Rgba red{255, 0, 0};
    const Rgba blue{0, 0, 255};
    // Each sprite is 2 units wide, so points 0.5 to either side of its centre fall in the middle
    // of the red and blue halves.
    EXPECT_TRUE(image.Near(PixelX(-2.5f), PixelY(0.0f), red));
    EXPECT_TRUE(image.Near(PixelX(-1.5f), PixelY(0.0f), blue));
    EXPECT_TRUE(image.Near(PixelX(1.5f), PixelY(0.0f), blue)) << "flipped";
    EXPECT_TRUE(image.Near(PixelX(2.5f), PixelY(0.0f), red)) << "flipped";
    EXPECT_TRUE(image.Near(PixelX(4.5f), PixelY(0.5f), red)) << "a flip in y keeps left and right";
    EXPECT_TRUE(image.Near(PixelX(5.5f), PixelY(-0.5f), blue)) << "a flip in y keeps left and right";
    EXPECT_TRUE(image.Near(PixelX(-5.0f), PixelY(-0.5f), red)) << "turned";
    EXPECT_TRUE(image.Near(PixelX(-5.0f), PixelY(0.5f), blue)) << "turned";
    // The fallback rectangle takes the colour of the sprite, here green.
    EXPECT_TRUE(image.Near(PixelX(0.0f), PixelY(3.0f), Rgba{0, 255, 0}));

    int warnings = 0;
    for (const engine::LogLine& line : harness.Log().Lines()) {
        warnings += line.level == engine::LogLevel::Warning ? 1 : 0;
        if (line.level == engine::LogLevel::Warning) {
            // rfind from position 0 can match only at the start, so this tests how the message
            // begins.
            EXPECT_EQ(line.message.rfind("Sprite \"nosuch\" could not be loaded from ", 0), 0u)
                << line.message;
        }
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(OffscreenRendererTest, DrawsChineseTextInItsColourOnTopOfTheSprite) {
    // The temporary folder holds no font, so the result depends on those installed on the machine.
    if (!platform::FontLocator::Locate("", folder.Path().string()).found) {
        GTEST_SKIP()
            << "no CJK font is installed (fonts-noto-cjk or fonts-wqy-microhei), so text is not drawn";
    }
    AddSprite("rounded", {1.0f, 0.5f}, {6.0f, 4.0f}, {0.9f, 0.5f, 0.1f, 1.0f});
    // 1.5 units is 54 pixels: two glyphs, about 108 by 54 pixels around (1, 0.5).
    AddText("牛肉", {1.0f, 0.5f}, 1.5f);
    PixelReader image(Shoot("text.png"));
    ASSERT_TRUE(image.Loaded());

    const int centerX = PixelX(1.0f);
    const int centerY = PixelY(0.5f);
    // The box of 120 by 60 pixels leaves a small margin around the text. Neither orange nor the
    // background counts as dark, so the dark pixels come from the glyphs.
    EXPECT_GT(image.CountDark(centerX - 60, centerY - 30, centerX + 60, centerY + 30, 60), 300);
    // The text ends near x 2.5 and the sprite at x 4, so this strip shows only the sprite. The
    // strip above lies likewise between the text's top, near y 1.25, and the sprite's top at 2.5.
    EXPECT_EQ(image.CountDark(PixelX(2.8f), centerY - 30, PixelX(3.9f), centerY + 30, 60), 0)
        << "nothing dark beside the text";
    EXPECT_EQ(image.CountDark(centerX - 60, PixelY(2.3f), centerX + 60, PixelY(1.6f), 60), 0)
        << "nothing dark above the text";
}

TEST_F(OffscreenRendererTest, KeepsTextTexturesWhileTheyAreDrawnAndDropsThemAfterwards) {
    if (!platform::FontLocator::Locate("", folder.Path().string()).found) {
        GTEST_SKIP()
            << "no CJK font is installed (fonts-noto-cjk or fonts-wqy-microhei), so text is not drawn";
    }
    engine::TextRenderer& label = AddText("牛肉", {0.0f, 0.0f}, 1.0f);
    // A reference to the renderer's own drawer, so each count below reflects the pictures taken so
    // far.
    const platform::TextDrawer& texts = renderer.Drawer().Texts();
    Shoot("one.png");
    Shoot("two.png");
    // The second picture reuses the entry made for the first.
    EXPECT_EQ(texts.CachedTextCount(), 1u);

    label.text = "面包";
    Shoot("three.png");
    EXPECT_EQ(texts.CachedTextCount(), 2u) << "the old text is kept for a while";

    // One step now lasts a second longer than the idle limit, so the old text expires at the next
    // picture, while the new one is drawn again and stays.
    harness.frameTime = static_cast<float>(platform::TextDrawer::IdleSeconds) + 1.0f;
    Shoot("four.png");
    EXPECT_EQ(texts.CachedTextCount(), 1u) << "the text not drawn for a while is dropped";
}

// Does not use the fixture, whose constructor adds a camera.
TEST(OffscreenRendererWithoutCamera, ClearsToBlack) {
    testing_support::SceneHarness harness;
    testing_support::TempFolder folder;
    platform::OffscreenRenderer renderer(64, 32, folder.Path().string(), "");
    ASSERT_EQ(renderer.SaveScreenshot(harness.GetScene(), folder / "black.png"), "");
    PixelReader image(folder / "black.png");
    ASSERT_TRUE(image.Loaded());
    EXPECT_EQ(image.Width(), 64);
    // A tolerance of 0 asks for exact black.
    EXPECT_TRUE(image.Near(10, 10, Rgba{0, 0, 0}, 0));
}

}  // namespace
