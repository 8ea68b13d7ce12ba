// One crew member as the room windows and the crew screens show it: the name, meters in three-digit rows or as "now/most" with a bar, and the skill, buff and debuff lines.
#include "game/ui/screens/crew/crew_row.h"

#include <algorithm>
#include <string>

#include "game/model/object/object_actor.h"
#include "game/services/data/tag.h"
#include "game/services/text/actor_names.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/info_panel.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_text.h"

using vesk::math::Vec2;

// Digit pictures 0 to 9 are looked up by index. A step of zero or less falls back to the width of
// the "0" picture.
void UIThreeDigits::Build(std::vector<GAME_CUIObjectBase*>& list, GAME_CUIObjectBase* parent, Vec2 at, float step)
{
    for (std::size_t digit = 0; digit < sprites_.size(); ++digit) sprites_[digit] = FindUISprite("ui_text_num_" + std::to_string(digit));
    if (step <= 0.0f) step = UISpriteSize(sprites_[0]).x;
    for (std::size_t k = 0; k < digits_.size(); ++k) {
        // Digits are placed left to right, so digits_[0] is the most significant; each starts
        // showing 0.
        digits_[k] = MakeUIPictureUnder(parent, "ui_text_num_0", at.x + step * static_cast<float>(k), at.y);
        list.push_back(digits_[k]);
    }
}

void UIThreeDigits::Show(std::int64_t value)
{
    // The value is clamped to 0 to kLargest before it is split into digits.
    shown_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kLargest));
    std::int32_t rest = shown_;
    // Digits are filled from the right, with leading zeros shown; for example, 42 in three places
    // shows 0, 4, 2.
    for (std::size_t k = digits_.size(); k-- > 0;) {
        // A missing digit object still takes its place value.
        if (digits_[k] != nullptr) digits_[k]->SetSprite(sprites_[static_cast<std::size_t>(rest % 10)]);
        rest /= 10;
    }
}

// Panel rows draw their frame pictures, stamina and calorie digits 6 apart, and one trait line per
// kind at x 77.
UICrewRowLayout UICrewRowLayout::Panel(Traits traits)
{
    UICrewRowLayout layout;
    layout.panelPictures = true;
    layout.name = {24.0f, 3.0f};
    layout.digits = {{.meter = UICrewMeter::kStamina, .at = {28.0f, 19.0f}}, {.meter = UICrewMeter::kCalorie, .at = {28.0f, 25.0f}}};
    layout.traits = traits;
    layout.traitAt = {Vec2{77.0f, 0.0f}, Vec2{77.0f, kUILineStep}, Vec2{77.0f, 2.0f * kUILineStep}};
    return layout;
}

namespace {

// Indexed by UICrewTrait: skill, buff, debuff.
constexpr const char* kKindIcons[kUICrewTraitKinds] = {"ui_icon_skill", "ui_icon_buff", "ui_icon_nerf"};
// Rows off the canvas draw nothing and take no pointer.
constexpr float kOffCanvas = kCanvasWidth;

std::int32_t MeterValue(const GAME_CActorStatus& status, const UICrewRowLayout::Digits& digits)
{
    switch (digits.meter) {
    // The maximum flag picks the computed maximum; otherwise the current value goes through
    // WholeUnits.
    case UICrewMeter::kHP: return digits.maximum ? status.computed.maxHp : WholeUnits(status.hp);
    case UICrewMeter::kStamina: return digits.maximum ? status.computed.maxStamina : WholeUnits(status.stamina);
    case UICrewMeter::kCalorie: return digits.maximum ? status.computed.maxCalorie : WholeUnits(status.calorie);
    }
    // Any meter outside the switch shows 0.
    return 0;
}

template <typename Slot>
std::array<std::uint32_t, kUICrewTraitSlots> SlotIds(const std::array<Slot, kUICrewTraitSlots>& slots)
{
    // Only the ids of slots 0 and 1 are taken.
    return {slots[0].id, slots[1].id};
}

}  // namespace

// at_ is kept so Show can restore the row's place. Everything hangs under node_, so moving node_
// moves the row. This must run before BuildTexts, which builds under node_.
void UICrewRow::BuildPictures(std::vector<GAME_CUIObjectBase*>& list, GAME_CUIObjectBase* parent, Vec2 at)
{
    at_ = at;
    node_ = MakeUIGroupUnder(parent, at.x, at.y);
    list.push_back(node_);
    if (layout_.panelPictures) {
        list.push_back(MakeUIPictureUnder(node_, "ui_buildmanger_frame", 0.0f, 0.0f));
        list.push_back(MakeUIPictureUnder(node_, "ui_icon_actor", 9.0f, 2.0f));
        // Only the meter signs left of the digits.
        list.push_back(MakeUIPictureCut(node_, "ui_icon_stamina_calorie2", 10.0f, 19.0f, 17.0f, 13.0f));
        for (std::size_t kind = 0; kind < kUICrewTraitKinds; ++kind) {
            const float y = kUILineStep * static_cast<float>(kind);
            list.push_back(MakeUIPictureUnder(node_, kKindIcons[kind], 60.0f, y - 1.0f));
            // Separators go between kinds, none after the last.
            if (kind + 1 < kUICrewTraitKinds) list.push_back(MakeUIPictureUnder(node_, "ui_buildmanger_separator_right", 77.0f, y + 15.0f));
        }
    }
    // One UIThreeDigits per layout entry, built in the layout's order.
    digits_.resize(layout_.digits.size());
    for (std::size_t i = 0; i < digits_.size(); ++i) digits_[i].Build(list, node_, layout_.digits[i].at, layout_.digits[i].step);
}

