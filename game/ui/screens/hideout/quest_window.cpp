// The window both quest screens stand in: its frame, the rows of quests with their cursor, and the selected quest's detail pane.
#include "game/ui/screens/hideout/quest_window.h"

#include <algorithm>

#include "framework/text/format_text.h"
#include "game/services/data/item_records.h"
#include "game/services/data/static_database.h"
#include "game/services/data/static_lookups.h"
#include "game/services/data/tag.h"
#include "game/services/data/world_records.h"
#include "game/services/input/input_map.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/list_view.h"
#include "game/ui/kit/room_window.h"
#include "game/ui/kit/text_lines.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_text.h"
#include "game/ui/kit/wheel_areas.h"
#include "game/ui/kit/widgets/ui_category_change_object.h"

using vesk::math::Vec2;

namespace {

// Row r stands kUILineStep * r below this point.
constexpr Vec2 kFirstRow{317.0f, 157.0f};
// A little under the heading line, so that the line does not cross the first row of text.
constexpr Vec2 kDescription{42.0f, 154.0f};
// Where the detail pane's first line starts; the cursor's detail place is 16 units left of it.
constexpr Vec2 kDetailOrigin{36.0f, 212.0f};
// Beside a row's label, and at the detail pane when it has the focus.
constexpr Vec2 kCursorOnDetail{20.0f, 212.0f};
// A row's pointer rectangle around its label.
constexpr Vec2 kRowHitFrom{-17.0f, -4.0f};
// Relative to the first row's label, each row's hit area is 97 by 16 units.
constexpr Vec2 kRowHitTo{80.0f, 12.0f};
// Where the pointer gives the wheel to the detail pane's bar and to the list's, on the canvas.
constexpr Vec2 kDetailWheelFrom{95.0f, 155.0f};
// Areas in canvas units, handed to GiveWheelToHoveredArea together with their bars.
constexpr Vec2 kDetailWheelTo{345.0f, 285.0f};
constexpr Vec2 kListWheelFrom{355.0f, 105.0f};
constexpr Vec2 kListWheelTo{535.0f, 215.0f};
// The owner's buttons stand with their left edge here.
constexpr float kButtonLeft = 314.0f;
// The description is cut to 143 units and then split into lines of at most 63. Three full lines
// would hold 189, so text without breaks runs 63, 63 and 17.
constexpr std::size_t kDescriptionUnits = 143;
constexpr std::size_t kDescriptionLineUnits = 63;

// An item list ends at its first entry with no item or a count of zero or less; later entries are
// not shown.
bool EndsItemList(const ItemCount& entry) { return entry.itemId == kNoId || entry.count <= 0; }

std::u16string Text(const char* key) { return GetMessageTextExpanded(key); }

// kNoSprite when the item has no data.
std::int32_t ItemIcon(std::uint32_t itemId)
{
    const ItemData* item = FindItemData(itemId);
    return item != nullptr ? item->iconSprite : kNoSprite;
}

// The description as the detail pane shows it: at most three lines.
std::array<std::u16string, 3> SplitQuestDescription(std::u16string_view text)
{
    // Lines the split does not fill stay empty, so ShowDetail blanks the unused description
    // labels.
    std::array<std::u16string, 3> lines;
    // A CR LF pair leaves an empty line here, as each of the two breaks.
    std::vector<std::u16string> split = SplitTextLines(text.substr(0, std::min(text.size(), kDescriptionUnits)),
                                                       {.maxLines = lines.size(), .maxLineLength = kDescriptionLineUnits, .ends = TextLineEnds::kEveryBreak});
    // The split yields at most three lines (maxLines), so the index stays inside lines.
    for (std::size_t i = 0; i < split.size(); ++i) lines[i] = std::move(split[i]);
    return lines;
}

}  // namespace

// Null when there is no database or no quest with that id.
const QuestData* FindUIQuestData(const GAME_CStaticDatabase* database, std::uint32_t questId)
{
    return database != nullptr ? database->FindQuestData(questId) : nullptr;
}

// The quest's tag name is set into the message, and the result is cut to limit units.
std::u16string UIQuestMessage(const char* key, std::uint32_t questId, std::size_t limit)
{
    return UILimitedText(FormatUIMessage(key, {UITagName(questId)}), limit);
}

