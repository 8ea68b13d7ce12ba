// The event choice window: up to three choices offered during a scripted event, one instance for the game.
#include "game/ui/screens/story/event_selection.h"

#include "game/services/input/input_actions.h"
#include "game/services/input/input_map.h"
#include "game/ui/kit/text_lines.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_screen.h"
#include "game/ui/kit/widget_builders.h"
#include "game/ui/kit/widgets/ui_category_change_object.h"

using vesk::math::Vec2;

namespace {

// The single window, created on first use by GetEventSelection and deleted and reset to null by
// DestroyEventSelection; PeekEventSelection reads it without creating one.
GAME_CUIEventSelectionObject* g_eventSelection = nullptr;

constexpr float kRowX = 265.0f;
// The row under the cursor is drawn this far left of the others, so it sits at x 206 against 265.
constexpr float kCursorShift = 59.0f;
// Rows with no choice are parked at this x, far to the right of the canvas, instead of being
// hidden.
constexpr float kOffScreenX = 10000.0f;
// Width and height of the click rectangle, measured from a row's top-left position in
// rowPositions_.
constexpr float kRowWidth = 315.0f;
constexpr float kRowHeight = 66.0f;

}  // namespace

// Builds the whole widget tree once. drawList_ owns every widget and is drawn in its own order, so
// the pictures come before the category switch to 0 and the labels come after it.
GAME_CUIEventSelectionObject::GAME_CUIEventSelectionObject()
{
    root_ = MakeUIGroupNode(0.0f, 0.0f);
    drawList_.push_back(MakeUICategorySwitch(1));
    drawList_.push_back(root_);
    drawList_.push_back(MakeUIPictureUnder(root_, "ui_windowchoices_title_bg", 314.0f, 41.0f));
    drawList_.push_back(MakeUIPictureUnder(root_, "ui_windowchoices_title", 301.0f, 29.0f));
    drawList_.push_back(MakeUIPictureUnder(root_, "ui_windowchoices_title_scan", 314.0f, 42.0f));
    for (std::uint32_t row = 0; row < kChoiceCount; ++row) {
        // Every row starts parked off screen; PlaceRows brings it in once its entry is filled.
        rows_[row] = MakeUIGroupUnder(root_, kOffScreenX, 0.0f);
        drawList_.push_back(rows_[row]);
        drawList_.push_back(MakeUIPictureUnder(rows_[row], "ui_windowchoices_bg", 12.0f, 12.0f));
        drawList_.push_back(MakeUIPictureUnder(rows_[row], "ui_windowchoices", 0.0f, 0.0f));
        drawList_.push_back(MakeUIPictureUnder(rows_[row], "ui_windowchoices_scan", 12.0f, 13.0f));
        drawList_.push_back(MakeUIPictureUnder(rows_[row], "ui_windowchoices_separator", 16.0f, 36.0f));
        drawList_.push_back(MakeUIPictureUnder(rows_[row], "ui_windowchoices_separator", 16.0f, 54.0f));
    }
    drawList_.push_back(MakeUICategorySwitch(0));
    titleLabel_ = MakeUILabel(root_, "", 322.0f, 46.0f);
    drawList_.push_back(titleLabel_);
    for (std::uint32_t row = 0; row < kChoiceCount; ++row) {
        // Reserves room for three lines' worth of text (384 characters) for the text SetChoice
        // stores here.
        entries_[row].pending.reserve(kLineChars * kLinesPerChoice);
        for (std::uint32_t line = 0; line < kLinesPerChoice; ++line) {
            // Line labels sit 18 units apart, at y 19, 37 and 55 inside the row.
            entries_[row].labels[line] = MakeUILabel(rows_[row], "", 19.0f, 19.0f + 18.0f * static_cast<float>(line));
            drawList_.push_back(entries_[row].labels[line]);
        }
    }
}

// drawList_ holds every widget made in the constructor, including root_, the rows and the labels,
// so this deletes all of them.
GAME_CUIEventSelectionObject::~GAME_CUIEventSelectionObject() { DeleteWidgets(drawList_); }

