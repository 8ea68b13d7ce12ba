// What the room screens share: the open, slide and close of both pages, the room skips, the cover by sub-windows, and each page's frame, headers, cursor and questions.
#include "game/ui/screens/ship/room_screen.h"

#include <algorithm>

#include "game/model/ship/room_base.h"
#include "game/model/world/game_world.h"
#include "game/services/input/input_actions.h"
#include "game/services/input/input_map.h"
#include "game/services/sound/sound_player.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/focus_map.h"
#include "game/ui/kit/room_window.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/ui_text.h"
#include "game/ui/kit/widgets/ui_callback.h"
#include "game/ui/kit/widgets/ui_category_change_object.h"

using vesk::math::Vec2;

namespace {

// The cover counter never rises past this. The room crew screen sets it here at once, so with the
// usual hiddenFromCover of 2 the screen is hidden from that frame on.
constexpr std::uint32_t kCoverLimit = 10;
// A pressed tab shrinks to this scale for kTabPressedFrames frames before its release callback
// plays out.
constexpr float kTabPressedScale = 0.95f;
constexpr std::int32_t kTabPressedFrames = 10;

}  // namespace

// The screen slides its two page roots itself; the state machine's mover stands still.
GAME_CUIRoomScreen::GAME_CUIRoomScreen(const UIScreenContext& context, Vec2 home, Vec2 slideFrom, const UIRoomScreenRules& rules)
    : GAME_CUIScreen({.mover = {.kind = UIMover::Kind::kImmediate}, .menuStick = true}, &context),
      taskTab_(context),
      arrowSprite_(FindUISprite("ui_cursor_common_r90")),
      gridCursorSprite_(FindUISprite("ui_cursor_grid_normal")),
      home_(home),
      slideFrom_(slideFrom),
      rules_(rules)
{
    // The slide starts at rest at home. BeginOpening and the closing state set it up again with
    // their own ends.
    InitTween(slide_, home.x, home.y, kSlideFrames, 0);
}

GAME_CUIRoomScreen::~GAME_CUIRoomScreen()
{
    DeleteWidgets(firstPage_);
    DeleteWidgets(taskPage_);
}

// Builds the window frame with both skip buttons bound to this screen. The returned frame holds
// only the window and its three buttons; AddTabBar fills in the tabs, cursor, highlight and title.
UIRoomPageFrame GAME_CUIRoomScreen::BeginPage(std::vector<GAME_CUIObjectBase*>& list, GAME_CUINullObject* root,
                                              GAME_CUINullObject* window)
{
    const UIRoomWindowButtons buttons =
        BeginUIRoomWindow(list, root, window, {.skipLeftRelease = UIBind(this, &GAME_CUIRoomScreen::OnSkipLeftButton),
                                                .skipRightRelease = UIBind(this, &GAME_CUIRoomScreen::OnSkipRightButton),
                                                .owner = this});
    UIRoomPageFrame frame;
    frame.window = window;
    frame.close = buttons.close;
    frame.skipLeft = buttons.skipLeft;
    frame.skipRight = buttons.skipRight;
    return frame;
}

