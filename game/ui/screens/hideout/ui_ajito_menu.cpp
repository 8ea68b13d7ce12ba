// The hideout menu (slot 7): the hideout's name and the facility buttons it offers, the chosen one shown large, that open the gas station, market, quest board and pub.
#include "game/ui/screens/hideout/ui_ajito_menu.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/model/travel/route_manager.h"
#include "game/model/travel/travel_controller.h"
#include "game/model/world/game_world.h"
#include "game/services/data/static_database.h"
#include "game/services/data/world_records.h"
#include "game/services/input/input_actions.h"
#include "game/services/player/player_data.h"
#include "game/services/text/message_text.h"
#include "game/services/text/tag_text.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/widgets/ui_category_change_object.h"
#include "game/ui/screens/hideout/hideout_facility.h"
#include "game/ui/screens/menus/menu_window.h"

using vesk::math::Vec2;

namespace {

// The button index is shared by three things: this sprite, the bit tested in the hideout's
// facility mask by Offers, and the slot in kFacilitySlots.
constexpr const char* kButtonSprites[GAME_CUIAjitoMenu::kButtonCount] = {"ui_ajito_button_fuel", "ui_ajito_button_market",
                                                                        "ui_ajito_button_quest", "ui_ajito_button_pub"};
// The screen each button opens.
constexpr int kFacilitySlots[GAME_CUIAjitoMenu::kButtonCount] = {kSlotGasStation, kSlotShop, kSlotQuestBoard, kSlotPub};
// The column the buttons rest in: the first one's top-left corner, and the step down to the next.
constexpr Vec2 kColumnTopLeft{405.0f, 90.0f};
// This step is also the height of the tab strip that ClipToTab leaves visible for a resting card.
constexpr float kColumnStep = 38.0f;
// A node at twice its size stands at this point to put its child's middle on the panel's middle.
constexpr Vec2 kEmphasisSpot{(GAME_CUIAjitoMenu::kPanelTopLeft.x + 128.0f) / 2.0f, (GAME_CUIAjitoMenu::kPanelTopLeft.y + 78.0f) / 2.0f};
// This is the per-frame change in scale during emphasis, so a card goes from 1 to the clamp at 2
// in about ten frames.
constexpr float kScaleStep = 0.1f;
constexpr float kEmphasisScale = 2.0f;
// A red-orange wash: laid half strong over the buttons not chosen, and pulsing faintly over the chosen one.
constexpr std::uint32_t kWashColor = 0x000040F0u;
// This is the dim's alpha, shifted into the top byte of the colour over kWashColor.
constexpr std::uint32_t kDimAlpha = 0x80u;
// frame_ counts from 0 to 63 and then wraps; only the highlight's pulse reads it.
constexpr std::uint32_t kFrameWrap = 64;
// The highlight's pulse: degrees per frame (a full turn in 62.5 frames).
constexpr float kPulseDegrees = 360.0f * 0.016f;
// Where "no facility" is centred.
constexpr Vec2 kCanvasCentre{kCanvasWidth * 0.5f, kCanvasHeight * 0.5f};

// Builds a node pivoted at its middle, so `at` is its centre within the parent, drawn with
// `sprite` tinted by `color`; it is attached only when a parent is given.
GAME_CUINullObject* MakeCentredNode(GAME_CUIObjectBase* parent, std::int32_t sprite, Vec2 at, std::uint32_t color)
{
    UINullObjectDesc desc;
    InitUINullObjectDesc(&desc);
    desc.positionX = at.x;
    desc.positionY = at.y;
    desc.pivotX = 0.5f;
    desc.pivotY = 0.5f;
    desc.sprite = sprite;
    desc.color = color;
    auto* node = new GAME_CUINullObject(&desc);
    if (parent != nullptr) node->SetParent(parent);
    return node;
}

}  // namespace

// Every widget is built once, here; opening the menu later only changes visibility, sprites and
// colours.
GAME_CUIAjitoMenu::GAME_CUIAjitoMenu(const UIScreenContext& context)
    : GAME_CUIScreen({.input = UIInputRule::kBlocksWhileOpen, .holdsGame = true, .menuStick = true}, &context)
{
    Build();
}