// Resets the title, the cursor and the answer (-1 until Decide). It leaves the choices alone;
// ClearChoices empties them. requested_ = 1 makes the next Update start the slide in.
void GAME_CUIEventSelectionObject::Open()
{
    title_.Assign(u"");
    titleLabel_->SetTextW(u"");
    cursor_ = 0;
    answer_ = -1;
    requested_ = 1;
    active_ = 1;
    InitTween(slide_, 0.0f, 0.0f, UIMover::kSlideFrames, 0);
    // The slide runs down from one canvas height above. The root is placed there at once so it
    // does not show at its resting place before the first Update.
    RestartTweenFrom(slide_, {0.0f, -kCanvasHeight});
    const Vec2 start{0.0f, -kCanvasHeight};
    root_->SetPosition(&start);
    root_->UpdateTree(false);
}

void GAME_CUIEventSelectionObject::Close()
{
    // A window that is not active has nothing to close.
    if (active_ == 0) return;
    // State 3 slides the root up and out. When that tween finishes, Update requests 0, which
    // clears active_.
    requested_ = 3;
    InitTween(slide_, 0.0f, -kCanvasHeight, UIMover::kSlideFrames, 0);
    RestartTweenFrom(slide_, {0.0f, 0.0f});
    const Vec2 start{0.0f, 0.0f};
    root_->SetPosition(&start);
    root_->UpdateTree(false);
}

// Empties the pending text, the stored lines and every label, and marks each row unfilled, so the
// next PlaceRows parks all rows off screen.
void GAME_CUIEventSelectionObject::ClearChoices()
{
    for (Entry& entry : entries_) {
        entry.pending.clear();
        for (auto& line : entry.lines) line.Assign(u"");
        for (GAME_CUILabelObject* label : entry.labels) label->SetTextA("");
        entry.filled = false;
    }
}

void GAME_CUIEventSelectionObject::SetChoice(const Choice* choice)
{
    // Null and out-of-range indices are ignored.
    if (choice == nullptr || choice->index >= kChoiceCount) return;
    Entry& entry = entries_[choice->index];
    entry.pending.clear();
    // Old lines are cleared first because LayOut assigns only as many lines as the new text splits
    // into, so a shorter text would otherwise keep the tail of the old one.
    for (auto& line : entry.lines) line.Assign(u"");
    // The text is only stored here; the next Update lays it out into lines and labels.
    entry.pending = choice->text;
    entry.filled = !choice->text.empty();
    // Keeps the cursor inside the array before it is used as an index.
    if (cursor_ >= kChoiceCount) cursor_ = kChoiceCount - 1;
    // The cursor moves only off an empty row. For example, with the cursor at 0 and row 0 empty,
    // setting row 1 moves it to 1; setting row 0 afterwards leaves it at 1.
    if (!entries_[cursor_].filled && entry.filled) cursor_ = choice->index;
}

void GAME_CUIEventSelectionObject::SetTitle(const char16_t* text)
{
    title_.Assign(text);
    // The label is given title_'s buffer, so the text is first copied into the fixed-size title_.
    titleLabel_->SetTextW(title_.c_str());
}

void GAME_CUIEventSelectionObject::LayOut(Entry& entry)
{
    // Splits into at most three lines of at most 127 characters each (one less than kLineChars);
    // anything beyond is dropped.
    const std::vector<std::u16string> lines =
        SplitTextLines(entry.pending, {.maxLines = kLinesPerChoice, .maxLineLength = kLineChars - 1, .ends = TextLineEnds::kRunsBreakOnce});
    for (std::size_t i = 0; i < lines.size(); ++i) entry.lines[i].Assign(lines[i].c_str());
    // All three labels are set, so lines the text did not reach show the empty strings SetChoice
    // left.
    for (std::uint32_t i = 0; i < kLinesPerChoice; ++i) entry.labels[i]->SetTextW(entry.lines[i].c_str());
    // Clearing pending makes Update lay out each SetChoice only once.
    entry.pending.clear();
}

std::uint32_t GAME_CUIEventSelectionObject::CountChoices() const
{
    std::uint32_t count = 0;
    for (const Entry& entry : entries_) count += entry.filled ? 1 : 0;
    return count;
}

