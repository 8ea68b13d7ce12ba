// The save image in memory, its working copies, and the operations that build and check it.
#include "game/services/save/save_image.h"

#include <algorithm>
#include <cstring>

#include "framework/log/log.h"
#include "game/services/text/language.h"
#include "game/services/data/id_tags.h"
#include "game/services/player/player_data.h"
#include "game/services/data/static_database.h"
#include "game/services/input/input_map.h"
#include "game/services/save/quest_boards.h"
#include "platform/little_endian.h"

using namespace save_layout;

namespace {

// Created by the first GetSaveAreas call and kept for the rest of the run. ResetSaveAreas
// reinitialises this same object instead of replacing it.
SaveAreas* g_areas = nullptr;

// No bounds check is made, so the caller keeps offset + size within bytes.
void Fill(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t size, std::uint8_t value)
{
    std::memset(bytes.data() + offset, value, size);
}

// Buffers are sized and zeroed first because the Init calls below write only selected regions and
// leave the rest as they find it. keptLanguage is cleared so StoreWorkingSystemRecord copies the
// working language unchanged.
void InitialiseAreas(SaveAreas& areas)
{
    areas.image.assign(kImageSize, 0);
    areas.workingSlot.assign(kSlotSize, 0);
    areas.workingSystem.assign(kSystemRecordSize, 0);
    areas.preSaveSlot.assign(kSlotSize, 0);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        InitSlotRecord(areas.ImageSlot(slot));
    }
    InitSlotRecord(areas.workingSlot);
    InitSlotRecord(areas.preSaveSlot);
    InitSystemRecord(areas.ImageSystemRecord());
    InitSystemRecord(areas.workingSystem);
    areas.keptLanguage.reset();
}

// The first ship of the database gives a new game its ship and fuel.
void InitShipHeader(std::span<std::uint8_t> slot)
{
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    const ShipData* ship = database ? database->GetShipDataAt(0) : nullptr;
    // Without a ship the header is left as it was, which is all zeros when called from
    // InitNewGameSlot.
    if (ship == nullptr) {
        vesk::log::Warning("new game: the static database has no ship; the slot starts without one");
        return;
    }
    platform::WriteU32(slot, slot::kShipTag, ship->id);
    // Only the low 16 bits of the capacity fit the fuel field: a capacity of 0x12345 stores
    // 0x2345.
    platform::WriteU16(slot, slot::kFuel, static_cast<std::uint16_t>(ship->baseFuelCapacity & 0xFFFF));
    platform::WriteU16(slot, slot::kFuelCountdown, 100);
}

void InitRouteSaveHeader(std::span<std::uint8_t> slot)
{
    platform::WriteU32(slot, slot::kRouteId, 0xFFFFFFFF);
    platform::WriteU32(slot, slot::kRouteReversed, 0);
    platform::WriteU32(slot, slot::kRouteDirection, 0);
    platform::WriteU32(slot, slot::kRoutePosition, 0);
}

void InitFieldItemArea(std::span<std::uint8_t> slot)
{
    Fill(slot, slot::kFieldItems, slot::kFieldItemsSize, 0);
    // After the whole area is zeroed, each field item's first word is set to all ones; the other
    // bytes of each item stay 0.
    for (int i = 0; i < slot::kFieldItemCount; ++i) {
        platform::WriteU32(slot, slot::kFieldItems + i * slot::kFieldItemSize, 0xFFFFFFFF);
    }
}

}  // namespace

std::span<std::uint8_t> SaveAreas::ImageSlot(int slot)
{
    // The slot index is clamped, so ImageSlot(-1) gives slot 0 and the span always lies inside the
    // image.
    return std::span(image).subspan(SlotOffset(std::clamp(slot, 0, kSlotCount - 1)), kSlotSize);
}

std::span<std::uint8_t> SaveAreas::ImageSystemRecord()
{
    return std::span(image).subspan(kSystemRecordOffset, kSystemRecordSize);
}

void SaveAreas::StoreWorkingSystemRecord()
{
    std::memcpy(ImageSystemRecord().data(), workingSystem.data(), kSystemRecordSize);
    // A kept language overrides the working record's language in the image. The stored language
    // stays the kept one whatever the working record holds.
    if (keptLanguage.has_value()) platform::WriteU16(ImageSystemRecord(), system::kLanguage, *keptLanguage);
}

// Reads the image bytes directly at kCurrentSlotOffset. The image is sized kImageSize by
// InitialiseAreas.
std::uint32_t SaveAreas::ImageCurrentSlot() const { return platform::ReadU32(image.data() + kCurrentSlotOffset); }

