// The field-object manager: making and clearing the pools, the step and the draw passes, enemies, drop items and sand pillars.
#include "game/model/object/field_object_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/graphics/sprite_registry.h"
#include "game/model/world/game_world.h"
#include "game/model/object/enemy_sprite_pool.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/ship_world.h"
#include "game/model/ship/task_manager.h"
#include "game/services/ui_port/ui_slots.h"

namespace {

// Passed as the sprite group to every lookup in LookUpBalloonSprites, which tries the numbered
// balloon names from 1 up to kBalloonPictures.
constexpr int kUiSpriteGroup = 2;
constexpr int kBalloonPictures = 99;
// Screen slots that, when either is open, let crew members and enemies keep stepping behind the
// game-over screen.
constexpr int kSlotEnding = 46;
constexpr int kSlotStaffRoll = 47;

// A linear search over every slot, nulls included; the free arrays use it so an object already in
// them is not put in a second time.
template <typename T, std::size_t N>
bool Contains(const std::array<T*, N>& slots, const T* object)
{
    return std::find(slots.begin(), slots.end(), object) != slots.end();
}

// Puts the object into the first empty slot; false when there is none.
template <typename T, std::size_t N>
bool PutInFirstEmpty(std::array<T*, N>& slots, T* object)
{
    // Only the first null slot is taken, so the array fills from the front and every other slot
    // keeps its place.
    const auto empty = std::find(slots.begin(), slots.end(), nullptr);
    if (empty == slots.end()) return false;
    *empty = object;
    return true;
}

// Crew members and enemies hold still while an event holds the field, and while the game-over
// screen is up unless the ending or the staff roll plays behind it.
bool AreCrewAndEnemiesHeld()
{
    // With no world, no travel or no route manager, nothing holds the field and the step runs as
    // usual.
    const GAME_CGameWorld* world = PeekGameWorld();
    const GAME_CRouteManager* route = world != nullptr && world->travel ? world->travel->routeManager.get() : nullptr;
    if (route == nullptr) return false;
    if (route->IsHolding()) return true;
    // Example: game over with the staff roll open gives false, so crew and enemies still step.
    return ship_world::IsScreenOpen(kSlotGameOver) && !ship_world::IsScreenOpen(kSlotEnding) &&
           !ship_world::IsScreenOpen(kSlotStaffRoll);
}

}  // namespace

char16_t* CopyWideName64(std::array<char16_t, 64>& buffer, std::u16string_view text)
{
    // Zeroing the whole buffer first leaves every unit after the copied text zero, so the result
    // is always terminated.
    buffer = {};
    // At most 63 units are copied: a 100-unit text keeps its first 63 and the last unit stays
    // zero.
    const std::size_t length = std::min(text.size(), buffer.size() - 1);
    std::copy_n(text.begin(), length, buffer.begin());
    return buffer.data();
}

// --- construction and tear-down

