// The quest boards of the hideouts in a save slot, and the rules that fill, renew, accept and remove their offers.
#include "game/services/save/quest_boards.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/math/random.h"
#include "game/services/data/static_database.h"
#include "game/services/save/save_field_log.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "platform/little_endian.h"

using namespace save_layout;

namespace {

// The all-ones id that EmptyPair writes and IsEmpty reads as an empty pair. BuildNewGameOfferSets
// also writes it past a hideout's offer count.
constexpr std::uint32_t kEmptyId = 0xFFFFFFFF;

// Null when the static database is missing or has no record at this index. Every caller then skips
// the board.
const HideoutData* HideoutAt(int set)
{
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    return database ? database->GetHideoutDataAt(set, nullptr) : nullptr;
}

// The hideout's pool: its offers up to the first empty id or a value of 0 or less.
std::vector<QuestOffer> PoolOf(const HideoutData& hideout)
{
    std::vector<QuestOffer> pool;
    for (const QuestOffer& offer : hideout.offers) {
        if (offer.questId == kNoId || offer.value <= 0) break;
        pool.push_back(offer);
    }
    return pool;
}

// Clamped to 0..kOfferPairCount, so a hideout record can never ask for more pairs than a board
// holds, nor for a negative count. The loops that fill up to this bound stay inside the board.
int OfferCountOf(const HideoutData& hideout) { return std::clamp(hideout.offerCount, 0, slot::kOfferPairCount); }

// The days that a newly set offer or accepted quest starts with: the quest's limit, or -1 (the
// unlimited value) when the database or the quest record is missing.
std::int32_t DefaultDaysOf(std::uint32_t questId)
{
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    const QuestData* quest = database ? database->FindQuestData(questId) : nullptr;
    return quest ? quest->limitDays : -1;
}

// A pool quest not yet in the set: up to ten random draws, then a walk from a random start.
// -1 when every quest of the pool is in the set already.
int DrawQuestNotInSet(const std::vector<QuestOffer>& pool, const QuestBoardWriter& set)
{
    const int size = static_cast<int>(pool.size());
    if (size == 0) return -1;
    // The random draws may repeat an index. They only spread the picks, and the walk below settles
    // any case they miss.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int index = (vesk::math::Rand() / 2) % size;
        if (!set.Contains(pool[index].questId)) return index;
    }
    // The result is an index into pool, not a quest id. The walk visits every index once (size 4
    // and start 2 gives 2, 3, 0, 1), so -1 comes back only after each pool quest was found on the
    // board.
    const int start = (vesk::math::Rand() / 2) % size;
    for (int step = 0; step < size; ++step) {
        const int index = (start + step) % size;
        if (!set.Contains(pool[index].questId)) return index;
    }
    return -1;
}

// The boards past the data's hideouts belong to no hideout: the game never fills them, and a quest
// found there has no hideout to be named by, delivered at or counted against the limit. Each such
// board is emptied, the quests it held named in the log.
void DropBoardsPastHideouts(std::span<std::uint8_t> slot)
{
    // Starts at the first set with no hideout. With no database, CountUsedOfferSets gives 0 and
    // every board is dropped.
    for (int index = CountUsedOfferSets(); index < slot::kOfferSetCount; ++index) {
        QuestBoardWriter set(slot, index);
        int held = 0;
        int taken = 0;
        for (int pair = 0; pair < slot::kOfferPairCount; ++pair) {
            if (set.IsEmpty(pair)) continue;
            ++held;
            taken += set.IsAccepted(pair) ? 1 : 0;
        }
        // A board with no quests and no accepted bits is left alone and not logged. A stray bit on
        // its own is enough to log and clear the board.
        if (held == 0 && set.Mask() == 0) continue;
        LogBadWorkingSlotField("offer set " + std::to_string(index),
                               slot::kOfferSets + static_cast<std::size_t>(index) * slot::kOfferSetSize,
                               "a board past the hideouts holds " + std::to_string(held) + " quests, " +
                                   std::to_string(taken) + " of them taken; they are dropped");
        // EmptyPair writes the empty id with a value of 0, and SetMask also zeroes the spare word.
        for (int pair = 0; pair < slot::kOfferPairCount; ++pair) set.EmptyPair(pair);
        set.SetMask(0);
    }
}

// Calls visit(index, hideout, set) for each used offer set whose hideout has a record.
template <typename Visit>
void ForEachHideoutOfferSet(std::span<std::uint8_t> slot, Visit visit)
{
    // A hideout with no record leaves its board untouched instead of stopping the walk.
    const int sets = CountUsedOfferSets();
    for (int index = 0; index < sets; ++index) {
        const HideoutData* hideout = HideoutAt(index);
        if (hideout == nullptr) continue;
        QuestBoardWriter set(slot, index);
        visit(index, *hideout, set);
    }
}

}  // namespace

