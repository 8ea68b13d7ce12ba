// The crew status window (slot 13): its two pages' widgets, its states, the validity checks and its drawing.
#include "game/ui/screens/crew/ui_actor_status.h"

#include <algorithm>

#include "framework/graphics/polygon_render.h"
#include "game/model/object/object_actor.h"
#include "game/model/object/object_item.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/task_base.h"
#include "game/model/ship/task_crew.h"
#include "game/model/world/game_world.h"
#include "game/services/input/input_actions.h"
#include "game/services/input/input_map.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/widgets/ui_category_change_object.h"

using vesk::math::Vec2;

namespace {

// The crew member or item is drawn here at three times its size, centred on the canvas.
constexpr Vec2 kFigureCentre{kCanvasWidth * 0.5f, kCanvasHeight * 0.5f};
constexpr float kFigureScale = 3.0f;
// The two buttons share x 252 and stand 33 apart, the same step StepCursor uses for the cursor's
// rows.
constexpr float kButtonLeft = 252.0f;
constexpr float kFirstButtonTop = 213.0f;
constexpr float kSecondButtonTop = 246.0f;
// Where the pointing line of each group stands: unmirrored for the name and meters; mirrored in x
// for skills, in y for buffs, in both for debuffs.
constexpr Vec2 kMainLine{21.0f, 138.0f};
// One line per trait kind (skill, buff, debuff), each flipped by the matching kGroupFlips pair
// passed to SetFlip as {x, y}.
constexpr std::array<Vec2, 3> kGroupLines{{{405.0f, 138.0f}, {21.0f, 189.0f}, {405.0f, 189.0f}}};
constexpr std::array<std::array<std::int32_t, 2>, 3> kGroupFlips{{{1, 0}, {0, 1}, {1, 1}}};
// Sprites per trait kind; each kind has two icons, the second 54 units below the first.
constexpr std::array<const char*, 3> kTraitIconSprites{"ui_icon_skill", "ui_icon_buff", "ui_icon_nerf"};
constexpr std::array<std::array<Vec2, 2>, 3> kTraitIcons{{{{{405.0f, 30.0f}, {405.0f, 84.0f}}},
                                                          {{{21.0f, 226.0f}, {21.0f, 280.0f}}},
                                                          {{{405.0f, 226.0f}, {405.0f, 280.0f}}}}};
// HP, stamina and calorie rows; the gauge frames, bars, slashes and digits are all placed from
// these tops.
constexpr std::array<float, 3> kMeterTops{56.0f, 84.0f, 112.0f};
constexpr float kGaugeFrameX = 31.0f;
// A bar starts 35 units right of its frame and kGaugeBarDrop lower, e.g. HP's bar at (66, 58).
constexpr float kGaugeBarX = 66.0f;
constexpr float kGaugeBarDrop = 2.0f;
constexpr float kGaugeLength = 154.0f;
constexpr float kGaugeHeight = 8.0f;
// Red 157, green 252, blue 17, opaque.
constexpr std::uint32_t kGaugeColor = 0xFF11FC9Du;
// The slash between current and maximum digits, drawn 2 above each meter's top.
constexpr float kSlashX = 187.0f;
// The meter words are placed one by one because the HP, stamina and calorie words differ in width.
constexpr std::array<Vec2, 3> kMeterWordPlaces{{{50.0f, 58.0f}, {34.0f, 86.0f}, {36.0f, 114.0f}}};
constexpr Vec2 kPrevArrow{63.0f, 179.5f};
constexpr Vec2 kNextArrow{577.0f, 179.5f};
// Current digits at x 169, maximum at 195, each digit 6 apart and 3 above its frame, e.g. the HP
// digits at y 53.
constexpr float kCurrentDigitsX = 169.0f;
constexpr float kMaximumDigitsX = 195.0f;
constexpr float kDigitStep = 6.0f;
constexpr float kDigitsAboveFrame = 3.0f;
// The item page's name and count, each after its plate. The count stands no nearer to its plate's
// right edge than the name does to its own, whatever width the language's plate has.
constexpr Vec2 kCountPlate{492.0f, 123.0f};
// The count label's x when the plate is narrow enough; BeginOpen moves it right of a wider plate.
constexpr Vec2 kCountLabel{500.0f, 118.0f};
constexpr float kLabelAfterPlate = 12.0f;

// Each trait's name and description rows: skills top right, buffs bottom left, debuffs bottom right,
// the second trait of a kind three rows below the first.
UICrewRowLayout CrewWindowLayout()
{
    UICrewRowLayout layout;
    // Every point in this layout is relative to the crew page's root, which stands at the origin.
    layout.name = {70.0f, 31.0f};
    const std::array<UICrewMeter, 3> meters{UICrewMeter::kHP, UICrewMeter::kStamina, UICrewMeter::kCalorie};
    // Two digit entries per meter, current then maximum, so the row holds six in the order HP, HP
    // most, stamina, stamina most, calorie, calorie most.
    for (std::size_t meter = 0; meter < meters.size(); ++meter) {
        const float y = kMeterTops[meter] - kDigitsAboveFrame;
        layout.digits.push_back({.meter = meters[meter], .maximum = false, .at = {kCurrentDigitsX, y}, .step = kDigitStep});
        layout.digits.push_back({.meter = meters[meter], .maximum = true, .at = {kMaximumDigitsX, y}, .step = kDigitStep});
    }
    layout.traits = UICrewRowLayout::Traits::kNamesAndDescriptions;
    layout.traitAt = {Vec2{423.0f, 31.0f}, Vec2{39.0f, 227.0f}, Vec2{423.0f, 227.0f}};
    // Each kind's second trait stands three lines below its first: one for the name, one for the
    // description and a gap.
    layout.slotStep = 3.0f * kUILineStep;
    return layout;
}

// Opens a page's widgets: the pictures' category, the page's root at the origin and its cursor.
void BeginPage(std::vector<GAME_CUIObjectBase*>& list, UIActorStatusPage& page)
{
    // Pictures are built in category 1; each page later switches to category 0 before its texts.
    list.push_back(MakeUICategorySwitch(1));
    page.root = MakeUIGroupNode(0.0f, 0.0f);
    list.push_back(page.root);
    // The cursor starts at the root's origin; StepCursor moves it to its row.
    page.cursor = MakeUIPictureUnder(page.root, "ui_cursor_common_r90", 0.0f, 0.0f);
    list.push_back(page.cursor);
}

// The page's two buttons, one row above the other, with their captions' keys and what they do.
void AddButtons(std::vector<GAME_CUIObjectBase*>& list, UIActorStatusPage& page, const std::array<const char*, 2>& keys,
                std::array<UIIconCallback, 2> releases)
{
    constexpr std::array<float, 2> kTops{kFirstButtonTop, kSecondButtonTop};
    for (std::size_t row = 0; row < kTops.size(); ++row) {
        // Each release is moved into its button's spec, so the passed array is left spent.
        UIButtonSpec spec{.sprite = "ui_enterbutton10", .pressedSprite = "ui_enterbutton10_touch", .sound = kSeUIDecide,
                          .release = std::move(releases[row])};
        // Turns the top-left corner into the button's position.
        PlaceUIButtonTopLeft(spec, kButtonLeft, kTops[row]);
        page.buttons[row] = MakeUIButton(page.root, spec);
        // Captions are not pushed here; the callers push them after their switch to the text
        // category.
        page.captions[row] = MakeUILabel(page.buttons[row], keys[row], 0.0f, 0.0f, 0.5f, 0.5f);
        list.push_back(page.buttons[row]);
    }
}

}  // namespace

