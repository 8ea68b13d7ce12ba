// A crew member: its script, status, balloon, AI, task, carried item, room links and place on the grid.
#include "game/model/object/object_actor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/graphics/sprite_registry.h"
#include "framework/text/format_text.h"
#include "game/services/data/item_records.h"
#include "game/services/data/room_records.h"
#include "game/model/script/script_package.h"
#include "game/services/text/actor_names.h"
#include "game/services/text/message_text.h"
#include "game/model/world/game_world_ready.h"
#include "game/model/object/actor_ai_base.h"
#include "game/model/object/field_draw.h"
#include "game/model/object/object_item.h"
#include "game/model/object/object_mes_balloon.h"
#include "game/model/ship/room_base.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/ship_world.h"
#include "game/model/ship/task_base.h"

namespace {

constexpr int kUiSpriteGroup = 2;
// A move on an axis smaller than this counts as standing still, which lets UpdateAction snap the
// position on that axis.
constexpr float kNoMove = 0.00001f;
// While not in normal mode the fall speed grows by kGravity per step up to kFallSpeed, so a throw
// starting at -2.0 reaches the cap after 134 steps.
constexpr float kGravity = 0.03f;
constexpr float kFallSpeed = 2.0f;
// Die cuts the death notice to kNoticeLength - 1, which is 63 characters.
constexpr std::size_t kNoticeLength = 64;
constexpr std::uint32_t kNoticeBadNews = 2;

// Balloon groups the crew member chooses itself.
constexpr std::uint16_t kGroupStarving = 0;
// The groups from 103 up are shown for a break task, a repair and a room-build task.
constexpr std::uint16_t kGroupExhausted = 1;
constexpr std::uint16_t kGroupCritical = 2;
constexpr std::uint16_t kGroupHurt = 3;
constexpr std::uint16_t kGroupBreak = 103;
constexpr std::uint16_t kGroupRepair = 104;
constexpr std::uint16_t kGroupBuilding = 105;

// Column (row) of a coordinate: -1 before the grid, the count beyond it.
std::int32_t CellOf(float coordinate, float cellSize, std::int32_t count)
{
    // The cast truncates toward zero, so -0.5 still gives 0 and only coordinates of -1 or below
    // give -1; with a cell size of 32 and 19 cells, x = 100 gives 3 and x = 608 or more gives 19.
    const std::int64_t whole = static_cast<std::int64_t>(coordinate);
    if (whole < 0) return -1;
    // A cell size below 1 is treated as 1, so the division never divides by zero.
    const std::int64_t size = std::max<std::int64_t>(static_cast<std::int64_t>(cellSize), 1);
    if (whole >= size * count) return count;
    return static_cast<std::int32_t>(whole / size);
}

const vesk::utility::script_package::ProgramRecord* CrewProgram()
{
    // Each crew member runs entry 0 of the actor package, and a missing or empty package gives
    // nullptr, which Init passes to Attach as is.
    const GAME_CScriptPackage* package = GetScriptPackages()->Get(kScriptPackageActor);
    if (package == nullptr || package->GetEntryCount() == 0) return nullptr;
    return &package->GetEntry(0).program;
}

template <typename Slots>
void ShowSlotGroups(GAME_CObjectMesBalloon& balloon, const Slots& slots)
{
    for (const auto& slot : slots) {
        // Only slots with an id set, a record and a balloon group other than kNoId are queued.
        if (IsSlotIdSet(slot.id) && slot.record != nullptr && slot.record->balloonGroup != kNoId) {
            balloon.ShowMessage(static_cast<std::uint16_t>(slot.record->balloonGroup), -1);
        }
    }
}

}  // namespace

GAME_CObjectActor::GAME_CObjectActor() : script(this)
{
    anchorX = 0.5f;
    anchorY = 1.0f;
    grabCursorSprite = vesk::resource::FindSpriteIndex(kUiSpriteGroup, "ui_cursor_grid_catch");
}