void ApplyQuestEffects(std::span<std::uint8_t> slot, std::uint32_t questId, QuestEffect effect)
{
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    const QuestData* quest = database ? database->FindQuestData(questId) : nullptr;
    if (quest == nullptr) return;
    // The effect's enum value indexes both the quest's event flag array and its counter array, so
    // kAccept reads entry 0, kDelivery entry 1 and kExpiry entry 2.
    const auto which = static_cast<std::size_t>(effect);
    const std::uint32_t flag = quest->eventFlags[which];
    // A flag at or past kQuestFlagCount sets nothing. Likewise, a counter index outside the byte
    // table writes nothing, and a counter's value replaces the byte rather than adding to it.
    if (flag < kQuestFlagCount) SetSlotEventBit(slot, flag, true);
    const QuestCounterAssignment& counter = quest->counters[which];
    if (counter.index < slot::kByteTableSize) slot[slot::kByteTable + counter.index] = counter.value;
}

int QuestBoardOfferCount(int board)
{
    const HideoutData* hideout = HideoutAt(board);
    return hideout != nullptr ? OfferCountOf(*hideout) : 0;
}

// Clamping keeps base_ inside the offer area: set -3 reads board 0, and any set past the last
// reads the last board.
QuestBoardRecord::QuestBoardRecord(std::span<const std::uint8_t> slot, int set)
    : slot_(slot), base_(slot::kOfferSets + static_cast<std::size_t>(std::clamp(set, 0, slot::kOfferSetCount - 1)) *
                                               slot::kOfferSetSize)
{
}

// Each pair is the 32-bit id at this offset followed by the 32-bit value at offset + 4, both
// little-endian.
std::size_t QuestBoardRecord::PairOffset(int pair) const
{
    return base_ + static_cast<std::size_t>(std::clamp(pair, 0, slot::kOfferPairCount - 1)) * slot::kOfferPairSize;
}

std::uint32_t QuestBoardRecord::Id(int pair) const { return platform::ReadU32(slot_, PairOffset(pair)); }

std::int32_t QuestBoardRecord::Value(int pair) const { return platform::ReadI32(slot_, PairOffset(pair) + 4); }

bool QuestBoardRecord::IsEmpty(int pair) const { return Id(pair) == kEmptyId || Id(pair) == 0; }

// The mask has only bits 0..31. Any other pair number gives false instead of shifting past the
// word's width.
bool QuestBoardRecord::IsAccepted(int pair) const { return pair >= 0 && pair < 32 && (Mask() >> pair & 1u) != 0; }

std::uint32_t QuestBoardRecord::Mask() const { return platform::ReadU32(slot_, base_ + slot::kOfferMask); }

std::uint32_t QuestBoardRecord::Countdown() const { return platform::ReadU32(slot_, base_ + slot::kOfferCountdown); }

QuestBoardWriter::QuestBoardWriter(std::span<std::uint8_t> slot, int set) : QuestBoardRecord(slot, set), writable_(slot) {}

void QuestBoardWriter::SetPair(int pair, std::uint32_t id, std::int32_t value)
{
    platform::WriteU32(writable_, PairOffset(pair), id);
    platform::WriteI32(writable_, PairOffset(pair) + 4, value);
}

void QuestBoardWriter::SetValue(int pair, std::int32_t value) { platform::WriteI32(writable_, PairOffset(pair) + 4, value); }

// Every mask write also zeroes the spare word after it, which is how CheckOfferSets mends a
// non-zero spare.
void QuestBoardWriter::SetMask(std::uint32_t mask)
{
    platform::WriteU32(writable_, base_ + slot::kOfferMask, mask);
    platform::WriteU32(writable_, base_ + slot::kOfferSpare, 0);
}

void QuestBoardWriter::SetCountdown(std::uint32_t countdown)
{
    platform::WriteU32(writable_, base_ + slot::kOfferCountdown, countdown);
}

// Scans every pair of the board, not only the hideout's offer count, and ignores the accepted
// bits, so a taken quest and a quest merely on offer count alike.
bool QuestBoardWriter::Contains(std::uint32_t id) const
{
    for (int pair = 0; pair < slot::kOfferPairCount; ++pair) {
        if (!IsEmpty(pair) && Id(pair) == id) return true;
    }
    return false;
}

