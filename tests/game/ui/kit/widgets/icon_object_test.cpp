// The sprite button and the widget tree: presses from pointer and keys, repeats, siblings, nested scales.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/services/input/input_actions.h"
#include "game/ui/kit/widgets/ui_icon_object.h"
#include "game/ui/kit/widgets/ui_null_object.h"
#include "tests/game/ui/ui_test_base.h"

namespace {

// Sound set on the test buttons; PlayedNow on it shows whether a press began in the frame just
// stepped.
constexpr std::uint32_t kButtonSe = 3;

// Frame numbers at which the callbacks ran, so a test can measure the frames from press to
// release.
struct Calls {
    std::vector<int> presses;
    std::vector<int> releases;
    // Advanced only by Frame(&calls), before the tree update, so a callback in the first such
    // frame records 1.
    int frame = 0;
};


class IconObjectTest : public support::UITest {
protected:
    // A 40 by 20 button at (x, y), pressed by a click or the decide action; it hangs under root so
    // each Frame reaches it, and sits in owned so TearDown frees it.
    GAME_CUIIconObject* AddButton(float x, float y, Calls* calls)
    {
        UIIconObjectDesc desc;
        InitUIIconObjectDesc(&desc);
        desc.shownX = desc.hiddenX = x;
        desc.shownY = desc.hiddenY = y;
        SetUIIconObjectDescSize(&desc, 40.0f, 20.0f);
        desc.soundEffect = kButtonSe;
        desc.action = kActionDecide;
        desc.useAction = 1;
        desc.pressCallback = [calls](GAME_CUIIconObject*) { calls->presses.push_back(calls->frame); };
        desc.releaseCallback = [calls](GAME_CUIIconObject*) { calls->releases.push_back(calls->frame); };
        auto* button = new GAME_CUIIconObject(&desc);
        owned.emplace_back(button);
        button->SetParent(root.get());
        button->SetVisible(true);
        return button;
    }

    // One game frame, then the tree's update on that frame's input.
    void Frame(Calls* calls = nullptr)
    {
        // The game frame comes first so the update sees this frame's input; counting before
        // UpdateTree dates each callback to this frame.
        StepFrames(1);
        if (calls != nullptr) ++calls->frame;
        root->UpdateTree(true);
    }

    // Widgets live in the game's heap: they go before the game does.
    void TearDown() override
    {
        // The children go before the root they hang from.
        owned.clear();
        root.reset();
        support::UITest::TearDown();
    }