void GAME_CObjectActor::Init(const ActorSetupRecord& record)
{
    if (ai != nullptr) ai->Reset(this);
    dead = 0;
    dying_ = false;
    position = {record.x, record.y};
    scaleX = 1.0f;
    scaleY = 1.0f;
    velocity = {};
    workLink = ActorRoomLink{};
    homeLink = ActorRoomLink{};
    assigned = 0;
    roomLinkFlag = 0;
    parentToBe = 0;
    held = 0;
    moved = 0;
    movedCountdown = 0;
    repairCountdown = 0;
    task = nullptr;
    carriedItem = nullptr;
    balloonCountdown = 0;
    blinkPhase = 0;
    aiEnabled = 0;
    active = 1;
    // The record's name replaces the one that status.Init sets only when it is not empty.
    status.Init(this);
    if (!record.name.IsEmpty()) status.name = record.name;
    UpdateGridCell();
    // The program is attached, the construct label is jumped to and one script step is run before
    // SetActionMode, so a thrown mode's action label and screen offset come after the construct
    // label has started.
    script.Attach(CrewProgram());
    PlayLabel(actor_label::kConstruct);
    StepScript();
    SetActionMode(record.actionMode);
    // Balloons queued in an earlier life of this object are dropped.
    if (balloon != nullptr) balloon->ResetQueue();
}

// --- script labels

void GAME_CObjectActor::PlayLabel(std::u16string_view label)
{
    // The period is set to 1 before each jump, so a period set by the previous label does not
    // carry over.
    script.Period().Set(1);
    // The jump restarts the script at the label and runs the restart hook (visible, standard
    // offset); a missing label does nothing.
    script.JumpToLabel(label);
}

bool GAME_CObjectActor::IsScriptStopped() const
{
    const vesk::utility::script::ScriptThreadBlock* threads = script.GetThreads();
    // With no thread block the script counts as stopped, so a dying crew member without a program
    // is marked dead on its next step.
    return threads == nullptr || threads->Main().running == 0;
}

// --- the step

void GAME_CObjectActor::Update()
{
    // The balloon is chosen and updated on every step, even while dying or thrown.
    ChooseBalloon();
    if (balloon != nullptr) balloon->Update();
    // Other modes skip the AI, snapping and repair and only fly under gravity; when UpdateAction
    // returns false the crew member is dying, the script has already stepped there, and the status
    // does not tick.
    if (actionMode == kActionNormal) {
        if (!UpdateAction()) return;
    } else {
        velocity.y = std::min(velocity.y + kGravity, kFallSpeed);
        position.x += velocity.x;
        position.y += velocity.y;
    }
    StepScript();
    status.Tick();
}

void GAME_CObjectActor::ChooseBalloon()
{
    // The countdown is decremented before the test, so with kBalloonPeriod of 3 the choice runs on
    // every fourth call.
    if (--balloonCountdown >= 0 || balloon == nullptr) return;
    balloonCountdown = kBalloonPeriod;
    // Task balloons take precedence over status balloons and end the choice for this period.
    if (task != nullptr && assigned != 0) {
        const std::int32_t kind = task->GetKind();
        // Checking that the break group is not queued keeps it from being restarted every period;
        // the critical and exhausted groups are cleared so they do not follow it.
        if (kind == kTaskBreak && !balloon->IsGroupQueued(kGroupBreak)) {
            balloon->RemoveQueuedGroup(kGroupCritical);
            balloon->RemoveQueuedGroup(kGroupExhausted);
            balloon->RemoveQueuedGroup(kGroupBreak);
            balloon->ShowMessageNow(kGroupBreak);
            return;
        }
        if (kind == kTaskRoomBuild && !balloon->IsGroupQueued(kGroupBuilding)) {
            balloon->RemoveQueuedGroup(kGroupBuilding);
            balloon->ShowMessageNow(kGroupBuilding);
            return;
        }
    }
    // Starving and exhausted are each true when the meter is below 1 or the matching status flag
    // is set.
    const bool starving = status.GetCalorie() < 1 || (status.flags & GAME_CActorStatus::kFlagStarving) != 0;
    const bool exhausted = status.GetStamina() < 1 || (status.flags & GAME_CActorStatus::kFlagExhausted) != 0;
    // When both hold, the two separate groups are dropped and the critical group is shown at once
    // instead.
    if (starving && exhausted) {
        balloon->RemoveQueuedGroup(kGroupExhausted);
        balloon->RemoveQueuedGroup(kGroupStarving);
        balloon->ShowMessageNow(kGroupCritical);
    } else if (starving) {
        balloon->ShowMessage(kGroupStarving, -1);
    } else if (exhausted) {
        balloon->ShowMessage(kGroupExhausted, -1);
    } else {
        // The hurt balloon is queued while HP is below the maximum and taken out of the queue once
        // HP is full.
        if (status.GetHP() < status.computed.maxHp) {
            balloon->ShowMessage(kGroupHurt, -1);
        } else {
            balloon->RemoveQueuedGroup(kGroupHurt);
        }
        // Buff and debuff balloons are shown only when no meter is empty.
        ShowSlotGroups(*balloon, status.buffs);
        ShowSlotGroups(*balloon, status.debuffs);
    }
}

