// Sprite objects drawn through the framework manager's sprite registry.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "framework/app/framework_manager.h"
#include "framework/text/font_manager.h"
#include "tests/support/framework_fixture.h"
#include "tests/support/graphic_script.h"
#include "tests/support/sprite_test_data.h"
#include "tests/support/test_arena.h"

namespace vesk::utility::script_graphic {
namespace {

using support::GraphicScript;

// What a canvas pixel reads where no sprite was drawn after `BeginFrameDraw` clears the canvas;
// the tests compare pixels just outside each sprite against it.
constexpr std::uint32_t kBlack = 0xFF000000u;
// Registry group the test package is loaded under; the draw-state check and the release test use
// the same group.
constexpr int kGroup = 1;

using support::PatternPixel;

// Sprite objects draw through the framework manager's sprite registry, so
// these tests run the real manager on a headless window.
class SpriteObjectDraw : public support::FrameworkFixture {
protected:
    // Each test starts with the three-sprite package loaded into the manager's own registry. The
    // asserts stop a test before it draws from a package that failed to load or lacks "crate".
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameworkFixture::SetUp());
        package_ = support::ThreeSpritePackage();
        ASSERT_NE(manager->spriteRegistry.LoadSpritePackageFromMemory(loader_, kGroup, package_, "test.pac"), nullptr);
        crate_ = manager->spriteRegistry.FindSprite(kGroup, "crate");
        ASSERT_GE(crate_, 0);
    }

    // One frame: the passes, then the canvas cleared and the priorities drawn.
    void Frame(GraphicScript& script, std::initializer_list<std::uint32_t> priorities = {0})
    {
        // The passes run before `BeginFrameDraw`, so the clear comes after them and before the
        // draw. The canvas then holds only what the listed priorities drew in this frame.
        script.Frame();
        app::BeginFrameDraw();
        for (std::uint32_t priority : priorities) {
            script.engine.DrawPriority(priority);
        }
    }

    // 1 MiB (1 << 20 bytes) backing the texture loader's heap. It is declared before `loader_`, so
    // it is constructed first, as `loader_` takes its heap when it is built.
    support::TestArena pixels_{1 << 20};
    resource::TextureLoader loader_{nullptr, pixels_.heap()};
    std::vector<std::uint8_t> package_;
    // Stays -1 unless `SetUp` finds "crate"; `ASSERT_GE` turns a failed lookup into a stopped
    // test.
    int crate_ = -1;
};

// "hidden last" hides the second of its two sprites with `visible 0`, so the last object of
// priority 0 is not drawn.
constexpr const char* kScenes = R"(
.entry 1
"one crate":
    obj.sprite "crate", 1, 2
    pos 100.0, 50.0
    halt
"scaled parent":
    pos 200.0, 100.0
    scale 2.0, 2.0
    obj.sprite "crate", 1, 2
    inherit.transform 1
    pos 10.0, 0.0
    halt
"hidden last":
    obj.sprite "a", 1, 2
    pos 20.0, 20.0
    obj.sprite "b", 1, 2
    pos 40.0, 20.0
    visible 0
    halt
)";

TEST_F(SpriteObjectDraw, ASpriteIsDrawnCentredOnItsWorldPosition)
{
    GraphicScript script(kScenes);
    script.Spawn(u"one crate");
    Frame(script);
    UTL_CObjectBase* crate = script.Named(u"crate");
    ASSERT_NE(crate, nullptr);
    ASSERT_EQ(crate->GetObjectKind(), kObjectSprite);
    // (1, 1) is half of the 2 x 2 sprite, which puts the pivot at its centre.
    EXPECT_EQ(crate->origin, (math::Vec2{1, 1}));
    EXPECT_TRUE(crate->HasFlags(draw_unit::kDrawnThisFrame));

    // The 2 x 2 crate, pivot at its centre: texels at (99, 49) to (100, 50).
    for (int y = 48; y <= 51; ++y) {
        for (int x = 98; x <= 101; ++x) {
            const bool inside = x >= 99 && x <= 100 && y >= 49 && y <= 50;
            EXPECT_EQ(CanvasPixel(x, y), inside ? PatternPixel(x - 99, y - 49, 200) : kBlack) << x << "," << y;
        }
    }
}

TEST_F(SpriteObjectDraw, NothingOfAnEarlierDrawInTheGroupCarriesOver)
{
    GraphicScript script(kScenes);
    script.Spawn(u"one crate");
    script.Frame();
    app::BeginFrameDraw();
    // An earlier draw in the same group and mode left a flipped corner of
    // its sprite in the draw parameters; the group stays current.
    graphics::BeginSpriteDraw(kGroup, 4);
    // Editing the renderer's shared draw parameters in place stands for what an earlier sprite
    // left behind. The crate must still show its whole texture, unflipped, with texel (0, 0) at
    // (99, 49).
    graphics::DrawParam& param = record->textureRenderer.drawParam;
    param.u0 = 0.5f;
    param.v0 = 0.5f;
    param.flipY = 1;
    script.engine.DrawPriority(0);
    for (int y = 49; y <= 50; ++y) {
        for (int x = 99; x <= 100; ++x) {
            EXPECT_EQ(CanvasPixel(x, y), PatternPixel(x - 99, y - 49, 200)) << x << "," << y;
        }
    }
}

TEST_F(SpriteObjectDraw, AChildSpriteFollowsItsScaledParent)
{
    GraphicScript script(kScenes);
    script.Spawn(u"scaled parent");
    Frame(script);
    // World position (220, 100), scale 2: each texel is 2 x 2 pixels from (218, 98).
    for (int y = 97; y <= 102; ++y) {
        for (int x = 217; x <= 222; ++x) {
            const bool inside = x >= 218 && x <= 221 && y >= 98 && y <= 101;
            EXPECT_EQ(CanvasPixel(x, y), inside ? PatternPixel((x - 218) / 2, (y - 98) / 2, 200) : kBlack)
                << x << "," << y;
        }
    }
}

TEST_F(SpriteObjectDraw, APriorityLeavesNoBatchOpenWhenItsLastObjectIsHidden)
{
    GraphicScript script(kScenes);
    script.Spawn(u"hidden last");
    // The style is changed before the frame so the check after it shows that closing the batch
    // leaves the font style as it found it.
    text::GetFontManager()->Style().scale = 2.0f;
    Frame(script);
    EXPECT_EQ(record->textureRenderer.PendingQuads(), 0);
    EXPECT_EQ(graphics::GetSpriteDrawState().group, -1);
    EXPECT_EQ(text::GetFontManager()->Style().scale, 2.0f) << "the text style is not the batch's";
    // Sprite "a" at (20, 20) covers (19, 19) to (20, 20), so this pixel is its texel (1, 1); the
    // hidden "b" leaves (40, 20) at the cleared colour.
    EXPECT_EQ(CanvasPixel(20, 20), PatternPixel(1, 1, 200));
    EXPECT_EQ(CanvasPixel(40, 20), kBlack);
}

TEST_F(SpriteObjectDraw, AReleasedPackageIsNotDrawnFrom)
{
    GraphicScript script(kScenes);
    script.Spawn(u"one crate");
    script.Frame();
    // The package goes between the passes and the draw, so the sprite the frame resolved is no
    // longer in the registry when priority 0 is drawn.
    app::GetFrameworkManager()->spriteRegistry.ReleaseSpritePackage(kGroup);
    app::BeginFrameDraw();
    script.engine.DrawPriority(0);
    EXPECT_EQ(CanvasPixel(100, 50), kBlack);
}

}  // namespace
}  // namespace vesk::utility::script_graphic
