// A room's life cycle and script: set-up, finish, the label choice of each step, break and release.
#include "game/model/ship/room_base.h"

#include <algorithm>
#include <string>

#include "framework/math/random.h"
#include "framework/text/format_text.h"
#include "game/model/stores/ammo_storage.h"
#include "game/model/stores/food_storage.h"
#include "game/services/data/id_tags.h"
#include "game/services/player/player_data.h"
#include "game/services/data/room_records.h"
#include "game/services/data/static_database.h"
#include "game/services/data/static_lookups.h"
#include "game/services/data/tag.h"
#include "game/model/script/script_package.h"
#include "game/services/text/message_text.h"
#include "game/model/object/object_actor.h"
#include "game/model/world/game_world_ready.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/ship_paths.h"
#include "game/model/ship/ship_world.h"
#include "game/model/ship/task_base.h"
#include "game/model/ship/task_manager.h"

namespace {

// Update resets the reevaluation timer to this base plus Rand() masked by the spread, so a room
// rechooses its label every 120 to 151 ticks.
constexpr std::int32_t kLabelPeriodBase = 120;
constexpr std::int32_t kLabelPeriodSpread = 31;
// Break clips its formatted notice to this many UTF-16 code units before posting it.
constexpr std::size_t kBreakMessageLength = 64;

// Yields null when the package holder, the room package or the room's program is missing, and
// BindRoomScript then attaches null.
const vesk::utility::script_package::ProgramRecord* FindRoomProgram(std::uint32_t roomId)
{
    const GAME_CScriptPackageHolder* holder = GetScriptPackages();
    const GAME_CScriptPackage* package = holder ? holder->Get(kScriptPackageRoom) : nullptr;
    return package ? package->FindProgram(roomId) : nullptr;
}

}  // namespace

// The script component is bound to this room from construction on.
GAME_CRoomBase::GAME_CRoomBase() : script_(this) {}

// Kind-specific cleanup runs first, while the room still has its data and number; then every
// present crew member is released.
GAME_CRoomBase::~GAME_CRoomBase()
{
    ReleaseKindState();
    UnassignCrew(nullptr);
}

// Returns a pooled room to its blank defaults, detaches the script and reports a layout change to
// ship_paths. Capacity goes back to 0 here, so Setup's addition of the record capacity yields
// exactly that capacity.
void GAME_CRoomBase::ResetToPool()
{
    kind = kRoomKindNone;
    level = 0;
    gridX = -1;
    gridY = -1;
    roomId = kNoId;
    spriteId = -1;
    width = 1;
    height = 1;
    roomData = nullptr;
    assignedCrew.clear();
    presentCrew.clear();
    inventoryLink = -1;
    capacity = 0;
    foodStackCount = 0;
    hullBonus = 0;
    fuelCapacityBonus = 0;
    fuelRateTerm = 0;
    turretPower = 0;
    turretAmmoCapacity = 0;
    engineOutput = 0;
    engineMode = kEngineDisconnected;
    durabilityBonus = 0;
    overLimit = {};
    birthCounter = 0;
    reevaluationTimer = 0;
    underConstruction = false;
    installedUpgrades = 0;
    scriptFlagA = false;
    buildStarted = false;
    offsetX = 0.0f;
    offsetY = 0.0f;
    scaleX = 1.0f;
    scaleY = 1.0f;
    broken = false;
    offset2X = 0.0f;
    offset2Y = 0.0f;
    target = nullptr;
    removeRequested = false;
    boundTasks.clear();
    screenRect = {};
    rememberedTab = 0;
    addTaskCursorRow = 0;
    addTaskFirstRow = 0;
    script_.Attach(nullptr);
    ship_paths::NoteLayoutChanged();
}

// Starting from ResetToPool means nothing from an earlier use of this pooled room survives. Sizes
// are clamped into the grid limits; for example, a record width of 0 becomes 1. A room under
// construction gets its script and the build-stay label. Any other room is finished at once unless
// skipFinish is set.
void GAME_CRoomBase::Setup(const SetupRecord& record)
{
    ResetToPool();
    kind = record.kindIndex;
    level = record.level;
    gridX = record.gridX;
    gridY = record.gridY;
    underConstruction = record.underConstruction;
    roomId = GetRoomIdTag(kind);
    roomData = FindRoomData(roomId);
    ship_paths::NoteLayoutChanged();
    if (roomData != nullptr) {
        width = static_cast<std::uint16_t>(std::clamp(roomData->width, 1, GAME_CShipGrid::kMaxWidth));
        height = static_cast<std::uint16_t>(std::clamp(roomData->height, 1, GAME_CShipGrid::kMaxHeight));
        capacity += roomData->capacity;
    }
    if (underConstruction) {
        BindRoomScript();
        GoBuildStay();
    } else if (!record.skipFinish) {
        Finish(false);
    }
}

