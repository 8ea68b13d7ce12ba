// The static database's containers: tag tables, positions, route and balloon lookups, name lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/file/resource_file.h"
#include "framework/text/ng_word.h"
#include "game/services/data/id_tags.h"
#include "game/services/data/static_database.h"
#include "game/services/data/static_lookups.h"
#include "game/services/data/tag.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_folder.h"

namespace {

// The room tag table skips one tag, so from position 27 on each tag's number is one above its
// position. Positions past either end, and -1, give kNoId.
TEST(IdTags, PositionsAreKindsAndEndsGiveNone)
{
    EXPECT_EQ(GetRoomIdTag(0), MakeTag("IDNO"));
    EXPECT_EQ(GetRoomIdTag(26), MakeTag("ID26"));
    EXPECT_EQ(GetRoomIdTag(27), MakeTag("ID28"));  // there is no ID27
    EXPECT_EQ(GetRoomIdTag(32), MakeTag("ID90"));
    EXPECT_EQ(GetRoomIdTag(33), MakeTag("IDBR"));
    EXPECT_EQ(GetRoomIdTag(34), kNoId);
    EXPECT_EQ(GetRoomIdTag(-1), kNoId);
    // ID32 sits at 31 because position 27 already holds ID28.
    EXPECT_EQ(FindRoomIdIndex(MakeTag("ID32")), 31);
    // A tag missing from the room table finds 0, the same index as the first entry. A tag missing
    // from the achievement table finds -1 instead.
    EXPECT_EQ(FindRoomIdIndex(MakeTag("ID27")), 0);

    EXPECT_EQ(GetAchievementIdTag(19), MakeTag("A020"));
    EXPECT_EQ(GetAchievementIdTag(20), kNoId);
    EXPECT_EQ(FindAchievementIndex(MakeTag("A001")), 0);
    EXPECT_EQ(FindAchievementIndex(MakeTag("A021")), -1);
}

// Rumor records are walked in ascending unsigned key order, so 0x80000000 sorts after 0x7FFFFFFF.
// Positions 0, 1 and 2 therefore hold keys 7, 0x7FFFFFFF and 0x80000000, which carry prices 1, 2
// and 3.
TEST(StaticDatabase, PositionsFollowUnsignedKeyOrderAndEndAtTheCount)
{
    GAME_CStaticDatabase database;
    database.GetOrCreateRumorData(0x80000000u)->price = 3;
    database.GetOrCreateRumorData(7)->price = 1;
    database.GetOrCreateRumorData(0x7FFFFFFFu)->price = 2;

    std::uint32_t id = 0;
    ASSERT_NE(database.GetRumorDataAt(0, &id), nullptr);
    EXPECT_EQ(id, 7u);
    EXPECT_EQ(database.GetRumorDataAt(2, &id)->price, 3);
    EXPECT_EQ(id, 0x80000000u);
    // Position 3 equals the count, so the lookup gives null and writes kNoId to the out id.
    EXPECT_EQ(database.GetRumorDataAt(3, &id), nullptr);
    EXPECT_EQ(id, kNoId);
    EXPECT_EQ(database.GetRumorDataAt(-1, &id), nullptr);
    std::int32_t position = 0;
    EXPECT_EQ(database.FindRumorDataIndexed(0x7FFFFFFFu, &position)->price, 2);
    EXPECT_EQ(position, 1);
    // A key missing from the map gives null and writes -1 to the out position.
    EXPECT_EQ(database.FindRumorDataIndexed(8, &position), nullptr);
    EXPECT_EQ(position, -1);

    // Lists keep insertion order.
    database.GetOrCreateItemData(MakeTag("I002"), true);
    database.GetOrCreateItemData(MakeTag("I001"), true);
    // With the create flag false, a missing tag is not added, so the list keeps two records and
    // position 2 is past its end.
    EXPECT_EQ(database.GetOrCreateItemData(MakeTag("I003"), false), nullptr);
    EXPECT_EQ(database.GetItemDataAt(0, &id), database.FindItemData(MakeTag("I002")));
    EXPECT_EQ(database.GetItemDataAt(2, &id), nullptr);
    EXPECT_EQ(id, kNoId);
    EXPECT_EQ(database.FindItemDataIndexed(MakeTag("I001"), &position), database.FindItemData(MakeTag("I001")));
    EXPECT_EQ(position, 1);
    // Tables with no records give null even at position 0.
    EXPECT_EQ(database.GetNearViewDataAt(0), nullptr);
    EXPECT_EQ(database.GetShipDataAt(0), nullptr);
}

// Route positions follow key order (10, 20, 30, 40), which puts route 30 at position 2.
TEST(StaticDatabase, RoutesBetweenTwoLocationsAreFoundEitherWay)
{
    GAME_CStaticDatabase database;
    auto route = [&](std::uint32_t id, const char (&from)[5], const char (&to)[5]) {
        RouteData* record = database.GetOrCreateRouteData(id);
        record->startLocation = MakeTag(from);
        record->endLocation = MakeTag(to);
    };
    route(30, "AD01", "AD02");
    route(10, "AD02", "AD03");
    route(20, "AD03", "AD01");
    route(40, "AD01", "AD02");  // a later duplicate is never chosen

    std::int32_t position = 0;
    // Of the two AD01–AD02 routes, the one with the lower key and position (30) is returned.
    const RouteData* forward = database.FindRouteBetween(MakeTag("AD01"), MakeTag("AD02"), &position);
    EXPECT_EQ(forward, database.FindRouteData(30));
    EXPECT_EQ(position, 2);
    EXPECT_EQ(database.FindRouteBetween(MakeTag("AD02"), MakeTag("AD01"), &position), forward);
    // No match in either direction gives null and a position of -1.
    EXPECT_EQ(database.FindRouteBetween(MakeTag("AD01"), MakeTag("AD09"), &position), nullptr);
    EXPECT_EQ(position, -1);

    // The vector starts as {99} and comes back as {1, 2, 3}, so it is replaced, not appended to.
    // Positions 1, 2 and 3 touch AD01 at either end; position 0 (AD02 to AD03) does not.
    std::vector<std::int32_t> positions{99};
    database.CollectRoutesFrom(MakeTag("AD01"), positions);
    EXPECT_EQ(positions, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(StaticDatabase, BalloonLinesByRatioClampTheValueAndNeverDivideByZero)
{
    GAME_CStaticDatabase database;
    // Range bounds are ratios in thousandths, from 0 to 1000. AddBalloonRange clamps the upper
    // bound to 1000 and the lower bound to the upper.
    database.AddBalloonRange(0, 300, 1);
    database.AddBalloonRange(250, 700, 2);
    database.AddBalloonRange(900, 5000, 3);  // upper clamped to 1000
    database.AddBalloonRange(800, 600, 4);   // lower clamped to the upper
    EXPECT_EQ(database.BalloonRanges()[2].upper, 1000);
    EXPECT_EQ(database.BalloonRanges()[3].lower, 600);

    std::vector<std::uint32_t> lines;
    EXPECT_EQ(database.CollectBalloonLinesForRatio(28, 100, lines), 2u);
    EXPECT_EQ(lines, (std::vector<std::uint32_t>{1, 2}));
    // 500 of 100 is clamped to 1000. That lies only in 900–1000; range 4, now 600–600, misses it.
    EXPECT_EQ(database.CollectBalloonLinesForRatio(500, 100, lines), 1u);  // ratio 1000
    EXPECT_EQ(lines, (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(database.CollectBalloonLinesForRatio(5, 0, lines), 1u);  // maximum taken as 1
    EXPECT_EQ(lines, (std::vector<std::uint32_t>{3}));
    // Value times 1000 exceeds 32 bits here, yet the call still yields a single line, as it does
    // for a ratio of 1000.
    EXPECT_EQ(database.CollectBalloonLinesForRatio(0x7FFFFFFF, 0x7FFFFFFF, lines), 1u);
}

// Clear drops the task and ship records but keeps the base stats and task sounds. SetTaskSounds
// ignores kind 19, so its start sound reads -1.
TEST(StaticDatabase, ClearFreesTheRecordsAndKeepsTheScalars)
{
    GAME_CStaticDatabase database;
    database.GetOrCreateTaskData(MakeTag("TCKG"))->kind = kTaskCooking;
    database.GetOrCreateShipData(MakeTag("SHP2"));
    database.BaseStats().maxHp = 250;
    database.SetTaskSounds(7, {3, 4});
    database.SetTaskSounds(19, {5, 6});  // no such kind
    database.Clear();
    EXPECT_EQ(database.FindTaskData(MakeTag("TCKG")), nullptr);
    EXPECT_TRUE(database.Ships().empty());
    EXPECT_EQ(database.BaseStats().maxHp, 250);
    // Completion is the second value given to SetTaskSounds, so kind 7 reads 4.
    EXPECT_EQ(database.GetTaskSounds(7).completion, 4);
    EXPECT_EQ(database.GetTaskSounds(19).start, -1);
}

// The free lookups read the global instance. With none they give null and -1, and once it exists
// they find its records at their positions.
TEST(StaticDatabase, FreeLookupsWithoutAnInstanceGiveNullAndMinusOne)
{
    DestroyStaticDatabase();
    std::int32_t position = 5;
    EXPECT_EQ(FindItemDataIndexed(MakeTag("I001"), &position), nullptr);
    EXPECT_EQ(position, -1);
    CreateStaticDatabase();
    GetStaticDatabase()->GetOrCreateItemData(MakeTag("I001"), true)->stackLimit = 9;
    EXPECT_EQ(FindItemDataIndexed(MakeTag("I001"), &position)->stackLimit, 9);
    EXPECT_EQ(position, 0);
    // The test ends with no instance left behind.
    DestroyStaticDatabase();
}

// The floor grid here is 19 columns by 13 rows, so only (18, 12) sets a bit. Column 19, row 13 and
// -1 are rejected rather than wrapped into another cell's bit.
TEST(ShipData, FloorCellsOutsideTheGridHaveNoBit)
{
    ShipData ship;
    ship.SetFloorCell(18, 12, true);
    ship.SetFloorCell(19, 0, true);  // would be cell (0, 1)
    ship.SetFloorCell(0, 13, true);
    ship.SetFloorCell(-1, 0, true);
    EXPECT_EQ(ship.floorMask.count(), 1u);
    EXPECT_TRUE(ship.IsFloorCell(18, 12));
    EXPECT_FALSE(ship.IsFloorCell(0, 1));
    EXPECT_FALSE(ship.IsFloorCell(19, 0));
}

// The fixture points the resource folder at a scratch data folder for each test and restores the
// default afterwards, so LoadActorNameLists reads the files written by Write.
class ActorNameLists : public ::testing::Test {
protected:
    void SetUp() override { vesk::file::SetResourceFolder((scratch_.path() / "data").string()); }
    void TearDown() override { vesk::file::SetResourceFolder(vesk::file::kResourceFolder); }
    void Write(const char* name, std::string_view bytes)
    {
        support::WriteBytes(scratch_.path() / "data" / name, bytes);
    }

    support::ScratchFolder scratch_;
    GAME_CStaticDatabase database_;
};

// Each name is two UTF-16 units, so six characters make 3 names. Index 3 and index -1 give an
// empty view.
TEST_F(ActorNameLists, NamesAreTwoUnitsAndIndicesPastTheEndGiveNone)
{
    Write("script/s_actor_name.lst", "チュポコミミ");
    Write("script/s_actor_ngword.lst", "ポコ");
    database_.LoadActorNameLists();
    EXPECT_EQ(database_.GetActorNameCount(), 3);
    EXPECT_EQ(database_.GetActorName(2), std::u16string_view(u"ミミ"));
    EXPECT_TRUE(database_.GetActorName(3).empty());
    EXPECT_TRUE(database_.GetActorName(-1).empty());
    EXPECT_EQ(database_.GetActorNgWordList(), "ポコ");
}

// A missing name list, an all-zero one, or one cut to 7 bytes inside a character empties both
// lists. Each case logs the name list's path.
TEST_F(ActorNameLists, AMissingOrDamagedNameListLeavesBothEmptyAndNamesTheFile)
{
    Write("script/s_actor_ngword.lst", "ポコ");
    // Missing, zero-filled, cut inside a character: the crew would be named blanks or garbage.
    for (const std::string& damaged : {std::string(), std::string(12, '\0'), std::string("チュポ", 7)}) {
        // On the first pass nothing is written, so the name file is missing.
        if (!damaged.empty()) Write("script/s_actor_name.lst", damaged);
        // Both lists are filled before each load, so the pass proves the load clears them.
        database_.SetActorNameLists("ポコ", "ポコ");
        support::LogCapture log;
        database_.LoadActorNameLists();
        EXPECT_TRUE(database_.GetActorNameList().empty());
        EXPECT_TRUE(database_.GetActorNgWordList().empty());
        EXPECT_EQ(database_.GetActorNameCount(), 0);
        EXPECT_TRUE(log.Contains("script/s_actor_name.lst")) << ::testing::PrintToString(log.Lines());
    }
    // A damaged forbidden-word list is named, but its words still refuse: refusing it whole would
    // let every name through. The names stay.
    Write("script/s_actor_name.lst", "チュポコ");
    // A trailing newline or an invalid 0xFF byte is logged under the forbidden-word file's path.
    // The names stay at 2, and ポコ is still refused.
    for (const std::string& damaged : {std::string("ポコ\n"), std::string("ポコ\xFF")}) {
        Write("script/s_actor_ngword.lst", damaged);
        support::LogCapture log;
        database_.LoadActorNameLists();
        EXPECT_EQ(database_.GetActorNameCount(), 2);
        EXPECT_TRUE(vesk::text::IsNgWordName(u"ポコ", database_.GetActorNgWordList()));
        EXPECT_TRUE(log.Contains("script/s_actor_ngword.lst"));
    }
    // One of odd length is no damage: its whole words still refuse.
    Write("script/s_actor_ngword.lst", "ポコミ");
    database_.LoadActorNameLists();
    EXPECT_EQ(database_.GetActorNgWordList(), "ポコミ");
}

}  // namespace
