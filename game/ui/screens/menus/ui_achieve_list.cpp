// The achievement list (slot 43): the twenty achievements six rows at a time, with the selected one's icon, description and progress.
#include "game/ui/screens/menus/ui_achieve_list.h"

#include <algorithm>
#include <string>

#include "game/services/achievement/achievements.h"
#include "game/services/player/player_data.h"
#include "game/services/save/working_slot.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/ui_text.h"
#include "game/ui/screens/menus/menu_window.h"

namespace {

// Builds the achievement window once in the constructor; each opening sets the heading sprites,
// restarts cursor and scroll and fills the visible rows from list_.top. UpdateMain moves the list
// by scroll bar, click or keys, and every move calls RefreshList, which rewrites each visible
// row's name and, for the cursor row only, fills the side pane through ShowSelected. Locked
// entries show a hidden name and icon with their working-slot counter; unlocked ones show their
// goal as progress. Closing reopens the pause screen unless openedFromTitle is set, and reaching
// the closed state clears it.
constexpr std::uint32_t kBarColor = 0xFF00FFFFu;
constexpr float kFirstRowY = 97.0f;
// Hit rectangle of visible row 0; ClickedUIListRow stacks the others one line step apart.
constexpr vesk::math::Vec2 kRowHitTopLeft{101.0f, 94.0f};
constexpr vesk::math::Vec2 kRowHitSize{256.0f, kUILineStep};

// Without the storefront rows table every entry counts as locked.
bool IsAchieved(int index)
{
    const vesk::achievement::StorefrontAchievementRow* rows = GetStorefrontAchievementRows();
    return rows != nullptr && rows[index].achieved != 0;
}

// Without the manager every goal is 1.
std::uint32_t GoalOf(int index)
{
    const GAME_CAchievementManager* manager = GetAchievementManager();
    return manager != nullptr ? manager->thresholds[static_cast<std::size_t>(index)] : 1;
}

std::uint32_t CounterOf(int index)
{
    return working_slot::AchievementCounter(static_cast<std::size_t>(index));
}

}  // namespace

GAME_CUIAchieveList::GAME_CUIAchieveList(const UIScreenContext& context) : GAME_CUIScreen(UIScreenSetup{}, &context)
{
    Build();
}

void GAME_CUIAchieveList::Build()
{
    GAME_CUINullObject* root = Root();
    // The returned button is not kept; closing runs OnClose.
    BeginUIMenuWindow(widgets_, root, [this](GAME_CUIIconObject*) { OnClose(); });
    titleSprites_.Find("ui_text_achivement");
    // Korean takes the English heading.
    titleSprites_.ids[2] = titleSprites_.ids[1];
    infoSprites_.Find("ui_text_information");
    // Built with the base sprite; OnEnterState swaps in the current sprite from titleSprites_ and
    // infoSprites_.
    title_ = MakeUIPictureUnder(root, "ui_text_achivement", 97.0f, 86.0f);
    AddWidget(title_);
    info_ = MakeUIPictureUnder(root, "ui_text_information", 97.0f, 217.0f);
    AddWidget(info_);
    scrollBar_ = MakeUIScrollBar(root, 367.0f, 94.0f, 8.0f, 100.0f);
    AddWidget(scrollBar_);
    AddWidget(MakeUIPictureUnder(root, "ui_achivement_separator_left2", 107.0f, 202.0f));
    AddWidget(MakeUIPictureUnder(root, "ui_achivement_separator_right", 392.0f, 95.0f));
    AddWidget(MakeUIPictureUnder(root, "ui_achivement_separator_bottom", 107.0f, 247.0f));
    AddWidget(MakeUIPictureUnder(root, "ui_achivement_separator_bottom", 107.0f, 265.0f));
    for (int r = 0; r < kRows; ++r) {
        UIItemRowWidgets& row = rows_[static_cast<std::size_t>(r)];
        row.anchor = MakeUIGroupUnder(root, 130.0f, kFirstRowY + kUILineStep * static_cast<float>(r));
        AddWidget(row.anchor);
        row.separator = MakeUIPictureUnder(row.anchor, "ui_achivement_separator_left", -3.0f, 15.0f);
        AddWidget(row.separator);
        // The name labels are added only after the window title below, so they fall among the
        // texts rather than these pictures.
        row.name = MakeUILabel(row.anchor, "", 0.0f, 0.0f);
    }
    GAME_CUINullObject* pane = MakeUIGroupUnder(root, 428.0f, 105.0f);
    AddWidget(pane);
    pane_.icon = MakeUIPictureUnder(pane, "", 0.0f, 0.0f);
    // The icon draws at 1.5 times its sprite size.
    const vesk::math::Vec2 iconScale{1.5f, 1.5f};
    pane_.icon->SetScale(&iconScale);
    AddWidget(pane_.icon);
    GAME_CUINullObject* holder = MakeUIGroupUnder(root, 194.0f, 211.0f);
    AddWidget(holder);
    AddWidget(MakeUIPictureUnder(holder, "ui_achivement_bar_frame", -2.0f, -3.0f));
    pane_.bar = MakeUIGaugeFill(holder, "ui_labelbase", kBarColor, kBarLength, 13.0f);
    AddWidget(pane_.bar.picture);
    GAME_CUINullObject* cursorHolder = MakeUIGroupUnder(root, 109.0f, kFirstRowY);
    AddWidget(cursorHolder);
    cursor_.arrow = MakeUIPictureUnder(cursorHolder, "ui_cursor_common_r90", 0.0f, 0.0f);
    AddWidget(cursor_.arrow);
    AddUIMenuWindowTitle(widgets_, root, "ACHIEVEMENTUI_TITLE");
    pane_.progress = MakeUILabel(root, "", 320.0f, 210.0f);
    pane_.progress->SetBarUnder(pane_.bar.picture);
    AddWidget(pane_.progress);
    pane_.description = MakeUILabel(root, "", 118.0f, 232.0f);
    AddWidget(pane_.description);
    for (const UIItemRowWidgets& row : rows_) AddWidget(row.name);
    EndUIMenuWindow(widgets_, root);
}