// Re-reads the room record after attaching the program. When the record is missing it returns
// early, and the sprite and size keep whatever they held.
void GAME_CRoomBase::BindRoomScript()
{
    script_.Attach(FindRoomProgram(roomId));
    roomData = FindRoomData(roomId);
    ship_paths::NoteLayoutChanged();
    if (roomData == nullptr) return;
    spriteId = roomData->spriteId;
    width = static_cast<std::uint16_t>(std::clamp(roomData->width, 1, GAME_CShipGrid::kMaxWidth));
    height = static_cast<std::uint16_t>(std::clamp(roomData->height, 1, GAME_CShipGrid::kMaxHeight));
}

// The room's index among the ship's rooms, or -1 when there is no ship or the ship does not list
// this room.
std::int32_t GAME_CRoomBase::GetRoomNumber() const
{
    const GAME_CShip* ship = ship_world::Ship();
    return ship != nullptr ? ship->GetRoomIndex(this) : -1;
}

// underConstruction is cleared first, so the guard below in effect tests only broken. A built room
// jumps to its no-task label when the script has one and runs one script tick.
void GAME_CRoomBase::Finish(bool noRequests)
{
    underConstruction = false;
    buildStarted = false;
    roomData = FindRoomData(roomId);
    ship_paths::NoteLayoutChanged();
    RecalcValues();
    if (!broken && !underConstruction) {
        if (HasLabel(room_label::kNoTask)) script_.JumpToLabel(room_label::kNoTask);
        script_.TickScript();
    }
    GAME_CShip* ship = ship_world::Ship();
    if (IsGameWorldReady() && ship != nullptr) {
        ship->RecalcStats();
        // A script waiting for a room of this id is released once such a room is finished.
        if (ship->scriptWaiting != 0 && ship->awaitedRoomId == roomId) ship->ClearScriptWait();
    }
    // Requests are posted only for a room that already has a ship number, since the storages and
    // tasks are keyed by that number.
    if (noRequests || !IsGameWorldReady() || GetRoomNumber() < 0) return;
    PostRequests();
}

// A turret takes the first of its accepted items as its ammo and posts a reload task. A food
// storage takes the first key of CookingRecipes as its dish and posts a cooking task. The turret
// branch returns, so a room flagged as both gets only the turret setup.
void GAME_CRoomBase::PostRequests()
{
    if (roomData == nullptr) return;
    const std::int32_t number = GetRoomNumber();
    if ((roomData->flags & kRoomTurret) != 0) {
        if (roomData->acceptedItems.empty()) return;
        const std::uint32_t ammoId = roomData->acceptedItems.front();
        if (GAME_CAmmoImpl* store = GetOrCreateAmmoStorage(number)) store->SetAmmoId(&ammoId);
        GAME_CTaskBase::CreateFromRequest(MakeReloadRequest(number, ammoId));
        return;
    }
    if ((roomData->flags & kRoomFoodStorage) == 0) return;
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    if (database == nullptr || database->CookingRecipes().empty()) return;
    const std::uint32_t recipeId = database->CookingRecipes().begin()->first;
    if (recipeId == kNoId || database->FindCookingRecipe(recipeId) == nullptr) return;
    if (GAME_CFoodStorage* store = GetOrCreateFoodStorage(number)) store->SetFoodId(&recipeId);
    GAME_CTaskBase::CreateFromRequest(MakeCookingRequest(number));
}

// Births are stepped on every call. Labels are rechosen only when the timer runs out. A built room
// on the grid with no running label returns before TickScript, so its script is not ticked on that
// call.
void GAME_CRoomBase::Update()
{
    UpdateBirths();
    if (--reevaluationTimer < 1) {
        reevaluationTimer = kLabelPeriodBase + (vesk::math::Rand() & kLabelPeriodSpread);
        if (!HasActiveLabel()) {
            if (!underConstruction && IsBuiltOnGrid()) return;
            if (FindWorkingTask() != nullptr) {
                underConstruction ? GoBuildRunning() : GoTask();
            } else {
                underConstruction ? GoBuildStay() : GoNoTask();
            }
        } else {
            ChooseLabel();
        }
    }
    script_.TickScript();
}

// A running upgrade task wins over ordinary work. When there is no work, a room already in no-task
// or upgrade-stay stays there, and any other room is sent to no-task.
void GAME_CRoomBase::ChooseLabel()
{
    if (underConstruction) return;
    if (FindRunningUpgradeTask() != nullptr) {
        if (!IsInUpgradeRunningLabel()) GoUpgradeRunning();
        return;
    }
    if (FindWorkingTask() != nullptr) {
        // Alone at the work the room shows its one-crew label whatever it ran before; two or more
        // may go on in the upgrade's work label.
        const bool working = assignedCrew.size() < 2 ? IsInTaskLabel()
                                                      : IsInLabel(WorkLabel()) || IsInUpgradeRunningLabel();
        if (!working) GoTask();
        return;
    }
    if (IsInLabel(room_label::kNoTask) || IsInLabel(room_label::kUpgradeStay)) return;
    GoNoTask();
}

