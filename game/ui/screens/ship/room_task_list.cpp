// The task list of a room screen's task page: the room's tasks, one row each, and the add-task button.
#include "game/ui/screens/ship/room_task_list.h"

#include <algorithm>

#include "game/services/input/input_actions.h"
#include "game/services/input/input_map.h"
#include "game/services/player/player_data.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/bar_text.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/widget_builders.h"
#include "game/ui/kit/widgets/ui_callback.h"
#include "game/ui/screens/ship/room_crew_panel.h"
#include "game/ui/screens/ship/ui_add_task.h"
#include "game/ui/screens/ship/ui_task_cancel.h"

using vesk::math::Vec2;

namespace {

// Each task row's gauge is a 150 by 14 rectangle behind the row's name; the three colours below
// are painted over it in this order: the full bar, the carried share, then the progress share.
constexpr float kGaugeWidth = 150.0f;
constexpr float kGaugeHeight = 14.0f;
constexpr std::uint32_t kGaugeFull = 0xDDFF33FFu;
constexpr std::uint32_t kGaugeCarried = 0xDDFFDD33u;
constexpr std::uint32_t kGaugeProgress = 0xDD33DDFFu;
// A task whose kind equals this gets one fixed message key for its name instead of its own tag.
constexpr std::int32_t kBuildKind = 0;

// The 4-character tag as the message key it doubles as.
void TagKey(std::uint32_t tag, char (&key)[5])
{
    // The tag's lowest byte becomes the first character, so the key reads the tag's bytes from low
    // to high; key[4] ends the string.
    for (int i = 0; i < 4; ++i) key[i] = static_cast<char>((tag >> (8 * i)) & 0xFFu);
    key[4] = 0;
}

}  // namespace

template <typename Visit>
void GAME_CUIListController::ForEachListedTask(Visit visit) const
{
    // Rows are contiguous: listed task r is always drawn on row r, because RefreshTasks packs
    // tasks_ from slot 0 with no gaps.
    for (std::uint32_t r = 0; r < taskCount_; ++r) visit(r, GetUITaskView(tasks_[r]));
}

GAME_CUIListController::GAME_CUIListController(const UIScreenContext& context) : context_(context)
{
    // Sprites are looked up once here; the drawing code reuses the ids every frame.
    cursorSprite_ = FindUISprite("ui_cursor_common_r90");
    rowSprite_ = FindUISprite("ui_cursor_baselabel");
    buttonSprite_ = FindUISprite("ui_enterbutton");
    buttonTouchSprite_ = FindUISprite("ui_enterbutton_touch");
    root_ = MakeUIGroupNode(0.0f, 0.0f);

    // The button's release calls OnAddTask, which checks for a room and a disabled button itself,
    // since a disabled button is still built and drawn.
    button_ = MakeUIButton(root_, {.sprite = "ui_enterbutton", .pressedSprite = "ui_enterbutton_touch", .sound = kSeUIDecide,
                                   .pressedFrames = 10, .pressedScale = 0.95f, .release = UIBind(this, &GAME_CUIListController::OnAddTask)});
    button_->SetVisible(true);

    label_ = MakeUILabel(button_, "ADDTASK_TEXT_ADDNEWTASK", 0.0f, 0.0f, 0.5f, 0.5f);
    // The position set here is provisional; DrawSprites places the button again once the page's
    // draw offset is known.
    PlaceButton();
}

GAME_CUIListController::~GAME_CUIListController()
{
    tasks_.fill(nullptr);
    if (panelOwned_) delete panel_;
    delete root_;
    delete button_;
    delete label_;
}

void GAME_CUIListController::SetActorPanel(GAME_CUIActorListPanel* panel)
{
    // An owned panel is deleted only when a different one replaces it, so passing the current
    // panel again keeps it alive; null clears ownership.
    if (panelOwned_ && panel_ != panel) delete panel_;
    panel_ = panel;
    panelOwned_ = panel != nullptr;
    if (panel != nullptr) panel->SetController(this);
}

bool GAME_CUIListController::IsListedKind(std::int32_t kind)
{
    // Only these ten kinds get rows; tasks of any other kind still count toward the room's slots
    // but are never shown.
    switch (kind) {
    case 0:
    case 2:
    case 3:
    case 7:
    case 9:
    case 12:
    case 13:
    case 14:
    case 17:
    case 18: return true;
    default: return false;
    }
}

void GAME_CUIListController::PlaceButton()
{
    if (button_ == nullptr) return;
    const Vec2 size = UISpriteSize(FindUISprite("ui_enterbutton"));
    const Vec2 first = RowAt(0);
    // The button's centre goes 22 units left of row 0 plus half its width and 121 below plus half
    // its height. Shown and hidden positions are the same, so it never slides.
    const float x = first.x - 22.0f + size.x * 0.5f;
    const float y = first.y + 121.0f + size.y * 0.5f;
    button_->SetShownPosition(x, y);
    button_->SetHiddenPosition(x, y);
}