// The crew page lives in widgets_ and the item page in the separate itemPage_; Draw draws one or
// the other.
GAME_CUIActorStatus::GAME_CUIActorStatus(const UIScreenContext& context)
    : GAME_CUIScreen({.fieldControl = true, .mover = {.kind = UIMover::Kind::kImmediate}, .dialog = UIDialogOnClose::kClose},
                     &context),
      crewRow_(CrewWindowLayout())
{
    // Japanese then English for each word, so BeginOpen takes index 0 or 1 for stamina and 2 or 3
    // for calorie.
    meterWords_ = {FindUISprite("ui_text_stamina_jp"), FindUISprite("ui_text_stamina_en"), FindUISprite("ui_text_calorie_jp"),
                   FindUISprite("ui_text_calorie_en")};
    // Drawn in place of a member's own sprite while it is at work.
    workingRatSprite_ = FindUISprite("dot_rat1_0");
    BuildCrewPage();
    BuildItemPage();
    // The crew page's buttons stand under their own root: a button that closes the window settles
    // only when that root is updated while the window closes.
    AddMovedRoot(crew_.root);
}

// itemPage_ is not part of widgets_, so the destructor deletes it here.
GAME_CUIActorStatus::~GAME_CUIActorStatus() { DeleteWidgets(itemPage_); }

