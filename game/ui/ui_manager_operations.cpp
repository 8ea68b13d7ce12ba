// The screen manager's operations for the rest of the game: room screens, events, game over, fades, notices.
#include <algorithm>
#include <vector>

#include "game/model/world/game_world.h"
#include "game/services/sound/sound_player.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/fade_in_out.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/ui_room_access.h"
#include "game/ui/screens/hideout/ui_map.h"
#include "game/ui/screens/play/resident_bar.h"
#include "game/ui/screens/play/ui_ship_status.h"
#include "game/ui/screens/ship/ui_inventory.h"
#include "game/ui/screens/story/ui_event.h"
#include "game/ui/screens/story/ui_game_over.h"

namespace {

// The screens CloseScreensForEvent closes, in its order.
constexpr int kEventClosedSlots[] = {4, 5, 13, 14, 17, 19, 22, 21, 33, 26, 12, 16, 20, 34, 35, 27, 38, 39, 41, 42, 44, 45, 29, 31, 15};
// Room screens that step to the next or previous room, in the order they are asked.
constexpr int kRoomScreenSlots[] = {17, 14, 15, 16, 18, 19, 20, 21};
// Screens CloseAllExcept leaves open.
constexpr int kResidentSlots[] = {1, 2, 3, 6, 36, 46, 48, 49};
// Room kinds that OpenAdjacentRoomScreen never steps onto.
constexpr std::uint16_t kKindUnreachedA = 22;
constexpr std::uint16_t kKindGameCenter = 31;

// index is the room's place in the ship's room list; order is the key it is sorted by.
struct RoomOrderEntry {
    std::int32_t kind;
    std::int32_t index;
    std::int32_t order;
};

bool IsEventRunning(const GAME_CGameWorld& world)
{
    // Any missing link in the chain counts as no event running.
    return world.travel && world.travel->routeManager && world.travel->routeManager->IsRouteEventRunning();
}

}  // namespace

// Maps a room kind to the screen slot that shows it, or 0 for none: kind 7 falls in 6 to 13 and
// gives kSlotItemCreate, while kind 22 matches no case or range and gives 0.
int GAME_CUIManager::RoomScreenSlot(std::uint16_t kind)
{
    switch (kind) {
    case 1: return kSlotMap;
    case 2:
    case 3:
    case 18:
    case 19: return kSlotItemCreate;
    case 4: return kSlotDiningHall;
    case 5: return kSlotHospital;
    case 14: return kSlotMindControl;
    case 15:
    case 16:
    case 17: return kSlotBullet;
    case 20:
    case 32: return kSlotInventory;
    case 23: return kSlotEngineRoom;
    case 31: return kSlotGameCenter;
    default:
        if ((kind >= 6 && kind <= 13) || (kind >= 24 && kind <= 30)) return kSlotItemCreate;
        return 0;
    }
}

void GAME_CUIManager::OpenRoomScreen(GAME_CRoomBase* room, std::int32_t)
{
    GAME_CGameWorld& world = context_.world;
    // Nothing opens during a route event, while input is blocked or while the event window is
    // open; these returns also skip the room sound.
    if (IsEventRunning(world) || world.inputBlocked != 0) return;
    if (IsOpen(kSlotEvent)) return;
    // A room under construction always gets the building screen, whatever its kind.
    const int slot = IsUIRoomUnderConstruction(room) ? kSlotRoomBuilding : RoomScreenSlot(GetUIRoomKind(room));
    GAME_CUIBase* screen = GetScreen(slot);
    if (slot == 0 || screen == nullptr) return;
    // The map is told the route before it opens: atStop is 1 with no route or with none under way,
    // and both ends are kNoId without a route.
    if (auto* map = slot == kSlotMap ? Get<GAME_CUIMap>() : nullptr) {
        const GAME_CRouteManager* route = world.travel ? world.travel->routeManager.get() : nullptr;
        map->atStop = route == nullptr || !route->IsUnderWay() ? 1 : 0;
        map->openFromId = route != nullptr ? route->GetDeparture() : kNoId;
        map->openToId = route != nullptr ? route->GetDestination() : kNoId;
    }
    // The inventory starts in sub mode 0 each time a room opens it.
    if (auto* inventory = slot == kSlotInventory ? Get<GAME_CUIInventory>() : nullptr) inventory->subMode = 0;
    screen->OpenForRoom(room);
    const UIRoomSound sound = GetUIRoomSound(room);
    // A negative sound id means silence. A nonzero loop plays a tracked effect with that loop
    // value; otherwise a one-shot effect plays.
    if (sound.id < 0) return;
    if (sound.loop != 0) {
        GetSoundPlayer()->PlayTrackedSE(static_cast<std::uint32_t>(sound.id), static_cast<std::uint32_t>(sound.loop));
    } else {
        GetSoundPlayer()->PlaySE(static_cast<std::uint32_t>(sound.id), 1.0f);
    }
}