void SaveAreas::SetImageCurrentSlot(std::uint32_t slot) { platform::WriteU32(image.data() + kCurrentSlotOffset, slot); }

SaveAreas& GetSaveAreas()
{
    // Lazy creation: the first caller also initialises every area.
    if (g_areas == nullptr) {
        g_areas = new SaveAreas;
        InitialiseAreas(*g_areas);
    }
    return *g_areas;
}

void ResetSaveAreas() { InitialiseAreas(GetSaveAreas()); }

std::span<std::uint8_t> GetWorkingSlot() { return GetSaveAreas().workingSlot; }

std::span<std::uint8_t> GetWorkingSystemRecord() { return GetSaveAreas().workingSystem; }

void InitSystemRecord(std::span<std::uint8_t> record)
{
    // Only the settings part is zeroed. Bytes past kSettingsSize, such as the binding tables, keep
    // their contents; InitSystemRecordWithBindings zeroes them first.
    Fill(record, 0, system::kSettingsSize, 0);
    platform::WriteU16(record, system::kBgmVolume, 75);
    platform::WriteU16(record, system::kSeVolume, 75);
    // The language comes from GetStartLanguageIndex at the time of the call.
    platform::WriteU16(record, system::kLanguage, static_cast<std::uint16_t>(GetStartLanguageIndex()));
    platform::WriteU16(record, system::kWindowSize, 100);
    platform::WriteU16(record, system::kWheelSensitivity, 50);
    platform::WriteU32(record, system::kOption28, 1);
    platform::WriteU16(record, system::kCameraSpeed, 50);
    platform::WriteU32(record, system::kPauseInactive, 1);
    platform::WriteU32(record, system::kMuteInactive, 1);
    platform::WriteU32(record, system::kOption48, 1);
    platform::WriteU16(record, system::kAutoSaveMinutes, 10);
}

void InitSystemRecordWithBindings(std::span<std::uint8_t> record)
{
    // The whole record is zeroed first so the default bindings go into clean tables.
    // InitSystemRecord then sets the other defaults.
    Fill(record, 0, record.size(), 0);
    InitSystemRecord(record);
    GAME_CInputMap::WriteDefaultPadBindings(record.subspan(system::kPadBindings, GAME_CInputMap::kBindingTableBytes));
    GAME_CInputMap::WriteDefaultKeyBindings(record.subspan(system::kKeyBindings, GAME_CInputMap::kBindingTableBytes));
}

void InitTaskSaveArea(std::span<std::uint8_t> slot)
{
    Fill(slot, slot::kTasks, slot::kTasksSize, 0);
    for (int i = 0; i < slot::kTaskRecordCount; ++i) {
        // Bytes 28..32 and 38..39 of each record stay 0 after the fills below.
        const std::size_t record = slot::kTasks + i * slot::kTaskRecordSize;
        Fill(slot, record, 28, 0xFF);       // task id, per-kind word, five material ids
        Fill(slot, record + 33, 5, 0xFF);   // no crew
        slot[record + 40] = 0xFF;           // kind: end of the used records
        slot[record + 41] = 0xFF;           // no room
    }
}

void InitStoreSaveArea(std::span<std::uint8_t> slot)
{
    // Each entry gets an all-ones 32-bit word at 0, a 0 at +4 and an all-ones 16-bit word at +6.
    // The two 16-bit counters after the entries are set to all ones as well.
    for (int i = 0; i < slot::kStoreEntryCount; ++i) {
        const std::size_t entry = slot::kStore + i * slot::kStoreEntrySize;
        platform::WriteU32(slot, entry, 0xFFFFFFFF);
        platform::WriteU16(slot, entry + 4, 0);
        platform::WriteU16(slot, entry + 6, 0xFFFF);
    }
    platform::WriteU16(slot, slot::kStoreCounters, 0xFFFF);
    platform::WriteU16(slot, slot::kStoreCounters + 2, 0xFFFF);
}

void InitSlotRecord(std::span<std::uint8_t> slot)
{
    // Only the listed regions are written. Other bytes of the slot keep their contents, which
    // InitialiseAreas has already zeroed.
    Fill(slot, slot::kDateTime, slot::kDateTimeSize, 0);
    Fill(slot, slot::kByteTable, slot::kByteTableSize, 0);
    InitStoreSaveArea(slot);
    InitTaskSaveArea(slot);
    InitFieldItemArea(slot);
    // Zeroes everything from the engine modes up to the ranking, which is filled next.
    Fill(slot, slot::kEngineModes, slot::kRanking - slot::kEngineModes, 0);  // up to the ranking
    InitMiniGameRanking(slot.subspan(slot::kRanking, slot::kRankingSize));
    Fill(slot, slot::kLiveArea, slot::kLiveAreaSize, 0);
}