void UICrewRow::BuildTexts(std::vector<GAME_CUIObjectBase*>& list)
{
    name_ = MakeUILabel(node_, "", layout_.name.x, layout_.name.y);
    list.push_back(name_);
    // With one line per kind there is a single label per kind. Otherwise each slot has a name line
    // and a description line at traitAt.y + slot × slotStep + line × lineStep.
    const bool turns = OneLinePerKind();
    for (std::size_t kind = 0; kind < kUICrewTraitKinds; ++kind) {
        for (std::size_t slot = 0; slot < (turns ? 1 : kUICrewTraitSlots); ++slot) {
            for (std::size_t line = 0; line < (turns ? 1 : 2); ++line) {
                const float y = layout_.traitAt[kind].y + layout_.slotStep * static_cast<float>(slot) + layout_.lineStep * static_cast<float>(line);
                traits_[kind][slot][line] = MakeUILabel(node_, "", layout_.traitAt[kind].x, y);
                list.push_back(traits_[kind][slot][line]);
            }
        }
    }
}

const GAME_CUILabelObject* UICrewRow::TraitLabel(UICrewTrait kind, std::size_t slot, bool description) const
{
    const bool turns = OneLinePerKind();
    // Maps a request onto the labels that exist: the slot is clamped to the last, and with one
    // line per kind, every request falls on the single label.
    return traits_[static_cast<std::size_t>(kind)][turns ? 0 : std::min(slot, kUICrewTraitSlots - 1)][turns || !description ? 0 : 1];
}

void UICrewRow::StepTraitTurn()
{
    // turn_ flips between 0 and 1 once per kTraitTurnFrames calls.
    if (++turnFrames_ < kTraitTurnFrames) return;
    turnFrames_ = 0;
    turn_ ^= 1;
}

void UICrewRow::ResetTraitTurn()
{
    turnFrames_ = 0;
    turn_ = 0;
}

// All text is blanked and digits are set to 0; labels not yet built are skipped.
void UICrewRow::Empty()
{
    if (name_ != nullptr) name_->SetTextW(u"");
    for (UIThreeDigits& digits : digits_) digits.Show(0);
    for (auto& kind : traits_) {
        for (auto& slot : kind) {
            for (GAME_CUILabelObject* line : slot) {
                if (line != nullptr) line->SetTextW(u"");
            }
        }
    }
}

void UICrewRow::Show(const GAME_CObjectActor* actor)
{
    // Does nothing before BuildPictures.
    if (node_ == nullptr) return;
    Empty();
    // Without an actor, the row moves kOffCanvas to the right, off the canvas; with one, it
    // returns to at_.
    const Vec2 at{actor != nullptr ? at_.x : at_.x + kOffCanvas, at_.y};
    node_->SetPosition(&at);
    if (actor == nullptr) return;
    const GAME_CActorStatus& status = actor->status;
    if (name_ != nullptr) name_->SetTextW(RomanizeKanaPair(std::u16string_view(status.name)).c_str());
    for (std::size_t i = 0; i < digits_.size(); ++i) digits_[i].Show(MeterValue(status, layout_.digits[i]));
    ShowTraits(UICrewTrait::kSkill, SlotIds(status.skills));
    ShowTraits(UICrewTrait::kBuff, SlotIds(status.buffs));
    ShowTraits(UICrewTrait::kDebuff, SlotIds(status.debuffs));
}

void UICrewRow::ShowTraits(UICrewTrait kind, const std::array<std::uint32_t, kUICrewTraitSlots>& ids)
{
    auto& lines = traits_[static_cast<std::size_t>(kind)];
    // Each set id is written into the same label in turn, so with both set, the second one's name
    // stays.
    if (layout_.traits == UICrewRowLayout::Traits::kEachWritten) {
        for (const std::uint32_t id : ids) {
            if (IsSlotIdSet(id) && lines[0][0] != nullptr) lines[0][0]->SetTextW(UITagName(id).c_str());
        }
        return;
    }
    if (layout_.traits == UICrewRowLayout::Traits::kTakingTurns) {
        // A single trait stays; two take turns.
        const bool both = IsSlotIdSet(ids[0]) && IsSlotIdSet(ids[1]);
        // turn_ chooses when both traits are set, otherwise the one that is set. With neither set,
        // slot 1 is picked and nothing is written.
        const std::size_t slot = both ? turn_ : (IsSlotIdSet(ids[0]) ? 0 : 1);
        if (lines[0][0] != nullptr && IsSlotIdSet(ids[slot])) lines[0][0]->SetTextW(UITagName(ids[slot]).c_str());
        return;
    }
    // Otherwise each set slot gets its name and a description fitted to kDescriptionWidth, from
    // the tag's text key with "_DISCRIPT" appended.
    for (std::size_t slot = 0; slot < kUICrewTraitSlots; ++slot) {
        if (!IsSlotIdSet(ids[slot]) || lines[slot][0] == nullptr) continue;
        lines[slot][0]->SetTextW(UITagName(ids[slot]).c_str());
        lines[slot][1]->SetTextW(UIFittedText(GetMessageTextExpanded(TagText(ids[slot]) + "_DISCRIPT"), kDescriptionWidth).c_str());
    }
}