bool GAME_CObjectActor::UpdateAction()
{
    // 1. An empty HP meter kills; the death label plays to its end, then the crew member is gone.
    if (status.IsHPEmpty()) {
        // The notice and the death label start only once: dying_ and the death-label check keep
        // later steps, and a death resumed through ResumeDeath, from running Die again.
        if (!dying_ && !IsInDeathLabel()) Die();
        dying_ = true;
        StepScript();
        if (IsScriptStopped()) dead = 1;
        return false;
    }
    // Room numbers are refreshed from the room pointers before the AI runs.
    SyncRoomLinks();
    vesk::math::Vec2 move;
    // The AI runs only with no repair counting down, the AI enabled and the crew member not held;
    // a step that thinks leaves move at zero, and only a step that follows a path moves.
    if (repairCountdown <= 0 && aiEnabled != 0 && held == 0 && ai != nullptr) {
        if (!ai->HasPath()) {
            ai->Think();
        } else {
            ai->FollowPath(move);
        }
    }
    if (held == 0) {
        // Standing still on an axis keeps the crew member on its floor line and cell centre.
        const GAME_CShip* ship = ship_world::Ship();
        // Without a ship the maximum grid sizes are used for the bounds checks below.
        const std::int32_t height = ship != nullptr ? ship->grid.height : GAME_CShipGrid::kMaxHeight;
        const std::int32_t width = ship != nullptr ? ship->grid.width : GAME_CShipGrid::kMaxWidth;
        // With no vertical move y snaps to the floor line, so with row 3 and a cell height of 24,
        // y = 95; with vertical but no horizontal move x snaps to the cell centre, so column 2
        // with a width of 32 gives 80.
        if (std::fabs(move.y) < kNoMove) {
            // cellY is 0xFFFF above the grid, and this check leaves y unchanged in that case.
            if (cellY < height) position.y = static_cast<float>(cellY + 1) * FieldCellHeight() - 1.0f;
        } else if (std::fabs(move.x) < kNoMove) {
            if (cellX < width) position.x = static_cast<float>(cellX) * FieldCellWidth() + FieldCellWidth() / 2.0f;
        }
    }
    if (assigned != 0) {
        // Assigned crew are held to whole pixels before the move is added.
        position.x = std::trunc(position.x);
        position.y = std::trunc(position.y);
    }
    // Facing changes only on a nonzero horizontal move.
    if (move.x < 0.0f) facingLeft = 1;
    if (move.x > 0.0f) facingLeft = 0;
    position.x += move.x;
    position.y += move.y;
    // A repair is stepped while one is counting down or the AI asks for one; otherwise the
    // countdown is forced back to 0.
    if (repairCountdown > 0 || (ai != nullptr && ai->repairRequested != 0)) {
        UpdateRepair();
    } else {
        repairCountdown = 0;
        if (held == 0 && aiEnabled != 0) {
            const bool moving = move.x != 0.0f || move.y != 0.0f || (ai != nullptr && ai->HasPath());
            // The item-get label is never cut short by walking or idling, and each label starts
            // only when not already playing, so it is not restarted every step.
            if (!IsInItemGetLabel()) {
                if (moving && !IsInActionLabel()) PlayAction();
                if (!moving && !IsInNoActionLabel()) PlayNoAction();
            }
        }
    }
    if (moved != 0 && --movedCountdown < 0) moved = 0;
    // The cell is refreshed after the move, so the next step's snapping uses the new cell.
    UpdateGridCell();
    return true;
}

