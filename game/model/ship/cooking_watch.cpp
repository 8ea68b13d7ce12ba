// Whether a kitchen's cooking order waits for an ingredient the ship no longer has, and the one notice that says so.
#include "game/model/ship/cooking_watch.h"

#include "framework/text/format_text.h"
#include "game/model/ship/ship_world.h"
#include "game/model/ship/task_base.h"
#include "game/model/ship/task_manager.h"
#include "game/model/stores/food_storage.h"
#include "game/model/stores/stored_items.h"
#include "game/services/data/static_lookups.h"
#include "game/services/data/tag.h"
#include "game/services/text/message_text.h"

namespace {


}  // namespace

// Tasks are walked in list order, passing over null, finished and non-cooking ones and those whose
// room's food store is missing or full. Each ingredient of the recipe for the store's food is
// checked up to the first unused entry. An ingredient is missing when what the task already holds
// plus what is aboard falls short: needing 3 with 1 held and 1 aboard gives 2 < 3, and that id is
// returned.
std::uint32_t FindMissingIngredient(const GAME_CTaskManager& tasks)
{
    for (const GAME_CTaskBase* task : tasks.tasks) {
        if (task == nullptr || task->IsFinished() || task->GetKind() != kTaskCooking) continue;
        const GAME_CFoodStorage* store = FindFoodStorage(task->GetRoomIndex());
        // A full store waits for no cook.
        if (store == nullptr || store->GetCount() >= store->GetCapacity()) continue;
        const CookingRecipe* recipe = FindCookingRecipe(*store->GetFoodId());
        if (recipe == nullptr) continue;
        for (const ItemCount& ingredient : recipe->ingredients) {
            if (IsUnusedItemCount(ingredient)) break;
            if (task->CountMaterial(ingredient.itemId) + CountItemAboard(ingredient.itemId) < ingredient.count) {
                return ingredient.itemId;
            }
        }
    }
    return kNoId;
}

void CookingNotice::Update(const GAME_CTaskManager& tasks)
{
    const std::uint32_t missing = FindMissingIngredient(tasks);
    // Posts only when the result changes. told_ also becomes kNoId when cooking can go on, so the
    // same ingredient going missing later is told again.
    if (missing == told_) return;
    told_ = missing;
    if (missing == kNoId) return;
    const std::u16string name = GetMessageTextExpanded(TagText(missing));
    ship_world::PostMessage(vesk::text::FormatText(GetMessageTextOrKey("OLIF_COOK_NO_INGREDIENT"), {std::u16string_view(name)}),
                            ship_world::kMessageKindShip);
}