// Both tabs are centred using the lit tab sprite's half width. With a half width of 40, for
// example, the first tab's centre is at 84 and the task tab's at 304.
void GAME_CUIRoomScreen::AddTabBar(std::vector<GAME_CUIObjectBase*>& list, UIRoomPageFrame& frame, const UIRoomTabSpec& spec)
{
    GAME_CUINullObject* window = frame.window;
    list.push_back(MakeUIPictureUnder(window, "ui_tab_separator", 36.0f, 311.0f));
    const float tabHalfWidth = UISpriteSize(FindUISprite("ui_tab_on")).x * 0.5f;
    const bool taskPage = spec.taskPage;
    // The lit tab (the page's own) stands 3 units higher than the other.
    const auto addTab = [&](float left, bool lit, std::int32_t action, UIIconCallback release) {
        UIButtonSpec tab{.sprite = lit ? "ui_tab_on" : "ui_tab_off", .pressedSprite = "", .x = left + tabHalfWidth,
                         .y = lit ? 311.0f : 314.0f, .pivotY = 0.0f, .sound = kSeUIDecide, .action = action,
                         .pressedFrames = kTabPressedFrames, .pressedScale = kTabPressedScale, .release = release};
        GAME_CUIIconObject* button = MakeUIButton(window, tab);
        list.push_back(button);
        return button;
    };
    // A task-tab-only bar leaves firstTab null. The label below and the first page's focus table
    // both take that into account.
    if (!spec.taskTabOnly) frame.firstTab = addTab(44.0f, !taskPage, kActionMenuTabLeft, spec.firstTabRelease);
    frame.taskTab = addTab(264.0f, taskPage, kActionMenuTabRight, spec.taskTabRelease);

    // The cursor node starts under the window, and its sprite stays hidden until a Place call
    // colours it.
    frame.cursorNode = MakeUIGroupUnder(window, -43.0f, 174.0f);
    list.push_back(frame.cursorNode);
    frame.cursorSprite = MakeUIPictureUnder(frame.cursorNode, "ui_cursor_common_r90", 0.0f, 0.0f);
    frame.cursorSprite->SetColor(kUIHidden);
    list.push_back(frame.cursorSprite);
    if (!taskPage && spec.highlightSprite != nullptr) {
        // The highlight lies under the row's words and above the frame: it goes before the cursor.
        frame.highlight = MakeUIPictureUnder(frame.cursorNode, spec.highlightSprite, 17.0f, -1.0f);
        // The widgets are drawn in list order. cursorNode was pushed just above, so this finds it
        // and puts the highlight right before it.
        list.insert(std::find(list.begin(), list.end(), frame.cursorNode), frame.highlight);
    }

    list.push_back(MakeUICategorySwitch(0));
    // The title's words are set to the room's name at each opening, in BeginOpening.
    frame.title = MakeUIRoomWindowTitle(window, "BUILD_TEXT_UI_TITLE");
    list.push_back(frame.title);
    if (frame.firstTab != nullptr) list.push_back(MakeUILabel(frame.firstTab, spec.firstTabKey, 0.0f, 11.0f, 0.5f, 0.5f));
    list.push_back(MakeUILabel(frame.taskTab, spec.taskTabKey, 0.0f, 11.0f, 0.5f, 0.5f));
}

void GAME_CUIRoomScreen::EndPage(std::vector<GAME_CUIObjectBase*>& list, const UIRoomPageFrame& frame)
{
    EndUIRoomWindow(list, frame.window);
}

void GAME_CUIRoomScreen::AddHeaders(GAME_CUIObjectBase* parent, std::span<const char* const> names, std::span<const Vec2> places)
{
    // Names and places are paired up to the shorter span, and any extra ones are ignored. Every
    // header goes into the first page's list.
    for (std::size_t i = 0; i < names.size() && i < places.size(); ++i) headers_.Add(firstPage_, parent, names[i], places[i]);
}

// The steps run in the order the page must be drawn: frame, task tab sprites, tab bar, texts, end.
// SetFrame comes last, once AddTabBar has filled in the frame's tabs and cursor.
void GAME_CUIRoomScreen::FillTaskPage(GAME_CUINullObject* window, const UIRoomTaskTabLayout& layout, const UIRoomTabSpec& tabs)
{
    taskFrame_ = BeginPage(taskPage_, taskRoot_, window);
    taskTab_.BuildSprites(taskPage_, taskRoot_, layout);
    AddTabBar(taskPage_, taskFrame_, tabs);
    // The task tab's cursor places are relative to the page root, like the rest of its layout.
    if (window != taskRoot_) taskFrame_.cursorNode->SetParent(taskRoot_);
    taskTab_.BuildTexts(taskPage_);
    EndPage(taskPage_, taskFrame_);
    taskTab_.SetFrame(taskFrame_, this);
}

// A skip only happens while open. The flag it sets is read in OnEnterState once the closing
// reaches kClosed.
void GAME_CUIRoomScreen::SkipToNextRoom()
{
    if (!IsOpen()) return;
    SetOpen(false);
    skipNext_ = 1;
}

void GAME_CUIRoomScreen::SkipToPrevRoom()
{
    if (!IsOpen()) return;
    SetOpen(false);
    skipPrevious_ = 1;
}

// Unlike SkipToPrevRoom, the button callbacks do not check IsOpen before closing.
void GAME_CUIRoomScreen::OnSkipLeftButton()
{
    SetOpen(false);
    skipPrevious_ = 1;
}

void GAME_CUIRoomScreen::OnSkipRightButton()
{
    SetOpen(false);
    skipNext_ = 1;
}