void UIQuestWindow::Build(std::vector<GAME_CUIObjectBase*>& list, GAME_CUINullObject* root, const Spec& spec)
{
    // Sprites are built before texts, and EndUIRoomWindow closes the window before the focus
    // places are set.
    BuildSprites(list, root, spec);
    BuildTexts(list, spec);
    EndUIRoomWindow(list, window_);
    // Where every sideways key sounds, one toward the pane the focus stands on is a step onto that pane.
    const bool stays = spec.sidewaysKeysAlwaysSound;
    // With stays set, right on the list and left on the detail pane walk to the same place instead
    // of finding no neighbour there.
    places_ = {
        UIFocusPlace{.id = kQuestFocusList, .next = {kUINoFocus, kUINoFocus, kQuestFocusDetail, stays ? kQuestFocusList : kUINoFocus}},
        UIFocusPlace{.id = kQuestFocusDetail, .next = {kUINoFocus, kUINoFocus, stays ? kQuestFocusDetail : kUINoFocus, kQuestFocusList}},
    };
}

void UIQuestWindow::BuildSprites(std::vector<GAME_CUIObjectBase*>& list, GAME_CUINullObject* root, const Spec& spec)
{
    window_ = MakeUIRoomWindowUnder(root);
    BeginUIRoomWindow(list, window_, window_, {.closeRelease = spec.close, .owner = spec.owner});
    headings_.Add(list, window_, "ui_text_information", {36.0f, 138.0f});
    headings_.Add(list, window_, "ui_text_quest", {311.0f, 138.0f});
    headingLine_ = MakeUIPictureUnder(window_, "ui_separator_left_strong3", 36.0f, 151.0f);
    list.push_back(headingLine_);
    list.push_back(MakeUIPictureUnder(window_, "ui_separator_right_strong", 307.0f, spec.rowsLineY));
    // The detail bar is 126 units tall beside the pane; the list bar is 108 tall beside the rows.
    detailBar_ = MakeUIScrollBar(window_, 285.0f, 212.0f, 8.0f, 126.0f);
    list.push_back(detailBar_);
    listBar_ = MakeUIScrollBar(window_, 474.0f, 157.0f, 8.0f, 108.0f);
    list.push_back(listBar_);
    for (int r = 0; r < kRows; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        // Each row hangs on its own group, so its mark, separator and label move together.
        row.anchor = MakeUIGroupUnder(window_, kFirstRow.x, kFirstRow.y + kUILineStep * static_cast<float>(r));
        list.push_back(row.anchor);
        row.mark = MakeUIPictureUnder(row.anchor, "ui_accept_highlight", 0.0f, 0.0f);
        list.push_back(row.mark);
        // Only rows after the first get a separator, and they draw it 21 units left of and 3 above
        // the row.
        if (r > 0) {
            row.separator = MakeUIPictureUnder(row.anchor, "ui_separator_right", -21.0f, -3.0f);
            list.push_back(row.separator);
        }
    }
    // The highlight and the arrow hang on this anchor, and PlaceCursor moves only the anchor.
    cursorAnchor_ = MakeUIGroupUnder(window_, kCursorOnDetail.x, kCursorOnDetail.y);
    list.push_back(cursorAnchor_);
    cursorOnRow_ = spec.cursorOnRow;
    highlight_ = MakeUIPictureUnder(cursorAnchor_, "ui_select_highlight", spec.highlightInCursor.x, spec.highlightInCursor.y);
    list.push_back(highlight_);
    cursor_.arrow = MakeUIPictureUnder(cursorAnchor_, "ui_cursor_common_r90", 0.0f, 0.0f);
    list.push_back(cursor_.arrow);
    detail_.BuildSprites(list, window_,
                         {.origin = kDetailOrigin, .lines = kDetailLines, .separator = {0.0f, 14.0f}, .icon = {0.0f, -2.0f},
                          .iconTextX = 17.0f, .separatorBelow = true, .valueRight = 236.0f});
    // buttons_ is emptied first, so its indexes match spec.buttons one to one; BuildTexts relies
    // on that to caption button b with spec.buttons[b].caption.
    buttons_.clear();
    for (const ButtonSpec& button : spec.buttons) {
        UIButtonSpec sprite{.sprite = "ui_enterbutton", .pressedSprite = "ui_enterbutton_touch", .sound = kSeUIDecide,
                            .action = button.action, .release = button.release};
        PlaceUIButtonTopLeft(sprite, kButtonLeft, button.top);
        buttons_.push_back({.button = MakeUIButton(window_, sprite)});
        list.push_back(buttons_.back().button);
    }
}

void UIQuestWindow::BuildTexts(std::vector<GAME_CUIObjectBase*>& list, const Spec& spec)
{
    list.push_back(MakeUICategorySwitch(0, true));
    title_ = MakeUIRoomWindowTitle(window_, "");
    list.push_back(title_);
    for (std::size_t i = 0; i < description_.size(); ++i) {
        description_[i] = MakeUILabel(window_, "", kDescription.x, kDescription.y + kUILineStep * static_cast<float>(i));
        list.push_back(description_[i]);
    }
    detail_.BuildTexts(list);
    for (Row& row : rows_) {
        row.label = MakeUILabel(row.anchor, "", 0.0f, 0.0f);
        list.push_back(row.label);
    }
    // Centred on the canvas's middle.
    empty_ = MakeUILabel(window_, "", kCanvasWidth * 0.5f - kUIRoomWindowAt.x, 208.0f, 0.5f);
    list.push_back(empty_);
    for (std::size_t b = 0; b < buttons_.size(); ++b) {
        buttons_[b].caption = MakeUILabel(buttons_[b].button, spec.buttons[b].caption, 0.0f, 0.0f, 0.5f, 0.5f);
        list.push_back(buttons_[b].caption);
    }
}