// Gives the centre of a button's resting place: with a sprite of w by h, button 2 sits at (405 +
// w/2, 90 + 76 + h/2).
Vec2 GAME_CUIAjitoMenu::HomeOf(int index)
{
    const Vec2 size = UISpriteSize(FindUISprite(kButtonSprites[index]));
    return {kColumnTopLeft.x + size.x * 0.5f, kColumnTopLeft.y + kColumnStep * static_cast<float>(index) + size.y * 0.5f};
}

void GAME_CUIAjitoMenu::Build()
{
    close_ = BeginUIMenuWindow(widgets_, Root(), [this](GAME_CUIIconObject*) { OnCloseButton(); });
    for (int i = 0; i < kButtonCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // The entry found here is read through Current() by ApplyLanguage, RefreshCursor and
        // ClipToTab.
        sprites_[index].Find(kButtonSprites[i]);
        homes_[index] = HomeOf(i);
        // A card resting in the column is drawn on its tab alone, its dim with it.
        widgets_.push_back(MakeUIDrawHook([this, i] { ClipToTab(i); }));
        // StepEmphasis moves and scales this group; the button under it sits at the group's origin
        // and follows it.
        placements_[index] = MakeUIGroupUnder(Root(), homes_[index].x, homes_[index].y);
        widgets_.push_back(placements_[index]);
        // The menu's own input presses the buttons; a click only makes one give a little.
        buttons_[index] = MakeUIButton(placements_[index], {.sprite = kButtonSprites[i], .pressedScale = 0.95f});
        widgets_.push_back(buttons_[index]);
        // The dim copies the button's sprite over its centre; RefreshCursor switches its alpha
        // between 0 and kDimAlpha.
        dims_[index] = MakeCentredNode(buttons_[index], FindUISprite(kButtonSprites[i]), {0.0f, 0.0f}, kWashColor | (kDimAlpha << 24));
        widgets_.push_back(dims_[index]);
        // Clearing the clip after each card keeps the next widgets from drawing inside its tab.
        widgets_.push_back(MakeUIDrawHook([] { ClearUIClip(); }));
    }
    for (const auto& [x, sprite] : {std::pair{105.0f, "ui_separator_vertical_l"}, std::pair{386.0f, "ui_separator_vertical_r"}}) {
        GAME_CUINullObject* holder = MakeUIGroupUnder(Root(), x, 98.0f);
        widgets_.push_back(holder);
        widgets_.push_back(MakeUIPictureUnder(holder, sprite, 0.0f, 0.0f));
    }

    UIIconObjectDesc highlight;
    InitUIIconObjectDesc(&highlight);
    // The highlight starts on the fuel button's sprite and size; RefreshCursor later changes its
    // sprite and parent to the chosen button.
    highlight.normalSprite = FindUISprite(kButtonSprites[kFuel]);
    const Vec2 size = UISpriteSize(highlight.normalSprite);
    SetUIIconObjectDescSize(&highlight, size.x, size.y);
    highlight.hitShape = 2;  // never takes a press
    highlight.pivotX = 0.5f;
    highlight.pivotY = 0.5f;
    highlight.color = kWashColor;
    highlight_ = new GAME_CUIIconObject(&highlight);
    highlight_->SetParent(buttons_[0]);
    // The highlight lies on the chosen card, which rests as a tab until it has grown.
    widgets_.push_back(MakeUIDrawHook([this] { ClipToTab(selection_); }));
    widgets_.push_back(highlight_);
    widgets_.push_back(MakeUIDrawHook([] { ClearUIClip(); }));

    AddUIMenuWindowTitle(widgets_, Root(), "");
    // The cast assumes the title label is the last widget AddUIMenuWindowTitle pushed.
    title_ = static_cast<GAME_CUILabelObject*>(widgets_.back());
    EndUIMenuWindow(widgets_, Root());
}

