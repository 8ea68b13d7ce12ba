// The crew birth window (slot 42): a newborn and its parents announced over a darkened screen, a new name rolled, the birth posted.
#include "game/ui/screens/crew/ui_actor_birth.h"

#include <string>
#include <utility>

#include "framework/math/random.h"
#include "game/model/object/field_object_manager.h"
#include "game/model/object/object_actor.h"
#include "game/model/world/game_world.h"
#include "game/services/input/input_actions.h"
#include "game/services/input/input_map.h"
#include "game/services/text/actor_names.h"
#include "game/ui/kit/screen_callbacks.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/ui_text.h"

using vesk::math::Vec2;

namespace {

// The frame ("ui_dialogbase") and its scan overlay ("ui_dialogbase_scan") share this corner; the
// overlay is built last, so it lies over everything built between them.
constexpr Vec2 kFrame{180.0f, 94.0f};
// The speed-line picture stays at this point; BeginFrame only swaps its sprite among the
// kSpeedLineFrames frames.
constexpr Vec2 kSpeedLines{251.0f, 128.0f};
// The buttons' top-left corners; their pivots stand at their centres.
constexpr Vec2 kRenameButton{242.0f, 203.0f};
constexpr Vec2 kCloseButton{242.0f, 232.0f};
// The cursor's place on row 0; row 1 is kCursorStep lower, so the arrow moves from y 209 to 239,
// beside the close button.
constexpr Vec2 kCursor{224.0f, 209.0f};
constexpr float kCursorStep = 30.0f;
// The sentence is centred horizontally on x 320 (anchor 0.5).
constexpr Vec2 kSentence{320.0f, 106.0f};
// The upright pictures are drawn with their pivot at bottom centre, so they stand on this point.
constexpr Vec2 kPictureAt{320.0f, 190.0f};
constexpr Vec2 kTurnedPictureAt{312.0f, 174.0f};
constexpr float kPictureScale = 2.0f;
// Given as the draw parameter's angle, only for kTurnedPicture.
constexpr float kTurn = 90.0f;
// Indexed by picture_; entry kTurnedPicture (3) is the one drawn turned.
constexpr const char* kPictureNames[GAME_CUIActorBirth::kPictures] = {"dot_rat0_0", "dot_rat0_2", "dot_rat1_0",
                                                                      "dot_rat2_1", "dot_rat3_1"};

// A null member gives an empty name, so FamilyText still formats when a family slot is unset.
std::u16string WrittenName(const GAME_CObjectActor* member)
{
    return member != nullptr ? RomanizeKanaPair(member->status.name) : std::u16string{};
}

}  // namespace

GAME_CUIActorBirth::GAME_CUIActorBirth(const UIScreenContext& context)
    : GAME_CUIScreen({.input = UIInputRule::kBlocksWhileOpen, .mover = {.kind = UIMover::Kind::kImmediate}, .holdsGame = true},
                     &context)
{
    Build();
}

void GAME_CUIActorBirth::Build()
{
    // Sprites are looked up once; DrawPicture skips a picture whose lookup gave kNoSprite.
    for (int i = 0; i < kPictures; ++i) pictureSprites_[i] = FindUISprite(kPictureNames[i]);
    for (int i = 0; i < kSpeedLineFrames; ++i) {
        // The frames are "ui_birth_intensiveline_0" to "_2", one per index.
        speedLineSprites_[i] = FindUISprite("ui_birth_intensiveline_" + std::to_string(i));
    }

    widgets_.push_back(MakeUIPictureUnder(Root(), "ui_dialogbase", kFrame.x, kFrame.y));
    // Kept so BeginFrame can swap its sprite.
    speedLines_ = MakeUIPictureUnder(Root(), "ui_birth_intensiveline_0", kSpeedLines.x, kSpeedLines.y);
    widgets_.push_back(speedLines_);

    // The button's size turns each top-left corner into the holder's centre, e.g. the rename
    // holder stands at 242 plus half the button's width.
    const Vec2 buttonSize = UISpriteSize(FindUISprite("ui_enterbutton"));
    // Each button sits under a holder group at its centre, with its caption centred at the
    // button's origin; the button is returned so the decide key can Press it.
    const auto makeButton = [&](Vec2 topLeft, const char* caption, UIIconCallback release) {
        GAME_CUINullObject* holder =
            MakeUIGroupUnder(Root(), topLeft.x + buttonSize.x * 0.5f, topLeft.y + buttonSize.y * 0.5f);
        widgets_.push_back(holder);
        GAME_CUIIconObject* button = MakeUIButton(holder, {.sprite = "ui_enterbutton",
                                                           .pressedSprite = "ui_enterbutton_touch",
                                                           .sound = kSeUIDecide,
                                                           .release = std::move(release)});
        widgets_.push_back(button);
        widgets_.push_back(MakeUILabel(button, caption, 0.0f, 0.0f, 0.5f, 0.5f));
        return button;
    };
    // Renaming leaves the window open, so names can be rolled again and again.
    rename_ = makeButton(kRenameButton, "ADD_TEXT_UI_ACTORBIRTH_01", [this](GAME_CUIIconObject*) { OnRename(); });
    close_ = makeButton(kCloseButton, "ADD_TEXT_UI_ACTORBIRTH_02", CloseScreenCallback(this));

    cursor_.arrow = MakeUIPictureUnder(Root(), "ui_cursor_common_r90", kCursor.x, kCursor.y);
    widgets_.push_back(cursor_.arrow);
    sentence_ = MakeUILabel(Root(), "", kSentence.x, kSentence.y, 0.5f);
    widgets_.push_back(sentence_);
    // The hook is placed among the widgets, so the rat is drawn after the sentence and before the
    // scan overlay.
    widgets_.push_back(MakeUIDrawHook([this] { DrawPicture(); }));
    widgets_.push_back(MakeUIPictureUnder(Root(), "ui_dialogbase_scan", kFrame.x, kFrame.y));
}