void GAME_CObjectActor::UpdateRepair()
{
    GAME_CShip* ship = ship_world::Ship();
    const std::int32_t column = GetGridColumn();
    const std::int32_t row = GetGridRow();
    if (repairCountdown <= 0) {
        // A repair starts: one piece of the carried material is used up.
        if (ai != nullptr) ai->repairRequested = 0;
        position = CellFloorMiddle(column, row);
        // The repair time is the material record's valueE times the work interval: a valueE of 5
        // and an interval of 30 give 150 steps, and no material gives 0.
        const std::int64_t interval =
            carriedItem != nullptr && carriedItem->record != nullptr ? carriedItem->record->valueE : 0;
        repairCountdown =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(interval * status.computed.workInterval, 0, INT32_MAX));
        if (carriedItem != nullptr) {
            if (carriedItem->count != 0) --carriedItem->count;
            if (carriedItem->count == 0) {
                // The used-up stack is let go; the manager retires it.
                carriedItem->carrier = nullptr;
                carriedItem = nullptr;
            }
        }
        PlayRepair();
        if (balloon != nullptr) {
            balloon->RemoveQueuedGroup(kGroupRepair);
            balloon->ShowMessage(kGroupRepair, -1);
        }
        return;
    }
    --repairCountdown;
    // Damage drops by one whenever the countdown lands on a multiple of the work interval, so 150
    // steps at 30 repair five times; the max avoids a zero divisor.
    if (repairCountdown % std::max(status.computed.workInterval, 1) != 0) return;
    if (ship == nullptr) return;
    ship->AddCellDamage(column, row, -1);
    // Once the cell has no damage left, the repair ends early and its balloon is taken out of the
    // queue.
    if (ship->FindCellDamage(column, row) == nullptr) {
        if (balloon != nullptr) balloon->RemoveQueuedGroup(kGroupRepair);
        repairCountdown = 0;
    }
}

void GAME_CObjectActor::SyncRoomLinks()
{
    const GAME_CShip* ship = ship_world::Ship();
    if (!IsGameWorldReady() || ship == nullptr) return;
    // A link without a room gets -1, and with no ready world or no ship the old numbers are kept.
    workLink.roomNumber = workLink.room != nullptr ? ship->GetRoomIndex(workLink.room) : -1;
    homeLink.roomNumber = homeLink.room != nullptr ? ship->GetRoomIndex(homeLink.room) : -1;
}

void GAME_CObjectActor::Die()
{
    const std::u16string name = RomanizeKanaPair(status.name);
    std::u16string line = vesk::text::FormatText(GetMessageTextExpanded("OLIF_ACTOR_DIE"), {std::u16string_view(name)});
    // The notice is cut to 63 characters before it is posted.
    line.resize(std::min(line.size(), kNoticeLength - 1));
    ship_world::PostMessage(line, kNoticeBadNews);
    PlayDeath();
}

void GAME_CObjectActor::ResumeDeath()
{
    // The crew member resumes dying without a new death notice.
    dying_ = true;
    PlayDeath();
}

void GAME_CObjectActor::PlayDeath()
{
    LeaveTaskAndRooms();
    PlayLabel(actor_label::kDeath);
    // With no death label the crew member is marked dead at once instead of waiting for the script
    // to stop.
    if (!script.FindLabel(actor_label::kDeath).has_value()) dead = 1;
}