std::uint32_t GAME_CUIAjitoMenu::Services() const
{
    // The facility mask of the hideout here; with no hideout, it is 0, so nothing is offered.
    const HideoutData* hideout = UIHideoutHere(Context());
    return hideout != nullptr ? hideout->facilities : 0u;
}

bool GAME_CUIAjitoMenu::Offers(int index) const
{
    // Bit i offers button i: a mask of 0b1010 offers the market and the pub.
    return index >= 0 && index < kButtonCount && (Services() & (1u << static_cast<unsigned>(index))) != 0;
}

bool GAME_CUIAjitoMenu::AnyFacilityOpen() const
{
    for (const int slot : kFacilitySlots) {
        if (Context().ui.IsOpen(slot)) return true;
    }
    return false;
}

bool GAME_CUIAjitoMenu::KeepsHoldOnClose() const { return AnyFacilityOpen(); }

void GAME_CUIAjitoMenu::BeginFrame(bool input)
{
    // A scripted event that starts under the menu sends it away.
    const GAME_CTravelController* travel = Context().world.travel.get();
    const GAME_CRouteManager* route = travel != nullptr ? travel->routeManager.get() : nullptr;
    // This runs only on frames with input withheld, while the menu is opening or in its main
    // state.
    if (!input && (State() == kOpening || State() == kMain) && route != nullptr && route->IsRouteEventRunning()) SetOpen(false);
    frame_ = (frame_ + 1) % kFrameWrap;
}

void GAME_CUIAjitoMenu::ApplyLanguage()
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const std::int32_t sprite = sprites_[i].Current();
        buttons_[i]->SetSprites(sprite, sprite);
        dims_[i]->SetSprite(sprite);
    }
}

void GAME_CUIAjitoMenu::ShowOfferedButtons()
{
    // Only buttons whose bit is set in the facility mask are visible.
    for (int i = 0; i < kButtonCount; ++i) buttons_[static_cast<std::size_t>(i)]->SetVisible(Offers(i));
}

void GAME_CUIAjitoMenu::StepSelection(int step)
{
    std::int32_t candidate = selection_;
    // Adding kButtonCount keeps a step of -1 from 0 at 3; at most four candidates are tried, so
    // with nothing offered the selection stays where it was.
    for (int tries = 0; tries < kButtonCount; ++tries) {
        candidate = (candidate + step + kButtonCount) % kButtonCount;
        if (Offers(candidate)) {
            selection_ = candidate;
            return;
        }
    }
}

void GAME_CUIAjitoMenu::OnEnterState(UIScreenState state)
{
    GAME_CGameWorld& world = Context().world;
    switch (state) {
    case kOpening: {
        ApplyLanguage();
        if (world.travel) world.travel->EnsureLocationAtRouteEnd();
        for (GAME_CUIObjectBase* widget : widgets_) {
            // The buttons and the highlight are left out, because their visibility is set just
            // below from the facility mask.
            const bool ownRule = widget == highlight_ || std::find(buttons_.begin(), buttons_.end(), widget) != buttons_.end();
            if (!ownRule) widget->SetVisible(true);
        }
        ShowOfferedButtons();
        // With nothing to visit the highlight goes, and the notice takes its place.
        highlight_->SetVisible(Services() != 0);
        // A selection left over from another hideout moves forward to the next offered button.
        if (!Offers(selection_)) StepSelection(1);
        const GAME_CTravelController* travel = world.travel.get();
        const LocationRecord* location = travel != nullptr ? travel->GetLocation() : nullptr;
        title_->SetTextA(location != nullptr ? TagToStaticString(location->hideoutId) : "");
        RefreshCursor();
        break;
    }
    case kMain: UIRunArmedRouteLabel(Context(), RouteScreenLabel::kHideoutMenu); break;
    default: break;
    }
}