void GAME_CUIActorStatus::BuildCrewPage()
{
    std::vector<GAME_CUIObjectBase*>& list = widgets_;
    BeginPage(list, crew_);
    GAME_CUINullObject* root = crew_.root;
    list.push_back(MakeUIPictureUnder(root, "ui_pointingline", kMainLine.x, kMainLine.y));
    for (std::size_t kind = 0; kind < groupLines_.size(); ++kind) {
        // The group line of each kind is mirrored by its kGroupFlips pair, then both of its trait
        // icons are added.
        groupLines_[kind] = MakeUIPictureUnder(root, "ui_pointingline", kGroupLines[kind].x, kGroupLines[kind].y);
        groupLines_[kind]->SetFlip(kGroupFlips[kind][0], kGroupFlips[kind][1]);
        list.push_back(groupLines_[kind]);
        for (std::size_t slot = 0; slot < 2; ++slot) {
            const Vec2 at = kTraitIcons[kind][slot];
            traitIcons_[kind][slot] = MakeUIPictureUnder(root, kTraitIconSprites[kind], at.x, at.y);
            list.push_back(traitIcons_[kind][slot]);
        }
    }
    list.push_back(MakeUIPictureUnder(root, "ui_text_actorname", 37.0f, 37.0f));
    for (std::size_t meter = 0; meter < kMeterTops.size(); ++meter) {
        list.push_back(MakeUIPictureUnder(root, "ui_actorstatus_gauge_frame", kGaugeFrameX, kMeterTops[meter]));
        // The bar hangs under its own holder, so filling it scales the bar picture, not its
        // placement.
        GAME_CUINullObject* holder = MakeUIGroupUnder(root, kGaugeBarX, kMeterTops[meter] + kGaugeBarDrop);
        list.push_back(holder);
        gauges_[meter] = MakeUIGaugeFill(holder, "ui_labelbase", kGaugeColor, kGaugeLength, kGaugeHeight);
        // Only the bar picture joins the list; GaugeScale reads its x scale back.
        list.push_back(gauges_[meter].picture);
    }
    list.push_back(MakeUIPictureUnder(root, "ui_text_hp", kMeterWordPlaces[0].x, kMeterWordPlaces[0].y));
    staminaWord_ = MakeUIPictureUnder(root, "ui_text_stamina_jp", kMeterWordPlaces[1].x, kMeterWordPlaces[1].y);
    calorieWord_ = MakeUIPictureUnder(root, "ui_text_calorie_jp", kMeterWordPlaces[2].x, kMeterWordPlaces[2].y);
    list.push_back(staminaWord_);
    list.push_back(calorieWord_);
    for (const float top : kMeterTops) list.push_back(MakeUIPictureUnder(root, "ui_text_num_slash", kSlashX, top - 2.0f));
    // The row's node is at the root's origin, so CrewWindowLayout's points hold as root
    // coordinates.
    crewRow_.BuildPictures(list, root, {0.0f, 0.0f});
    prevArrow_ = MakeUIButton(root, {.sprite = "ui_actorstatus_left", .x = kPrevArrow.x, .y = kPrevArrow.y, .sound = kSeUICursor,
                                          .release = [this](GAME_CUIIconObject*) { OnPrevCrew(); }});
    nextArrow_ = MakeUIButton(root, {.sprite = "ui_actorstatus_right", .x = kNextArrow.x, .y = kNextArrow.y, .sound = kSeUICursor,
                                          .release = [this](GAME_CUIIconObject*) { OnNextCrew(); }});
    list.push_back(prevArrow_);
    list.push_back(nextArrow_);
    AddButtons(list, crew_, {"ADD_TEXT_UI_ROOM_BUILD_005", "ADD_TEXT_UI_ROOM_BUILD_006"},
               {[this](GAME_CUIIconObject*) { OnMove(); }, [this](GAME_CUIIconObject*) { OnDismiss(); }});

    // From here on everything is text: button captions, then the name and trait labels.
    list.push_back(MakeUICategorySwitch(0, true));
    for (GAME_CUILabelObject* caption : crew_.captions) list.push_back(caption);
    crewRow_.BuildTexts(list);
}