// This is only for screens that both stand still while covered and make requests wait. Here the
// cover is counted before the state change, so a nonzero count holds the whole screen, requests
// included.
bool GAME_CUIRoomScreen::IsSuspended()
{
    if (!rules_.standsStillWhileCovered || !rules_.requestsWaitForCover) return false;
    CountCover();
    return cover_ != 0;
}

bool GAME_CUIRoomScreen::IsHeldStill()
{
    // This is for screens that stand still while covered but let requests through. It is skipped
    // while closed, so a closed screen never counts cover here.
    if (!rules_.standsStillWhileCovered || rules_.requestsWaitForCover || State() == kClosed) return false;
    CountCover();
    return cover_ != 0;
}

void GAME_CUIRoomScreen::EveryFrame()
{
    blink_.Tick();
    // Only the x offset changes with the blink; each cursor keeps its y. A page that has not been
    // built has no cursor sprite and is skipped.
    for (const UIRoomPageFrame* frame : {&firstFrame_, &taskFrame_}) {
        if (frame->cursorSprite == nullptr) continue;
        const Vec2 at{blink_.Bob(), frame->cursorSprite->GetPosition()->y};
        frame->cursorSprite->SetPosition(&at);
    }
    // One that stands still while covered has counted already, and is not covered.
    if (!rules_.standsStillWhileCovered) CountCover();
    OnEveryFrame();
}

void GAME_CUIRoomScreen::CountCover()
{
    // Sub-window covers rise by one a frame. For example, when the add-task window opens the first
    // frame gives 1 (still drawn) and the second gives 2 (hidden). Any frame with nothing open
    // sets the counter back to 0.
    const GAME_CUIManager& ui = Context().ui;
    if (ui.IsOpen(kSlotRoomActorInfo)) {
        cover_ = kCoverLimit;
    } else if (ui.IsOpen(kSlotAddTask) || (rules_.taskCancelCovers && ui.IsOpen(kSlotTaskCancel)) || IsOwnSubWindowOpen()) {
        cover_ = std::min(cover_ + 1, kCoverLimit);
    } else {
        cover_ = 0;
    }
}

bool GAME_CUIRoomScreen::StepTransition(UIScreenState state)
{
    // When there is no room to show, the opening ends straight in kClosed. Returning false means
    // the slide never ran.
    if (state == kOpening && !CanShowRoom()) {
        // The room's loop started as the screen was asked to open; with no closing to stop it, it stops here.
        Context().Sound().StopTrackedSE();
        SetNextState(kClosed);
        return false;
    }
    return StepSlide();
}

void GAME_CUIRoomScreen::OnEnterState(UIScreenState state)
{
    GAME_CGameWorld& world = Context().world;
    switch (state) {
    case kClosed:
        CloseDialog();
        // A plain close lets the game go and drops the camera focus. A skip keeps world.held at 1
        // and opens the neighbouring room's screen from the current target.
        if (skipNext_ == 0 && skipPrevious_ == 0) {
            StopCameraRoomFocus(Context().world);
            if (rules_.forgetsRoom) target = nullptr;
            world.held = 0;
        } else {
            // The flags are cleared before the next screen opens, so they cannot fire again. When
            // both are set, previous wins.
            const bool previous = skipPrevious_ != 0;
            skipNext_ = 0;
            skipPrevious_ = 0;
            Context().ui.OpenAdjacentRoomScreen(target, previous);
        }
        break;
    case kOpening:
        // The game is held before the subclass's opening hook runs.
        world.held = 1;
        OnEnterOpening();
        break;
    case kClosing: {
        // When the closing starts mid-slide, it goes from where the root stands now unless the
        // rules say home. It ends at home's x and slideFrom's height, so it only moves vertically.
        const Vec2 at = rules_.closesFromHome || firstRoot_ == nullptr ? home_ : *firstRoot_->GetPosition();
        InitTween(slide_, home_.x, slideFrom_.y, kSlideFrames, 0);
        RestartTweenFrom(slide_, {at.x, at.y});
        Context().Sound().StopTrackedSE();
        break;
    }
    default: break;
    }
}