void QuestBoardWriter::Accept(std::span<std::uint8_t> slot, int pair, std::uint32_t questId)
{
    // A pair number out of range changes nothing. In range, the mask is written before the days,
    // and the quest's accept effects go to the slot passed in.
    if (pair < 0 || pair >= slot::kOfferPairCount) return;
    SetMask(Mask() | 1u << pair);
    SetValue(pair, DefaultDaysOf(questId));
    ApplyQuestEffects(slot, questId, QuestEffect::kAccept);
}

// Example: pair 2 with offerCount 5. Pairs 3..31 shift down to 2..30, each with the bit of the
// pair it came from. Pair 31 is emptied, then pairs 4..31 are emptied too, leaving at most pairs
// 0..3 on the five-slot board.
void QuestBoardWriter::RemoveSlot(int pair, int offerCount)
{
    if (pair < 0 || pair >= slot::kOfferPairCount) return;
    std::uint32_t mask = Mask();
    for (int later = pair; later + 1 < slot::kOfferPairCount; ++later) {
        SetPair(later, Id(later + 1), Value(later + 1));
        // Bit `later` takes the value of bit later + 1 and every other bit stays, so the mask
        // moves in step with the pairs.
        mask = (mask & ~(1u << later)) | ((mask >> (later + 1) & 1u) << later);
    }
    EmptyPair(slot::kOfferPairCount - 1);
    mask &= ~(1u << (slot::kOfferPairCount - 1));
    // A board of no offers, or of more than fit, must not empty slots outside the board.
    const int tail = std::clamp(offerCount - 1, 0, slot::kOfferPairCount);
    for (int emptied = tail; emptied < slot::kOfferPairCount; ++emptied) {
        EmptyPair(emptied);
        mask &= ~(1u << emptied);
    }
    SetMask(mask);
}

void QuestBoardWriter::Pack()
{
    // The new mask is built in a local and written once at the end. Because of that, IsAccepted in
    // the loop still reads each pair's original bit even after earlier pairs were moved over.
    std::uint32_t mask = 0;
    int used = 0;
    for (int pair = 0; pair < slot::kOfferPairCount; ++pair) {
        if (IsEmpty(pair)) continue;
        // Example: pair 0 used, pair 1 empty, pair 2 used and accepted. Pair 2 is copied to 1 and
        // bit 1 is set, then pairs 2..31 are emptied.
        if (used != pair) SetPair(used, Id(pair), Value(pair));
        if (IsAccepted(pair)) mask |= 1u << used;
        ++used;
    }
    for (int pair = used; pair < slot::kOfferPairCount; ++pair) EmptyPair(pair);
    SetMask(mask);
}

void PackQuestBoards(std::span<std::uint8_t> slot)
{
    const int boards = CountUsedOfferSets();
    // Every set up to CountUsedOfferSets is packed, whether or not its hideout has a record.
    for (int board = 0; board < boards; ++board) QuestBoardWriter(slot, board).Pack();
}

void BuildNewGameOfferSets(std::span<std::uint8_t> slot)
{
    ForEachHideoutOfferSet(slot, [](int, const HideoutData& hideout, QuestBoardWriter& set) {
        // The pool is first written in its own order to pairs 0..size-1, with every other pair
        // emptied. It is then shuffled and rewritten over the same pairs.
        std::vector<QuestOffer> pool = PoolOf(hideout);
        for (int pair = 0; pair < slot::kOfferPairCount; ++pair) {
            if (pair < static_cast<int>(pool.size())) {
                set.SetPair(pair, pool[pair].questId, pool[pair].value);
            } else {
                set.EmptyPair(pair);
            }
        }
        const int used = static_cast<int>(pool.size());
        if (used > 0) {
            // A hundred swaps of two random indices, which may be the same index. Each value
            // travels with its quest id.
            for (int exchange = 0; exchange < 100; ++exchange) {
                const int a = (vesk::math::Rand() / 4) % used;
                const int b = (vesk::math::Rand() / 4) % used;
                std::swap(pool[a], pool[b]);
            }
            for (int pair = 0; pair < used; ++pair) set.SetPair(pair, pool[pair].questId, pool[pair].value);
        }
        // Pairs at or past the hideout's offer count are cut and written with the empty id and a
        // value of -1. For example, a pool of 6 and an offer count of 4 leaves four shuffled
        // quests in pairs 0..3.
        for (int pair = OfferCountOf(hideout); pair < slot::kOfferPairCount; ++pair) set.SetPair(pair, kEmptyId, -1);
        // No offer starts accepted, and the countdown starts at the hideout's full refresh period.
        set.SetMask(0);
        set.SetCountdown(static_cast<std::uint32_t>(hideout.offerRefreshCountdown));
    });
}

