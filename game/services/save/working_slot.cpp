// Typed reads and writes of the working slot.
#include "game/services/save/working_slot.h"

#include <bit>

#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/services/save/settings_limits.h"
#include "platform/little_endian.h"

using namespace save_layout;

// The discovered-item bits are exactly the bits of the 28-byte live field-item area, 224 bits in
// seven u32 words, so ItemDiscovered's bound keeps every read inside that area.
static_assert(working_slot::kDiscoveredItemBits == slot::kFieldItemsLiveSize * 8);

namespace working_slot {

namespace {

// Reads a little-endian u32 of the working slot. An offset whose four bytes would pass the slot's
// end reads 0, so every getter built on it gives 0 when the working slot is shorter than the
// layout, or empty.
std::uint32_t ReadWord(std::size_t offset)
{
    const std::span<const std::uint8_t> working = GetWorkingSlot();
    return working.size() >= offset + 4 ? platform::ReadU32(working, offset) : 0;
}

}  // namespace

std::uint32_t PlaySeconds() { return ReadWord(slot::kPlaySeconds); }

void SetPlaySeconds(std::uint32_t seconds)
{
    const std::span<std::uint8_t> working = GetWorkingSlot();
    // Like every setter here, it writes only when the field fits and otherwise does nothing.
    if (working.size() >= slot::kPlaySeconds + 4) platform::WriteU32(working, slot::kPlaySeconds, seconds);
}

// Any nonzero word counts as seen, while SetEndingSeen always stores 1.
bool EndingSeen() { return ReadWord(slot::kEndingSeen) != 0; }

void SetEndingSeen()
{
    const std::span<std::uint8_t> working = GetWorkingSlot();
    if (working.size() >= slot::kEndingSeen + 4) platform::WriteU32(working, slot::kEndingSeen, 1);
}

// Both return the stored word undecoded; the two areas mark "no music" differently, 0 for the
// route and 0xFFFFFFFF for the clock.
std::uint32_t RouteMusic() { return ReadWord(slot::kRouteMusic); }

std::uint32_t ClockMusic() { return ReadWord(slot::kClockBgm); }

namespace {

std::span<std::uint8_t> RankingArea()
{
    // An empty span stands for "no ranking area", and each ranking call below tests for it and
    // then does nothing.
    const std::span<std::uint8_t> working = GetWorkingSlot();
    if (working.size() < slot::kRanking + slot::kRankingSize) return {};
    return working.subspan(slot::kRanking, slot::kRankingSize);
}

}  // namespace

// A bad row or a missing area returns a default-built row. Row 3, for example, starts 36 bytes in,
// and its score is read at byte 44.
RankingRow ReadRankingRow(std::size_t row)
{
    RankingRow entry;
    const std::span<std::uint8_t> area = RankingArea();
    if (area.empty() || row >= kRankingRows) return entry;
    const std::size_t at = row * ranking::kEntrySize;
    // The name ends at its first 0 unit; the fourth unit is its terminator, never a letter.
    for (std::size_t i = 0; i < kRankingLetters; ++i) {
        const auto unit = static_cast<char16_t>(platform::ReadU16(area, at + 2 * i));
        if (unit == u'\0') break;
        entry.name[i] = unit;
    }
    entry.score = static_cast<std::int32_t>(platform::ReadU32(area, at + ranking::kScore));
    return entry;
}

// Every name unit is written, zeros included, and then the terminator, so a shorter name leaves no
// letters of the old one behind.
void WriteRankingRow(std::size_t row, const RankingRow& entry)
{
    const std::span<std::uint8_t> area = RankingArea();
    if (area.empty() || row >= kRankingRows) return;
    const std::size_t at = row * ranking::kEntrySize;
    for (std::size_t i = 0; i < kRankingLetters; ++i) platform::WriteU16(area, at + 2 * i, entry.name[i]);
    platform::WriteU16(area, at + 2 * kRankingLetters, 0);
    // The signed score is stored as its u32 bit pattern, and ReadRankingRow casts it back.
    platform::WriteU32(area, at + ranking::kScore, static_cast<std::uint32_t>(entry.score));
}

void SortRanking()
{
    const std::span<std::uint8_t> area = RankingArea();
    if (!area.empty()) SortMiniGameRanking(area);
}

void InitRanking()
{
    const std::span<std::uint8_t> area = RankingArea();
    if (!area.empty()) InitMiniGameRanking(area);
}

// The fields are written all eight or not at all, in the order the save manager's
// WriteLastSaveTime uses.
void SetLastSaveTime(std::span<const std::uint32_t, 8> fields)
{
    const std::span<std::uint8_t> working = GetWorkingSlot();
    if (working.size() < slot::kLastSaveTime + 4 * fields.size()) return;
    for (std::size_t i = 0; i < fields.size(); ++i) platform::WriteU32(working, slot::kLastSaveTime + 4 * i, fields[i]);
}

// This works on any slot record, such as an image slot for a slot list, not only on the working
// slot. A record shorter than a full slot gives the default summary.
SlotSummary ReadSlotSummary(std::span<const std::uint8_t> record)
{
    SlotSummary summary;
    if (record.size() < slot::kSize) return summary;
    for (std::size_t i = 0; i < summary.lastSaveTime.size(); ++i) {
        summary.lastSaveTime[i] = platform::ReadU32(record, slot::kLastSaveTime + 4 * i);
    }
    summary.playSeconds = platform::ReadU32(record, slot::kPlaySeconds);
    summary.routeId = platform::ReadU32(record, slot::kRouteId);
    summary.routeReversed = platform::ReadU32(record, slot::kRouteReversed) != 0;
    summary.routeDirection = platform::ReadU32(record, slot::kRouteDirection) != 0;
    summary.routePosition = platform::ReadI32(record, slot::kRoutePosition);
    // The crew count is the number of the 128 crew records whose first byte is nonzero.
    for (int i = 0; i < slot::kCrewRecordCount; ++i) {
        if (record[slot::kCrew + static_cast<std::size_t>(i) * slot::kCrewRecordSize + slot::kCrewInUse] != 0) ++summary.crewCount;
    }
    return summary;
}

// Flags at or past kStoryFlagCount read false and are not written.
bool StoryFlag(std::uint32_t flag) { return GetSlotBit(GetWorkingSlot(), slot::kStoryFlags, kStoryFlagCount, flag); }

void SetStoryFlag(std::uint32_t flag, bool on)
{
    SetSlotBit(GetWorkingSlot(), slot::kStoryFlags, kStoryFlagCount, flag, on);
}

bool EventFlag(std::uint32_t flag) { return GetSlotEventBit(GetWorkingSlot(), flag); }

void SetEventFlag(std::uint32_t flag, bool on) { SetSlotEventBit(GetWorkingSlot(), flag, on); }

// The result is null for an index of 1024 or more, or for a short slot. Otherwise it points into
// the working slot's vector, so it holds only while that vector keeps its storage.
std::uint8_t* ByteCounter(std::uint32_t index)
{
    const std::span<std::uint8_t> working = GetWorkingSlot();
    if (index >= slot::kByteTableSize || working.size() < slot::kByteTable + slot::kByteTableSize) return nullptr;
    return working.data() + slot::kByteTable + index;
}

void MarkItemDiscovered(std::uint32_t itemId) { ::MarkItemDiscovered(GetWorkingSlot(), itemId); }

// For example, position 37 is bit 5 of the word at kFieldItemsLive + 4.
bool ItemDiscovered(std::size_t position)
{
    if (position >= kDiscoveredItemBits) return false;
    return (ReadWord(slot::kFieldItemsLive + 4 * (position / 32)) >> (position % 32) & 1u) != 0;
}

// There is one bit per position across the 4096-byte live table, so position 13 is byte 1, bit 5.
// Positions from 32768 up read false.
bool RumorBought(std::size_t position)
{
    const std::span<const std::uint8_t> working = GetWorkingSlot();
    if (position / 8 >= slot::kLiveTableSize || working.size() < slot::kLiveTable + slot::kLiveTableSize) return false;
    return (working[slot::kLiveTable + position / 8] >> (position % 8) & 1u) != 0;
}

void SetRumorBought(std::size_t position)
{
    const std::span<std::uint8_t> working = GetWorkingSlot();
    if (position / 8 >= slot::kLiveTableSize || working.size() < slot::kLiveTable + slot::kLiveTableSize) return;
    // Bits are only ever set here; nothing in this file clears them.
    working[slot::kLiveTable + position / 8] |= static_cast<std::uint8_t>(1u << (position % 8));
}

bool RoomKindUnlocked(std::int32_t kind) { return IsRoomKindUnlocked(GetWorkingSlot(), kind); }

void SetRoomKindUnlocked(std::int32_t kind, bool on) { ::SetRoomKindUnlocked(GetWorkingSlot(), kind, on); }

// Indices of 64 or more are dropped by SetSlotBit's bound.
void MarkHideoutVisited(std::uint32_t index)
{
    SetSlotBit(GetWorkingSlot(), slot::kVisitedHideouts, slot::kVisitedHideoutBits, index, true);
}

bool HideoutVisited(std::uint32_t index)
{
    return GetSlotBit(GetWorkingSlot(), slot::kVisitedHideouts, slot::kVisitedHideoutBits, index);
}

// The mask words of all 40 offer sets are summed, including sets past the used ones.
std::int32_t CountOfferMaskBits()
{
    std::int32_t count = 0;
    for (int set = 0; set < slot::kOfferSetCount; ++set) {
        count += std::popcount(ReadWord(slot::kOfferSets + static_cast<std::size_t>(set) * slot::kOfferSetSize +
                                        slot::kOfferMask));
    }
    return count;
}

std::span<std::uint8_t> TravelArea()
{
    const std::span<std::uint8_t> working = GetWorkingSlot();
    if (working.size() < slot::kTravel + slot::kTravelSize) return {};
    return working.subspan(slot::kTravel, slot::kTravelSize);
}

// These system-record calls change only the working record. The file sees the change after
// StoreWorkingSystemRecord copies it into the image during a save.
void MarkEndingReachedInSystem()
{
    const std::span<std::uint8_t> record = GetWorkingSystemRecord();
    const std::size_t at = system::kProgressFlags;
    // Only bit 0 is set; the other progress bits are kept.
    if (record.size() >= at + 4) platform::WriteU32(record, at, platform::ReadU32(record, at) | 1u);
}

std::uint32_t AchievementCounter(std::size_t index)
{
    const std::span<const std::uint8_t> record = GetWorkingSystemRecord();
    const std::size_t at = system::kAchievementCounters + 4 * index;
    // An index whose word would pass the record's end reads 0.
    return record.size() >= at + 4 ? platform::ReadU32(record, at) : 0;
}

std::uint32_t PendingAchievementBits()
{
    const std::span<const std::uint8_t> record = GetWorkingSystemRecord();
    const std::size_t at = system::kAchievementPending;
    return record.size() >= at + 4 ? platform::ReadU32(record, at) : 0;
}

// Adding ORs the bits in and never clears any of them, while ClearPendingAchievementBits drops
// them all at once.
void AddPendingAchievementBits(std::uint32_t bits)
{
    const std::span<std::uint8_t> record = GetWorkingSystemRecord();
    const std::size_t at = system::kAchievementPending;
    if (record.size() >= at + 4) platform::WriteU32(record, at, platform::ReadU32(record, at) | bits);
}

void ClearPendingAchievementBits()
{
    const std::span<std::uint8_t> record = GetWorkingSystemRecord();
    const std::size_t at = system::kAchievementPending;
    if (record.size() >= at + 4) platform::WriteU32(record, at, 0);
}

std::uint16_t WheelSensitivity()
{
    const std::span<const std::uint8_t> record = GetWorkingSystemRecord();
    // A record too short for the field gives 0 without calling ReadSettingUpTo.
    if (record.size() < system::kWheelSensitivity + 2) return 0;
    return ReadSettingUpTo(record, system::kWheelSensitivity, system::kMaxWheelSensitivity, "wheel sensitivity");
}

}  // namespace working_slot