void GAME_CUIRoomScreen::BeginOpening()
{
    // The opening slide runs from slideFrom to home. Every widget of both pages is shown again
    // after the last closing.
    InitTween(slide_, home_.x, home_.y, kSlideFrames, 0);
    RestartTweenFrom(slide_, {slideFrom_.x, slideFrom_.y});
    for (auto* list : {&firstPage_, &taskPage_}) {
        for (GAME_CUIObjectBase* widget : *list) widget->SetVisible(true);
    }
    // With no target, the titles are cleared to an empty name.
    const std::u16string name = target != nullptr ? UITagName(target->GetRoomId()) : std::u16string();
    for (const UIRoomPageFrame* frame : {&firstFrame_, &taskFrame_}) {
        if (frame->title != nullptr) frame->title->SetTextW(name.c_str());
    }
    headers_.Apply();
    taskTab_.Attach(target);
    taskTab_.ApplyLanguage();
}

bool GAME_CUIRoomScreen::StepSlide()
{
    // Both roots are given the same point, and home is the fallback if the tween leaves it
    // untouched.
    TweenPoint point{home_.x, home_.y};
    UpdateTweenEaseOut(slide_, point);
    const Vec2 at{point.x, point.y};
    for (GAME_CUINullObject* root : {firstRoot_, taskRoot_}) {
        if (root == nullptr) continue;
        root->SetPosition(&at);
        root->UpdateTree(false);
    }
    taskTab_.UpdateControllerQuietly();
    const auto busy = [](const std::vector<GAME_CUIObjectBase*>& list) {
        return std::any_of(list.begin(), list.end(), [](const GAME_CUIObjectBase* widget) { return widget->IsBusy(); });
    };
    // The slide counts as ended only when the tween is finished and no widget in either page is
    // still busy, for example a button playing out its press.
    return IsTweenFinished(slide_) && !busy(firstPage_) && !busy(taskPage_);
}

void GAME_CUIRoomScreen::EnterTaskPage()
{
    taskTab_.Enter();
    taskTab_.Place(taskTab_.Focus());
}

void GAME_CUIRoomScreen::UpdateTaskPage(bool input)
{
    // The wheel is handed out before any tree update, so the part under the pointer scrolls this
    // same frame.
    taskTab_.GiveWheelToHoveredPart();
    if (taskRoot_->IsAnyDecided()) input = false;
    input = taskRoot_->UpdateTree(input);
    if (firstRoot_ != nullptr) firstRoot_->UpdateTree(false);
    // The task tab only gets whatever input the page's tree left free.
    taskTab_.Update(input);
}

void GAME_CUIRoomScreen::AnswerInfoScroll(std::int32_t before)
{
    // The panel is only refilled when the value differs from the one read at the start of the
    // frame.
    if (taskTab_.ScrollBar()->Value() == before) return;
    PlayUISE(kSeUICursor);
    taskTab_.FillPanel(taskTab_.ScrollBar()->Value());
}

void GAME_CUIRoomScreen::Draw()
{
    // Only the page the subclass reports is drawn. Cover at or above hiddenFromCover hides both
    // pages.
    if (State() == kClosed || target == nullptr || cover_ >= rules_.hiddenFromCover) return;
    DrawWidgets(ShowsTaskPage() ? taskPage_ : firstPage_);
}

UIRoomKeys UIRoomKeys::Read()
{
    // Up and down repeat while held, but left and right only count the frame they are pressed.
    return {.decide = IsUIActionTriggered(kActionDecide),
            .up = IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuUp),
            .down = IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuDown),
            .left = IsUIMenuSlot(GAME_CInputMap::kModePressed, kUIMenuLeft),
            .right = IsUIMenuSlot(GAME_CInputMap::kModePressed, kUIMenuRight)};
}

// The order of at must be task tab, first tab, right arrow, left arrow to match the entries below.
std::array<UIFocusPlace, 5> GAME_CUIRoomScreen::FirstPageFocusPlaces(const UIRoomFirstPageFocus& places) const
{
    // The buttons stand where they stand on the task page, so the cursor takes the task page's places.
    const auto& at = taskTab_.Layout().focusPlaces;
    constexpr std::int32_t none = kUINoFocus;
    // Between the tabs the cursor moves without a sound unless the places say otherwise; to and from
    // the skip arrows it sounds.
    return {{
        {.id = places.list, .next = {none, none, places.skipLeft, places.skipRight}},
        {.id = places.taskTab, .pointer = at[0], .marker = arrowSprite_,
         .next = {none, none, places.firstTab, places.tabsLeadToSkips ? places.skipRight : none}, .silent = places.silentTabs,
         .button = firstFrame_.taskTab},
        {.id = places.firstTab, .pointer = at[1], .marker = arrowSprite_,
         .next = {none, none, places.tabsLeadToSkips ? places.skipLeft : none, places.taskTab}, .silent = places.silentTabs,
         .button = firstFrame_.firstTab},
        {.id = places.skipRight, .pointer = at[2], .marker = gridCursorSprite_, .next = {none, none, places.list, none},
         .button = firstFrame_.skipRight},
        {.id = places.skipLeft, .pointer = at[3], .marker = gridCursorSprite_, .next = {none, none, none, places.list},
         .button = firstFrame_.skipLeft},
    }};
}