    // A group at the origin, so its children's world positions equal their own.
    std::unique_ptr<GAME_CUINullObject> root{MakeUIGroupNode(0.0f, 0.0f)};
    std::vector<std::unique_ptr<GAME_CUIObjectBase>> owned;
};

TEST_F(IconObjectTest, AClickAndTheDecideKeyInOneFrameGiveOnePressReleasedTenFramesLater)
{
    Calls calls;
    GAME_CUIIconObject* button = AddButton(100.0f, 100.0f, &calls);
    // Two frames bring a new button to state 1, which the test needs before any input.
    Frame();
    Frame();
    ASSERT_EQ(button->State(), 1);

    // (110, 110) lies 10 units inside the button's corner at (100, 100).
    ClickAt(110, 110);
    PressAction(kActionDecide);
    Frame(&calls);
    EXPECT_TRUE(button->IsDecided());
    EXPECT_TRUE(PlayedNow(kButtonSe));
    for (int i = 0; i < 15; ++i) Frame(&calls);
    ASSERT_EQ(calls.presses.size(), 1u);
    ASSERT_EQ(calls.releases.size(), 1u);
    // With the press recorded at frame 1, the release must come at frame 11.
    EXPECT_EQ(calls.releases[0] - calls.presses[0], 10);
    EXPECT_EQ(button->State(), 1);

    // Disabled, it takes no press; a press request on a disabled icon is not even kept.
    button->SetDisabled(true);
    button->Press();
    ClickAt(110, 110);
    Frame(&calls);
    button->SetDisabled(false);
    // Enabled again, this frame shows whether the Press() made while disabled was kept.
    Frame(&calls);
    EXPECT_EQ(calls.presses.size(), 1u);
}

TEST_F(IconObjectTest, AHeldRepeatButtonPressesOnTheFirstHoldFrameThenEveryFourthFromTheThirtySecond)
{
    Calls calls;
    UIIconObjectDesc desc;
    InitUIIconObjectDesc(&desc);
    desc.shownX = desc.hiddenX = 200.0f;
    desc.shownY = desc.hiddenY = 100.0f;
    SetUIIconObjectDescSize(&desc, 30.0f, 30.0f);
    desc.repeatMode = 1;
    desc.pressedFrames = 1;
    desc.soundEffect = kButtonSe;
    auto* button = new GAME_CUIIconObject(&desc);
    owned.emplace_back(button);
    button->SetParent(root.get());
    button->SetVisible(true);
    Frame();
    Frame();

    PointerDown(210, 110);
    std::vector<int> pressFrames;
    for (int frame = 1; frame <= 42; ++frame) {
        Frame();
        if (PlayedNow(kButtonSe)) pressFrames.push_back(frame);
    }
    PointerUp();
    ASSERT_FALSE(pressFrames.empty());
    // The hold counts from the first frame the pointer is held down.
    const int first = pressFrames.front() - 1;
    std::vector<int> holdFrames;
    for (int frame : pressFrames) holdFrames.push_back(frame - first);
    EXPECT_EQ(holdFrames, (std::vector<int>{1, 32, 36, 40}));
}

TEST_F(IconObjectTest, OfTwoSiblingsUnderAClickOnlyTheFirstTakesItAndScalesNest)
{
    Calls first;
    Calls second;
    // Both buttons share one rectangle, so the click lands on both; a is added to root first.
    GAME_CUIIconObject* a = AddButton(300.0f, 200.0f, &first);
    GAME_CUIIconObject* b = AddButton(300.0f, 200.0f, &second);
    Frame();
    Frame();
    ClickAt(310, 210);
    Frame();
    EXPECT_TRUE(a->IsDecided());
    EXPECT_FALSE(b->IsDecided());
    // A decided widget withholds the input from the whole tree in the next frame.
    ClickAt(310, 210);
    // No record is passed here, so only the number of presses is checked, not their frames.
    Frame();
    Frame();
    EXPECT_EQ(first.presses.size(), 1u);
    EXPECT_TRUE(second.presses.empty());

    UINullObjectDesc parentDesc;
    InitUINullObjectDesc(&parentDesc);
    parentDesc.positionX = 100.0f;
    parentDesc.positionY = 50.0f;
    // World position is the parent's plus the child's times the parent's scale: 100 + 10 × 2 = 120
    // and 50 + 10 × 2 = 70.
    parentDesc.scaleX = parentDesc.scaleY = 2.0f;
    auto& parent = *owned.emplace_back(new GAME_CUINullObject(&parentDesc));
    UINullObjectDesc childDesc;
    InitUINullObjectDesc(&childDesc);
    childDesc.positionX = childDesc.positionY = 10.0f;
    auto& child = static_cast<GAME_CUINullObject&>(*owned.emplace_back(new GAME_CUINullObject(&childDesc)));
    child.SetParent(&parent);
    // The repeated SetParent to the same parent must not list the child twice.
    child.SetParent(&parent);
    EXPECT_EQ(parent.Children().size(), 1u);
    // With false the transforms are worked out without taking any input.
    parent.UpdateTree(false);
    EXPECT_FLOAT_EQ(child.WorldPosition().x, 120.0f);
    EXPECT_FLOAT_EQ(child.WorldPosition().y, 70.0f);
    EXPECT_FLOAT_EQ(child.WorldScale().x, 2.0f);
}

}  // namespace