void GAME_CObjectActor::LeaveTaskAndRooms()
{
    if (GAME_CShip* ship = ship_world::Ship()) {
        // Only the first min(CountRoomsOnGrid, rooms.size()) rooms are visited, so the index stays
        // inside the vector.
        const std::int32_t placed = std::min<std::int32_t>(ship->CountRoomsOnGrid(), static_cast<std::int32_t>(ship->rooms.size()));
        for (std::int32_t i = 0; i < placed; ++i) {
            GAME_CRoomBase* room = ship->rooms[static_cast<std::size_t>(i)];
            if (room == nullptr) continue;
            room->UnassignCrew(this);
            room->RemoveCrew(this);
        }
    }
    workLink = ActorRoomLink{};
    homeLink = ActorRoomLink{};
    if (task != nullptr) {
        GAME_CTaskBase* current = task;
        current->RemoveCrew(this);
        // task is read again after RemoveCrew instead of relying on the copy taken before it.
        if (task != nullptr && task->IsRoomTask()) {
            if (GAME_CRoomBase* room = task->GetRoom()) room->RemoveCrew(this);
        }
        if (ai != nullptr) ai->thinkCountdown = 0;
        task = nullptr;
    }
}

void GAME_CObjectActor::Release()
{
    if (carriedItem != nullptr) {
        GAME_CObjectItem* item = carriedItem;
        item->SetCarrier(nullptr);
        // Put down on the crew member's own cell while that lies on the grid.
        if (cellX < GAME_CShipGrid::kMaxWidth && cellY < GAME_CShipGrid::kMaxHeight) {
            item->position = CellFloorMiddle(cellX, cellY);
        }
        item->SnapToGridCell();
        carriedItem = nullptr;
    }
    const GAME_CShip* ship = ship_world::Ship();
    if (!IsGameWorldReady() || ship == nullptr) return;
    for (const ActorRoomLink* link : {&homeLink, &workLink}) {
        if (GAME_CRoomBase* room = ship->GetRoom(link->roomNumber)) room->UnassignCrew(this);
    }
}

// --- task, load, rooms, balloon, mode

void GAME_CObjectActor::SetTask(GAME_CTaskBase* newTask, bool thinkNow)
{
    if (newTask == task) return;
    // Only a room task's room drops the crew member here, and the old task's own RemoveCrew is not
    // called.
    if (task != nullptr && task->IsRoomTask()) {
        if (GAME_CRoomBase* room = task->GetRoom()) room->RemoveCrew(this);
    }
    task = newTask;
    if (ai != nullptr) {
        ai->thinkCountdown = 0;
        if (thinkNow) ai->Think();
    }
}

void GAME_CObjectActor::SetCarriedItem(GAME_CObjectItem* item)
{
    // Setting the same item again does nothing, and clearing plays nothing; a new item starts the
    // item-get label and steps the script once so it begins this step, while the item's carrier is
    // left untouched.
    if (item == carriedItem) return;
    carriedItem = item;
    if (item == nullptr) return;
    PlayItemGet();
    StepScript();
}

void GAME_CObjectActor::SetRoomLink(std::int32_t roomNumber, bool home)
{
    const GAME_CShip* ship = ship_world::Ship();
    if (!IsGameWorldReady() || ship == nullptr) {
        homeLink = ActorRoomLink{};
        workLink = ActorRoomLink{};
        return;
    }
    // Room numbers -1 and -2 keep that number in the home link with no room, while for a work link
    // either one clears it.
    if (roomNumber == -1 || roomNumber == -2) {
        if (home) {
            homeLink = ActorRoomLink{roomNumber, nullptr};
        } else {
            workLink = ActorRoomLink{};
        }
        return;
    }
    GAME_CRoomBase* room = ship->GetRoom(roomNumber);
    // An unknown room number, or a room that is neither a crew home nor takes crew, leaves both
    // links unchanged.
    if (room == nullptr) return;
    if (room->kind == kRoomKindCrewHome) {
        homeLink = ActorRoomLink{roomNumber, room};
    } else if (room->roomData != nullptr && (room->roomData->flags & kRoomTakesCrew) != 0) {
        workLink = ActorRoomLink{roomNumber, room};
    }
}