// Right is tried before left. A step that moved the focus takes the frame, so decide is only
// pressed when no step happened. The result is true even when nothing moved.
bool GAME_CUIRoomScreen::StepTabAndSkipFocus(std::int32_t& focus, const UIRoomFirstPageFocus& places, const UIRoomKeys& keys)
{
    const std::array<UIFocusPlace, 5> table = FirstPageFocusPlaces(places);
    const UIFocusMap map(table);
    if (map.Find(focus) == nullptr) return false;
    if ((keys.right && map.Step(focus, kUIFocusRight)) || (keys.left && map.Step(focus, kUIFocusLeft))) return true;
    if (keys.decide) map.Press(focus);
    return true;
}

bool GAME_CUIRoomScreen::StepFirstPageFocus(std::int32_t& focus, const UIRoomFirstPageFocus& places, const UIRoomKeys& keys,
                                            UIListView& list)
{
    const bool upOrDown = keys.up || keys.down;
    // On an empty list the focus stays put and every key is ignored.
    if (focus == places.list) {
        if (list.count <= 0) return false;
        if (!upOrDown) {
            StepTabAndSkipFocus(focus, places, keys);
            return false;
        }
        PlayUISE(kSeUICursor);
        const std::int32_t direction = keys.up ? -1 : 1;
        // Past an end, the list settles there and the focus leaves to the task tab. For example,
        // down on the last row calls EnterAtEnd(true) and then focuses the task tab.
        if (list.Step(direction)) return true;
        list.EnterAtEnd(direction > 0);
        focus = places.taskTab;
        return false;
    }
    if ((focus == places.taskTab || focus == places.firstTab) && upOrDown && list.count > 0) {
        if (!places.silentTabs) PlayUISE(kSeUICursor);
        focus = places.list;
        // Up from a tab enters at the list's last row, and down enters at its first.
        list.EnterAtEnd(keys.up);
        return false;
    }
    // A focus the table does not know goes back to the list.
    if (!StepTabAndSkipFocus(focus, places, keys)) focus = places.list;
    return false;
}

void GAME_CUIRoomScreen::PlaceFirstCursorOnRow(GAME_CUIObjectBase* row)
{
    GAME_CUINullObject* node = firstFrame_.cursorNode;
    // The cursor node is re-parented to the row, so it follows that row wherever the list places
    // it.
    node->SetParent(row);
    const Vec2 at{-21.0f, -1.0f};
    node->SetPosition(&at);
    firstFrame_.cursorSprite->SetSprite(arrowSprite_);
    firstFrame_.cursorSprite->SetColor(kUIWhite);
    // A first page built without a row highlight (the map's) has none to show or hide.
    if (firstFrame_.highlight != nullptr) firstFrame_.highlight->SetColor(kUIWhite);
    node->UpdateTree(false);
}

void GAME_CUIRoomScreen::PlaceFirstCursorOnButton(std::int32_t focus, const UIRoomFirstPageFocus& places, bool shown)
{
    const std::array<UIFocusPlace, 5> table = FirstPageFocusPlaces(places);
    // The clamp relies on the places being numbered consecutively, as Numbered does. The list's
    // number (one below the task tab) clamps to the task tab's place.
    const UIFocusPlace& place = *UIFocusMap(table).Find(std::clamp(focus, places.taskTab, places.skipLeft));
    GAME_CUINullObject* node = firstFrame_.cursorNode;
    // The cursor node goes back under the first page's root, where the task page's places are
    // measured from.
    node->SetParent(firstRoot_);
    node->SetPosition(&place.pointer);
    firstFrame_.cursorSprite->SetSprite(place.marker);
    firstFrame_.cursorSprite->SetColor(shown ? kUIWhite : kUIHidden);
    if (firstFrame_.highlight != nullptr) firstFrame_.highlight->SetColor(kUIHidden);
    node->UpdateTree(false);
}