void GAME_CUIActorStatus::BuildItemPage()
{
    std::vector<GAME_CUIObjectBase*>& list = itemPage_;
    BeginPage(list, item_);
    GAME_CUINullObject* root = item_.root;
    list.push_back(MakeUIPictureUnder(root, "ui_text_actorname", 50.0f, 123.0f));
    // countHeading_ is kept so BeginOpen can measure the plate's width in the current language.
    countHeading_ = countPlate_.Add(list, root, "ui_text_num", kCountPlate);
    list.push_back(MakeUIPictureUnder(root, "ui_pointingline", kMainLine.x, kMainLine.y));
    // The item page mirrors only the first group line, as the skills group does.
    GAME_CUINullObject* mirrored = MakeUIPictureUnder(root, "ui_pointingline", kGroupLines[0].x, kGroupLines[0].y);
    mirrored->SetFlip(1, 0);
    list.push_back(mirrored);
    AddButtons(list, item_, {"ADD_TEXT_UI_ROOM_BUILD_007", "ADD_TEXT_UI_ROOM_BUILD_008"},
               {[this](GAME_CUIIconObject*) { OnItemTakeOne(); }, [this](GAME_CUIIconObject*) { OnItemTakeAll(); }});

    list.push_back(MakeUICategorySwitch(0, true));
    // The placeholder keys of the labels are not meant to be seen: they start empty.
    itemName_ = MakeUILabel(root, "", 90.0f, 118.0f);
    itemCount_ = MakeUILabel(root, "", kCountLabel.x, kCountLabel.y);
    list.push_back(itemName_);
    list.push_back(itemCount_);
    for (GAME_CUILabelObject* caption : item_.captions) list.push_back(caption);
}

float GAME_CUIActorStatus::GaugeScale(std::size_t meter) const
{
    const GAME_CUINullObject* bar = gauges_[meter].picture;
    // The fill as a fraction of full, e.g. a bar at half its fullScale gives 0.5; a missing bar
    // gives 0.
    return bar != nullptr ? bar->GetScale()->x / gauges_[meter].fullScale : 0.0f;
}

std::int32_t GAME_CUIActorStatus::CountCrew() const
{
    const GAME_CFieldObjectManager* objects = Context().world.fieldObjects.get();
    if (objects == nullptr) return 0;
    std::int32_t count = 0;
    // Empty crew slots are skipped, so only present members count; without a field-object manager
    // the count is 0.
    for (const GAME_CObjectActor* actor : objects->crew) count += actor != nullptr ? 1 : 0;
    return count;
}

void GAME_CUIActorStatus::FollowWithCamera(const GAME_CObjectBase* object) const
{
    GAME_CCamera2D* camera = Context().world.camera.get();
    if (camera == nullptr || object == nullptr) return;
    camera->mode = GAME_CCamera2D::kFollowObject;
    camera->followedObject = object;
}

void GAME_CUIActorStatus::OpenOnCrewMember(GAME_CObjectActor* member)
{
    // Clearing the item makes BeginOpen choose the crew page.
    targetItem = nullptr;
    targetActor = member;
    SetOpen(true);
    FollowWithCamera(member);
}