void UIQuestWindow::Open()
{
    headings_.Apply();
    cursor_.Restart();
}

void UIQuestWindow::ClearRows()
{
    for (Row& row : rows_) {
        // Every row is blanked and its mark and separator hidden; ShowRow shows them again for
        // filled rows.
        row.label->SetTextW(u"");
        row.mark->SetColor(kUIHidden);
        if (row.separator != nullptr) row.separator->SetColor(kUIHidden);
    }
}

void UIQuestWindow::ShowRow(int row, std::u16string_view name, bool marked)
{
    // Rows outside 0 to kRows - 1 are ignored.
    if (row < 0 || row >= kRows) return;
    Row& shown = rows_[static_cast<std::size_t>(row)];
    // The name is cut to the label's text limit before it is set.
    shown.label->SetTextW(std::u16string(name.substr(0, GAME_CUILabelObject::kTextLimit)).c_str());
    shown.mark->SetColor(marked ? kUIWhite : kUIHidden);
    if (shown.separator != nullptr) shown.separator->SetColor(kUIWhite);
}

void UIQuestWindow::PlaceCursor(bool onList, int row, bool empty)
{
    // On the list the anchor goes to row r's place plus cursorOnRow_; for row 2 its y is 157 +
    // cursorOnRow_.y + 2 * kUILineStep. Off the list it goes beside the detail pane.
    const Vec2 place = onList ? Vec2{kFirstRow.x + cursorOnRow_.x, kFirstRow.y + cursorOnRow_.y + kUILineStep * static_cast<float>(row)}
                              : kCursorOnDetail;
    cursorAnchor_->SetPosition(&place);
    cursor_.Step({0.0f, 0.0f}, -1.0f);
    // With nothing to show, the arrow, the highlight and the heading line are hidden; the
    // highlight also hides while the detail pane has the focus.
    cursor_.arrow->SetColor(empty ? kUIHidden : kUIWhite);
    highlight_->SetColor(empty || !onList ? kUIHidden : kUIWhite);
    headingLine_->SetColor(empty ? kUIHidden : kUIWhite);
}

int UIQuestWindow::ClickedRow(int filledRows)
{
    // Hit rectangles are measured from the first label's world position, so they follow the window
    // as it slides; only filled rows, at most kRows, can be hit.
    const Vec2 first = rows_[0].label->WorldPosition();
    return ClickedUIListRow({first.x + kRowHitFrom.x, first.y + kRowHitFrom.y}, std::min(filledRows, kRows),
                            {kRowHitTo.x - kRowHitFrom.x, kRowHitTo.y - kRowHitFrom.y});
}

// A fixed rectangle, not tied to the window's position.
bool UIQuestWindow::DetailPaneClicked() const { return IsUIClickInRect({18.0f, 100.0f}, {182.0f, 206.0f}); }

void UIQuestWindow::ClearDetail()
{
    for (GAME_CUILabelObject* line : description_) line->SetTextW(u"");
    detail_.Clear();
    empty_->SetTextA("");
}

void UIQuestWindow::ShowEmpty(const char* key)
{
    // The empty message replaces all detail, and the bar can no longer scroll.
    ClearDetail();
    empty_->SetTextA(key);
    detailBar_->SetMaximum(0);
}

