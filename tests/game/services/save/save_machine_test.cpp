// The save and load machine in the running game: slot round trips, refusals, autosaves and owed saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "framework/file/save_file.h"
#include "framework/memory/arena.h"
#include "framework/memory/heaps.h"
#include "game/model/session/play_session.h"
#include "game/model/ship/ship.h"
#include "game/model/travel/route_manager.h"
#include "game/model/travel/travel_controller.h"
#include "game/model/ship/task_base.h"
#include "game/model/ship/task_factory.h"
#include "game/model/ship/task_request.h"
#include "game/model/world/game_world.h"
#include "game/services/achievement/achievements.h"
#include "game/services/clock/game_clock.h"
#include "game/services/data/id_tags.h"
#include "game/services/data/item_data.h"
#include "game/services/data/static_database.h"
#include "game/services/data/static_lookups.h"
#include "game/services/data/tag.h"
#include "game/services/player/player_data.h"
#include "game/services/save/quest_boards.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/services/save/save_manager.h"
#include "game/services/sound/sound_player.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/widgets/ui_info_bar_object.h"
#include "game/ui/screens/play/message_log.h"
#include "game/ui/screens/play/resident_bar.h"
#include "platform/file_system.h"
#include "platform/little_endian.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shipped_ids.h"

namespace {

using namespace save_layout;

// Reads the whole save file and copies the kSlotSize bytes that begin at SlotOffset(slot). The
// result is a copy, so tests can keep it as a snapshot and compare it with a later read of the
// same slot.
std::vector<std::uint8_t> SlotOfFile(const std::filesystem::path& path, int slot)
{
    const std::string bytes = support::ReadBytes(path);
    return {bytes.begin() + static_cast<std::ptrdiff_t>(SlotOffset(slot)),
            bytes.begin() + static_cast<std::ptrdiff_t>(SlotOffset(slot) + kSlotSize)};
}

// Every test here starts from a game already in its main-game state, and drives the save machine
// through the fixture's frame-stepping helpers.
class SaveMachineTest : public support::GameFixture {
protected:
    void SetUp() override
    {
        support::GameFixture::SetUp();
        // ASSERT_NO_FATAL_FAILURE makes a failed assertion inside StartToMainGame end SetUp, and
        // gtest then skips the test body instead of running it on a half-started game.
        ASSERT_NO_FATAL_FAILURE(StartToMainGame());
    }