void RerollOfferSet(std::span<std::uint8_t> slot, int index)
{
    const HideoutData* hideout = HideoutAt(index);
    // The index check comes after the lookup, so an index with no hideout record also returns with
    // nothing written.
    if (hideout == nullptr || index < 0 || index >= slot::kOfferSetCount) return;
    QuestBoardWriter set(slot, index);
    const std::vector<QuestOffer> pool = PoolOf(*hideout);
    const int offerCount = OfferCountOf(*hideout);
    // The countdown is reset first, even if the pool later yields no offers.
    set.SetCountdown(static_cast<std::uint32_t>(hideout->offerRefreshCountdown));

    struct Pair {
        std::uint32_t id;
        std::int32_t value;
    };
    std::vector<Pair> kept;
    // Only accepted pairs inside the hideout's offer count are kept. An accepted pair past that
    // count is lost with the rest of the board.
    for (int pair = 0; pair < offerCount; ++pair) {
        if (set.IsAccepted(pair) && !set.IsEmpty(pair)) kept.push_back({set.Id(pair), set.Value(pair)});
    }
    // Every pair is emptied first so the kept quests can be rewritten from pair 0 with contiguous
    // bits. For example, kept pairs 1 and 4 become pairs 0 and 1 with mask 0b11, their days
    // unchanged.
    for (int pair = 0; pair < slot::kOfferPairCount; ++pair) set.EmptyPair(pair);
    std::uint32_t mask = 0;
    for (std::size_t pair = 0; pair < kept.size(); ++pair) {
        set.SetPair(static_cast<int>(pair), kept[pair].id, kept[pair].value);
        mask |= 1u << pair;
    }
    set.SetMask(mask);
    // The mask is written before drawing, and Contains sees the kept quests, so no drawn quest
    // repeats one. New offers get the quest's limit as their value, and a failed draw leaves the
    // remaining pairs empty.
    for (int pair = static_cast<int>(kept.size()); pair < offerCount; ++pair) {
        const int drawn = DrawQuestNotInSet(pool, set);
        if (drawn < 0) break;
        set.SetPair(pair, pool[drawn].questId, DefaultDaysOf(pool[drawn].questId));
    }
}

void CheckOfferSets(std::span<std::uint8_t> slot)
{
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    if (database == nullptr) return;
    ForEachHideoutOfferSet(slot, [&](int index, const HideoutData& hideout, QuestBoardWriter& set) {
        const std::string area = "offer set " + std::to_string(index);
        const std::size_t base = slot::kOfferSets + static_cast<std::size_t>(index) * slot::kOfferSetSize;
        // Accepted marks are mended in this local copy, written back by the single SetMask call
        // after the pair loop. Days are written at once.
        std::uint32_t mask = set.Mask();
        for (int pair = 0; pair < slot::kOfferPairCount; ++pair) {
            const std::size_t at = base + static_cast<std::size_t>(pair) * slot::kOfferPairSize;
            if (set.IsEmpty(pair)) {
                if (set.IsAccepted(pair)) {
                    LogBadWorkingSlotField(area, base + slot::kOfferMask,
                                           "pair " + std::to_string(pair) + " is marked accepted without a quest; the mark is dropped");
                    mask &= ~(1u << pair);
                }
                continue;
            }
            const QuestData* quest = database->FindQuestData(set.Id(pair));
            if (quest == nullptr) {
                // Replaced once the boards are packed.
                LogBadWorkingSlotField(area, at,
                                       set.IsAccepted(pair) ? "taken quest " + std::to_string(set.Id(pair)) +
                                                                  " names no record; it is given up and replaced by an offer not taken"
                                                            : "quest " + std::to_string(set.Id(pair)) + " names no record; it is replaced");
                continue;
            }
            // A taken quest counts down from its limit and runs out at 0; an unlimited one holds -1. Days
            // outside that would never run out, or run out a quest that has no limit.
            const std::int32_t days = set.Value(pair);
            const std::int32_t limit = quest->limitDays;
            // Example: limit 5 accepts 1..5, and days 0 or 6 become 5. Limit 0 accepts only 0, and
            // limit -1 accepts only -1. Offers not taken keep whatever value they hold.
            const bool fits = limit < 0 ? days == -1 : days >= std::min(limit, 1) && days <= limit;
            if (set.IsAccepted(pair) && !fits) {
                const std::int32_t mended = limit < 0 ? -1 : limit;
                LogBadWorkingSlotField(area, at + 4,
                                       "days left " + std::to_string(days) + " do not fit the quest's limit of " +
                                           std::to_string(limit) + "; they are " + std::to_string(mended));
                set.SetValue(pair, mended);
            }
        }
        // Only logged here; the SetMask call below writes the 0.
        if (platform::ReadU32(slot, base + slot::kOfferSpare) != 0) {
            LogBadWorkingSlotField(area, base + slot::kOfferSpare,
                                   std::to_string(platform::ReadU32(slot, base + slot::kOfferSpare)) + " in the spare word; it is 0");
        }
        set.SetMask(mask);
        // A refresh period of 0 or less still allows a countdown of 1. With a period of 7, a
        // stored countdown of 30 becomes 7.
        const std::uint32_t longest = static_cast<std::uint32_t>(std::max(hideout.offerRefreshCountdown, 1));
        if (set.Countdown() > longest) {
            LogBadWorkingSlotField(area, base + slot::kOfferCountdown,
                                   "refresh countdown " + std::to_string(set.Countdown()) + " is past the hideout's " +
                                       std::to_string(longest) + "; it is " + std::to_string(longest));
            set.SetCountdown(longest);
        }
    });
    // Runs after the hideout boards, over the sets from CountUsedOfferSets to the end of the slot.
    DropBoardsPastHideouts(slot);
}