void GAME_CUIAjitoMenu::RefreshCursor()
{
    // The alpha runs from 0 to 16: frame 16 gives 8 + 8 sin(92.16°), which is about 16.
    const float pulse = 8.0f + 8.0f * std::sin(static_cast<float>(frame_) * kPulseDegrees * 3.14159265f / 180.0f);
    const auto alpha = static_cast<std::uint32_t>(std::max(pulse, 0.0f));
    highlight_->SetColor(kWashColor | (alpha << 24));
    for (int i = 0; i < kButtonCount; ++i) {
        // Offered buttons other than the chosen one get the half-strong wash; the chosen one and
        // hidden ones get none.
        const bool dimmed = Offers(i) && i != selection_;
        dims_[static_cast<std::size_t>(i)]->SetColor(kWashColor | ((dimmed ? kDimAlpha : 0u) << 24));
    }
    GAME_CUIIconObject* chosen = buttons_[static_cast<std::size_t>(selection_)];
    const std::int32_t sprite = sprites_[static_cast<std::size_t>(selection_)].Current();
    highlight_->SetSprites(sprite, sprite);
    // The highlight is reparented only when the choice has changed, and its tree is then updated
    // without input.
    if (highlight_->Parent() != chosen) highlight_->SetParent(chosen);
    highlight_->UpdateTree(false);
}

void GAME_CUIAjitoMenu::StepEmphasis()
{
    // A new emphasis run starts only when none is running and the choice differs from the card
    // already grown; the new card grows from its home to the spot, and the old one shrinks back to
    // its home.
    if (!emphasizing_ && selection_ != emphasized_) {
        emphasizing_ = true;
        const Vec2 from = homes_[static_cast<std::size_t>(selection_)];
        InitTween(growing_, kEmphasisSpot.x, kEmphasisSpot.y, kEmphasisFrames, 0);
        RestartTweenFrom(growing_, {from.x, from.y});
        if (emphasized_ >= 0) {
            const Vec2 home = homes_[static_cast<std::size_t>(emphasized_)];
            InitTween(shrinking_, home.x, home.y, kEmphasisFrames, 0);
            RestartTweenFrom(shrinking_, {kEmphasisSpot.x, kEmphasisSpot.y});
        }
    }
    if (!emphasizing_) return;
    TweenPoint point{};
    UpdateTweenEaseOut(growing_, point);
    GAME_CUINullObject* grower = placements_[static_cast<std::size_t>(selection_)];
    const Vec2 grown{point.x, point.y};
    grower->SetPosition(&grown);
    Vec2 scale = *grower->GetScale();
    // The scale is clamped at kEmphasisScale, so the last step never overshoots 2.
    scale = scale.x + kScaleStep >= kEmphasisScale || scale.y + kScaleStep >= kEmphasisScale
                ? Vec2{kEmphasisScale, kEmphasisScale}
                : Vec2{scale.x + kScaleStep, scale.y + kScaleStep};
    grower->SetScale(&scale);
    // The run ends only when the growing tween and any shrinking tween are both finished.
    bool done = IsTweenFinished(growing_);
    if (emphasized_ >= 0) {
        UpdateTweenEaseOut(shrinking_, point);
        GAME_CUINullObject* shrinker = placements_[static_cast<std::size_t>(emphasized_)];
        const Vec2 back{point.x, point.y};
        shrinker->SetPosition(&back);
        Vec2 small = *shrinker->GetScale();
        small = small.x - kScaleStep <= 1.0f || small.y - kScaleStep <= 1.0f ? Vec2{1.0f, 1.0f}
                                                                             : Vec2{small.x - kScaleStep, small.y - kScaleStep};
        shrinker->SetScale(&small);
        done = done && IsTweenFinished(shrinking_);
    }
    if (done) {
        emphasizing_ = false;
        // From now on the grown card counts as emphasized, so no new run starts until the
        // selection changes.
        emphasized_ = selection_;
    }
}

void GAME_CUIAjitoMenu::ClipToTab(int index)
{
    GAME_CUINullObject* placement = placements_[static_cast<std::size_t>(index)];
    // Grown, or growing or shrinking on its way: the card is drawn whole.
    if (placement->GetScale()->x > 1.0f) return;
    const Vec2 centre = placement->WorldPosition();
    const Vec2 size = UISpriteSize(sprites_[static_cast<std::size_t>(index)].Current());
    // Only the card's top strip is drawn: its full width, kColumnStep high, from the card's
    // top-left corner.
    ClipUIDraws({centre.x - size.x * 0.5f, centre.y - size.y * 0.5f}, {size.x, kColumnStep});
}