// Rows are laid out by how many are filled and in row order, not by index. For example, with rows
// 0 and 2 filled the count is 2, so row 0 goes to y 102 and row 2 to y 218 while row 1 stays
// parked. The positions are also kept in rowPositions_ for the click test.
void GAME_CUIEventSelectionObject::PlaceRows()
{
    static constexpr float kThree[3] = {74.0f, 167.0f, 260.0f};
    static constexpr float kTwo[2] = {102.0f, 218.0f};
    const std::uint32_t count = CountChoices();
    std::uint32_t placed = 0;
    for (std::uint32_t row = 0; row < kChoiceCount; ++row) {
        Vec2 position{kOffScreenX, 0.0f};
        if (entries_[row].filled) {
            if (count == 3) position = {kRowX, kThree[placed]};
            if (count == 2) position = {kRowX, kTwo[placed]};
            if (count == 1) position = {kRowX, 167.0f};
            ++placed;
            // Applied after placement, so the shift never changes the vertical slot.
            if (row == cursor_) position.x -= kCursorShift;
        }
        rowPositions_[row] = position;
        rows_[row]->SetPosition(&position);
    }
}

void GAME_CUIEventSelectionObject::Decide()
{
    PlayUISE(kSeUIDecide);
    // Scripts read the choice through Answer(), which stays -1 until this runs.
    answer_ = static_cast<std::int32_t>(cursor_);
}

bool GAME_CUIEventSelectionObject::Update(bool input)
{
    // Pending text is laid out before the tree update, so new labels are current in this frame.
    for (Entry& entry : entries_) {
        if (!entry.pending.empty()) LayOut(entry);
    }
    // state_ takes up requested_ once per frame: 0 hidden, 1 sliding in, 2 shown, 3 sliding out.
    // The change to 0 clears active_ and returns the input as it came.
    if (requested_ != state_) {
        state_ = requested_;
        if (state_ == 0) {
            active_ = 0;
            return input;
        }
    }
    if (state_ == 1 || state_ == 3) {
        TweenPoint point{0.0f, 0.0f};
        UpdateTweenEaseOut(slide_, point);
        const Vec2 position{point.x, point.y};
        root_->SetPosition(&position);
        // Requests the next state when the slide ends; it is applied on the following frame.
        if (IsTweenFinished(slide_)) requested_ = state_ == 1 ? 2 : 0;
        // Input is withheld while the window slides.
        input = false;
    } else if (root_->IsAnyDecided()) {
        input = false;
    }
    input = root_->UpdateTree(input);
    PlaceRows();
    // From here the window keeps the input: every remaining path returns false.
    if (!input) return false;

    for (std::uint32_t row = 0; row < kChoiceCount; ++row) {
        if (!entries_[row].filled) continue;
        const Vec2 at = rowPositions_[row];
        if (!IsUIClickInRect(at, {at.x + kRowWidth, at.y + kRowHeight})) continue;
        // Clicking the cursor's row decides it; clicking another filled row only moves the cursor
        // there.
        if (row == cursor_) {
            Decide();
        } else {
            cursor_ = row;
            PlayUISE(kSeUICursor);
        }
        return false;
    }
    if (IsUIActionTriggered(kActionDecide)) {
        Decide();
        return false;
    }
    const bool up = IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuUp);
    // Up wins when both directions are reported in the same frame.
    const bool down = !up && IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuDown);
    if (up || down) {
        const std::uint32_t start = cursor_;
        std::uint32_t next = cursor_;
        // Steps round the rows, wrapping, to the next filled one and stops on returning to the
        // start. For example, with rows 0 and 2 filled and the cursor at 0, down skips row 1 and
        // lands on 2, and up wraps straight to 2.
        for (std::uint32_t i = 0; i < kChoiceCount; ++i) {
            next = up ? (next + kChoiceCount - 1) % kChoiceCount : (next + 1) % kChoiceCount;
            if (next == start) break;
            if (entries_[next].filled) {
                cursor_ = next;
                break;
            }
        }
        // The cursor sound plays only when the cursor actually moved.
        if (cursor_ != start) PlayUISE(kSeUICursor);
    }
    return false;
}

void GAME_CUIEventSelectionObject::Draw()
{
    // Widgets draw in drawList_ order, then the queued sprites are flushed.
    DrawWidgets(drawList_);
    FlushUISprites();
}

GAME_CUIEventSelectionObject* GetEventSelection()
{
    if (g_eventSelection == nullptr) g_eventSelection = new GAME_CUIEventSelectionObject;
    return g_eventSelection;
}

GAME_CUIEventSelectionObject* PeekEventSelection() { return g_eventSelection; }

void DestroyEventSelection()
{
    // After this, GetEventSelection would create a new window.
    delete g_eventSelection;
    g_eventSelection = nullptr;
}