void GAME_CUIManager::OpenAdjacentRoomScreen(GAME_CRoomBase* room, bool previous)
{
    const std::vector<GAME_CRoomBase*>* rooms = GetUIShipRooms(context_.world);
    if (rooms == nullptr) return;
    std::vector<RoomOrderEntry> entries;
    entries.reserve(rooms->size());
    for (std::size_t i = 0; i < rooms->size(); ++i) {
        const GAME_CRoomBase* candidate = (*rooms)[i];
        // Null entries and rooms under construction are left out of the stepping order.
        if (candidate == nullptr || IsUIRoomUnderConstruction(candidate)) continue;
        const std::uint16_t kind = GetUIRoomKind(candidate);
        if (kind == kKindUnreachedA || kind == kKindGameCenter) continue;
        // A room without a screen (a fuel tank) is passed over: stepping onto it would close the
        // screen, open none and leave the game held with the view fastened on that room.
        if (RoomScreenSlot(kind) == 0) continue;
        // The order is the kind's place in the room-id table, which is the kind itself.
        entries.push_back({kind, static_cast<std::int32_t>(i), kind});
    }
    if (entries.empty()) return;
    // Sorted by kind, then by list position: with two kind-5 rooms at list positions 8 and 3 and a
    // kind-2 room at 6, the order is 6, 3, 8.
    std::stable_sort(entries.begin(), entries.end(), [](const RoomOrderEntry& a, const RoomOrderEntry& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
    // at stays -1 when the room is not in the list or was filtered out above.
    const auto found = std::find(rooms->begin(), rooms->end(), room);
    const std::int32_t roomIndex = found == rooms->end() ? -1 : static_cast<std::int32_t>(found - rooms->begin());
    std::int32_t at = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].index == roomIndex && roomIndex >= 0) at = static_cast<std::int32_t>(i);
    }
    const std::int32_t count = static_cast<std::int32_t>(entries.size());
    std::int32_t chosen = 0;
    // Both directions wrap: with four entries, previous from 0 or -1 gives 3, and next from 3 or
    // -1 gives 0.
    if (previous) {
        chosen = at <= 0 ? count - 1 : at - 1;
    } else {
        chosen = at < 0 || at + 1 >= count ? 0 : at + 1;
    }
    GAME_CRoomBase* next = (*rooms)[static_cast<std::size_t>(entries[static_cast<std::size_t>(chosen)].index)];
    OpenRoomScreen(next, entries[static_cast<std::size_t>(chosen)].index);
    // The camera is aimed at the chosen room after the open call, whether or not that call
    // returned early.
    if (GAME_CCamera2D* camera = context_.world.camera.get()) {
        camera->mode = GAME_CCamera2D::kFollowCrew;
        camera->followedRoom = next;
    }
}

void StopCameraRoomFocus(const GAME_CGameWorld& world)
{
    // Frees the camera from any room it was following.
    if (!world.camera) return;
    world.camera->followedRoom = nullptr;
    world.camera->mode = GAME_CCamera2D::kFree;
}

void GAME_CUIManager::SkipToNextRoom()
{
    // Every open room screen in kRoomScreenSlots is told, in that array's order.
    for (int slot : kRoomScreenSlots) {
        if (IsOpen(slot)) GetScreen(slot)->SkipToNextRoom();
    }
}

void GAME_CUIManager::SkipToPrevRoom()
{
    for (int slot : kRoomScreenSlots) {
        if (IsOpen(slot)) GetScreen(slot)->SkipToPrevRoom();
    }
}

bool GAME_CUIManager::IsRoomScreenOpen() const { return IsAnyOpen(kRoomScreenSlots); }

void GAME_CUIManager::ShowEventMessage(const UIEventTextValue& value)
{
    // Only string values set text: wide 0 passes a message key, otherwise the text itself is
    // passed, and an empty one goes as null either way. Screens close for any value.
    if (value.typeTag == UIEventTextValue::kStringTag) {
        if (auto* event = Get<GAME_CUIEvent>()) {
            if (value.wide == 0) {
                event->SetMessageKey(value.narrow.empty() ? nullptr : value.narrow.c_str());
            } else {
                event->SetText(value.text.empty() ? nullptr : value.text.c_str());
            }
        }
    }
    CloseScreensForEvent();
}