void GAME_CUIListController::OpenTaskCancel(GAME_CTaskBase* task)
{
    auto* screen = context_.ui.Get<GAME_CUITaskCancel>();
    if (screen == nullptr) return;
    PlayUISE(kSeUIDecide);
    screen->task = task;
    screen->OpenForRoom(room_);
}

bool GAME_CUIListController::Update(bool input)
{
    // With no room attached, the list does nothing and only the crew panel runs, with a null room.
    if (room_ == nullptr) return panel_ != nullptr ? panel_->Update(nullptr, input) : input;
    // A widget in the tree that has been decided (pressed) takes this frame's input away from the
    // rows.
    if (root_ != nullptr && root_->IsAnyDecided()) input = false;
    blink_.Tick();
    RefreshTasks();
    // One row per listed task plus the add-task row, capped at kMaxRows (6): with 3 tasks there
    // are 4 rows, and row 3 is the button.
    rows_ = std::min(taskCount_ + 1, kMaxRows);
    cursor_ = std::min(cursor_, rows_);
    if (button_ != nullptr) {
        // Hidden tasks count against the room's five all the same.
        const bool full = boundCount_ >= kUIRoomTaskSlots;
        button_->SetDisabled(full);
        button_->SetColor(full ? kUIGrey : kUIWhite);
    }
    // The cursor never passes the add-task row, which is always row taskCount_.
    if (cursor_ >= taskCount_) cursor_ = taskCount_;
    // The button under the focused tab's cursor shows its touched face.
    if (button_ != nullptr) {
        const bool highlighted = focused && cursor_ == taskCount_;
        button_->SetSprites(highlighted ? buttonTouchSprite_ : buttonSprite_, buttonTouchSprite_);
    }

    if (root_ != nullptr) {
        const bool free = root_->UpdateTree(input);
        // When a widget in the tree used the input, the rows are skipped and the panel runs
        // without input, so one press acts only once.
        if (input && !free) return panel_ != nullptr ? panel_->Update(room_, false) : false;
    }

    // A row takes the click where its text was last drawn.
    const std::int32_t clicked = input ? ClickedUIListRow(RowAt(0), static_cast<std::int32_t>(taskCount_)) : -1;
    if (clicked >= 0) {
        const auto i = static_cast<std::uint32_t>(clicked);
        input = false;
        // A click on the row the focused cursor already stands on acts like decide; any other
        // click only moves focus and cursor there.
        if (focused && i == cursor_) {
            OpenTaskCancel(tasks_[i]);
        } else {
            if (!focused) {
                focused = true;
                // Focus passes from the crew panel to the list, so only one of them shows a
                // cursor.
                if (panel_ != nullptr) panel_->focused = false;
            }
            cursor_ = i;
            PlayUISE(kSeUICursor);
        }
    }
    if (input && focused) {
        if (IsUIActionTriggered(kActionDecide)) {
            // On the add-task button decide presses it, as a click does (a disabled one ignores it).
            if (cursor_ < taskCount_) {
                OpenTaskCancel(tasks_[cursor_]);
            } else if (button_ != nullptr) {
                button_->Press();
            }
            input = false;
        } else if (IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuUp)) {
            const std::uint32_t before = cursor_;
            // Adding rows_ - 1 wraps instead of going below zero: with 4 rows, up from row 0 lands
            // on row 3, the add-task row; down at 268 takes row 3 back to 0.
            cursor_ = (cursor_ + rows_ - 1) % rows_;
            if (cursor_ != before) PlayUISE(kSeUICursor);
            input = false;
        } else if (IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuDown)) {
            const std::uint32_t before = cursor_;
            cursor_ = (cursor_ + 1) % rows_;
            if (cursor_ != before) PlayUISE(kSeUICursor);
            input = false;
        }
    }
    // The panel always gets the room and whatever input the list did not use.
    return panel_ != nullptr ? panel_->Update(room_, input) : input;
}

void GAME_CUIListController::RefreshTasks()
{
    UIRoomTasks bound;
    // boundCount_ keeps every bound task, hidden or not, because it decides whether the add-task
    // button is greyed.
    boundCount_ = static_cast<std::uint32_t>(GetUIRoomTasks(room_, bound));
    // Only the tasks the list shows take rows, one after another: a hidden task, or one of a kind
    // the list leaves out, leaves no empty row to be chosen for a task the player cannot see.
    tasks_.fill(nullptr);
    taskCount_ = 0;
    for (std::uint32_t i = 0; i < boundCount_; ++i) {
        const UITaskView task = GetUITaskView(bound[i]);
        if (IsListedKind(task.kind) && !task.hidden) tasks_[taskCount_++] = bound[i];
    }
}