// The room's tag text is looked up as a message key and formatted into the break notice.
void GAME_CRoomBase::Break()
{
    GoToLabel(room_label::kBreak);
    std::u16string text = vesk::text::FormatText(GetMessageTextOrKey("OLIF_ROOM_BREAK"),
                                                  {GetMessageTextOrKey(TagText(roomId))});
    if (text.size() > kBreakMessageLength) text.resize(kBreakMessageLength);
    ship_world::PostMessage(text, ship_world::kMessageKindShip);
}

// Tasks are removed only while the world is ready. Without a ship, crew and storages are left
// untouched. The room number is read before the storages are removed, and storages are dropped
// only for a room the ship still lists. Hull, fuel tank and engine rooms recalculate the ship's
// stats, so a room with several of these flags recalculates more than once.
void GAME_CRoomBase::ReleaseKindState()
{
    GAME_CShip* ship = ship_world::Ship();
    if (IsGameWorldReady()) {
        if (GAME_CTaskManager* tasks = ship_world::Tasks()) tasks->RemoveRoomTasks(this);
    }
    if (ship == nullptr) return;
    UnassignCrew(nullptr);
    // UnassignCrew(nullptr) clears only presentCrew, so the assigned members' flags are reset here
    // by hand.
    for (GAME_CObjectActor* member : assignedCrew) {
        if (member != nullptr) member->assigned = 0;
    }
    assignedCrew.clear();
    if (roomData == nullptr) {
        if (kind == kRoomKindEngine) ship->RecalcStats();
        return;
    }
    const std::uint32_t flags = roomData->flags;
    const std::int32_t number = GetRoomNumber();
    if ((flags & kRoomInventory) != 0) {
        if (GAME_CPlayerData* player = GetPlayerData()) player->DropRoomInventories(this);
    }
    if ((flags & kRoomFoodStorage) != 0 && number >= 0) RemoveFoodStorage(FindFoodStorage(number));
    if ((flags & kRoomHull) != 0) ship->RecalcStats();
    if ((flags & kRoomFuelTank) != 0) ship->RecalcStats();
    if ((flags & kRoomTurret) != 0 && number >= 0) RemoveAmmoStorage(FindAmmoStorage(number), gridY);
    if (kind == kRoomKindEngine) ship->RecalcStats();
}

// --- script labels

bool GAME_CRoomBase::HasLabel(std::u16string_view label) const { return script_.FindLabel(label).has_value(); }

// True only when a program is attached, the thread block exists and its main thread is running.
bool GAME_CRoomBase::HasActiveLabel() const
{
    const vesk::utility::script::ScriptThreadBlock* threads = script_.GetThreads();
    return script_.GetProgram() != nullptr && threads != nullptr && threads->Main().running != 0;
}

// Compares the label's command index with the index the main thread was started at, so the answer
// reflects the label last jumped to, not the command now executing.
bool GAME_CRoomBase::IsInLabel(std::u16string_view label) const
{
    if (!HasActiveLabel()) return false;
    const auto found = script_.FindLabel(label);
    return found.has_value() && found->commandIndex == script_.GetThreads()->Main().startIndex;
}

bool GAME_CRoomBase::IsInWorkLabel() const
{
    return IsInTaskLabel() || IsInCrewTaskLabel() || IsInUpgradeRunningLabel();
}

// The two-crew label is chosen only when at least two crew are assigned and the script defines it;
// otherwise the one-crew task label is used.
std::u16string_view GAME_CRoomBase::WorkLabel() const
{
    return assignedCrew.size() >= 2 && HasLabel(room_label::kTaskTwoCrew) ? room_label::kTaskTwoCrew
                                                                          : room_label::kTask;
}

// The script is ticked even when the label is missing, so it simply runs on from where it was.
void GAME_CRoomBase::GoToLabel(std::u16string_view label)
{
    if (HasLabel(label)) script_.JumpToLabel(label);
    script_.TickScript();
}

void GAME_CRoomBase::GoNoTask()
{
    if (!broken && !underConstruction) GoToLabel(room_label::kNoTask);
}

void GAME_CRoomBase::GoTask()
{
    if (!broken && !underConstruction) GoToLabel(WorkLabel());
}

// Build labels are blocked only by a broken room, while the work and upgrade labels also wait for
// construction to end.
void GAME_CRoomBase::GoBuildStay()
{
    if (!broken) GoToLabel(room_label::kBuildStay);
}

void GAME_CRoomBase::GoBuildRunning()
{
    if (!broken) GoToLabel(room_label::kBuildRunning);
}

void GAME_CRoomBase::GoUpgradeStay()
{
    if (!broken && !underConstruction) GoToLabel(room_label::kUpgradeStay);
}

void GAME_CRoomBase::GoUpgradeRunning()
{
    if (!broken && !underConstruction) GoToLabel(room_label::kUpgradeRunning);
}
