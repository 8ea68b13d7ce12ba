// The ending: it clears the other screens, runs its seven stages for their lengths, marks the ending reached and hands over to the staff roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/model/ship/ship.h"
#include "game/model/ship/ship_body_render.h"
#include "game/model/world/game_world.h"
#include "game/services/data/tag.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/services/sound/sound_player.h"
#include "game/ui/screens/story/ui_ending.h"
#include "platform/little_endian.h"
#include "tests/game/ui/ui_test_base.h"

namespace {

using Ending = GAME_CUIEnding;

class EndingTest : public support::UITest {
protected:
    Ending& Screen() const { return *UI().Get<Ending>(); }
};

TEST_F(EndingTest, TheStagesRunTheirLengthsOverAClearedScreenAndTheStaffRollFollows)
{
    // The large hull, zoomed out: the hull the ending rolls in stands closed under its own cover from
    // the first frame, whatever the view was, each wheel turning with its own frames.
    GAME_CShip& ship = *GetGameWorld()->ship;
    ASSERT_TRUE(ship.ChangeShip(MakeTag("SHP3")));
    ship.SetZoomedOut(true);
    const GAME_CShipBodyRender& hull = *ship.body;
    std::set<std::int32_t> hullSprites;
    bool coverAside = false;
    const auto lookAtHull = [&] {
        for (const support::RecordedSpriteDraw& draw : this->frames.back().sprites) {
            if (draw.group != GAME_CShipBodyRender::kHullSpriteGroup) continue;
            hullSprites.insert(draw.ref);
            coverAside = coverAside || (draw.ref == 1 && draw.x != hull.positionX + hull.alternativeX);
        }
    };
    GetSoundPlayer()->PlayBGM(1, 0, false);
    UI().SetOpen(kSlotPause, true);
    StepFrames(2);
    UI().SetOpen(kSlotEnding, true);
    StepFrames(1);
    lookAtHull();
    // The first frame asks the others to close; while they slide away it asks again every 10 frames.
    EXPECT_EQ(Screen().RetryCounter(), 10);
    EXPECT_NE(platform::ReadU32(GetWorkingSystemRecord(), save_layout::system::kProgressFlags) & 1u, 0u);
    ASSERT_TRUE(StepUntil([&] { lookAtHull(); return Screen().State() == UIScreenState::kMain; }, 100));
    EXPECT_FALSE(UI().IsOpen(kSlotPause));
    EXPECT_NE(GetGameWorld()->shipHidden, 0u);

    std::vector<int> lengths;
    Ending::Stage stage = Screen().GetStage();
    int frames = 0;
    bool fadeHeard = false;
    while (!UI().IsOpen(kSlotStaffRoll) && frames < 3000) {
        StepFrames(1);
        ++frames;
        lookAtHull();
        if (Screen().GetStage() != stage) {
            lengths.push_back(frames);
            frames = 0;
            stage = Screen().GetStage();
            if (stage == Ending::kFadeToBlack) {
                const auto& effects = this->frames.back().soundEffects;
                fadeHeard = std::find(effects.begin(), effects.end(), Ending::kLastStageSE) != effects.end();
                EXPECT_EQ(GetSoundPlayer()->fadeMode, GAME_CSoundPlayer::kFadeOut);
                EXPECT_EQ(GetSoundPlayer()->fadeLength, 180u);
            }
        }
        if (stage == Ending::kCow && frames == 820) {
            EXPECT_NE(Screen().CowSprite(), -1);
            KeepCanvasPicture("ending_stage5");
            // The front strip hangs from the lower bar's top edge, under the bar.
            const std::int32_t front = GetGameWorld()->background->GetEndingImage(1);
            int fronts = 0;
            for (const support::RecordedSpriteDraw& draw : this->frames.back().sprites) {
                if (draw.group != -1 || draw.ref != front) continue;
                ++fronts;
                EXPECT_EQ(draw.y, kCanvasHeight - 60.0f);
                EXPECT_EQ(draw.pivotY, 0.0f);
            }
            EXPECT_GT(fronts, 0);
        }
    }
    // The last stage hands over in its own last frame (counted with the frame it began in).
    lengths.push_back(frames + 1);
    EXPECT_EQ(lengths, (std::vector<int>{180, 320, 247, 30, 30, 860, 180}));
    EXPECT_FALSE(coverAside);
    EXPECT_TRUE(hullSprites.contains(1));
    EXPECT_TRUE(std::ranges::any_of(hullSprites, [](std::int32_t sprite) { return sprite >= 2 && sprite <= 4; }));
    EXPECT_TRUE(std::ranges::any_of(hullSprites, [](std::int32_t sprite) { return sprite >= 5 && sprite <= 7; }));
    EXPECT_TRUE(fadeHeard);
    EXPECT_TRUE(UI().IsOpen(kSlotStaffRoll));
    ASSERT_TRUE(StepUntil([&] { return !UI().IsOpen(kSlotEnding); }, 80));
}

}  // namespace