void InitNewGameSlot(std::span<std::uint8_t> slot, bool keepLive)
{
    // The travel area is copied out before the whole slot is zeroed. Only kTravelKeptSize bytes
    // from kTravelKeptOffset go back, so the rest of the travel area starts at 0.
    std::vector<std::uint8_t> keptTravel;
    if (keepLive) {
        keptTravel.assign(slot.begin() + slot::kTravel, slot.begin() + slot::kTravel + slot::kTravelSize);
    }
    Fill(slot, 0, slot.size(), 0);
    InitShipHeader(slot);
    // The slot is all zeros by now, so this word becomes 1.
    platform::WriteU32(slot, slot::kStoryFlags, platform::ReadU32(slot, slot::kStoryFlags) | 1u);
    // Needs the static database; with none, no board is written and every board stays zero.
    BuildNewGameOfferSets(slot);
    InitRouteSaveHeader(slot);
    platform::WriteU32(slot, slot::kClockDay, 0);
    platform::WriteU32(slot, slot::kClockStep, 0);
    // The store, task and field item areas are rebuilt because the fill above left them zero
    // rather than in their empty form.
    InitStoreSaveArea(slot);
    InitTaskSaveArea(slot);
    InitFieldItemArea(slot);
    InitMiniGameRanking(slot.subspan(slot::kRanking, slot::kRankingSize));
    if (keepLive) {
        std::memcpy(slot.data() + slot::kTravel + slot::kTravelKeptOffset,
                    keptTravel.data() + slot::kTravelKeptOffset, slot::kTravelKeptSize);
    }
}

void InitAllSaveData()
{
    SaveAreas& areas = GetSaveAreas();
    // Only the working system record is reset here. The image's system record keeps its contents
    // until StoreWorkingSystemRecord copies the working one over it.
    InitSystemRecordWithBindings(areas.workingSystem);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // keepLive is false, so no travel state survives.
        InitNewGameSlot(areas.ImageSlot(slot), false);
    }
}

std::uint32_t ComputeSaveChecksum(std::span<const std::uint8_t> image)
{
    std::uint32_t sum = 0;
    // An image too short for the summed range gives 0.
    if (image.size() < kChecksumEnd) {
        return 0;
    }
    // Each 32-bit little-endian word from kSlotsOffset up to kChecksumEnd is added, and the sum
    // wraps modulo 2^32.
    for (std::size_t offset = kSlotsOffset; offset < kChecksumEnd; offset += 4) {
        sum += platform::ReadU32(image.data() + offset);
    }
    return sum;
}

void WriteSaveHeader(std::span<std::uint8_t> image)
{
    // Magic, format and size are written before the checksum, which is computed over the image as
    // it stands at that point.
    std::memcpy(image.data() + kMagicOffset, kMagic, sizeof(kMagic));
    platform::WriteU32(image, kFormatOffset, kFormat);
    platform::WriteU32(image, kSizeOffset, static_cast<std::uint32_t>(kImageSize));
    platform::WriteU32(image, kChecksumOffset, ComputeSaveChecksum(image));
}

bool CheckSaveImage(std::span<const std::uint8_t> image)
{
    // The format word is not compared here; GetSaveImageFormat reads it separately.
    return image.size() == kImageSize && std::memcmp(image.data() + kMagicOffset, kMagic, sizeof(kMagic)) == 0 &&
           platform::ReadU32(image, kSizeOffset) == kImageSize &&
           platform::ReadU32(image, kChecksumOffset) == ComputeSaveChecksum(image);
}

std::uint32_t GetSaveImageFormat(std::span<const std::uint8_t> image)
{
    // All ones when the image is shorter than the header.
    return image.size() >= kHeaderSize ? platform::ReadU32(image, kFormatOffset) : 0xFFFFFFFF;
}

void InitMiniGameRanking(std::span<std::uint8_t> area)
{
    Fill(area, 0, area.size(), 0);
    for (int n = 0; n < ranking::kEntryCount; ++n) {
        const std::size_t entry = n * ranking::kEntrySize;
        for (std::size_t c = 0; c < ranking::kNameUnits; ++c) {
            // Each entry's name repeats one 16-bit unit that rises by 1 per entry. Its score falls
            // by 1000 per entry: entry 0 scores 10000, entry 1 scores 9000.
            platform::WriteU16(area, entry + 2 * c, static_cast<std::uint16_t>(0xFF21 + n));
        }
        platform::WriteU32(area, entry + ranking::kScore, static_cast<std::uint32_t>(10000 - 1000 * n));
    }
}

