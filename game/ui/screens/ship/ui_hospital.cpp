// The hospital screen (slot 16): an infirmary's patients with what each needs, their cure ordered after a question, and the room's task page.
#include "game/ui/screens/ship/ui_hospital.h"

#include <vector>

#include "game/model/object/object_actor.h"
#include "game/model/ship/task_manager.h"
#include "game/services/data/record_entries.h"
#include "game/services/data/static_lookups.h"
#include "game/services/data/tag.h"
#include "game/services/player/player_data.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_text.h"

namespace {

// The treatment id checked for first-aid entries, which have no debuff record to supply one.
constexpr std::uint32_t kHealTask = MakeTag("THHP");

// The shared crew-care screen is driven by this layout: patient and task tab texts, the empty-list
// text, debuff traits over five lines, the list focused at opening and the question centred.
UICrewCareLayout HospitalLayout()
{
    UICrewCareLayout layout{.firstTabKey = "HOSPITAL_TAB_TEXT_ACTOR",
                            .taskTabKey = "HOSPITAL_TAB_TEXT_TASK",
                            .noMemberKey = "HOSPITAL_NO_PATIENT",
                            .slot = kSlotHospital,
                            .traits = UICrewTrait::kDebuff,
                            .traitLines = 5,
                            .focusListOnOpening = true,
                            .questionCentred = true};
    // Tab change switches pages, the scroll bar takes no focus, and both tabs lead sideways to the
    // skip arrows.
    layout.taskPage.tabChangeSwitches = true;
    layout.taskPage.scrollBarFocus = false;
    layout.taskPage.taskTabLeadsToSkip = true;
    layout.taskPage.otherTabLeadsToSkip = true;
    // The patient tab has no way down and the crew panel none up: only the panel's own moves sound there.
    layout.taskPage.crewKeysAlwaysSound = false;
    layout.taskPage.otherTabKeysAlwaysSound = false;
    return layout;
}

// The treated debuff of a cure entry (none for first aid or an empty slot).
std::uint32_t DebuffOf(const UICrewCareEntry& entry)
{
    // A slot k above 0 reads debuffs[k - 1], so slot 1 is the first debuff; slot 0, slots past 2,
    // a missing member or a slot without a record give kNoId.
    if (entry.member == nullptr || entry.slot == GAME_CUIHospital::kHealSlot || entry.slot > 2) return kNoId;
    const auto& slot = entry.member->status.debuffs[entry.slot - 1];
    return slot.record != nullptr ? slot.id : kNoId;
}

}  // namespace

GAME_CUIHospital::GAME_CUIHospital(const UIScreenContext& context) : GAME_CUICrewCareScreen(context, HospitalLayout()) {}

bool GAME_CUIHospital::CollectEntriesOf(GAME_CObjectActor* member)
{
    const GAME_CActorStatus& status = member->status;
    // HP is compared against maxHp times 1000, widened to 64 bits so the product cannot overflow;
    // with maxHp 50 the bar is 50000, and hp 49999 adds a first-aid row. A false from AddEntry
    // stops collecting and is passed on.
    if (std::int64_t{status.hp} < std::int64_t{status.computed.maxHp} * 1000 && !AddEntry(member, kHealSlot)) return false;
    for (std::uint32_t slot = 0; slot < status.debuffs.size(); ++slot) {
        const auto& debuff = status.debuffs[slot];
        // Each filled debuff slot k becomes entry slot k + 1, matching DebuffOf.
        if (debuff.id != kNoId && debuff.record != nullptr && !AddEntry(member, slot + 1)) return false;
    }
    return true;
}

std::u16string GAME_CUIHospital::RowText(const UICrewCareEntry& entry) const
{
    if (entry.member == nullptr) return u"";
    if (entry.slot == kHealSlot) return FormatUIMessage("HOSPITAL_TASK_HEAL_HP", {MemberName(*entry.member)});
    const std::uint32_t debuff = DebuffOf(entry);
    // A debuff slot that has since emptied shows as an empty row.
    if (debuff == kNoId) return u"";
    return FormatUIMessage("HOSPITAL_TASK_HEAL_DEBUFF", {MemberName(*entry.member), UITagName(debuff)});
}

bool GAME_CUIHospital::MayChoose(const UICrewCareEntry& entry, bool byKey)
{
    // By key the decide sound plays before the checks, so even a refused choice sounds; by pointer
    // it plays only once the choice passes.
    if (byKey) PlayUISE(kSeUIDecide);
    // The model knows a cure by its record's id; a debuff without a cure has no record.
    std::uint32_t treatment = kHealTask;
    if (entry.slot != kHealSlot) {
        const TaskData* cure = FindTreatmentData(DebuffOf(entry));
        if (cure == nullptr) return false;
        treatment = cure->id;
    }
    // The model rules whether this member may be the patient of this treatment in the screen's
    // room.
    if (!CanTargetActorInRoom(kTaskPatient, treatment, target, entry.member)) return false;
    if (!byKey) PlayUISE(kSeUIDecide);
    return true;
}

void GAME_CUIHospital::AskAbout(const UICrewCareEntry& chosen)
{
    const std::u16string name = MemberName(*chosen.member);
    // First aid asks without an item list.
    if (chosen.slot == kHealSlot) {
        Ask(FormatUIMessage("HOSPITAL_CURE_TARGET_HP", {name}));
        return;
    }
    const TaskData* cure = FindTreatmentData(DebuffOf(chosen));
    const std::u16string cureName = cure != nullptr ? UITagName(cure->id) : u"";
    // What the cure uses, against what the ship holds of it that no task has claimed.
    std::vector<UIDialogItem> items;
    if (cure != nullptr) {
        // Only the materials before the first unused entry are listed.
        const std::size_t used = CountLeadingEntries<ItemCount>(cure->materials, IsUnusedItemCount);
        for (std::size_t k = 0; k < used; ++k) {
            const ItemCount& need = cure->materials[k];
            const std::int64_t available = UIAvailableItemCount(need.itemId, false);
            const ItemData* item = FindItemData(need.itemId);
            // Each line reads name, colon, needed count and in brackets the available count, all
            // in full-width digits; needing 2 with 1 available colours the line as short, 2 or
            // more as normal text.
            items.push_back({.text = UITagName(need.itemId) + u"：" + UIFullWidthNumber(need.count) + u"（" + UIFullWidthNumber(available) + u"）",
                             .icon = item != nullptr ? item->iconSprite : kNoSprite,
                             .color = GetUIColor(available >= need.count ? kUIColorText : kUIColorShort)});
        }
    }
    // With no cure data the cure name is empty and no items follow.
    Ask(FormatUIMessage("HOSPITAL_CURE_TARGET_DEBUFF", {name, cureName}), items);
}

GAME_CTaskRequest GAME_CUIHospital::OrderRequest(const UICrewCareEntry& chosen, std::int32_t room) const
{
    // First aid passes 0 where a cure passes the debuff id; the member is set on the request
    // afterwards.
    GAME_CTaskRequest request = MakePatientRequest(room, 0, chosen.slot == kHealSlot ? 0 : DebuffOf(chosen), 0);
    request.actor = chosen.member;
    return request;
}

std::u16string GAME_CUIHospital::OrderedText(const UICrewCareEntry& chosen) const
{
    // The text naming the member whose treatment was ordered.
    return FormatUIMessage("HOSPITAL_TASK_HEAL_RESERVED", {MemberName(*chosen.member)});
}