void GAME_CUIActorBirth::BeginFrame(bool)
{
    // When the cursor's blink frame comes round to 0, the speed lines step 0, 1, 2, 0.
    cursor_.Step({kCursor.x, kCursor.y + kCursorStep * static_cast<float>(row_)});
    if (cursor_.frame == 0) {
        speedLine_ = (speedLine_ + 1) % kSpeedLineFrames;
        speedLines_->SetSprite(speedLineSprites_[speedLine_]);
    }
}

void GAME_CUIActorBirth::OnEnterState(UIScreenState state)
{
    switch (state) {
    case kOpening: {
        GAME_CUIManager& ui = Context().ui;
        // The status, room-building and build-grid windows are shut while the birth is shown.
        ui.SetOpen(kSlotActorStatus, false);
        ui.SetOpen(kSlotRoomBuilding, false);
        ui.SetOpen(kSlotBuildSelectGrid, false);
        ShowAllWidgets();
        // The cursor, row and speed lines restart on every opening, not only the first.
        cursor_.Restart();
        row_ = 0;
        speedLine_ = 0;
        speedLines_->SetSprite(speedLineSprites_[0]);
        // The first birth of a run stirs the shared generator from the clock; the rat shown is its next draw.
        if (!seededFromClock_) {
            vesk::math::SeedRandomFromClock();
            seededFromClock_ = true;
        }
        // Picks one of the kPictures pictures for this opening; it stays until the next.
        picture_ = vesk::math::RandInt(kPictures);
        ShowSentence();
        break;
    }
    // Only closing posts the birth: the same three names, under the "OLIF_ACTOR_BIRTH" key, as
    // message kind 3.
    case kClosing: Context().ui.PostLine(FamilyText("OLIF_ACTOR_BIRTH"), kMessageKind); break;
    default: break;
    }
}

std::u16string GAME_CUIActorBirth::FamilyText(const char* key) const
{
    return FormatUIMessage(key, {WrittenName(parents[0]), WrittenName(parents[1]), WrittenName(child)});
}

// The formatted sentence keeps at most its first 128 UTF-16 units; a shorter one is shown whole.
void GAME_CUIActorBirth::ShowSentence() { sentence_->SetTextW(FamilyText("ADD_TEXT_UI_ACTORBIRTH_03").substr(0, kSentenceLimit).c_str()); }

void GAME_CUIActorBirth::UpdateMain(bool input)
{
    // While the widgets' own update reports false, the keys are not read this frame.
    if (!UpdateWidgetsInTurn(input)) return;
    if (IsUIActionTriggered(kActionDecide)) {
        (row_ == 0 ? rename_ : close_)->Press();
    } else if (IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuUp) || IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuDown)) {
        // Up or down flips between the only two rows, 0 and 1.
        row_ ^= 1;
    }
}

void GAME_CUIActorBirth::OnRename()
{
    // Without a full family nothing is renamed and the sentence keeps its old name.
    if (child == nullptr || parents[0] == nullptr || parents[1] == nullptr) return;
    const std::u16string name = MakeChildActorName(parents[0]->status.name, parents[1]->status.name);
    // The new name is set through the field-object manager; the sentence is then rebuilt so it
    // shows it.
    Context().world.fieldObjects->SetActorName(child, ActorName(name));
    ShowSentence();
}

void GAME_CUIActorBirth::DrawPicture() const
{
    // Flushing before and after the rat keeps it drawn in widget order, between the batches before
    // and after the hook.
    FlushUISprites();
    BeginUISprites();
    const std::int32_t sprite = pictureSprites_[picture_];
    if (sprite != kNoSprite) {
        vesk::graphics::DrawParam param;
        param.scaleX = kPictureScale;
        param.scaleY = kPictureScale;
        param.pivotX = 0.5f;
        param.pivotY = 1.0f;
        const bool turned = picture_ == kTurnedPicture;
        if (turned) param.angle = kTurn;
        DrawUISprite(turned ? kTurnedPictureAt : kPictureAt, sprite, param);
    }
    FlushUISprites();
    BeginUISprites();
}

void GAME_CUIActorBirth::Draw()
{
    // A closed window draws nothing, not even the dark layer.
    if (State() == kClosed) return;
    // Over the pause menu the window is drawn without its dark layer.
    if (!Context().ui.IsOpen(kSlotPause)) DrawUIRect({0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight}, kDarkLayer);
    GAME_CUIScreen::Draw();
}