    // Writes the image, its header made to match, as the save file and loads it into a play session.
    void WriteAndLoad(std::vector<std::uint8_t>& image)
    {
        // The header is rewritten before the bytes reach disk so its checksum matches the edited
        // image. Damage made by a test therefore passes the whole-file check and reaches the
        // load's per-field checks.
        WriteSaveHeader(image);
        support::WriteBytes(SavePath(), std::string(image.begin(), image.end()));
        // RequestLoad only starts the work. StepUntilSaveIdle steps frames until the machine is
        // idle, and lastResult means something only after that.
        ASSERT_TRUE(GetSaveManager()->RequestLoad());
        ASSERT_TRUE(StepUntilSaveIdle());
        ASSERT_EQ(GetSaveManager()->lastResult, GAME_CSaveManager::kOk);
        // The load fills the working slot and the system record. SetupPlaySession is the step that
        // copies them into the live player, clock and world, so tests read live values only after
        // it.
        SetupPlaySession(GetWorkingSlot(), GetWorkingSystemRecord());
    }
};

// Fills player, clock, working slot and system record with values unlike a fresh game, so a field
// that the save or the load drops shows up as a mismatch. The test then saves slot 3, wipes the
// live state, loads, checks the values and saves again, expecting the same slot bytes.
TEST_F(SaveMachineTest, ASlotSavedAndLoadedSavesAgainByteForByte)
{
    GAME_CPlayerData* player = GetPlayerData();
    player->playSeconds = 3723;
    player->money = 123456;
    GAME_CGameClock* clock = GetGameClock();
    clock->day = 7;
    clock->step = 4321;
    clock->itemsFound = 5;
    clock->enemiesDefeated = 9;
    clock->timeStopped = 1;
    std::span<std::uint8_t> working = GetWorkingSlot();
    // The live areas the running game keeps in the working slot.
    platform::WriteU32(working, slot::kStoryFlags + 4, 0x80000001u);
    // These raw bytes in the story flags, byte table, live table, ending flag and field-items area
    // are not read back one by one. They are covered by the byte-for-byte comparison at the end,
    // which fails if any of them is not carried through the file.
    working[slot::kByteTable + 17] = 0x5A;
    SetSlotEventBit(working, 1000, true);
    working[slot::kLiveTable + 3] = 0x11;
    platform::WriteU32(working, slot::kEndingSeen, 1);
    working[slot::kFieldItemsLive + 2] = 0x77;
    // The achievement counter lives in the system record, not in the slot, so this checks that a
    // slot load also brings back the system record.
    platform::WriteU32(GetWorkingSystemRecord(), system::kAchievementCounters + 8, 42);

    GAME_CSaveManager* saves = GetSaveManager();
    // An accepted request returns true and leaves the machine busy until StepUntilSaveIdle sees it
    // idle.
    ASSERT_TRUE(saves->RequestSaveSlot(3));
    // A second request while the first runs is refused.
    EXPECT_FALSE(saves->RequestSaveSlot(4));
    // An autosave is refused in the same way, not queued: only the slot 3 save reaches the file.
    EXPECT_FALSE(saves->RequestAutoSave());
    ASSERT_TRUE(StepUntilSaveIdle());
    ASSERT_EQ(saves->lastResult, GAME_CSaveManager::kOk);
    // Snapshot of slot 3 exactly as first written. The resave at the end must reproduce it.
    const std::vector<std::uint8_t> first = SlotOfFile(SavePath(), 3);

    // Everything changes, then the file is read back and applied.
    player->playSeconds = 1;
    player->money = 2;
    ResetGameClock(*clock);
    // Zeroing the working slot means every value checked after the load can only have come from
    // the file.
    std::memset(working.data(), 0, working.size());
    // The file is read into the main heap, as the game's other loads are.
    const std::size_t heapBefore = vesk::memory::GetArenaStats(*vesk::memory::MainHeap()).bytesInUse;
    ASSERT_TRUE(saves->RequestLoad());
    // Polls the file reader directly, up to 20000 times at 1 ms each (about 20 seconds), without
    // stepping any frame. The read buffer is therefore still held when the heap is measured,
    // before the machine steps the load onward.
    for (int wait = 0; wait < 20000 && vesk::file::PollSaveRead(nullptr, nullptr) == vesk::file::kSaveJobRunning; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // At least one whole image, kSaveImageSize bytes, must be in use on the main heap beyond the
    // earlier sample.
    EXPECT_GE(vesk::memory::GetArenaStats(*vesk::memory::MainHeap()).bytesInUse, heapBefore + vesk::file::kSaveImageSize);
    ASSERT_TRUE(StepUntilSaveIdle());
    ASSERT_EQ(saves->lastResult, GAME_CSaveManager::kOk);
    // After the load the machine treats slot 3 as current, which is where RequestSaveCurrentSlot
    // writes below.
    EXPECT_EQ(saves->currentSlot, 3u);
    // itemsFound and timeStopped are not checked one by one. A loss of either would still break
    // the byte comparison after the resave.
    SetupPlaySession(GetWorkingSlot(), GetWorkingSystemRecord());
    EXPECT_EQ(player->playSeconds, 3723u);
    EXPECT_EQ(player->money, 123456);
    EXPECT_EQ(clock->day, 7u);
    EXPECT_EQ(clock->step, 4321u);
    EXPECT_EQ(clock->enemiesDefeated, 9u);
    EXPECT_EQ(platform::ReadU32(GetWorkingSystemRecord(), system::kAchievementCounters + 8), 42u);

    // Resaving to the current slot and matching the first snapshot shows that the whole path
    // (store, load, apply, store) loses and changes nothing.
    ASSERT_TRUE(saves->RequestSaveCurrentSlot());
    ASSERT_TRUE(StepUntilSaveIdle());
    EXPECT_EQ(SlotOfFile(SavePath(), 3), first);
}

// Each out-of-range value is written straight into the working slot and the system record, and
// applied without a save or a load in between. This exercises only the apply step's clamping.
TEST_F(SaveMachineTest, ValuesOutOfRangeInASlotAreClampedWhenApplied)
{
    std::span<std::uint8_t> slot = GetWorkingSlot();
    std::span<std::uint8_t> system = GetWorkingSystemRecord();
    // 0xFFFFFFF0 is above kMaxPlaySeconds, so play time is held at that cap. Money of -5 is raised
    // to 0.
    platform::WriteU32(slot, slot::kPlaySeconds, 0xFFFFFFF0u);
    platform::WriteI32(slot, slot::kMoney, -5);
    // A clock step of 7000 is not clamped to a maximum. The expectation below shows it is reset to
    // 0.
    platform::WriteU32(slot, slot::kClockStep, 7000);
    // Language 9 is out of range and is applied as 1.
    platform::WriteU16(system, system::kLanguage, 9);
    SetupPlaySession(slot, system);
    EXPECT_EQ(GetPlayerData()->playSeconds, kMaxPlaySeconds);
    EXPECT_EQ(GetPlayerData()->money, 0);
    EXPECT_EQ(GetGameClock()->step, 0u);
    EXPECT_EQ(GetPlayerData()->language, 1u);
    // 2000000000 is above kMaxMoney, so money is clamped at both ends, 0 and kMaxMoney.
    platform::WriteI32(slot, slot::kMoney, 2000000000);
    SetupPlaySession(slot, system);
    EXPECT_EQ(GetPlayerData()->money, kMaxMoney);

    // A route position past the road's end: the ship stands there, having burnt nothing to get there.
    ASSERT_TRUE(CloseScreen(kSlotTitle));
    StoreRunningGame(slot);
    // 0x7FFFFFFF is the largest signed position and lies past any route's length.
    platform::WriteI32(slot, slot::kRoutePosition, 0x7FFFFFFF);
    SetupPlaySession(slot, system);
    // Two frames let the travel side act on the loaded position before it is read.
    StepFrames(2);
    const GAME_CRouteManager& route = *PeekGameWorld()->travel->routeManager;
    EXPECT_EQ(route.GetPosition(), route.GetLength());
    // Fuel equals the slot's stored value: being placed at the road's end is not charged as
    // travel.
    EXPECT_EQ(PeekGameWorld()->ship->fuel, platform::ReadI16(slot, slot::kFuel));
}

// Drives UpdateAutoSaveTimer one call per frame by hand, so the counter's exact values can be
// checked.
TEST_F(SaveMachineTest, AnAutosaveRefusedWhileTheRouteHoldsRetries600FramesLater)
{
    GAME_CGameWorld* world = GetGameWorld();
    ASSERT_TRUE(CloseScreen(kSlotTitle));
    world->travel->routeManager = std::make_unique<GAME_CRouteManager>();
    ASSERT_NE(AddCrewMember(), nullptr);  // a crew with nobody alive is never autosaved
    GetPlayerData()->autoSaveMinutes = 1;  // 3600 frames
    GAME_CSaveManager* saves = GetSaveManager();

    saves->UpdateAutoSaveTimer();  // takes the interval, counts from 0
    ASSERT_EQ(saves->autoSaveInterval, 3600u);
    // 3599 is one short of the 3600 interval, so the next call makes the autosave due.
    saves->autoSaveCounter = 3599;
    // A holding route makes the machine refuse the due autosave.
    world->travel->routeManager->SetHolding(true);
    saves->UpdateAutoSaveTimer();
    EXPECT_TRUE(saves->IsIdle());
    // A refused autosave sets the counter to 3000, which is the interval minus 600. It then falls
    // due again 600 calls later: 3000 + 600 = 3600.
    EXPECT_EQ(saves->autoSaveCounter, 3000u);

    world->travel->routeManager->SetHolding(false);
    // 599 calls take the counter from 3000 to 3599, one short of due, so the machine stays idle.
    for (int frame = 0; frame < 599; ++frame) saves->UpdateAutoSaveTimer();
    EXPECT_TRUE(saves->IsIdle());
    // The 600th call reaches 3600 and the autosave starts.
    saves->UpdateAutoSaveTimer();
    EXPECT_FALSE(saves->IsIdle());
    // automatic is 1 only while an autosave runs. The autosave writes slot 0 here.
    EXPECT_EQ(saves->automatic, 1u);
    EXPECT_EQ(saves->currentSlot, 0u);
    // Starting an autosave puts exactly one line in the message log, and that line's kind is 1.
    EXPECT_EQ(UIManagerOf(world)->MessageLog()->CountLines(), 1);
    EXPECT_EQ(UIManagerOf(world)->MessageLog()->GetLine(0).kind, 1);
    ASSERT_TRUE(StepUntilSaveIdle());
    // automatic drops back to 0 once the save has finished.
    EXPECT_EQ(saves->automatic, 0u);

    // A changed interval starts the count again.
    GetPlayerData()->autoSaveMinutes = 2;
    // With the interval now 7200 (2 minutes × 3600), the counter of 100 is reset to 0, not carried
    // over.
    saves->autoSaveCounter = 100;
    saves->UpdateAutoSaveTimer();
    EXPECT_EQ(saves->autoSaveCounter, 0u);
}

// A system save asked for during a slot save is refused for now but owed. It is written once the
// slot save is done, and the file then holds both.
TEST_F(SaveMachineTest, ASystemSaveWhileASlotSaveRunsIsWrittenAfterIt)
{
    GAME_CSaveManager* saves = GetSaveManager();
    ASSERT_TRUE(saves->RequestSaveSlot(2));
    // The new counter value is what must later appear at the system record's place in the file.
    platform::WriteU32(GetWorkingSystemRecord(), system::kAchievementCounters, 77);
    // The request returns false, but IsSystemSavePending shows it was recorded, and
    // IsSystemRecordSaved stays false until it is written.
    EXPECT_FALSE(saves->RequestSaveSystem());
    EXPECT_TRUE(saves->IsSystemSavePending());
    EXPECT_FALSE(saves->IsSystemRecordSaved());
    // Allows up to 600 frames for the owed write to land after the slot save.
    ASSERT_TRUE(StepUntil([&] { return saves->IsSystemRecordSaved(); }, 600));
    ASSERT_TRUE(StepUntilSaveIdle());
    // Reading 77 at kSystemRecordOffset plus the counter offset shows the owed system save reached
    // the file.
    const std::string file = support::ReadBytes(SavePath());
    EXPECT_EQ(platform::ReadU32(reinterpret_cast<const std::uint8_t*>(file.data()) + kSystemRecordOffset +
                                system::kAchievementCounters),
              77u);
}

// With short writes forced, an autosave finishes as kBroken. The file is left exactly as it was,
// and the machine goes idle without retrying.
TEST_F(SaveMachineTest, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    GAME_CSaveManager* saves = GetSaveManager();
    const std::string before = support::ReadBytes(SavePath());
    // Every file write now falls short until the fault is cleared.
    platform::SetFileFaultForTesting(platform::FileFault::ShortWrite);
    GetPlayerData()->money = 999;
    // The request is accepted even so: the failure only shows when the write runs.
    ASSERT_TRUE(saves->RequestAutoSave());
    ASSERT_TRUE(StepUntilSaveIdle());
    // The fault is cleared before the checks, so the reads and later writes in the test and in
    // teardown behave normally.
    platform::SetFileFaultForTesting(platform::FileFault::None);
    EXPECT_EQ(saves->lastResult, GAME_CSaveManager::kBroken);
    EXPECT_EQ(saves->automatic, 0u);
    // The machine does not delete the file or try again by itself.
    StepFrames(3);
    EXPECT_TRUE(saves->IsIdle());
    // Identical bytes mean the short write did not replace or truncate the old save.
    EXPECT_EQ(support::ReadBytes(SavePath()), before);
}

// The autosave falls due on a full disk: beside its "saving" line the log and the info bar say it was
// not written, and the file keeps the last save; with room again the next one is written, and says
// nothing more.
TEST_F(SaveMachineTest, AnAutosaveThatCannotBeWrittenSaysSoInTheLogAndTheInfoBar)
{
    GAME_CGameWorld* world = GetGameWorld();
    ASSERT_TRUE(CloseScreen(kSlotTitle));
    world->travel->routeManager = std::make_unique<GAME_CRouteManager>();
    ASSERT_NE(AddCrewMember(), nullptr);
    GetPlayerData()->autoSaveMinutes = 1;
    GAME_CSaveManager* saves = GetSaveManager();
    GAME_CUIManager& ui = *UIManagerOf(world);
    // Collects the text of every message-log line in order, so whole sequences of lines can be
    // compared.
    const auto lines = [&] {
        std::vector<std::u16string> texts;
        const GAME_CUIMessageLog& log = *ui.MessageLog();
        for (int i = 0; i < log.CountLines(); ++i) texts.emplace_back(log.GetLine(i).text.c_str());
        return texts;
    };
    // True when any info-bar row holds exactly the given text.
    const auto infoBarHas = [&](const std::u16string& text) {
        const GAME_CUIInfoBarObject& bar = ui.Resident()->infoBar;
        for (std::uint32_t row = 0; row < bar.RowCount(); ++row) {
            if (bar.GetRow(row).text == text) return true;
        }
        return false;
    };
    // Expected texts are expanded from the message ids, so the test holds in whatever language the
    // messages are in.
    const std::u16string saving = GetMessageTextExpanded("PAUSEUI_SAVE_RUNNING");
    const std::u16string failed = GetMessageTextExpanded("PAUSEUI_AUTOSAVE_FAILED");
    const std::string before = support::ReadBytes(SavePath());
    // The first call takes the interval and starts counting from 0. Setting the counter below then
    // sticks instead of being reset by a newly taken interval.
    saves->UpdateAutoSaveTimer();

    platform::SetFileFaultForTesting(platform::FileFault::ShortWrite);
    GetPlayerData()->money = 999;
    // interval - 1 makes the very next call start the autosave.
    saves->autoSaveCounter = saves->autoSaveInterval - 1;
    saves->UpdateAutoSaveTimer();
    ASSERT_FALSE(saves->IsIdle());
    ASSERT_TRUE(StepUntilSaveIdle());
    platform::SetFileFaultForTesting(platform::FileFault::None);
    // The failed autosave adds two lines: the usual "saving" line and then the failure line.
    EXPECT_EQ(lines(), (std::vector<std::u16string>{saving, failed}));
    EXPECT_TRUE(infoBarHas(failed));
    EXPECT_EQ(support::ReadBytes(SavePath()), before);

    // The info bar is emptied, so a failure message found later could only come from the second
    // save.
    ASSERT_TRUE(ui.ClearInfoBarMessages());
    saves->autoSaveCounter = saves->autoSaveInterval - 1;
    saves->UpdateAutoSaveTimer();
    ASSERT_TRUE(StepUntilSaveIdle());
    EXPECT_EQ(saves->lastResult, GAME_CSaveManager::kOk);
    // A successful autosave adds only its "saving" line. The earlier failure line stays in the log
    // but does not return to the info bar.
    EXPECT_EQ(lines(), (std::vector<std::u16string>{saving, failed, saving}));
    EXPECT_FALSE(infoBarHas(failed));
    // Money set before the failed autosave (999) reaches the autosave slot on the successful one.
    EXPECT_EQ(platform::ReadI32(SlotOfFile(SavePath(), kAutoSaveSlot), slot::kMoney), 999);
}

// Quitting while a save is being written: the write finishes before the game lets go of what it reads.
TEST_F(SaveMachineTest, ASaveStillBeingWrittenAtShutdownIsFinishedWhole)
{
    GAME_CPlayerData* player = GetPlayerData();
    player->money = 4242;
    // SlowWrite keeps the write running, so StopGame is called while the save is still in
    // progress.
    platform::SetFileFaultForTesting(platform::FileFault::SlowWrite);
    ASSERT_TRUE(GetSaveManager()->RequestSaveSlot(4));
    // StopGame must wait for the write to end before releasing the buffer it writes from.
    StopGame();
    platform::SetFileFaultForTesting(platform::FileFault::None);
    const std::string file = support::ReadBytes(SavePath());
    // A full-size file, a matching checksum and the money at slot 4 together show that the image
    // was written whole, not cut off at shutdown.
    ASSERT_EQ(file.size(), kImageSize);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    // ComputeSaveChecksum over the file's bytes must equal the checksum stored at kChecksumOffset.
    EXPECT_EQ(platform::ReadU32(bytes, kChecksumOffset), ComputeSaveChecksum(bytes));
    EXPECT_EQ(platform::ReadI32(bytes, SlotOffset(4) + slot::kMoney), 4242);
}

// Quitting while a save is written and an achievement's write waits for it: both reach the file.
TEST_F(SaveMachineTest, AnAchievementWaitingOnAWriteAtShutdownIsWrittenBeforeTheGameEnds)
{
    // kEarned is a bit index: its flag is 1 << 6, which is 64, in the achievement bits.
    constexpr std::uint32_t kEarned = 6;
    GetPlayerData()->money = 4343;
    ASSERT_TRUE(GetSaveManager()->RequestSaveSlot(3));
    // Unlocking during the slot save owes a system save, as the assertion checks. StopGame must
    // then write both the slot and the owed system save.
    UnlockAchievement(kEarned);
    ASSERT_TRUE(GetSaveManager()->IsSystemSavePending());
    StopGame();
    const std::string file = support::ReadBytes(SavePath());
    ASSERT_EQ(file.size(), kImageSize);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    // CheckSaveImage checks the file as a whole. The next two reads pin the slot's money and the
    // system record's achievement bit.
    EXPECT_TRUE(CheckSaveImage(bytes));
    EXPECT_EQ(platform::ReadI32(bytes, SlotOffset(3) + slot::kMoney), 4343);
    EXPECT_NE(platform::ReadU32(bytes, kSystemRecordOffset + system::kAchievementBits) & (1u << kEarned), 0u);
}

}  // namespace

namespace {

// The ship's records and the crew's places: cells on the grid, rooms the ship has, fuel in the tank.
void AddShipAndCrewBreaks(std::span<const std::uint8_t> record, std::vector<std::string>& breaks)
{
    // Room indices in a crew record are valid only below the number of rooms. That number is the
    // count of leading room records before the first kNoId id.
    const GAME_CShip& ship = *PeekGameWorld()->ship;
    int rooms = 0;
    while (rooms < slot::kRoomRecordCount &&
           platform::ReadU32(record, slot::kRooms + static_cast<std::size_t>(rooms) * slot::kRoomRecordSize) != kNoId) {
        ++rooms;
    }
    for (int i = 0; i < slot::kCrewRecordCount; ++i) {
        const std::size_t at = slot::kCrew + static_cast<std::size_t>(i) * slot::kCrewRecordSize;
        // Only present records, where the first byte is 1, are checked. SlotInvariantBreaks
        // reports other present bytes.
        if (record[at] != 1) continue;
        const std::string name = "crew record " + std::to_string(i);
        // Bytes +1 and +2 are the crew member's grid cell and must lie inside the live ship's grid
        // width and height.
        if (record[at + 1] >= ship.grid.width || record[at + 2] >= ship.grid.height) breaks.push_back(name + " cell");
        if (record[at + 3] > 1) breaks.push_back(name + " in-room byte");
        // Only bits 0x01 and 0x10 may be set. 0x01 makes the home room index at +53 count, and
        // 0x10 the work room at +52. For example, bits 0x11 with a home room of 3 on a two-room
        // ship adds "home room".
        const std::uint8_t bits = record[at + 54];
        if ((bits & ~0x11) != 0) breaks.push_back(name + " room bits");
        if ((bits & 0x01) != 0 && record[at + 53] >= rooms) breaks.push_back(name + " home room");
        if ((bits & 0x10) != 0 && record[at + 52] >= rooms) breaks.push_back(name + " work room");
        // The three signed meters at +36, +40 and +44 must not be negative.
        for (const std::size_t meter : {36u, 40u, 44u}) {
            if (platform::ReadI32(record, at + meter) < 0) breaks.push_back(name + " meter");
        }
        // The time left of the buffs and debuffs: never below 0, and none in an empty slot.
        for (std::size_t k = 0; k < 4; ++k) {
            // Four time-left words at +60 pair with the ids at +20, the two buffs and then the two
            // debuffs. A nonzero time needs a real id, where 0 and kNoId both mean empty.
            const std::int32_t left = platform::ReadI32(record, at + 60 + 4 * k);
            const std::uint32_t id = platform::ReadU32(record, at + 20 + 4 * k);
            if (left < 0 || (left != 0 && (id == 0 || id == kNoId))) breaks.push_back(name + " time left");
        }
    }
    for (int i = 0; i < rooms; ++i) {
        const std::size_t at = slot::kRooms + static_cast<std::size_t>(i) * slot::kRoomRecordSize;
        // Only rooms actually present, before the first kNoId, have their birth count at +16
        // checked.
        if (platform::ReadI32(record, at + 16) < 0) breaks.push_back("room record " + std::to_string(i) + " birth count");
    }
    const std::int16_t fuel = platform::ReadI16(record, slot::kFuel);
    // Fuel must lie between 0 and the live ship's fuelCapacity.
    if (fuel < 0 || fuel > ship.fuelCapacity) breaks.push_back("fuel");
    if (platform::ReadI16(record, slot::kFuelCountdown) < 0) breaks.push_back("fuel countdown");
    // The first signed 16-bit word of each damage marker must not be negative.
    for (int i = 0; i < slot::kDamageMarkerCount; ++i) {
        if (platform::ReadI16(record, slot::kDamageMarkers + static_cast<std::size_t>(i) * slot::kDamageMarkerSize) < 0) {
            breaks.push_back("damage record " + std::to_string(i));
        }
    }
}

// Walks the task records in order, stopping at the first kind byte (+40) of 255, which ends the
// list. Each record's kind must name a task class and its progress at +38 must not be negative.
// Each of the five material counts at +28 needs a real id among the five at +8.
void AddTaskBreaks(std::span<const std::uint8_t> record, std::vector<std::string>& breaks)
{
    for (int i = 0; i < slot::kTaskRecordCount; ++i) {
        const std::size_t at = slot::kTasks + static_cast<std::size_t>(i) * slot::kTaskRecordSize;
        const std::uint8_t kind = record[at + 40];
        if (kind == 255) break;
        const std::string name = "task record " + std::to_string(i);
        if (!HasTaskClass(kind)) breaks.push_back(name + " kind");
        if (platform::ReadI16(record, at + 38) < 0) breaks.push_back(name + " progress");
        for (std::size_t k = 0; k < 5; ++k) {
            const std::uint32_t id = platform::ReadU32(record, at + 8 + 4 * k);
            if (record[at + 28 + k] != 0 && (id == kNoId || id == 0)) breaks.push_back(name + " material count");
        }
    }
}

// Checks one offer set per board in use, skipping sets that have no hideout data.
void AddOfferSetBreaks(std::span<const std::uint8_t> record, std::vector<std::string>& breaks)
{
    for (int set = 0; set < CountUsedOfferSets(); ++set) {
        const HideoutData* hideout = GetStaticDatabase()->GetHideoutDataAt(set, nullptr);
        if (hideout == nullptr) continue;
        const std::size_t at = slot::kOfferSets + static_cast<std::size_t>(set) * slot::kOfferSetSize;
        // Bit n of the mask marks pair n as accepted.
        const std::uint32_t mask = platform::ReadU32(record, at + slot::kOfferMask);
        const std::string name = "offer set " + std::to_string(set);
        bool emptySeen = false;
        for (int pair = 0; pair < slot::kOfferPairCount; ++pair) {
            const std::uint32_t id = platform::ReadU32(record, at + static_cast<std::size_t>(pair) * slot::kOfferPairSize);
            const bool empty = id == kNoId || id == 0;
            // The boards keep their offers packed at the front: a quest past a gap is out of reach.
            if (!empty && emptySeen) breaks.push_back(name + " gap before pair " + std::to_string(pair));
            emptySeen = emptySeen || empty;
            // An accepted bit on an empty pair is a break of its own.
            if (empty && (mask >> pair & 1u) != 0) breaks.push_back(name + " accepted mark");
            if (!empty && GetStaticDatabase()->FindQuestData(id) == nullptr) breaks.push_back(name + " quest");
        }
        // The spare word must be 0.
        if (platform::ReadU32(record, at + slot::kOfferSpare) != 0) breaks.push_back(name + " spare word");
        // The refresh countdown may not exceed the hideout's own countdown. std::max keeps the
        // limit at least 1 when the hideout's value is 0 or less.
        if (platform::ReadU32(record, at + slot::kOfferCountdown) >
            static_cast<std::uint32_t>(std::max(hideout->offerRefreshCountdown, 1))) {
            breaks.push_back(name + " countdown");
        }
    }
}

// Each ranking row has kNameUnits UTF-16 name units, a zero terminator unit after them, and a
// signed score.
void AddRankingBreaks(std::span<const std::uint8_t> record, std::vector<std::string>& breaks)
{
    for (int row = 0; row < ranking::kEntryCount; ++row) {
        const std::size_t at = slot::kRanking + static_cast<std::size_t>(row) * ranking::kEntrySize;
        const std::string name = "ranking row " + std::to_string(row);
        for (std::size_t unit = 0; unit < ranking::kNameUnits; ++unit) {
            const std::uint16_t value = platform::ReadU16(record, at + 2 * unit);
            // A unit is either 0 (padding) or a character at or above 0x20 outside the surrogate
            // range 0xD800 to 0xDFFF. For example, 0xD800 breaks the row's name.
            if (value != 0 && (value < 0x20 || (value >= 0xD800 && value <= 0xDFFF))) breaks.push_back(name + " name");
        }
        if (platform::ReadU16(record, at + 2 * ranking::kNameUnits) != 0) breaks.push_back(name + " terminator");
        if (platform::ReadI32(record, at + ranking::kScore) < 0) breaks.push_back(name + " score");
    }
}

// The slot's own invariants, walked as a save checker walks them: every break, by area.
std::vector<std::string> SlotInvariantBreaks(std::span<const std::uint8_t> record)
{
    // The walk adds a text for each break, so tests compare the whole list and see which fields
    // fail. An empty list means the slot keeps every invariant checked here.
    std::vector<std::string> breaks;
    for (int i = 0; i < slot::kCrewRecordCount; ++i) {
        // The present byte may only be 0 or 1.
        const std::uint8_t present = record[slot::kCrew + static_cast<std::size_t>(i) * slot::kCrewRecordSize];
        if (present > 1) breaks.push_back("crew record " + std::to_string(i) + " present byte " + std::to_string(present));
        // The crew record's ids start at +12: two skills at +12, two buffs at +20 and two debuffs
        // at +28, four bytes each.
        const std::size_t ids = slot::kCrew + static_cast<std::size_t>(i) * slot::kCrewRecordSize + 12;
        for (std::size_t k = 0; present == 1 && k < 2; ++k) {
            // 0 and kNoId mean an empty id. Any other id must be found in its table.
            const auto unknown = [&](std::size_t at, bool known) {
                const std::uint32_t id = platform::ReadU32(record, at);
                if (id != 0 && id != kNoId && !known) breaks.push_back("crew record " + std::to_string(i) + " id " + TagText(id));
            };
            unknown(ids + 4 * k, FindSkillData(platform::ReadU32(record, ids + 4 * k)) != nullptr);
            unknown(ids + 8 + 4 * k, FindBuffData(platform::ReadU32(record, ids + 8 + 4 * k)) != nullptr);
            unknown(ids + 16 + 4 * k, FindDebuffData(platform::ReadU32(record, ids + 16 + 4 * k)) != nullptr);
        }
    }
    for (int i = 0; i < slot::kRoomRecordCount; ++i) {
        const std::size_t at = slot::kRooms + static_cast<std::size_t>(i) * slot::kRoomRecordSize;
        // The word at +8 is a 0 or 1 flag. The word at +12 may use only the low 11 bits, so it
        // must be below 2048.
        if (platform::ReadU32(record, at + 8) > 1) breaks.push_back("room record " + std::to_string(i) + " flag");
        if (platform::ReadU32(record, at + 12) >= (1u << 11)) breaks.push_back("room record " + std::to_string(i) + " upgrades");
    }
    for (int i = 0; i < slot::kStoreEntryCount; ++i) {
        const std::size_t at = slot::kStore + static_cast<std::size_t>(i) * slot::kStoreEntrySize;
        const std::uint32_t id = platform::ReadU32(record, at);
        // An entry with an empty id (0, 0xFFFFFFFE or 0xFFFFFFFF) must hold a zero count at +4.
        const bool empty = id == 0xFFFFFFFFu || id == 0xFFFFFFFEu || id == 0;
        if (empty && platform::ReadU16(record, at + 4) != 0) breaks.push_back("store entry " + std::to_string(i));
    }
    // There are 16 enemy records of 16 bytes each. A record counts as empty if its id is empty or
    // its word at +4 is below 1; otherwise the id must name an enemy.
    for (int i = 0; i < 16; ++i) {
        const std::size_t at = slot::kEnemyRecords + static_cast<std::size_t>(i) * 16;
        const std::uint32_t id = platform::ReadU32(record, at);
        const bool empty = id == 0 || id == 0xFFFFFFFEu || id == kNoId || platform::ReadI32(record, at + 4) < 1;
        if (!empty && FindEnemyData(id) == nullptr) breaks.push_back("enemy record " + std::to_string(i));
    }
    // There are 128 drop-item records of 12 bytes, with the id at 0 and a signed count at +8. A
    // positive count needs a known item and may not pass that item's stack limit.
    for (int i = 0; i < 128; ++i) {
        const std::size_t at = slot::kDropItemRecords + static_cast<std::size_t>(i) * 12;
        const std::int32_t count = platform::ReadI32(record, at + 8);
        const ItemData* item = FindItemData(platform::ReadU32(record, at));
        if (count > 0 && (item == nullptr || count > StackLimitOf(item))) breaks.push_back("drop-item record " + std::to_string(i));
    }
    // Food stores lie between the two store counters, each holding a dish.
    const std::uint16_t foodBegin = platform::ReadU16(record, slot::kStoreCounters);
    const std::uint16_t foodEnd = platform::ReadU16(record, slot::kStoreCounters + 2);
    // An end counter of 0xFFFF means there is no food range. Otherwise entries from the first
    // counter to the second, capped at kStoreEntryCount, must name cooking recipes, and the first
    // empty id ends the walk. For example, counters 1 and 3 check entries 1 and 2.
    for (int i = foodBegin; foodEnd != 0xFFFF && i < std::min<int>(foodEnd, slot::kStoreEntryCount); ++i) {
        const std::uint32_t id = platform::ReadU32(record, slot::kStore + static_cast<std::size_t>(i) * slot::kStoreEntrySize);
        if (id == kNoId || id == 0) break;
        if (FindCookingRecipe(id) == nullptr) breaks.push_back("food store entry " + std::to_string(i));
    }
    for (int i = 0; i < slot::kFieldItemCount; ++i) {
        const std::size_t at = slot::kFieldItems + static_cast<std::size_t>(i) * slot::kFieldItemSize;
        // The in-use byte at +10 must be 0 or 1. A record in use needs a known item id and a
        // nonzero count byte at +8.
        const std::uint8_t inUse = record[at + 10];
        if (inUse > 1 || (inUse == 1 && (FindItemData(platform::ReadU32(record, at)) == nullptr || record[at + 8] == 0))) {
            breaks.push_back("item record " + std::to_string(i));
        }
    }
    const std::int32_t money = platform::ReadI32(record, slot::kMoney);
    if (money < 0 || money > kMaxMoney) breaks.push_back("money");
    for (const std::size_t counter : {slot::kStoreCounters, slot::kStoreCounters + 2}) {
        const std::uint16_t value = platform::ReadU16(record, counter);
        // Each store counter must lie within the entry count or be 0xFFFF.
        if (value > slot::kStoreEntryCount && value != 0xFFFF) breaks.push_back("store counter");
    }
    // The last-save time is eight words, each with its own bounds. All zero means never stamped
    // and passes. Otherwise every word must lie within its bounds; for example, 524300 in the
    // second word is above its high bound of 12.
    constexpr std::uint32_t kHigh[8] = {9999, 12, 31, 23, 59, 60, 999, 7};
    constexpr std::uint32_t kLow[8] = {1, 1, 1, 0, 0, 0, 0, 0};
    bool stamped = false;
    bool inRange = true;
    for (std::size_t i = 0; i < 8; ++i) {
        const std::uint32_t field = platform::ReadU32(record, slot::kLastSaveTime + 4 * i);
        stamped = stamped || field != 0;
        inRange = inRange && field >= kLow[i] && field <= kHigh[i];
    }
    if (stamped && !inRange) breaks.push_back("last-save time");
    if (platform::ReadU32(record, slot::kEndingSeen) > 1) breaks.push_back("ending-seen flag");
    // These four words are flags and must each be 0 or 1.
    for (const std::size_t flag : {slot::kClockTimeStopped, slot::kClockFlag, slot::kRouteReversed, slot::kRouteDirection}) {
        if (platform::ReadU32(record, flag) > 1) breaks.push_back("flag at offset " + std::to_string(flag));
    }
    const std::uint32_t bgm = platform::ReadU32(record, slot::kClockBgm);
    // 0xFFFFFFFF is let through. Any other track word must not exceed kBgmCount.
    if (bgm != 0xFFFFFFFFu && bgm > kBgmCount) breaks.push_back("clock music");
    if (platform::ReadU32(record, slot::kTravelFlags) > 1) breaks.push_back("travel flags");
    // The longer areas are checked by the helpers above, which append to the same list.
    AddShipAndCrewBreaks(record, breaks);
    AddTaskBreaks(record, breaks);
    AddOfferSetBreaks(record, breaks);
    AddRankingBreaks(record, breaks);
    return breaks;
}

// Breaks several fields of a slot the game wrote, then loads it. The load must log one line per
// broken field, naming the slot, the record and its byte offset, and the next save must keep every
// invariant.
TEST_F(SaveMachineTest, ASlotBreakingItsInvariantsLoadsWithALineForEachFieldAndSavesSound)
{
    ASSERT_NE(AddCrewMember(), nullptr);
    // A room placed at (0, 2) makes room record 0 hold ID23, as asserted below, so its flag and
    // upgrade words can be damaged.
    ASSERT_NE(PeekGameWorld()->ship->PlaceRoom(0, 2, FindRoomIdIndex(MakeTag("ID23"))), nullptr);
    GAME_CSaveManager* saves = GetSaveManager();
    ASSERT_TRUE(saves->RequestSaveSlot(3));
    ASSERT_TRUE(StepUntilSaveIdle());
    const std::string bytes = support::ReadBytes(SavePath());
    std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
    ASSERT_EQ(image.size(), kImageSize);
    // The freshly written slot must break nothing, so every break found later comes from the
    // edits.
    EXPECT_TRUE(SlotInvariantBreaks(std::span(image).subspan(SlotOffset(3), kSlotSize)).empty());

    // Damage a checksum cannot see, since the header is made to match.
    const std::span<std::uint8_t> third = std::span(image).subspan(SlotOffset(3), kSlotSize);
    // Present bytes 4 and 242 are both above 1. These two crew records must be logged and must not
    // become crew members.
    third[slot::kCrew + 1 * slot::kCrewRecordSize] = 4;
    third[slot::kCrew + 2 * slot::kCrewRecordSize] = 242;
    ASSERT_EQ(platform::ReadU32(third, slot::kRooms), MakeTag("ID23"));
    // A flag of 7 and upgrade bits 0xFFFF0000, logged as 4294901760, both break room record 0.
    platform::WriteU32(third, slot::kRooms + 8, 7);
    platform::WriteU32(third, slot::kRooms + 12, 0xFFFF0000u);
    // Entry 3000 gets an empty id but a count of 7.
    const std::size_t emptyEntry = slot::kStore + 3000 * slot::kStoreEntrySize;
    platform::WriteU32(third, emptyEntry, 0xFFFFFFFFu);
    platform::WriteU16(third, emptyEntry + 4, 7);
    // Only the second word of this stamp is outside its bounds, so the load logs that one field.
    const std::uint32_t stamp[8] = {2026, 524300, 7, 23, 10, 5, 0, 1};
    for (std::size_t i = 0; i < 8; ++i) platform::WriteU32(third, slot::kLastSaveTime + 4 * i, stamp[i]);
    platform::WriteU32(third, slot::kEndingSeen, 9);
    const std::span<std::uint8_t> fifth = std::span(image).subspan(SlotOffset(5), kSlotSize);
    // Slot 5 is not the slot being loaded, yet its stamp of 2026 in every word is checked and
    // logged too.
    for (std::size_t i = 0; i < 8; ++i) platform::WriteU32(fifth, slot::kLastSaveTime + 4 * i, 2026);
    support::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(WriteAndLoad(image));
    for (const char* line : {"slot 3, crew record 1 at offset 8200: present byte 4",
                             "slot 3, crew record 2 at offset 8328: present byte 242",
                             "slot 3, room record 0 at offset 48: under-construction flag 7",
                             "slot 3, room record 0 at offset 52: upgrade bits 4294901760",
                             "slot 3, store entry 3000 at offset 135660: count 7 without an id",
                             "slot 3, last-save time at offset 218292: month 524300",
                             "slot 3, ending-seen flag at offset 218284: 9",
                             "slot 5, last-save time at offset 218292: month 2026"}) {
        EXPECT_TRUE(log.Contains(line)) << line << "\n" << ::testing::PrintToString(log.Lines());
    }
    // One crew member results: the records with bad present bytes add none.
    EXPECT_EQ(PeekGameWorld()->fieldObjects->crew.size(), 1u);
    // The loaded image's slot 5 breaks nothing, so the load mends slots other than the one it
    // plays.
    EXPECT_TRUE(SlotInvariantBreaks(GetSaveAreas().ImageSlot(5)).empty());

    ASSERT_TRUE(saves->RequestSaveCurrentSlot());
    ASSERT_TRUE(StepUntilSaveIdle());
    const std::vector<std::uint8_t> saved = SlotOfFile(SavePath(), 3);
    // The slot saved from the loaded world keeps every invariant.
    EXPECT_EQ(SlotInvariantBreaks(saved), std::vector<std::string>{});
}

// A save whose taken quest the data no longer knows: the load says so, and the offer drawn in its
// place comes untaken, so the player holds only the quests they took and may take one more.
TEST_F(SaveMachineTest, ATakenQuestTheDataLostComesBackAsAnOfferNotTaken)
{
    // Board 0 gets a quest unknown to the data and Q001, both accepted, each with a value of 2.
    // The load must replace the unknown quest with an untaken offer and keep Q001 taken.
    GAME_CSaveManager* saves = GetSaveManager();
    ASSERT_TRUE(saves->RequestSaveSlot(3));
    ASSERT_TRUE(StepUntilSaveIdle());
    const std::string bytes = support::ReadBytes(SavePath());
    std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
    const std::span<std::uint8_t> third = std::span(image).subspan(SlotOffset(3), kSlotSize);
    // Cheddar Springs' board: a lost quest and Q001, both taken.
    for (int pair = 0; pair < slot::kOfferPairCount; ++pair) {
        const std::size_t at = slot::kOfferSets + static_cast<std::size_t>(pair) * slot::kOfferPairSize;
        // Pairs past the first two are emptied, so only these two quests are on the board.
        platform::WriteU32(third, at, pair == 0 ? MakeTag("ZZZZ") : pair == 1 ? MakeTag("Q001") : kNoId);
        platform::WriteI32(third, at + 4, pair < 2 ? 2 : 0);
    }
    platform::WriteU32(third, slot::kOfferSets + slot::kOfferMask, 0b11);
    support::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(WriteAndLoad(image));

    EXPECT_TRUE(log.Contains("slot 3, offer set 0 at offset 32560: taken quest 1515870810 names no record; it is given up"))
        << ::testing::PrintToString(log.Lines());
    const QuestBoardRecord board(GetWorkingSlot(), 0);
    // The replacement is drawn at load, so either of the two quests the board can offer is
    // accepted.
    EXPECT_TRUE(board.Id(0) == MakeTag("Q002") || board.Id(0) == MakeTag("Q009")) << board.Id(0);
    EXPECT_FALSE(board.IsAccepted(0));
    EXPECT_EQ(board.Id(1), MakeTag("Q001"));
    EXPECT_TRUE(board.IsAccepted(1));
    // Only Q001 is still taken across the slot.
    EXPECT_EQ(CountFlaggedQuestEntries(GetWorkingSlot()), 1);
}

// A save whose taken quests hold days left their quests cannot have: the five-day Q001 at 0 days,
// which would never run out, and the unlimited Q004 at 3, which would run out. The load says so and
// gives Q001 its five days and Q004 none to count; a day later Q001 has four left and Q004 is still
// taken.
TEST_F(SaveMachineTest, TakenQuestDaysOutsideTheirLimitAreMendedAsTheSlotLoads)
{
    // Q001 (limit 5) holds 0 days, Q004 (limit -1) holds 3, and Q002 is left untaken with 5. The
    // mask 0b011 takes the first two.
    ASSERT_TRUE(GetSaveManager()->RequestSaveSlot(3));
    ASSERT_TRUE(StepUntilSaveIdle());
    const std::string bytes = support::ReadBytes(SavePath());
    std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
    const std::span<std::uint8_t> third = std::span(image).subspan(SlotOffset(3), kSlotSize);
    const std::pair<std::uint32_t, std::int32_t> pairs[] = {{MakeTag("Q001"), 0}, {MakeTag("Q004"), 3}, {MakeTag("Q002"), 5}};
    for (int pair = 0; pair < slot::kOfferPairCount; ++pair) {
        const std::size_t at = slot::kOfferSets + static_cast<std::size_t>(pair) * slot::kOfferPairSize;
        platform::WriteU32(third, at, pair < 3 ? pairs[pair].first : kNoId);
        platform::WriteI32(third, at + 4, pair < 3 ? pairs[pair].second : 0);
    }
    platform::WriteU32(third, slot::kOfferSets + slot::kOfferMask, 0b011);
    support::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(WriteAndLoad(image));

    // Offset 32564 is the value word of pair 0 (set at 32560, plus 4), and 32572 is pair 1's
    // (32560 + 8 + 4), since each pair is 8 bytes.
    for (const char* line : {"slot 3, offer set 0 at offset 32564: days left 0 do not fit the quest's limit of 5; they are 5",
                             "slot 3, offer set 0 at offset 32572: days left 3 do not fit the quest's limit of -1; they are -1"}) {
        EXPECT_TRUE(log.Contains(line)) << line << "\n" << ::testing::PrintToString(log.Lines());
    }
    // One daily refresh brings Q001 from its mended 5 to 4. Q004 stays at -1, which is never
    // counted down, so it remains taken and the mask stays 0b011.
    RefreshOfferSetsDaily(GetWorkingSlot());
    const QuestBoardRecord board(GetWorkingSlot(), 0);
    EXPECT_EQ(board.Value(0), 4);
    EXPECT_EQ(board.Value(1), -1);
    EXPECT_EQ(board.Mask(), 0b011u);
}

// A save whose taken quests stand on a board past the data's hideouts: the quest screens named such a
// quest's hideout by a raw tag, and no hideout could take its delivery. The load drops that board,
// saying so, and leaves the hideouts' boards as they were.
TEST_F(SaveMachineTest, QuestsOnABoardPastTheHideoutsAreDroppedAsTheSlotLoads)
{
    // CountUsedOfferSets is also the index of the first board past the hideouts. It must be below
    // kOfferSetCount for such a board to exist in the slot.
    const int stray = CountUsedOfferSets();
    ASSERT_LT(stray, slot::kOfferSetCount);
    ASSERT_TRUE(GetSaveManager()->RequestSaveSlot(3));
    ASSERT_TRUE(StepUntilSaveIdle());
    const std::string bytes = support::ReadBytes(SavePath());
    std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
    const std::span<std::uint8_t> third = std::span(image).subspan(SlotOffset(3), kSlotSize);
    const std::size_t strayBoard = slot::kOfferSets + static_cast<std::size_t>(stray) * slot::kOfferSetSize;
    const std::uint32_t ids[] = {MakeTag("Q001"), MakeTag("Q002"), MakeTag("Q004")};
    // Three quests, each with 3 days, are placed on the stray board. The mask 0b101 takes Q001 and
    // Q004, which gives the "3 quests, 2 of them taken" in the log.
    for (std::size_t pair = 0; pair < std::size(ids); ++pair) {
        platform::WriteU32(third, strayBoard + pair * slot::kOfferPairSize, ids[pair]);
        platform::WriteI32(third, strayBoard + pair * slot::kOfferPairSize + 4, 3);
    }
    platform::WriteU32(third, strayBoard + slot::kOfferMask, 0b101);
    // Board 0 holds Q001 taken with 2 days, so the test can show that boards of real hideouts come
    // through unchanged.
    platform::WriteU32(third, slot::kOfferSets, MakeTag("Q001"));
    platform::WriteI32(third, slot::kOfferSets + 4, 2);
    platform::WriteU32(third, slot::kOfferSets + slot::kOfferMask, 0b1);
    support::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(WriteAndLoad(image));

    const std::string line = "slot 3, offer set " + std::to_string(stray) + " at offset " + std::to_string(strayBoard) +
                             ": a board past the hideouts holds 3 quests, 2 of them taken; they are dropped";
    EXPECT_TRUE(log.Contains(line)) << line << "\n" << ::testing::PrintToString(log.Lines());
    const QuestBoardRecord dropped(GetWorkingSlot(), stray);
    for (int pair = 0; pair < slot::kOfferPairCount; ++pair) EXPECT_TRUE(dropped.IsEmpty(pair)) << pair;
    EXPECT_EQ(dropped.Mask(), 0u);
    const QuestBoardRecord kept(GetWorkingSlot(), 0);
    EXPECT_EQ(kept.Id(0), MakeTag("Q001"));
    EXPECT_EQ(kept.Value(0), 2);
    EXPECT_TRUE(kept.IsAccepted(0));
    // After the stray board is dropped, only board 0's Q001 is still taken.
    EXPECT_EQ(CountFlaggedQuestEntries(GetWorkingSlot()), 1);
}

}  // namespace

namespace {

// One kind of damage to a saved slot, and the line its load must log.
struct SlotMutation {
    // Names the parameterised test and is what PrintTo prints.
    const char* name;
    // Edits the slot in place, taking the span of slot 3 in the image about to be loaded.
    void (*damage)(std::span<std::uint8_t> slot);
    // The log line the load must produce for this damage.
    const char* line;
    const char* kept = nullptr;  // the break of a value the game keeps, found again in its next save
};

// A short name for a 32-bit write, keeping the table's lambdas to one line each.
void WriteWord(std::span<std::uint8_t> record, std::size_t offset, std::uint32_t value)
{
    platform::WriteU32(record, offset, value);
}

// The offsets in the expected lines follow from the layout. For example, "Money" writes 0xFFFFFFF0
// at slot::kMoney (offset 4), which reads back signed as -16. The route words sit at 70440, 70444,
// 70448 and 70452, just before the enemy records at 70456.
const SlotMutation kSlotMutations[] = {
    {"ClockStepPastTheDay", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kClockStep, 99999); },
     "slot 3, clock step at offset 111404: 99999 is past the day"},
    {"TimeStoppedFlag", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kClockTimeStopped, 3); },
     "slot 3, clock time-stopped flag at offset 111424: 3 is neither 0 nor 1"},
    {"ClockFlag", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kClockFlag, 0x100); },
     "slot 3, clock flag at offset 111428: 256 is neither 0 nor 1"},
    {"ClockMusic", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kClockBgm, 40); },
     "slot 3, clock music at offset 111420: track word 40 names no track"},
    {"RouteReversedFlag", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kRouteReversed, 2); },
     "slot 3, route reversed flag at offset 70444: 2 is neither 0 nor 1"},
    {"RouteDirectionFlag", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kRouteDirection, 0xFFFFFFFFu); },
     "slot 3, route direction flag at offset 70448: 4294967295 is neither 0 nor 1"},
    {"CrewSkillId", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kCrew + 12, MakeTag("ZZZZ")); },
     "slot 3, crew record 0 at offset 8084: skill ZZZZ names no record"},
    {"CrewDebuffId", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kCrew + 32, MakeTag("ZZZZ")); },
     "slot 3, crew record 0 at offset 8104: debuff ZZZZ names no record"},
    {"EnemyId",
     [](std::span<std::uint8_t> r) {
         // A nonzero word at +4 keeps the record from counting as empty, so its unknown id is
         // checked.
         WriteWord(r, slot::kEnemyRecords, MakeTag("ZZZZ"));
         WriteWord(r, slot::kEnemyRecords + 4, 5);
     },
     "slot 3, enemy record 0 at offset 70456: enemy ZZZZ names no record"},
    {"DropItemId",
     [](std::span<std::uint8_t> r) {
         // A positive count of 3 makes the record count, so its unknown item is checked.
         WriteWord(r, slot::kDropItemRecords, MakeTag("ZZZZ"));
         WriteWord(r, slot::kDropItemRecords + 8, 3);
     },
     "slot 3, drop-item record 0 at offset 91448: item ZZZZ with count 3 names no record"},
    {"FieldItemInUseByte", [](std::span<std::uint8_t> r) { r[slot::kFieldItems + 10] = 9; },
     "slot 3, item record 0 at offset 199730: in-use byte 9 is neither 0 nor 1"},
    {"FieldItemId",
     [](std::span<std::uint8_t> r) {
         // Count byte 1 and in-use byte 1 make the record live. The id at offset 199720 is then
         // looked up, while the in-use byte sits 10 bytes further, at 199730.
         WriteWord(r, slot::kFieldItems, MakeTag("ZZZZ"));
         r[slot::kFieldItems + 8] = 1;
         r[slot::kFieldItems + 10] = 1;
     },
     "slot 3, item record 0 at offset 199720: item ZZZZ names no record"},
    {"Money", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kMoney, 0xFFFFFFF0u); },
     "slot 3, money at offset 4: -16 is out of range"},
    {"StoreCounter", [](std::span<std::uint8_t> r) { platform::WriteU16(r, slot::kStoreCounters, 60000); },
     "slot 3, store record at offset 143272: item counter 60000 lies past its"},
    {"RouteId", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kRouteId, MakeTag("ZZZZ")); },
     "slot 3, route id at offset 70440: route"},
    {"RouteIdOfTheOpening", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kRouteId, GetStaticDatabase()->StartRoute().routeId); },
     "slot 3, route id at offset 70440: route 100 is the opening's, no road; the first route of the map is taken"},
    {"RoutePositionPastTheRoad", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kRoutePosition, 0x7FFFFFFF); },
     "slot 3, route position at offset 70452: 2147483647 lies past the end of route 1"},
    {"RoutePositionBelowZero", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kRoutePosition, 0xFFFFFF00u); },
     "slot 3, route position at offset 70452: -256 lies before the start of route 1"},
    {"CrewCell", [](std::span<std::uint8_t> r) { r[slot::kCrew + 1] = 200; },
     "slot 3, crew record 0 at offset 8073: cell (200, "},
    {"CrewInRoomByte", [](std::span<std::uint8_t> r) { r[slot::kCrew + 3] = 7; },
     "slot 3, crew record 0 at offset 8075: in-room byte 7 is neither 0 nor 1"},
    {"CrewRoomBits", [](std::span<std::uint8_t> r) { r[slot::kCrew + 54] |= 0x80; },
     "slot 3, crew record 0 at offset 8126: room bits"},
    {"CrewHomeRoom",
     [](std::span<std::uint8_t> r) {
         // Setting bit 0x01 makes the home room byte count, and 250 lies past the rooms on this
         // ship.
         r[slot::kCrew + 54] |= 0x01;
         r[slot::kCrew + 53] = 250;
     },
     "slot 3, crew record 0 at offset 8125: home room 250 is not on the ship"},
    {"CrewHp", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kCrew + 36, 0x7FFFFFFF); },
     "slot 3, crew record 0 at offset 8108: hp 2147483647 is outside 0 and its maximum"},
    {"CrewCalorie", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kCrew + 44, 0xFFFFFFFFu); },
     "slot 3, crew record 0 at offset 8116: calorie -1 is outside 0 and its maximum; it is 0"},
    {"Fuel", [](std::span<std::uint8_t> r) { platform::WriteI16(r, slot::kFuel, 32000); },
     "slot 3, fuel at offset 24460: 32000 lies outside the tank"},
    {"FuelCountdown", [](std::span<std::uint8_t> r) { platform::WriteI16(r, slot::kFuelCountdown, -5); },
     "slot 3, fuel countdown at offset 24462: -5 is below 0"},
    {"DamageAmount", [](std::span<std::uint8_t> r) { platform::WriteI16(r, slot::kDamageMarkers, -3); },
     "slot 3, damage record 0 at offset 24520: damage -3"},
    {"ShipTag", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kShipTag, MakeTag("ZZZZ")); },
     "slot 3, ship tag at offset 24456: the ship ZZZZ does not exist"},
    // A tag of an escape code and a newline reaches the log as one line the terminal only prints.
    {"ShipTagOfControlBytes", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kShipTag, 0x0A5B1B00u); },
     "slot 3, ship tag at offset 24456: the ship \\x00\\x1b[\\x0a does not exist"},
    {"RoomOffTheGrid",
     [](std::span<std::uint8_t> r) {
         // The last room record (index 250, offset 8040) gets a real room id at x 9999, off the
         // ship's grid.
         const std::size_t last = slot::kRooms + (slot::kRoomRecordCount - 1) * slot::kRoomRecordSize;
         WriteWord(r, last, MakeTag("ID23"));
         platform::WriteI16(r, last + 4, 9999);
     },
     "slot 3, room record 250 at offset 8040: room ID23 at 9999, 0 does not fit the ship"},
    {"RoomBirthCount", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kRooms + 16, 0xFFFFFFFBu); },
     "slot 3, room record 0 at offset 56: birth count -5 is below 0; it starts at 0"},
    {"CrewBuffTime", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kCrew + 60, 0x7FFFFFFF); },
     "slot 3, crew record 0 at offset 8132: buff time 2147483647 is outside 0 and what it lasts"},
    {"CrewDebuffTime", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kCrew + 72, 0xFFFFFFFFu); },
     "slot 3, crew record 0 at offset 8144: debuff time -1 is outside 0 and what it lasts"},
    {"TaskKind", [](std::span<std::uint8_t> r) { r[slot::kTasks + 40] = 200; },
     "slot 3, task record 0 at offset 144464: kind 200 is no task's"},
    {"TaskProgress", [](std::span<std::uint8_t> r) { platform::WriteI16(r, slot::kTasks + 38, -40); },
     "slot 3, task record 0 at offset 144462: progress -40 is below 0"},
    {"TaskMaterialCount",
     [](std::span<std::uint8_t> r) {
         // Material slot 4 gets kNoId at +8+16 but a count of 9 at +28+4. The task's first byte is
         // at 144424, so the count sits at 144456.
         WriteWord(r, slot::kTasks + 8 + 16, kNoId);
         r[slot::kTasks + 28 + 4] = 9;
     },
     "slot 3, task record 0 at offset 144456: material count 9 without an id"},
    {"TaskCrew", [](std::span<std::uint8_t> r) { r[slot::kTasks + 33 + 4] = 120; },
     "slot 3, task record 0 at offset 144461: task"},
    // A helmsman's task in a room that is not there, a meal's in none: both dropped, and said.
    {"TaskDriverOffTheShip",
     [](std::span<std::uint8_t> r) {
         // The kind is set to the bridge driver's, while room byte +41 names room 200, which the
         // ship lacks.
         r[slot::kTasks + 40] = kTaskBridgeDriver;
         r[slot::kTasks + 41] = 200;
     },
     "slot 3, task record 0 at offset 144465: the task 'TMOG' of kind 15 cannot be made in room 200; it is dropped"},
    {"TaskMealInNoRoom",
     [](std::span<std::uint8_t> r) {
         // Room byte 255 names no room at all, so the meal task is dropped.
         r[slot::kTasks + 40] = kTaskMeal;
         r[slot::kTasks + 41] = 255;
     },
     "slot 3, task record 0 at offset 144465: task 'TMOG' names no room (255); it is dropped"},
    {"OfferUnknownQuest", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kOfferSets, 0x7FFFFFF0u); },
     "slot 3, offer set 0 at offset 32560: quest 2147483632 names no record; it is replaced"},
    // A quest the data lost on a board that holds its whole pool: with no other quest to draw it
    // leaves the board, and the quests after it close up.
    {"OfferUnknownQuestWithThePoolOnTheBoard",
     [](std::span<std::uint8_t> r) {
         // The board holds Q001, an unknown quest, Q002 and Q004, none with days. The mask 0b1100
         // takes Q002 and Q004. The unknown quest is pair 1, at 32560 + 8 = 32568.
         const std::uint32_t ids[] = {MakeTag("Q001"), MakeTag("ZZZZ"), MakeTag("Q002"), MakeTag("Q004")};
         for (std::size_t pair = 0; pair < 4; ++pair) {
             WriteWord(r, slot::kOfferSets + pair * slot::kOfferPairSize, ids[pair]);
             WriteWord(r, slot::kOfferSets + pair * slot::kOfferPairSize + 4, 0);
         }
         WriteWord(r, slot::kOfferSets + slot::kOfferMask, 0b1100);
     },
     "slot 3, offer set 0 at offset 32568: quest 1515870810 names no record"},
    {"OfferMarkWithoutQuest",
     [](std::span<std::uint8_t> r) {
         // Pair 31 is emptied while mask bit 31 is set. The mask word lies after the 32 eight-byte
         // pairs, at 32560 + 256 = 32816; the spare word follows at 32820 and the countdown at
         // 32824.
         WriteWord(r, slot::kOfferSets + 31 * slot::kOfferPairSize, kNoId);
         WriteWord(r, slot::kOfferSets + slot::kOfferMask, 1u << 31);
     },
     "slot 3, offer set 0 at offset 32816: pair 31 is marked accepted without a quest"},
    {"OfferSpareWord", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kOfferSets + slot::kOfferSpare, 5); },
     "slot 3, offer set 0 at offset 32820: 5 in the spare word"},
    {"OfferCountdown", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kOfferSets + slot::kOfferCountdown, 0xFFFFFFFFu); },
     "slot 3, offer set 0 at offset 32824: refresh countdown 4294967295"},
    {"RankingName", [](std::span<std::uint8_t> r) { platform::WriteU16(r, slot::kRanking + 2, 0xD800); },
     "slot 3, ranking row 0 at offset 213166: name unit 55296 is no character"},
    {"RankingTerminator", [](std::span<std::uint8_t> r) { platform::WriteU16(r, slot::kRanking + 6, 0x41); },
     "slot 3, ranking row 0 at offset 213170: name terminator 65 is not 0"},
    {"RankingScore", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kRanking + 8, 0x80000000u); },
     "slot 3, ranking row 0 at offset 213172: score -2147483648 is below 0"},
    {"StoreOwner",
     [](std::span<std::uint8_t> r) {
         // Store counter 1 makes entry 0 an item stack. The owner word at +6 then names room 5000,
         // which is not on the ship.
         WriteWord(r, slot::kStore, support::shipped::kTimber);
         platform::WriteU16(r, slot::kStore + 4, 1);
         platform::WriteU16(r, slot::kStore + 6, 5000);
         platform::WriteU16(r, slot::kStoreCounters, 1);
     },
     "slot 3, store entry 0 at offset 111662: owner 5000 is not a room of the ship"},
    {"StoreStackCount",
     [](std::span<std::uint8_t> r) {
         // The stack lies in the storeroom.
         int owner = 0;
         // Finds the storeroom's index among the room records, stopping at the last record if none
         // matches, so the owner word is valid and only the count is wrong.
         while (owner + 1 < slot::kRoomRecordCount &&
                platform::ReadU32(r, slot::kRooms + static_cast<std::size_t>(owner) * slot::kRoomRecordSize) !=
                    support::shipped::kStoreroom) {
             ++owner;
         }
         // A count of 60000 timber is past the item's stack limit.
         WriteWord(r, slot::kStore, support::shipped::kTimber);
         platform::WriteU16(r, slot::kStore + 4, 60000);
         platform::WriteU16(r, slot::kStore + 6, static_cast<std::uint16_t>(owner));
         platform::WriteU16(r, slot::kStoreCounters, 1);
     },
     "slot 3, store entry 0 at offset 111660: count 60000 of I002 is past its stack limit"},
    {"TravelFlags", [](std::span<std::uint8_t> r) { WriteWord(r, slot::kTravelFlags, 6); },
     "slot 3, travel flags at offset 224428: 6 holds bits past the keep-events bit"},
    {"FieldItemCount",
     [](std::span<std::uint8_t> r) {
         // The record is in use but holds a count of 0, so the load drops it.
         WriteWord(r, slot::kFieldItems, support::shipped::kTimber);
         r[slot::kFieldItems + 8] = 0;
         r[slot::kFieldItems + 10] = 1;
     },
     "slot 3, item record 0 at offset 199728: count 0 holds no stack; the record is dropped"},
    {"DropItemCount",
     [](std::span<std::uint8_t> r) {
         // A count of 60000 is past the item's stack limit.
         WriteWord(r, slot::kDropItemRecords, support::shipped::kTimber);
         WriteWord(r, slot::kDropItemRecords + 8, 60000);
     },
     "slot 3, drop-item record 0 at offset 91456: count 60000 of I002 is past the stack limit"},
    {"FoodStoreDish",
     [](std::span<std::uint8_t> r) {
         // The kitchen's store, the first entry past the item stacks.
         const std::size_t entry = slot::kStore + platform::ReadU16(r, slot::kStoreCounters) * slot::kStoreEntrySize;
         // The first entry past the item stacks gets a non-dish id. The load keeps it and logs it,
         // so the resaved slot still shows "food store entry 0" as its one expected break.
         WriteWord(r, entry, MakeTag("ZZZZ"));
     },
     "slot 3, store entry 0 at offset 111656: names ZZZZ, which is no dish; the store keeps it",
     "food store entry 0"},
};