void GAME_CUIManager::SetEventWindowParams(std::int32_t icon, std::int32_t mode, std::int32_t flagA, std::int32_t flagB, float scale)
{
    if (auto* event = Get<GAME_CUIEvent>()) {
        event->pictureSprite = icon;
        event->pictureScale = scale;
        // mode lands in pictureGroup; the two flags become the flip settings.
        event->pictureGroup = mode;
        event->pictureFlipX = static_cast<std::uint32_t>(flagA);
        event->pictureFlipY = static_cast<std::uint32_t>(flagB);
    }
    CloseScreensForEvent();
}

void GAME_CUIManager::CloseScreensForEvent()
{
    for (int slot : kEventClosedSlots) {
        GAME_CUIBase* screen = GetScreen(slot);
        if (screen == nullptr || !screen->IsOpen()) continue;
        // Each open screen gets one update without input before it closes; closed and missing
        // screens are skipped.
        screen->Update(false);
        screen->SetOpen(false);
    }
    // The dialog closes even when no screen did.
    CloseDialog();
}

bool GAME_CUIManager::CloseAllExcept()
{
    // Returns true only when nothing outside kResidentSlots was open, so a caller can tell whether
    // this call closed anything.
    bool noneOpen = true;
    for (int slot = 1; slot < kUISlotCount; ++slot) {
        if (std::find(std::begin(kResidentSlots), std::end(kResidentSlots), slot) != std::end(kResidentSlots)) continue;
        if (!IsOpen(slot)) continue;
        GetScreen(slot)->SetOpen(false);
        noneOpen = false;
    }
    return noneOpen;
}

void GAME_CUIManager::SetGameOverCause(std::uint32_t cause)
{
    auto* gameOver = Get<GAME_CUIGameOver>();
    if (gameOver == nullptr) return;
    // Causes 1 and 2 trade places on the screen, and any cause above 2 becomes 3: cause 5 stores
    // 3.
    switch (cause) {
    case 0: gameOver->cause = 0; break;
    case 1: gameOver->cause = 2; break;
    case 2: gameOver->cause = 1; break;
    default: gameOver->cause = 3; break;
    }
}

std::uint32_t GAME_CUIManager::GetGameOverCause() const
{
    const auto* gameOver = Get<GAME_CUIGameOver>();
    // Gives 0 without a game-over screen, the same as cause 0.
    return gameOver != nullptr ? gameOver->cause : 0;
}

void GAME_CUIManager::AddGameOverLoss(const LossRecord& loss)
{
    if (auto* gameOver = Get<GAME_CUIGameOver>()) gameOver->losses.push_back(loss);
}

void GAME_CUIManager::StartFade(const UIFadeRequest& request)
{
    if (auto* fade = Get<GAME_CUIFadeInOut>()) fade->Start(request.channel, request.from, request.to, request.frames);
}

void GAME_CUIManager::GetFadeState(UIFadeState* out) const
{
    *out = UIFadeState{};
    const auto* fade = Get<GAME_CUIFadeInOut>();
    if (fade == nullptr) return;
    // Only channel 0 is reported.
    const GAME_CUIFadeInOut::Channel& channel = fade->GetChannel(0);
    out->from = channel.from;
    out->to = channel.to;
    out->current = channel.current;
    // A duration under 1 or a finished count reports 1.0; counter 30 of duration 60 gives 0.5.
    out->progress = channel.duration < 1 || channel.counter >= channel.duration
                        ? 1.0f
                        : static_cast<float>(channel.counter) / static_cast<float>(channel.duration);
    out->channel = 0;
}

void GAME_CUIManager::ShowNotice(const UINoticeRecord& record)
{
    // Empty keys, zero counts and repeated notices without frames are dropped; IsNoticeActive
    // tests the same rule on the stored notice.
    if (record.key.Empty() || record.count == 0 || (record.count >= 2 && record.frames < 1)) return;
    auto* panel = Get<GAME_CUIShipStatus>();
    if (panel == nullptr) return;
    panel->TakeNotice(record);
}

bool GAME_CUIManager::IsNoticeActive() const
{
    const auto* panel = Get<GAME_CUIShipStatus>();
    if (panel == nullptr) return false;
    const UINoticeRecord& notice = panel->notice;
    return !notice.key.Empty() && notice.count != 0 && (notice.count < 2 || notice.frames >= 1);
}

bool GAME_CUIManager::ClearInfoBarMessages()
{
    if (GAME_CUIResident* resident = Resident()) resident->infoBar.ClearMessages();
    // Always true, even without a resident bar.
    return true;
}
