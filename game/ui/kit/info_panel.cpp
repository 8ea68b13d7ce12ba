// The information panel's lines: building them, clearing them, and filling them from the scroll value; and the bar lines.
#include "game/ui/kit/info_panel.h"

#include <algorithm>
#include <string>

#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/widget_builders.h"
#include "game/ui/kit/widgets/ui_label_object.h"
#include "game/ui/kit/widgets/ui_null_object.h"
#include "game/ui/kit/widgets/ui_scroll_bar_object.h"

void UIInfoPanel::BuildSprites(std::vector<GAME_CUIObjectBase*>& list, GAME_CUIObjectBase* parent, const UIInfoPanelLayout& layout)
{
    layout_ = layout;
    // A negative line count gives a panel with no lines; assigning replaces the lines of any
    // earlier build.
    lines_.assign(static_cast<std::size_t>(std::max(layout.lines, 0)), Line{});
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        // Line i stands i line steps below the origin.
        line.group = MakeUIGroupUnder(parent, layout.origin.x, layout.origin.y + kUILineStep * static_cast<float>(i));
        list.push_back(line.group);
        // The first line gets a separator only when asked for above it, or when separators stand
        // below, where every line needs one; otherwise it stays null, which Clear and
        // NextShownLine check.
        if (i > 0 || layout.separatorOnFirst || layout.separatorBelow) {
            line.separator = MakeUIPictureUnder(line.group, "ui_separator_left", layout.separator.x, layout.separator.y);
            list.push_back(line.separator);
        }
        // The icon picture starts without a sprite.
        line.icon = MakeUIPictureUnder(line.group, "", layout.icon.x, layout.icon.y);
        list.push_back(line.icon);
    }
}

void UIInfoPanel::BuildTexts(std::vector<GAME_CUIObjectBase*>& list)
{
    // Needs BuildSprites first: the labels hang on each line's group, at the line's origin.
    for (Line& line : lines_) {
        line.label = MakeUILabel(line.group, "", 0.0f, 0.0f);
        list.push_back(line.label);
        if (layout_.valueRight > 0.0f) {
            // Pivot 1 puts the value's right end at valueRight.
            line.value = MakeUILabel(line.group, "", layout_.valueRight, 0.0f, 1.0f);
            list.push_back(line.value);
        }
    }
}

void UIInfoPanel::Clear()
{
    // Only empties the lines; the scroll and the next line are left for Begin to reset.
    for (Line& line : lines_) {
        line.label->SetTextA("");
        if (line.value != nullptr) line.value->SetTextA("");
        line.icon->SetColor(kUIHidden);
        if (line.separator != nullptr) line.separator->SetColor(kUIHidden);
    }
}

void UIInfoPanel::Begin(std::int32_t scroll)
{
    scroll_ = scroll;
    next_ = -scroll;
}

GAME_CUILabelObject* UIInfoPanel::NextShownLine(bool indented, std::int32_t icon)
{
    // Advances even for lines that are not shown, so End can count the whole text.
    const std::int32_t at = next_++;
    if (at < 0 || at >= static_cast<std::int32_t>(lines_.size())) return nullptr;
    Line& line = lines_[static_cast<std::size_t>(at)];
    const vesk::math::Vec2 place{indented ? layout_.iconTextX : 0.0f, 0.0f};
    line.label->SetPosition(&place);
    line.icon->SetSprite(icon);
    line.icon->SetColor(icon == kNoSprite ? kUIHidden : kUIWhite);
    if (line.separator != nullptr) line.separator->SetColor(kUIWhite);
    // Emptied so that a line put without a value does not keep the last fill's value.
    if (line.value != nullptr) line.value->SetTextW(u"");
    return line.label;
}

void UIInfoPanel::Put(std::u16string_view text, bool indented, std::int32_t icon, std::u16string_view value)
{
    GAME_CUILabelObject* label = NextShownLine(indented, icon);
    if (label == nullptr) return;
    // Copied because a string_view need not end in a null character.
    label->SetTextW(std::u16string(text).c_str());
    // The line NextShownLine just returned, since it advanced next_.
    const Line& line = lines_[static_cast<std::size_t>(next_ - 1)];
    if (line.value != nullptr && !value.empty()) line.value->SetTextW(std::u16string(value).c_str());
}