void GAME_CUIActorStatus::StopCamera() const
{
    // Without a camera there is nothing to free.
    if (GAME_CCamera2D* camera = Context().world.camera.get()) camera->mode = GAME_CCamera2D::kFree;
}

void GAME_CUIActorStatus::CloseWithCancelSound()
{
    PlayUISE(kSeUICancel);
    SetOpen(false);
}

void GAME_CUIActorStatus::OnEnterState(UIScreenState state)
{
    switch (state) {
    case kClosed:
        // The item is cleared on closing, so an opening without a new item lands on the crew page.
        StopCamera();
        targetItem = nullptr;
        break;
    case kOpening: BeginOpen(); break;
    case kClosing: StopCamera(); break;
    default: break;
    }
}

void GAME_CUIActorStatus::BeginOpen()
{
    PlayUISE(kSeUIDecide);
    ShowAllWidgets();
    // The item page's widgets are outside widgets_, so they are shown one by one.
    for (GAME_CUIObjectBase* widget : itemPage_) widget->SetVisible(true);
    cursorRow_ = kRowFirst;
    // A language variant other than 0 takes the English meter words.
    const bool english = UILanguageVariant() != 0;
    staminaWord_->SetSprite(meterWords_[english ? 1 : 0]);
    calorieWord_->SetSprite(meterWords_[english ? 3 : 2]);
    countPlate_.Apply();
    // The count stands kLabelAfterPlate right of the plate's end, e.g. a plate 40 wide ends at 532
    // and puts the count at 544.
    const float plateEnd = kCountPlate.x + UISpriteSize(countHeading_->Sprite()).x;
    const Vec2 countAt{std::max(kCountLabel.x, plateEnd + kLabelAfterPlate), kCountLabel.y};
    itemCount_->SetPosition(&countAt);
    // A set item chooses the item page; otherwise the crew page, and the camera follows the chosen
    // target.
    if (targetItem != nullptr) {
        pages_.Reset(Page::kItem);
        FollowWithCamera(targetItem);
    } else {
        pages_.Reset(Page::kCrew);
        FollowWithCamera(targetActor);
    }
}

bool GAME_CUIActorStatus::TargetGone() const
{
    if (pages_.Is(Page::kItem)) {
        const GAME_CFieldObjectManager* objects = Context().world.fieldObjects.get();
        // An item is gone once it is cleared, carried, no longer active or without a field-object
        // manager to ask.
        return targetItem == nullptr || targetItem->carrier != nullptr || objects == nullptr || !objects->IsItemActive(targetItem);
    }
    // The farewell stays up for a member already on its way out. A member whose death has begun is
    // gone already: it can be neither moved nor sent away.
    return !pages_.Is(Page::kDismissResult) && (targetActor == nullptr || !task_crew::IsAliveInField(*targetActor));
}

void GAME_CUIActorStatus::EnterPage(Page page)
{
    switch (page) {
    case Page::kCrew: FollowWithCamera(targetActor); break;
    case Page::kDismissQuestion: OpenDismissQuestion(); break;
    case Page::kDismissResult: DismissCrewMember(); break;
    case Page::kItem: break;
    }
}