GAME_CFieldObjectManager::GAME_CFieldObjectManager()
    : crewPool_(std::make_unique<std::array<GAME_CObjectActor, kCrewPoolSize>>()),
      itemPool_(std::make_unique<std::array<GAME_CObjectItem, kItemPoolSize>>()),
      enemyPool_(std::make_unique<std::array<GAME_CObjectEnemy, kEnemyPoolSize>>()),
      aiPool_(std::make_unique<std::array<GAME_CActorAIBase, kCrewPoolSize>>()),
      balloonPool_(std::make_unique<std::array<GAME_CObjectMesBalloon, kCrewPoolSize>>())
{
    // Each list and free list can hold its whole pool, so pushes during play stay within the
    // reserved space.
    crew.reserve(kCrewPoolSize);
    freeCrew_.reserve(kCrewPoolSize);
    items.reserve(kItemPoolSize);
    freeItems_.reserve(kItemPoolSize);
    enemies.reserve(kEnemyPoolSize);
    freeEnemies_.reserve(kEnemyPoolSize);
    pendingEnemies.reserve(kEnemyPoolSize);
    // The balloon pictures are looked up once here; the English and Korean getters only search the
    // records found.
    LookUpBalloonSprites();
    // Crew slot i is tied to AI slot i and balloon slot i for the manager's life; the links run
    // both ways before the AI is reset with its actor.
    for (std::size_t i = 0; i < kCrewPoolSize; ++i) {
        GAME_CObjectActor& actor = (*crewPool_)[i];
        GAME_CObjectMesBalloon& balloon = (*balloonPool_)[i];
        GAME_CActorAIBase& ai = (*aiPool_)[i];
        actor.balloon = &balloon;
        actor.ai = &ai;
        balloon.owner = &actor;
        ai.Reset(&actor);
        balloon.ResetQueue();
        // Every crew member starts free; none is listed in crew until it is handed out.
        freeCrew_.push_back(&actor);
    }
    for (GAME_CObjectItem& item : *itemPool_) freeItems_.push_back(&item);
    for (GAME_CObjectEnemy& enemy : *enemyPool_) freeEnemies_.push_back(&enemy);
    // Drop items and sand pillars are owned by their vectors; the free arrays hold raw pointers to
    // them, one per slot, so all start free.
    dropItemPool_.reserve(kDropItemPoolSize);
    for (std::size_t i = 0; i < kDropItemPoolSize; ++i) {
        dropItemPool_.push_back(std::make_unique<GAME_CObjectDropItem>());
        freeDropItems_[i] = dropItemPool_.back().get();
    }
    sandPillarPool_.reserve(kSandPillarPoolSize);
    for (std::size_t i = 0; i < kSandPillarPoolSize; ++i) {
        sandPillarPool_.push_back(std::make_unique<GAME_CObjectSandPillar>());
        freeSandPillars_[i] = sandPillarPool_.back().get();
    }
}

GAME_CFieldObjectManager::~GAME_CFieldObjectManager() { Clear(); }

void GAME_CFieldObjectManager::Clear()
{
    // The lists and free lists are emptied before any pool is freed, so none of them points into
    // freed storage.
    crew.clear();
    items.clear();
    enemies.clear();
    pendingEnemies.clear();
    freeCrew_.clear();
    freeItems_.clear();
    freeEnemies_.clear();
    // Assigning {} sets every slot of the fixed arrays to null.
    activeDropItems = {};
    freeDropItems_ = {};
    activeSandPillars = {};
    freeSandPillars_ = {};
    // Crew members reach their balloons and AI as they go, so they go first.
    crewPool_.reset();
    aiPool_.reset();
    balloonPool_.reset();
    itemPool_.reset();
    enemyPool_.reset();
    // Clearing the owning vectors deletes every drop item and sand pillar.
    dropItemPool_.clear();
    sandPillarPool_.clear();
    balloonSprites_.clear();
}

void GAME_CFieldObjectManager::LookUpBalloonSprites()
{
    // Names mesballoon_01 to mesballoon_99 are tried; a name with no base picture is skipped, so
    // records exist only for pictures found.
    for (int number = 1; number <= kBalloonPictures; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "mesballoon_%02d", number);
        const int sprite = vesk::resource::FindSpriteIndex(kUiSpriteGroup, name);
        if (sprite < 0) continue;
        const std::string base(name);
        // The variants are looked up by suffix and stored as the lookup returns them, so a variant
        // that is not found keeps the lookup's not-found value.
        balloonSprites_.push_back({sprite, vesk::resource::FindSpriteIndex(kUiSpriteGroup, base + "_eng"),
                                   vesk::resource::FindSpriteIndex(kUiSpriteGroup, base + "_kr")});
    }
}