void GAME_CUIAjitoMenu::UpdateMain(bool input)
{
    StepEmphasis();
    // Input is withheld while cards move, so the choice cannot change in the middle of an emphasis
    // run.
    ReadInput(input && !emphasizing_);
}

void GAME_CUIAjitoMenu::ReadInput(bool input)
{
    // The tree gets no input while any widget is busy or decided.
    Root()->UpdateTree(input && !AnyWidgetBusyOrDecided());
    if (!input) {
        RefreshCursor();
        return;
    }
    // The chosen button answers over the whole panel, the others over their own picture; later buttons
    // lie over earlier ones.
    for (int i = kButtonCount - 1; i >= 0; --i) {
        if (!Offers(i)) continue;
        const Vec2 home = homes_[static_cast<std::size_t>(i)];
        const bool chosen = i == selection_;
        // An unchosen button answers over a 128 by 78 rect around its home; the chosen one answers
        // over the whole panel.
        const Vec2 topLeft = chosen ? kPanelTopLeft : Vec2{home.x - 64.0f, home.y - 39.0f};
        const Vec2 bottomRight = chosen ? Vec2{kPanelTopLeft.x + kPanelSize.x, kPanelTopLeft.y + kPanelSize.y}
                                        : Vec2{home.x + 64.0f, home.y + 39.0f};
        if (!IsUIClickInRect(topLeft, bottomRight)) continue;
        // Clicking the chosen button sounds a decision and opens its facility; clicking another
        // button sounds a cursor move and only selects it.
        PlayUISE(chosen ? kSeUIDecide : kSeUICursor);
        OnFacilityButton(i);
        RefreshCursor();
        return;
    }
    if (IsUIActionTriggered(kActionDecide)) {
        if (Offers(selection_)) {
            PlayUISE(kSeUIDecide);
            OnFacilityButton(selection_);
        }
    } else if (IsUIMenuPressed(kUIMenuUp, true) || UIWheelSteps() > 0) {
        PlayUISE(kSeUICursor);
        StepSelection(-1);
    } else if (IsUIMenuPressed(kUIMenuDown, true) || UIWheelSteps() < 0) {
        PlayUISE(kSeUICursor);
        StepSelection(1);
    }
    RefreshCursor();
}

void GAME_CUIAjitoMenu::OnFacilityButton(int index)
{
    // A hidden button is not there to press.
    if (!Offers(index)) return;
    // A press is ignored while the close button acts, or unless the menu is open and staying in
    // its main state.
    if (close_->IsBusy() || close_->IsDecided() || !IsOpen() || State() != kMain || NextState() != kMain) return;
    // A press on an unchosen button only chooses it; a second press opens its facility.
    if (index != selection_) {
        selection_ = index;
        RefreshCursor();
        return;
    }
    SetOpen(false);
    // The menu closes first, and then the facility's slot opens.
    Context().ui.SetOpen(kFacilitySlots[index], true);
}

void GAME_CUIAjitoMenu::OnCloseButton()
{
    SetOpen(false);
    // The common screen returns only when closing did not lead into a facility.
    if (!AnyFacilityOpen()) Context().ui.SetOpen(kSlotCommon, true);
}

void GAME_CUIAjitoMenu::Draw()
{
    if (State() == kClosed) return;
    GAME_CUIScreen::Draw();
    // The notice is drawn only in the main state with the highlight hidden, which OnEnterState
    // sets when the facility mask is 0.
    if (State() != kMain || highlight_->IsVisible()) return;
    const std::u16string text = GetMessageTextExpanded("AJITOUI_NOT_ANY_SHOP");
    // The text is centred on the canvas both across, by its measured width, and down, by one line
    // height.
    DrawUIText({kCanvasCentre.x - MeasureUIText(text) * 0.5f, kCanvasCentre.y - UILineHeight() * 0.5f}, text, GetUIColor(kUIColorText));
}