// gtest prints a parameter through PrintTo, so a failure names the mutation instead of dumping the
// struct's bytes.
void PrintTo(const SlotMutation& mutation, std::ostream* out) { *out << mutation.name; }

// Combines the save fixture with a SlotMutation parameter, so each table entry runs the same body.
class SlotMutationTest : public SaveMachineTest, public ::testing::WithParamInterface<SlotMutation> {};

// A slot the game wrote, damaged in one field a checksum cannot see: the load names the field, and
// the world it makes saves a slot that keeps its invariants.
TEST_P(SlotMutationTest, LoadsWithALineNamingTheFieldAndSavesSound)
{
    // With a crew member, a meal task in the first task record, a storeroom at (0, 2) and a
    // kitchen at (2, 1), every mutation in the table has a real record to damage.
    ASSERT_NE(AddCrewMember(), nullptr);
    // A task in the first task record, a storeroom for stacks, a kitchen with a food store.
    ASSERT_NE(GAME_CTaskBase::CreateFromRequest(MakeMealOnGridRequest()), nullptr);
    ASSERT_NE(PeekGameWorld()->ship->PlaceRoom(0, 2, FindRoomIdIndex(support::shipped::kStoreroom)), nullptr);
    ASSERT_NE(PeekGameWorld()->ship->PlaceRoom(2, 1, FindRoomIdIndex(support::shipped::kKitchen)), nullptr);
    GAME_CSaveManager* saves = GetSaveManager();
    ASSERT_TRUE(saves->RequestSaveSlot(3));
    ASSERT_TRUE(StepUntilSaveIdle());
    const std::string bytes = support::ReadBytes(SavePath());
    std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
    ASSERT_EQ(image.size(), kImageSize);
    const std::span<std::uint8_t> third = std::span(image).subspan(SlotOffset(3), kSlotSize);
    // The written slot must keep every invariant before its single field is damaged.
    ASSERT_EQ(SlotInvariantBreaks(third), std::vector<std::string>{});
    GetParam().damage(third);
    support::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(WriteAndLoad(image));
    // The mutation's own line must be among the lines the load logged.
    EXPECT_TRUE(log.Contains(GetParam().line)) << ::testing::PrintToString(log.Lines());
    // Ten frames run the world on the loaded state before the resave, so the repairs must hold
    // while the game runs.
    StepFrames(10);

    ASSERT_TRUE(saves->RequestSaveCurrentSlot());
    ASSERT_TRUE(StepUntilSaveIdle());
    std::vector<std::string> kept;
    if (GetParam().kept != nullptr) kept.emplace_back(GetParam().kept);
    // The resaved slot must break nothing, or only the one break the entry marks as kept.
    EXPECT_EQ(SlotInvariantBreaks(SlotOfFile(SavePath(), 3)), kept);
}

// Each instance is named after its mutation, so a failing field shows up by name.
INSTANTIATE_TEST_SUITE_P(EachField, SlotMutationTest, ::testing::ValuesIn(kSlotMutations),
                         [](const ::testing::TestParamInfo<SlotMutation>& info) { return std::string(info.param.name); });

}  // namespace