std::int32_t GAME_CFieldObjectManager::GetBalloonSpriteEnglish(std::int32_t sprite) const
{
    for (const BalloonSpriteRecord& record : balloonSprites_) {
        // A sprite with no record comes back unchanged, so callers fall back to the base picture.
        if (record.sprite == sprite) return record.english;
    }
    return sprite;
}

std::int32_t GAME_CFieldObjectManager::GetBalloonSpriteKorean(std::int32_t sprite) const
{
    for (const BalloonSpriteRecord& record : balloonSprites_) {
        if (record.sprite == sprite) return record.korean;
    }
    return sprite;
}

// --- the step

void GAME_CFieldObjectManager::Update()
{
    // While held, only crew and enemies skip their step; items, drop items, damage numbers and
    // sand pillars still advance.
    if (!AreCrewAndEnemiesHeld()) {
        UpdateActors();
        UpdateEnemies();
    }
    UpdateItems();
    UpdateDropItems();
    damageNumbers_.AgeDamageNumbers();
    UpdateSandPillars();
    // From the last to the first; an enemy that starts a label in its step leaves the list, so
    // the walk goes by index.
    for (std::size_t i = pendingEnemies.size(); i-- > 0;) {
        // The bound check covers a step that shrinks the list by more than the current entry,
        // leaving i past its end.
        if (i < pendingEnemies.size() && pendingEnemies[i] != nullptr) pendingEnemies[i]->Update();
    }
}

void GAME_CFieldObjectManager::ReturnActor(GAME_CObjectActor* actor)
{
    actor->Release();
    // Whatever way it goes (a death, a dismissal, a loss on the road), no room and no task may
    // still list it: its object is the next one handed out, to a newborn or a recruit, which
    // would take its place in those lists.
    actor->LeaveTaskAndRooms();
    if (GAME_CTaskManager* tasks = ship_world::Tasks()) tasks->ForgetCrewMember(actor);
    // The member leaves the active state and goes back to the free list; the caller erases it from
    // crew.
    actor->active = 0;
    freeCrew_.push_back(actor);
}