void ReplaceUnknownOffers(std::span<std::uint8_t> slot)
{
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    if (database == nullptr) return;
    ForEachHideoutOfferSet(slot, [&](int, const HideoutData& hideout, QuestBoardWriter& set) {
        const std::vector<QuestOffer> pool = PoolOf(hideout);
        bool emptied = false;
        for (int pair = 0; pair < slot::kOfferPairCount; ++pair) {
            if (set.IsEmpty(pair) || database->FindQuestData(set.Id(pair)) != nullptr) continue;
            // The player never took the quest that stands in for a lost one: it comes on offer, and a
            // lost taken quest no longer counts against the limit.
            set.SetMask(set.Mask() & ~(1u << pair));
            const int drawn = DrawQuestNotInSet(pool, set);
            if (drawn < 0) {
                // Emptied pairs close up only after the loop, so later pairs keep their indices
                // while the loop still visits them.
                set.EmptyPair(pair);
                emptied = true;
            } else {
                set.SetPair(pair, pool[drawn].questId, DefaultDaysOf(pool[drawn].questId));
            }
        }
        // The quests after a pair that found no replacement close up: a gap would hide them from the
        // board's list and from the count of taken quests.
        if (emptied) set.Pack();
    });
}

std::vector<std::uint32_t> RefreshOfferSetsDaily(std::span<std::uint8_t> slot)
{
    // One entry for each quest that reached 0 days in this call, in set order and then pair order.
    std::vector<std::uint32_t> expired;
    // Boards are visited even when their hideout has no record; only the re-roll then does
    // nothing.
    const int sets = CountUsedOfferSets();
    for (int index = 0; index < sets; ++index) {
        QuestBoardWriter set(slot, index);
        for (int pair = 0; pair < slot::kOfferPairCount; ++pair) {
            // An expired quest stays on the board, offered again with 0 days left.
            if (set.IsEmpty(pair)) {
                // A pair that IsEmpty treats as empty (id 0 or all ones) is rewritten in the
                // single empty form and loses any stray bit.
                set.EmptyPair(pair);
                set.SetMask(set.Mask() & ~(1u << pair));
                continue;
            }
            // Skips offers not taken, unlimited quests (-1) and taken quests already at 0.
            if (!set.IsAccepted(pair) || set.Value(pair) < 1) continue;
            // Example: 1 day left becomes 0, the bit is cleared and the expiry effects fire. 3
            // days left only becomes 2.
            set.SetValue(pair, set.Value(pair) - 1);
            if (set.Value(pair) == 0) {
                set.SetMask(set.Mask() & ~(1u << pair));
                ApplyQuestEffects(slot, set.Id(pair), QuestEffect::kExpiry);
                expired.push_back(set.Id(pair));
            }
        }
        // A countdown of 1 or 0 re-rolls on this call, and RerollOfferSet resets it: 3 goes to 2,
        // then to 1, then re-rolls on the third call. The re-roll keeps only accepted pairs, so a
        // quest that expired in the same call leaves the board.
        if (set.Countdown() > 1) {
            set.SetCountdown(set.Countdown() - 1);
        } else {
            RerollOfferSet(slot, index);
        }
    }
    return expired;
}