float GAME_CUIAchieveList::Pane::BarWidth() const
{
    // Half the gauge's drawn width: scale x times sprite width times 0.5, so scale 2 on a 16-unit
    // sprite gives 16.
    return bar.picture->GetScale()->x * UISpriteSize(bar.picture->Sprite()).x * 0.5f;
}

void GAME_CUIAchieveList::OnClose()
{
    SetOpen(false);
    // With openedFromTitle at zero, closing reopens the pause screen.
    if (openedFromTitle == 0) Context().ui.SetOpen(kSlotPause, true);
}

void GAME_CUIAchieveList::OnEnterState(UIScreenState state)
{
    if (state == kClosed) {
        openedFromTitle = 0;
        return;
    }
    if (state != kOpening) return;
    ShowAllWidgets();
    title_->SetSprite(titleSprites_.Current());
    info_->SetSprite(infoSprites_.Current());
    // The last visible row has nothing below it to separate.
    rows_[kRows - 1].separator->SetColor(kUIHidden);
    cursor_.Restart();
    list_.ShowFromStart(*scrollBar_);
    RefreshList();
}

void GAME_CUIAchieveList::EveryFrame()
{
    // The arrow follows the visible line, not the achievement index, one line step per line.
    cursor_.Step({0.0f, kUILineStep * static_cast<float>(list_.cursor)});
}

void GAME_CUIAchieveList::UpdateMain(bool input)
{
    const bool free = Root()->UpdateTree(input);
    // A drag of the scroll bar refreshes the list and ends the frame's input.
    if (list_.Follow(*scrollBar_)) {
        PlayUISE(kSeUICursor);
        RefreshList();
        return;
    }
    if (!free) return;
    // A click moves the cursor to its row; the selected row clicked again does nothing, as there is
    // nothing to decide. Either way the keys rest this frame.
    if (const std::int32_t row = ClickedUIListRow(kRowHitTopLeft, kRows, kRowHitSize); row >= 0) {
        if (list_.Click(row) == UIListClick::kMoved) RefreshList();
        return;
    }
    // StepByKeys returning 0 means nothing moved, so nothing is redrawn.
    if (list_.StepByKeys() == 0) return;
    list_.Show(*scrollBar_);
    RefreshList();
}

void GAME_CUIAchieveList::RefreshList()
{
    for (int v = 0; v < kRows; ++v) {
        const int index = list_.top + v;
        // When the window reaches past the last achievement, the loop stops there.
        if (index >= kAchievementCount) break;
        const bool unlocked = IsAchieved(index);
        GAME_CUILabelObject* label = rows_[static_cast<std::size_t>(v)].name;
        label->SetColor(GetUIColor(unlocked ? kUIColorText : kUIColorDimText));
        label->SetTextA(unlocked ? GetAchievementGameRow(index).messageKey.data() : "ACHIEVE_HIDDEN");
        // The pane follows only the cursor's visible line.
        if (v == list_.cursor) ShowSelected(index, unlocked);
    }
}

void GAME_CUIAchieveList::ShowSelected(int index, bool unlocked)
{
    const AchievementGameRow& row = GetAchievementGameRow(index);
    pane_.icon->SetSprite(FindUISprite(row.icon.data()));
    pane_.icon->SetColor(unlocked ? kUIWhite : kUIHidden);
    // Message key "X" gives description key "X_DISCRIPT".
    const std::string descriptionKey = std::string(row.messageKey.data()) + "_DISCRIPT";
    pane_.description->SetTextA(descriptionKey.c_str());
    const std::uint32_t goal = GoalOf(index);
    // An unlocked entry shows goal over goal, whatever its counter.
    const std::uint32_t current = unlocked ? goal : CounterOf(index);
    // Current 3 and goal 10 give "3/10" in full-width digits.
    const std::u16string text = UIFullWidthNumber(current) + u"/" + UIFullWidthNumber(goal);
    pane_.progress->SetTextW(text.c_str());
    // A goal of 0 is reached by any count: a full bar, no division.
    const float ratio = goal == 0 ? 1.0f : std::clamp(static_cast<float>(current) / static_cast<float>(goal), 0.0f, 1.0f);
    // 3 of 10 fills 0.3 of the bar; a counter past its goal is clamped to a full bar.
    pane_.bar.Show(ratio);
}