void GAME_CFieldObjectManager::UpdateActors()
{
    // Index walk: an update may append crew (a birth) to the list.
    for (std::size_t i = 0; i < crew.size();) {
        // A null entry is dropped without a step; after any erase i stays put, so the entry that
        // moved into place i is not skipped.
        GAME_CObjectActor* actor = crew[i];
        if (actor == nullptr) {
            crew.erase(crew.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        actor->Update();
        // A member that died in its step goes back to its pool in the same pass.
        if (actor->dead != 0) {
            ReturnActor(actor);
            crew.erase(crew.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void GAME_CFieldObjectManager::RetireItem(GAME_CObjectItem* item)
{
    // The carrier's pointer is cleared only while it still points at this item, so a carrier
    // holding another item keeps it.
    if (GAME_CObjectActor* carrier = item->carrier) {
        if (carrier->carriedItem == item) carrier->carriedItem = nullptr;
        item->carrier = nullptr;
    }
    item->Release();
    // dead is reset so the object starts clean when it is handed out again.
    item->dead = 0;
    freeItems_.push_back(item);
}

void GAME_CFieldObjectManager::UpdateItems()
{
    for (std::size_t i = 0; i < items.size();) {
        GAME_CObjectItem* item = items[i];
        if (item == nullptr) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // An item without a valid entry is retired without a step; one that loses its entry during
        // its step is marked dead and retired too.
        bool retire = !item->HasValidEntry();
        if (!retire) {
            item->Update();
            if (!item->HasValidEntry()) item->dead = 1;
            retire = item->dead != 0;
        }
        if (retire) {
            RetireItem(item);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void GAME_CFieldObjectManager::UpdateDropItems()
{
    // The slot is taken by reference, so nulling it removes the drop item from the active array in
    // place.
    for (GAME_CObjectDropItem*& slot : activeDropItems) {
        if (slot == nullptr) continue;
        slot->Update();
        if (slot->dead == 0) continue;
        slot->dead = 0;
        PutInFirstEmpty(freeDropItems_, slot);
        slot = nullptr;
    }
}

// --- drawing

void GAME_CFieldObjectManager::Draw()
{
    const GAME_CShip* ship = ship_world::Ship();
    // Only when both the current and the target state are zoomed out is drawing skipped; during a
    // zoom the objects still draw.
    if (ship != nullptr && ship->body && ship->body->currentState == GAME_CShipBodyRender::kZoomedOut &&
        ship->body->targetState == GAME_CShipBodyRender::kZoomedOut) {
        return;
    }
    for (GAME_CObjectItem* item : items) {
        if (item != nullptr && item->dead == 0) item->Draw();
    }
    for (GAME_CObjectActor* actor : crew) {
        if (actor != nullptr) actor->Draw();
    }
    // Balloons get their own pass after all crew, so no crew body is drawn over another member's
    // balloon.
    for (GAME_CObjectActor* actor : crew) {
        if (actor != nullptr && actor->balloon != nullptr) actor->balloon->Draw();
    }
}

void GAME_CFieldObjectManager::DrawOverlay(const FieldView& view)
{
    for (GAME_CObjectItem* item : items) {
        if (item != nullptr && item->dead == 0) item->DrawOverlay(view);
    }
    // Held members are skipped in the loop; only the last one found in list order is drawn
    // afterwards, with DrawOnView.
    GAME_CObjectActor* lastHeld = nullptr;
    for (GAME_CObjectActor* actor : crew) {
        if (actor == nullptr) continue;
        if (actor->held != 0) {
            lastHeld = actor;
            continue;
        }
        actor->DrawOverlay(view);
    }
    if (lastHeld != nullptr) lastHeld->DrawOnView(view);
    for (GAME_CObjectActor* actor : crew) {
        if (actor != nullptr && actor->balloon != nullptr) actor->balloon->DrawOverlay(view);
    }
}

void GAME_CFieldObjectManager::DrawEnemies()
{
    for (GAME_CObjectEnemy* enemy : enemies) {
        if (enemy != nullptr) enemy->Draw();
    }
}

void GAME_CFieldObjectManager::DrawDropItemsAndPillars()
{
    // Nulls are gaps in the fixed array, not its end.
    for (GAME_CObjectDropItem* drop : activeDropItems) {
        if (drop != nullptr) drop->Draw();
    }
    DrawSandPillars();
}

void GAME_CFieldObjectManager::DrawSandPillars()
{
    for (GAME_CObjectSandPillar* pillar : activeSandPillars) {
        if (pillar != nullptr && pillar->dead == 0) pillar->Draw();
    }
}

// --- enemies

GAME_CObjectEnemy* GAME_CFieldObjectManager::AcquireEnemyObject()
{
    // Handed out from the back of the free list and listed at once through ActivateEnemy; null
    // when all 16 are active.
    if (freeEnemies_.empty()) return nullptr;
    GAME_CObjectEnemy* enemy = freeEnemies_.back();
    freeEnemies_.pop_back();
    ActivateEnemy(enemy);
    return enemy;
}

void GAME_CFieldObjectManager::ActivateEnemy(GAME_CObjectEnemy* enemy)
{
    if (enemy == nullptr) return;
    enemy->dead = 0;
    // The membership check keeps an enemy activated twice from being listed twice.
    if (!IsEnemyActive(enemy)) enemies.push_back(enemy);
}

void GAME_CFieldObjectManager::ReleaseEnemy(GAME_CObjectEnemy* enemy)
{
    // An enemy already in the free list is left alone, so a second release never puts it there
    // twice.
    if (enemy == nullptr || std::find(freeEnemies_.begin(), freeEnemies_.end(), enemy) != freeEnemies_.end()) return;
    enemy->Release();  // its sprite parts go back to their pool
    enemy->dead = 0;
    // No turret goes on aiming at it, nor its room's script shooting it, while it waits in the pool.
    if (GAME_CShip* ship = ship_world::Ship()) ship->ForgetTarget(enemy);
    RemovePendingEnemy(enemy);
    freeEnemies_.push_back(enemy);
}

void GAME_CFieldObjectManager::UpdateEnemies()
{
    for (std::size_t i = 0; i < enemies.size();) {
        GAME_CObjectEnemy* enemy = enemies[i];
        if (enemy != nullptr) enemy->Update();
        // A null entry also goes through ReleaseEnemy, which returns at once for null; either way
        // the entry is erased and i stays put.
        if (enemy == nullptr || enemy->dead != 0) {
            ReleaseEnemy(enemy);
            enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void GAME_CFieldObjectManager::ClearEnemies()
{
    // Each listed enemy is released, then every pool object is released again, free ones included,
    // and the sprite-part pool is reset.
    for (GAME_CObjectEnemy* enemy : enemies) ReleaseEnemy(enemy);
    enemies.clear();
    pendingEnemies.clear();
    for (GAME_CObjectEnemy& enemy : *enemyPool_) enemy.Release();
    if (GAME_CEnemySpritePool* parts = PeekEnemySpritePool()) parts->ResetPool();
}

void GAME_CFieldObjectManager::MirrorEnemyPositions(std::int32_t routeLength)
{
    const auto mirror = [&](std::int32_t position) {
        // The subtraction runs in 64 bits before narrowing; with routeLength 1000, position 250
        // becomes 750, and mirroring again gives 250.
        return static_cast<std::int32_t>(std::int64_t{routeLength} - position);
    };
    for (GAME_CObjectEnemy* enemy : enemies) {
        if (enemy == nullptr) continue;
        enemy->routePosition = mirror(enemy->routePosition);
        enemy->homePosition = mirror(enemy->homePosition);
    }
}

bool GAME_CFieldObjectManager::AreAllEnemiesIdle() const
{
    // True on an empty list too.
    return std::all_of(enemies.begin(), enemies.end(),
                       [](const GAME_CObjectEnemy* enemy) { return enemy == nullptr || enemy->IsInIdleLabel(); });
}

GAME_CObjectEnemy* GAME_CFieldObjectManager::FindNearestEnemy(std::int32_t routePosition) const
{
    GAME_CObjectEnemy* nearest = nullptr;
    // best's starting value is never compared, since the first enemy is taken while nearest is
    // null; on a tie the earlier listed enemy stays.
    std::int64_t best = 0;
    for (GAME_CObjectEnemy* enemy : enemies) {
        if (enemy == nullptr) continue;
        // Example: enemies at 10 and 30 and a query at 20 both give 10, so the one listed first is
        // returned.
        const std::int64_t distance = std::llabs(std::int64_t{enemy->routePosition} - routePosition);
        if (nearest == nullptr || distance < best) {
            nearest = enemy;
            best = distance;
        }
    }
    return nearest;
}

bool GAME_CFieldObjectManager::IsEnemyActive(const GAME_CObjectEnemy* enemy) const
{
    return enemy != nullptr && std::find(enemies.begin(), enemies.end(), enemy) != enemies.end();
}

void GAME_CFieldObjectManager::RunLabelOnAllEnemies(std::u16string_view label)
{
    for (GAME_CObjectEnemy* enemy : enemies) {
        // Only an enemy that jumped waits in the pending list, until its next label start.
        if (enemy != nullptr && enemy->RunLabel(label)) AddPendingEnemy(enemy);
    }
}

void GAME_CFieldObjectManager::AddPendingEnemy(GAME_CObjectEnemy* enemy)
{
    // An enemy already pending is not added again.
    if (enemy != nullptr && std::find(pendingEnemies.begin(), pendingEnemies.end(), enemy) == pendingEnemies.end()) {
        pendingEnemies.push_back(enemy);
    }
}

// std::erase removes every entry equal to the enemy; nothing happens when it is absent.
void GAME_CFieldObjectManager::RemovePendingEnemy(GAME_CObjectEnemy* enemy) { std::erase(pendingEnemies, enemy); }

void GAME_CFieldObjectManager::AddEnemyDamageNumber(const GAME_CObjectEnemy* enemy, std::int32_t value)
{
    // Values below 1, and enemies that are not listed, add no number.
    if (value < 1 || !IsEnemyActive(enemy)) return;
    damageNumbers_.AddEnemy(*enemy, value);
}

// --- drop items

GAME_CObjectDropItem* GAME_CFieldObjectManager::AcquireDropItem()
{
    // The first non-null slot of the free array is handed out and nulled, then put in the first
    // empty active slot.
    const auto free = std::find_if(freeDropItems_.begin(), freeDropItems_.end(),
                                   [](const GAME_CObjectDropItem* drop) { return drop != nullptr; });
    if (free != freeDropItems_.end()) {
        GAME_CObjectDropItem* drop = *free;
        *free = nullptr;
        PutInFirstEmpty(activeDropItems, drop);
        return drop;
    }
    // None free: the oldest one lying beside the route is taken again, in its slot.
    GAME_CObjectDropItem* oldest = nullptr;
    for (GAME_CObjectDropItem* drop : activeDropItems) {
        // The largest age wins and ties keep the earlier slot; the oldest stays in its active
        // slot, and null comes back when none is active.
        if (drop != nullptr && (oldest == nullptr || drop->age > oldest->age)) oldest = drop;
    }
    return oldest;
}

void GAME_CFieldObjectManager::ClearDropItems()
{
    for (GAME_CObjectDropItem*& slot : activeDropItems) {
        if (slot == nullptr) continue;
        // Contains keeps a drop item already in the free array from being added a second time.
        if (!Contains(freeDropItems_, slot)) PutInFirstEmpty(freeDropItems_, slot);
        slot = nullptr;
    }
}

std::int32_t GAME_CFieldObjectManager::CountDropItems() const
{
    // Counts the non-null slots, which may lie anywhere in the array.
    return static_cast<std::int32_t>(std::count_if(activeDropItems.begin(), activeDropItems.end(),
                                                   [](const GAME_CObjectDropItem* drop) { return drop != nullptr; }));
}

// --- sand pillars

GAME_CObjectSandPillar* GAME_CFieldObjectManager::AcquireSandPillar()
{
    const auto free = std::find_if(freeSandPillars_.begin(), freeSandPillars_.end(),
                                   [](const GAME_CObjectSandPillar* pillar) { return pillar != nullptr; });
    if (free == freeSandPillars_.end()) return nullptr;
    GAME_CObjectSandPillar* pillar = *free;
    // The free slot is nulled only after an active slot is taken, so when the active array is full
    // the pillar stays free and null comes back.
    if (!PutInFirstEmpty(activeSandPillars, pillar)) return nullptr;
    *free = nullptr;
    return pillar;
}

void GAME_CFieldObjectManager::UpdateSandPillars()
{
    for (GAME_CObjectSandPillar*& slot : activeSandPillars) {
        if (slot == nullptr) continue;
        slot->Update();
        if (slot->dead == 0) continue;
        // A pillar already in the free array is not added again; its active slot is nulled either
        // way.
        if (!Contains(freeSandPillars_, slot)) PutInFirstEmpty(freeSandPillars_, slot);
        slot = nullptr;
    }
}

void GAME_CFieldObjectManager::ReleaseAllSandPillars()
{
    // Unlike UpdateSandPillars, every active pillar goes back without a step or a look at dead.
    for (GAME_CObjectSandPillar*& slot : activeSandPillars) {
        if (slot == nullptr) continue;
        if (!Contains(freeSandPillars_, slot)) PutInFirstEmpty(freeSandPillars_, slot);
        slot = nullptr;
    }
}