void SortMiniGameRanking(std::span<std::uint8_t> area)
{
    // Scores are signed: a negative score from a file ranks last, not first.
    auto score = [&](int n) {
        return static_cast<std::int32_t>(platform::ReadU32(area, n * ranking::kEntrySize + ranking::kScore));
    };
    // An exchange sort into descending order: each later entry with a higher score is swapped
    // whole into position i. score() rereads the bytes, so every compare sees the current order,
    // and equal scores are never swapped.
    for (int i = 0; i < ranking::kEntryCount; ++i) {
        for (int j = i + 1; j < ranking::kEntryCount; ++j) {
            if (score(i) < score(j)) {
                std::swap_ranges(area.begin() + i * ranking::kEntrySize, area.begin() + (i + 1) * ranking::kEntrySize,
                                 area.begin() + j * ranking::kEntrySize);
            }
        }
    }
}

int CountFlaggedQuestEntries(std::span<const std::uint8_t> slot)
{
    int count = 0;
    const int sets = CountUsedOfferSets();
    for (int set = 0; set < sets; ++set) {
        const QuestBoardRecord offers(slot, set);
        // Counting stops at the first empty pair of each board, so accepted pairs after a gap are
        // not counted. PackQuestBoards closes such gaps.
        for (int pair = 0; pair < slot::kOfferPairCount && !offers.IsEmpty(pair); ++pair) {
            count += offers.IsAccepted(pair) ? 1 : 0;
        }
    }
    return count;
}

void MarkItemDiscovered(std::span<std::uint8_t> slot, std::uint32_t itemId)
{
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    std::int32_t position = -1;
    // Nothing is marked without player data or a database, or when the database does not index the
    // item at a position of 0 or more.
    if (GetPlayerData() == nullptr || database == nullptr ||
        database->FindItemDataIndexed(itemId, &position) == nullptr || position < 0) {
        return;
    }
    // A position past the bitset's size is ignored by SetSlotBit.
    SetSlotBit(slot, slot::kFieldItemsLive, slot::kFieldItemsLiveSize * 8, static_cast<std::uint32_t>(position), true);
}

bool IsRoomKindUnlocked(std::span<const std::uint8_t> slot, std::int32_t kind)
{
    // Negative kinds are never unlocked, and kinds at or past kRoomIdCount read false.
    return kind >= 0 && GetSlotBit(slot, slot::kRoomUnlockFlags, kRoomIdCount, static_cast<std::uint32_t>(kind));
}

void SetRoomKindUnlocked(std::span<std::uint8_t> slot, std::int32_t kind, bool on)
{
    if (kind >= 0) SetSlotBit(slot, slot::kRoomUnlockFlags, kRoomIdCount, static_cast<std::uint32_t>(kind), on);
}

bool GetSlotBit(std::span<const std::uint8_t> slot, std::size_t offset, std::uint32_t bitCount, std::uint32_t bit)
{
    // Example: bit 37 reads the word at offset + 4, bit 5 within it.
    const std::size_t word = offset + 4 * (bit / 32);
    // Bits past bitCount, or words past the span's end, give false, so a short slot reads as
    // cleared.
    if (bit >= bitCount || slot.size() < word + 4) {
        return false;
    }
    return (platform::ReadU32(slot, word) >> (bit % 32) & 1u) != 0;
}

void SetSlotBit(std::span<std::uint8_t> slot, std::size_t offset, std::uint32_t bitCount, std::uint32_t bit, bool on)
{
    const std::size_t word = offset + 4 * (bit / 32);
    // Same bounds as GetSlotBit; out of range the call writes nothing.
    if (bit >= bitCount || slot.size() < word + 4) {
        return;
    }
    const std::uint32_t mask = 1u << (bit % 32);
    const std::uint32_t value = platform::ReadU32(slot, word);
    platform::WriteU32(slot, word, on ? (value | mask) : (value & ~mask));
}

bool GetSlotEventBit(std::span<const std::uint8_t> slot, std::uint32_t bit)
{
    return GetSlotBit(slot, slot::kEventBits, slot::kEventBitCount, bit);
}

void SetSlotEventBit(std::span<std::uint8_t> slot, std::uint32_t bit, bool on)
{
    SetSlotBit(slot, slot::kEventBits, slot::kEventBitCount, bit, on);
}

int CountUsedOfferSets()
{
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    if (database == nullptr) {
        return 0;
    }
    // Zero without a database. Otherwise the smaller of the slot's board capacity and the hideout
    // count: hideouts beyond the capacity get no board, and boards beyond the hideouts are left to
    // DropBoardsPastHideouts.
    return static_cast<int>(std::min<std::size_t>(slot::kOfferSetCount, database->Hideouts().size()));
}