void UIQuestWindow::ShowDetail(const UIQuestDetailSubject& subject, std::int32_t scroll)
{
    ClearDetail();
    const QuestData* quest = subject.quest;
    if (quest == nullptr) {
        // Missing quest data shows a not-found line and leaves the pane unscrollable.
        description_[0]->SetTextA("QUESTBOARD_DATA_NOT_FOUND");
        detailBar_->SetMaximum(0);
        return;
    }
    // The description's key is the quest's tag text followed by _DISCRIPT.
    const std::array<std::u16string, 3> lines = SplitQuestDescription(GetMessageTextExpanded(TagText(subject.questId) + "_DISCRIPT"));
    for (std::size_t i = 0; i < lines.size(); ++i) description_[i]->SetTextW(lines[i].c_str());

    detail_.Begin(scroll);
    if (subject.showTown) {
        detail_.Put(FormatUIMessage("QUESTBOARD_ACCEPT_AJITO", {UITagName(subject.townId)}), true, symbols_.Index(GAME_CQuestSymbolSprites::kTown));
    }
    // A limit of -1 days means no limit; only a limited quest gets the limit symbol.
    const bool limited = quest->limitDays != -1;
    const std::int32_t limitIcon = limited ? symbols_.Index(GAME_CQuestSymbolSprites::kLimit) : kNoSprite;
    const std::u16string unlimited = Text("QUESTBOARD_LIMITS_DAYS_UNLIMITED");
    switch (subject.limitLine) {
    case UIQuestLimitLine::kOffer:
    case UIQuestLimitLine::kLimitLeft: {
        // An offer shows the quest's full limit; kLimitLeft shows the days left.
        const std::int32_t days = subject.limitLine == UIQuestLimitLine::kOffer ? quest->limitDays : subject.daysLeft;
        detail_.Put(Text("QUESTBOARD_LIMITS"), true, limitIcon,
                    FormatUIMessage("QUESTBOARD_LIMITS_DAYS", {limited ? UIFullWidthNumber(days) : unlimited}));
        break;
    }
    case UIQuestLimitLine::kAccepted:
        // Once accepted, days left below zero show as unlimited.
        detail_.Put(Text("CURRENT_QUEST_UI_REMAIN_DAYS"), true, limitIcon,
                    subject.daysLeft < 0 ? unlimited : FormatUIMessage("QUESTBOARD_RESET_DAYS", {UIFullWidthNumber(subject.daysLeft)}));
        break;
    }
    detail_.Put(Text("QUESTBOARD_NEEDITEM"), false, kNoSprite);
    for (const ItemCount& needed : quest->neededItems) {
        if (EndsItemList(needed)) break;
        // The needed count comes first, then the count on hand in brackets.
        const std::u16string counts = vesk::text::FormatText(
            u"%ls(%ls)", {UIFullWidthNumber(needed.count), UIFullWidthNumber(UIAvailableItemCount(needed.itemId, false))});
        detail_.Put(UITagName(needed.itemId), true, ItemIcon(needed.itemId), counts);
    }
    detail_.Put(Text("QUESTBOARD_REWARD"), false, kNoSprite);
    // Fuel and money lines appear only for amounts above zero.
    if (quest->fuel > 0) {
        detail_.Put(Text("FUEL"), true, symbols_.Index(GAME_CQuestSymbolSprites::kFuel), UIFullWidthNumber(quest->fuel) + Text("FUEL_UNIT_TEXT"));
    }
    if (quest->money > 0) {
        detail_.Put(Text("MONEY"), true, symbols_.Index(GAME_CQuestSymbolSprites::kMoney), Text("MONEY_MARK") + UIFullWidthNumber(quest->money));
    }
    for (const ItemCount& reward : quest->rewardItems) {
        if (EndsItemList(reward)) break;
        detail_.Put(UITagName(reward.itemId), true, ItemIcon(reward.itemId), UIFullWidthNumber(reward.count));
    }
    detail_.End(*detailBar_);
}

bool UIQuestWindow::WalkFocusByKeys(std::int32_t& focus, std::int32_t& scroll, const std::function<void()>& scrolled) const
{
    const UIFocusMap focusMap(places_);
    // Left and right are both read, so pressing both in one frame walks twice.
    if (IsUIMenuPressed(kUIMenuLeft)) focusMap.Walk(focus, kUIFocusLeft);
    if (IsUIMenuPressed(kUIMenuRight)) focusMap.Walk(focus, kUIFocusRight);
    // Only the detail pane takes up and down here; false leaves the keys to the caller on the
    // list.
    if (focus != kQuestFocusDetail) return false;
    std::int32_t step = 0;
    if (IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuUp)) step = -1;
    if (IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuDown)) step = 1;
    if (step == 0) return true;
    detailBar_->SetValue(scroll + step);
    // scroll is read back from the bar, not set to scroll + step, so it keeps whatever value the
    // bar holds after the move.
    scroll = detailBar_->Value();
    scrolled();
    return true;
}

void UIQuestWindow::GiveWheelToHoveredBar() const
{
    GiveWheelToHoveredArea({{detailBar_, kDetailWheelFrom, kDetailWheelTo}, {listBar_, kListWheelFrom, kListWheelTo}});
}

bool UIQuestWindow::FollowListBar(UIListView& list) const
{
    // The cursor sound plays only when the list moved to follow its bar.
    if (!list.Follow(*listBar_)) return false;
    PlayUISE(kSeUICursor);
    return true;
}

bool UIQuestWindow::FollowDetailBar(std::int32_t& scroll) const
{
    // Copies the bar's value into scroll and reports true only when it differs.
    if (detailBar_->Value() == scroll) return false;
    scroll = detailBar_->Value();
    return true;
}