void UIInfoPanel::PutKey(const char* key, bool indented, std::int32_t icon)
{
    if (GAME_CUILabelObject* label = NextShownLine(indented, icon)) label->SetTextA(key);
}

void UIInfoPanel::End(GAME_CUIScrollBarObject& bar) const
{
    // Under the text's last line no separator.
    const std::int32_t last = next_ - 1;
    if (layout_.separatorBelow && last >= 0 && last < static_cast<std::int32_t>(lines_.size())) {
        // Only acts when the text's last line is shown; with separatorBelow every line has a
        // separator, so it is not null.
        lines_[static_cast<std::size_t>(last)].separator->SetColor(kUIHidden);
    }
    // next_ + scroll_ is the number of lines put: 12 lines into a 5-line panel give a maximum of
    // 7, and 3 lines give 0.
    bar.SetMaximum(std::max(next_ + scroll_ - static_cast<std::int32_t>(lines_.size()), 0));
}

void UIInfoBarLine::BuildSprites(std::vector<GAME_CUIObjectBase*>& list, GAME_CUIObjectBase* parent, vesk::math::Vec2 frameAt,
                                 const UIInfoBarLineLayout& layout, std::uint32_t barColor)
{
    layout_ = layout;
    frame_ = MakeUIPictureUnder(parent, "ui_room_hpbar_frame", frameAt.x, frameAt.y);
    list.push_back(frame_);
    // The gauge hangs on a group at the bar's offset inside the frame.
    GAME_CUINullObject* anchor = MakeUIGroupUnder(frame_, layout.bar.x, layout.bar.y);
    list.push_back(anchor);
    bar_ = MakeUIGaugeFill(anchor, layout.barSprite, barColor, layout.barLength, layout.barHeight);
    list.push_back(bar_.picture);
}

void UIInfoBarLine::BuildTexts(std::vector<GAME_CUIObjectBase*>& list, const char* labelKey)
{
    label_ = MakeUILabel(frame_, labelKey, layout_.label.x, layout_.label.y);
    value_ = MakeUILabel(frame_, "", layout_.value.x, layout_.value.y, layout_.valuePivot);
    list.push_back(label_);
    list.push_back(value_);
}

void UIInfoBarLine::Show(std::u16string_view value, float share, std::uint32_t barColor)
{
    // Does nothing before BuildSprites.
    if (frame_ == nullptr) return;
    frame_->SetColor(kUIWhite);
    value_->SetTextW(std::u16string(value).c_str());
    bar_.picture->SetColor(barColor);
    // A share of 1.3 draws a full bar, and one below 0 an empty bar.
    bar_.Show(std::clamp(share, 0.0f, 1.0f));
}

void UIInfoBarLine::SetLabel(std::u16string_view text)
{
    if (label_ != nullptr) label_->SetTextW(std::u16string(text).c_str());
}

void UIInfoBarLine::SetLabelKey(const char* key)
{
    if (label_ != nullptr) label_->SetTextA(key);
}

void UIInfoBarLine::Hide()
{
    if (frame_ == nullptr) return;
    frame_->SetColor(kUIHidden);
    bar_.picture->SetColor(kUIHidden);
    // The label is emptied too, so a line shown again needs its label set again.
    if (label_ != nullptr) label_->SetTextW(u"");
    if (value_ != nullptr) value_->SetTextW(u"");
}

std::uint32_t UIInfoBarLine::BarColor() const { return bar_.picture != nullptr ? bar_.picture->Color() : kUIHidden; }

float UIInfoBarLine::Share() const
{
    // Read back from the bar's horizontal scale over its full scale; 0 before the bar is built or
    // with no full scale, so there is no division by zero.
    return bar_.picture != nullptr && bar_.fullScale > 0.0f ? bar_.picture->GetScale()->x / bar_.fullScale : 0.0f;
}