void GAME_CUIListController::OnAddTask(GAME_CUIIconObject* button)
{
    // A disabled button still calls this on release, so the check keeps a full room from opening
    // the add-task screen.
    if (room_ == nullptr || button->IsDisabled()) return;
    auto* screen = context_.ui.Get<GAME_CUIAddTask>();
    if (screen == nullptr) return;
    screen->target = room_;
    // A null preset leaves whatever the screen already holds.
    if (preset != nullptr) screen->preset = preset;
    screen->SetOpen(true);
}

Vec2 GAME_CUIListController::RowAt(std::uint32_t row) const
{
    // drawnOffset_ is the page root's position at the last draw, so clicks and the cursor follow
    // the page as it slides.
    return {origin_.x + drawnOffset_.x, origin_.y + drawnOffset_.y + kUILineStep * static_cast<float>(row)};
}

UIRect GAME_CUIListController::GaugeAt(std::uint32_t row) const
{
    const Vec2 at = RowAt(row);
    // The gauge starts 3 units left of and 1 below the row's text position.
    return {{at.x - 3.0f, at.y + 1.0f}, {kGaugeWidth, kGaugeHeight}};
}

void GAME_CUIListController::DrawTexts(Vec2 offset)
{
    // The offset is stored before anything else so RowAt and GaugeAt match this draw.
    drawnOffset_ = offset;
    if (panel_ != nullptr) panel_->DrawTexts(offset);
    // A screen keeps drawing its tab while it slides away without updating it; a task finished
    // meanwhile is gone, so the rows are read again from the room.
    RefreshTasks();
    if (room_ != nullptr) {
        const std::uint32_t color = GetUIColor(kUIColorText);
        if (taskCount_ == 0) {
            DrawUIText(RowAt(0), GetMessageTextExpanded("ADDTASK_TEXT_NOTASK_RESERVED"), color);
        } else {
            ForEachListedTask([&](std::uint32_t r, const UITaskView& task) {
                char key[5];
                // Build-kind tasks all share one fixed key; every other task is named by its own
                // tag.
                TagKey(task.kind == kBuildKind ? 0x44425254u /* "TRBD" */ : task.tag, key);
                DrawUITextOverBar(RowAt(r), GetMessageTextExpanded(key), color, GaugeAt(r));
            });
        }
    }
    if (label_ != nullptr && button_ != nullptr && button_->IsVisible()) label_->Draw();
}

void GAME_CUIListController::DrawSprites(Vec2 offset)
{
    drawnOffset_ = offset;
    if (panel_ != nullptr) panel_->DrawSprites(offset);
    PlaceButton();
    RefreshTasks();
    if (room_ != nullptr) ForEachListedTask([&](std::uint32_t r, const UITaskView& task) {
        const Vec2 row = RowAt(r);
        DrawUISprite({row.x - 21.0f, row.y + 15.0f}, rowSprite_);
        const Vec2 gauge = GaugeAt(r).position;
        // With materials, the carried share is drawn over the full bar; without them the whole bar
        // takes the carried colour. For example, carried 0.5 fills 75 of the 150 units and
        // progress 0.2 fills 30 on top.
        if (task.materialTotal > 0) {
            DrawUIRect(gauge, {kGaugeWidth, kGaugeHeight}, kGaugeFull);
            DrawUIRect(gauge, {kGaugeWidth * std::clamp(task.carried, 0.0f, 1.0f), kGaugeHeight}, kGaugeCarried);
        } else {
            DrawUIRect(gauge, {kGaugeWidth, kGaugeHeight}, kGaugeCarried);
        }
        DrawUIRect(gauge, {kGaugeWidth * std::clamp(task.progress, 0.0f, 1.0f), kGaugeHeight}, kGaugeProgress);
    });
    if (focused && room_ != nullptr) {
        const Vec2 row = RowAt(cursor_);
        // On a task row the arrow sits beside the row's text; on the add-task row it stands at the
        // button's left edge, 5 units above its centre.
        Vec2 at = cursor_ < taskCount_ ? Vec2{row.x - 4.0f, row.y - 1.0f}
                                       : Vec2{button_->GetPosition()->x - UISpriteSize(FindUISprite("ui_enterbutton")).x * 0.5f,
                                              button_->GetPosition()->y - 5.0f};
        // The bob from blink_, ticked in Update, moves the arrow sideways a little each frame.
        at.x -= 17.0f + blink_.Bob();
        DrawUISprite(at, cursorSprite_);
    }
    if (button_ != nullptr && button_->IsVisible()) button_->Draw();
}

void GAME_CUIListControllerPtr::Reset(GAME_CUIListController* controller)
{
    // Passing the held pointer again keeps it, so a controller is never deleted while it stays
    // held.
    if (controller_ == controller) return;
    delete controller_;
    controller_ = controller;
}