void GAME_CUIActorStatus::UpdateMain(bool input)
{
    // A gone target closes the window before any page is advanced or read.
    if (TargetGone()) {
        SetOpen(false);
        return;
    }
    // pages_ hands each page it enters to EnterPage.
    pages_.Advance([this](Page page) { EnterPage(page); });
    // A page shows what it refreshes in this frame's draw only when its tree is updated afterwards.
    if (pages_.Is(Page::kItem)) {
        // When the item page's refresh reports false, its tree is not updated this frame.
        if (!RefreshItemPage(input)) return;
        UpdateItemPage(item_.root->UpdateTree(input));
        return;
    }
    // With one member or fewer there is no one else to step to, and any click or cancel closes the
    // window before the page's own handling.
    if (input && CountCrew() <= 1 && (IsUIClickInRect({0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight}) || IsUIActionTriggered(kActionCancel))) {
        CloseWithCancelSound();
        return;
    }
    if (pages_.Is(Page::kCrew)) RefreshCrewPage(input);
    // The crew root takes the input; the item root is updated without it, so its buttons do
    // nothing from this page.
    const bool left = crew_.root->UpdateTree(input);
    item_.root->UpdateTree(false);
    switch (pages_.Current()) {
    case Page::kCrew: UpdateCrewPage(left); break;
    // The dialog's answer picks the next page: yes to the dismiss result, no back to the crew
    // page.
    case Page::kDismissQuestion: FollowDialogAnswer(pages_, Page::kDismissResult, Page::kCrew); break;
    case Page::kDismissResult: UpdateDismissResult(); break;
    case Page::kItem: break;
    }
}

void GAME_CUIActorStatus::StepCursor(GAME_CUINullObject* cursor)
{
    blink_.Tick();
    // Row 0 stands at y 219, row 1 at 252, matching the buttons; the blink bobs the cursor left
    // along x.
    const Vec2 at{234.0f - blink_.Bob(), 219.0f + 33.0f * static_cast<float>(cursorRow_)};
    cursor->SetPosition(&at);
}

bool GAME_CUIActorStatus::CloseOrPress(const UIActorStatusPage& page)
{
    // A click anywhere on the canvas or cancel closes; decide presses the button on the cursor's
    // row; true tells the caller the input was used.
    if (IsUIClickInRect({0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight}) || IsUIActionTriggered(kActionCancel)) {
        CloseWithCancelSound();
    } else if (IsUIActionTriggered(kActionDecide)) {
        page.buttons[static_cast<std::size_t>(cursorRow_)]->Press();
    } else {
        return false;
    }
    return true;
}

void GAME_CUIActorStatus::ToggleRowOnRepeat()
{
    if (!IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuUp) && !IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuDown)) return;
    PlayUISE(kSeUICursor);
    // With only two rows, up and down both flip the cursor.
    cursorRow_ = cursorRow_ == kRowFirst ? kRowSecond : kRowFirst;
}

void GAME_CUIActorStatus::Draw()
{
    const bool crewShown = targetActor != nullptr || pages_.Is(Page::kDismissResult);
    const bool itemPage = pages_.Is(Page::kItem);
    // Nothing is drawn without a ship or a target for the page shown; the dismiss result still
    // draws after the member is gone.
    if (State() == kClosed || Context().world.ship == nullptr || (itemPage ? targetItem == nullptr : !crewShown)) return;
    DrawUIRect({0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight}, kCoverColor);
    BeginUISprites();
    vesk::graphics::DrawParam param;
    vesk::graphics::InitDrawParam(param);
    param.scaleX = param.scaleY = kFigureScale;
    param.pivotX = param.pivotY = 0.5f;
    const GAME_CShipBodyRender* hull = Context().world.ship->body.get();
    // A mirrored hull mirrors the figure; a member with facingLeft 0 flips it once more, e.g. a
    // mirrored hull and such a member draw unmirrored.
    bool mirrored = hull != nullptr && hull->scaleX < 0.0f;
    std::int32_t sprite = kNoSprite;
    if (itemPage) {
        sprite = targetItem->spriteIndex;
    } else if (targetActor != nullptr) {
        // A member counts as at work only with a task and a non-zero assignment.
        const bool atWork = targetActor->task != nullptr && targetActor->assigned != 0;
        sprite = atWork ? workingRatSprite_ : targetActor->spriteIndex;
        if (targetActor->facingLeft == 0) mirrored = !mirrored;
    }
    param.flipX = mirrored ? 1 : 0;
    DrawUISprite(kFigureCentre, sprite, param);
    // Only the current page's list is drawn: the item page's or the crew page's.
    DrawWidgets(itemPage ? itemPage_ : widgets_);
    FlushUISprites();
    // The dialog is drawn last, over the figure and the page.
    DrawDialogIfShown();
}