void GAME_CObjectActor::ShowBalloon(std::uint16_t group, bool now)
{
    if (balloon == nullptr) return;
    if (now) {
        balloon->ShowMessageNow(group);
    } else {
        balloon->ShowMessage(group, -1);
    }
}

void GAME_CObjectActor::SetActionMode(std::int32_t mode)
{
    actionMode = mode;
    // Only the two thrown modes set a velocity, play the action label and shift the position.
    if (mode != kActionThrownLeft && mode != kActionThrownRight) return;
    if (mode == kActionThrownLeft) {
        // A left throw starts faster sideways (3 against 2), and both start with an upward speed
        // of 2.
        velocity = {-3.0f, -2.0f};
        facingLeft = 1;
    } else {
        velocity = {2.0f, -2.0f};
        facingLeft = 0;
    }
    PlayAction();
    // From the ship's coordinates into the canvas: the grid's corner on screen is added.
    if (const GAME_CShip* ship = ship_world::Ship(); ship != nullptr && ship->body) {
        position.x += std::trunc(ship->body->GetDrawRecord().x);
        position.y += std::trunc(ship->body->GetDrawRecord().y);
    }
}

GAME_CRoomBase* GAME_CObjectActor::GetRoomAtOwnCell() const
{
    const GAME_CShip* ship = ship_world::Ship();
    // Only assigned crew report a room.
    if (assigned == 0 || ship == nullptr) return nullptr;
    return ship->GetRoomAtCell(GetGridColumn(), GetGridRow());
}

// --- grid

std::int32_t GAME_CObjectActor::GetGridColumn() const
{
    return CellOf(position.x, FieldCellWidth(), GAME_CShipGrid::kMaxWidth);
}

std::int32_t GAME_CObjectActor::GetGridRow() const
{
    const std::int32_t row = CellOf(position.y, FieldCellHeight(), GAME_CShipGrid::kMaxHeight);
    // A row above the grid becomes 0xFFFF instead of -1, the value cellY holds after the cast in
    // UpdateGridCell.
    return row < 0 ? 0xFFFF : row;
}

void GAME_CObjectActor::UpdateGridCell()
{
    // The casts turn -1 into 0xFFFF, and both that and the count fail the width and height checks
    // in UpdateAction and Release.
    cellX = static_cast<std::uint16_t>(GetGridColumn());
    cellY = static_cast<std::uint16_t>(GetGridRow());
}

std::int32_t GAME_CObjectActor::GetCellOffsetX() const
{
    const float centre = static_cast<float>(GetGridColumn()) * FieldCellWidth() + FieldCellWidth() / 2.0f;
    const float step = status.computed.walkSpeedX;
    const auto inBand = [&](float x) { return x >= centre - step && x <= centre + step; };
    // The result is 0 when x or x plus one step lies within a step of the centre, 2 to the left of
    // that band and 1 to the right: with a centre of 80 and a step of 2, x = 76 gives 0, x = 70
    // gives 2 and x = 90 gives 1.
    if (inBand(position.x) || inBand(position.x + step)) return 0;
    return centre - step >= position.x ? 2 : 1;
}

std::int32_t GAME_CObjectActor::GetCellOffsetY() const
{
    const float floor = static_cast<float>(GetGridRow() + 1) * FieldCellHeight() - 1.0f;
    const float step = status.computed.walkSpeedY;
    const auto inBand = [&](float y) { return y >= floor && y <= floor + step; };
    if (inBand(position.y) || inBand(position.y + step)) return 0;
    // The band runs from the floor line down one step: with a floor line of 95 and a step of 2, y
    // = 93 gives 0, y = 80 gives 2 and y = 100 gives 1.
    return floor >= position.y ? 2 : 1;
}