namespace {

// Keys in the order of rows_: HP, stamina, calorie.
constexpr std::array<const char*, 3> kMeterNames{"MINDCONTROL_ACTOR_HP", "MINDCONTROL_ACTOR_STAMINA", "MINDCONTROL_ACTOR_CALORIE"};

}  // namespace

void UICrewMeters::BuildPictures(std::vector<GAME_CUIObjectBase*>& list, GAME_CUIObjectBase* parent)
{
    for (std::size_t meter = 0; meter < rows_.size(); ++meter) {
        // Rows stack step apart, starting at layout_.first.
        const Vec2 at{layout_.first.x, layout_.first.y + layout_.step * static_cast<float>(meter)};
        rows_[meter].BuildSprites(list, parent, at, layout_.row, layout_.colors[meter]);
    }
}

void UICrewMeters::BuildTexts(std::vector<GAME_CUIObjectBase*>& list)
{
    for (UIInfoBarLine& row : rows_) row.BuildTexts(list);
}

void UICrewMeters::Show(const GAME_CActorStatus& status)
{
    ShowRow(0, status.hp, status.computed.maxHp, layout_.colors[0]);
    // Stamina counts as spent at zero or fewer whole units or while the exhausted flag is set. The
    // warning colour is used only when the layout asks for it.
    const bool spent = WholeUnits(status.stamina) <= 0 || (status.flags & GAME_CActorStatus::kFlagExhausted) != 0;
    ShowRow(1, status.stamina, status.computed.maxStamina, spent && layout_.staminaWarns ? kStaminaWarningColor : layout_.colors[1]);
    ShowRow(2, status.calorie, status.computed.maxCalorie, layout_.colors[2]);
}

void UICrewMeters::ShowRow(std::size_t meter, std::int32_t thousandths, std::int32_t maximum, std::uint32_t barColor)
{
    const std::int32_t now = WholeUnits(thousandths);
    UIInfoBarLine& row = rows_[meter];
    row.SetLabelKey(kMeterNames[meter]);
    // A maximum of 0 shows an empty bar rather than a division by it.
    const float share = maximum > 0 ? static_cast<float>(now) / static_cast<float>(maximum) : 0.0f;
    // Both numbers are shown full width as "now/most". The share is not clamped, so a value above
    // the maximum gives more than 1.
    row.Show(vesk::text::FormatText(u"%ls/%ls", {UIFullWidthNumber(now), UIFullWidthNumber(maximum)}), share, barColor);
}

void UICrewMeters::Hide()
{
    for (UIInfoBarLine& row : rows_) row.Hide();
}

UICrewTraits UICrewTraits::Of(const GAME_CActorStatus& status)
{
    UICrewTraits traits;
    const auto add = [&](UICrewTrait kind, std::uint32_t id, const void* record) {
        // Only entries with an id and a record are kept, packed in the order skills, buffs,
        // debuffs; count is the number kept.
        if (id != kNoId && record != nullptr) traits.entries[traits.count++] = {kind, id};
    };
    for (const auto& slot : status.skills) add(UICrewTrait::kSkill, slot.id, slot.record);
    for (const auto& slot : status.buffs) add(UICrewTrait::kBuff, slot.id, slot.record);
    for (const auto& slot : status.debuffs) add(UICrewTrait::kDebuff, slot.id, slot.record);
    return traits;
}

void PutUICrewTrait(UIInfoPanel& panel, const UICrewTraitEntry& trait, const UICrewTraitLines& lines)
{
    // The kind's icon is used only when the lines carry icons.
    const std::int32_t icon = lines.icons ? FindUISprite(kKindIcons[static_cast<std::size_t>(trait.kind)]) : kNoSprite;
    panel.Put(UITagName(trait.id), lines.icons, icon);
    panel.Put(GetMessageTextExpanded(TagText(trait.id) + "_DISCRIPT"), lines.icons, kNoSprite);
    // Blank lines pad each trait to linesEach lines; with linesEach of 2 or less, none are added,
    // and a value of 4 adds two.
    for (int line = 2; line < lines.linesEach; ++line) panel.Put(u"", lines.icons, kNoSprite);
}
