// The travel controller's music: route music by progress, battle music from the enemies in reach, and their fades.
#include <algorithm>
#include <cstdlib>

#include "game/services/data/static_database.h"
#include "game/services/save/working_slot.h"
#include "game/services/sound/sound_player.h"
#include "game/model/travel/travel_controller.h"
#include "game/model/world/game_world.h"

namespace {

// The fade-out length handed to StopBgm, and also the number of frames the fading states wait
// before their next step, so changing it changes both the fade and the wait.
constexpr std::int32_t kFadeOutFrames = 180;
// Frames kMusicFadeIn and kMusicChangeFadeIn wait before ResetMusicState runs.
constexpr std::int32_t kFadeInFrames = 240;
// The frame count a restored battle starts with; in UpdateMusic the battle state itself does not
// read frames.
constexpr std::int32_t kRestoredBattleFrames = 400;
constexpr int kCrewSightGroup = 101;
// Word indices into the enemy record's stats: the reach distance and the battle music id.
constexpr std::size_t kReachWord = 1;
constexpr std::size_t kBattleMusicWord = 10;

// Null without a database or without a record for the enemy's id; every caller here skips such
// enemies.
const EnemyData* EnemyRecord(const GAME_CObjectEnemy& enemy)
{
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    return database != nullptr ? database->FindEnemyData(enemy.GetEnemyId()) : nullptr;
}

// The enemy's reach covers the distance to the ship.
bool InReach(const GAME_CObjectEnemy& enemy, const EnemyData& record, std::int32_t position)
{
    // Both sides are taken as 64-bit before abs, so neither the reach nor the difference can
    // overflow. The bound is inclusive: reach 300, enemy at 1200, ship at 1000 gives 200 <= 300,
    // in reach.
    const std::int64_t reach = std::abs(std::int64_t{record.stats[kReachWord]});
    return reach >= std::abs(std::int64_t{enemy.routePosition} - position);
}

// The highest-numbered battle slot that holds an id; -1 when none does.
std::int32_t LastBattleId(const GAME_CTravelMusicState& music)
{
    // RequestBattleMusic fills the first free slot from the front, so scanning from the back finds
    // the id placed last.
    for (auto slot = music.battleSlots.rbegin(); slot != music.battleSlots.rend(); ++slot) {
        if (*slot != -1) return *slot;
    }
    return -1;
}

// Ids outside 0..kMusicTrackCount-1, including the -1 of "no battle id", are dropped, as is every
// call without a sound player.
void PlayBgm(std::int32_t id, std::int32_t fade, bool force)
{
    if (GAME_CSoundPlayer* sound = PeekSoundPlayer(); sound != nullptr && id >= 0 && id < kMusicTrackCount) {
        sound->PlayBGM(static_cast<std::uint32_t>(id), fade, force);
    }
}

void StopBgm(std::int32_t fade)
{
    if (GAME_CSoundPlayer* sound = PeekSoundPlayer()) sound->StopBGM(fade);
}

}  // namespace

std::int32_t GAME_CTravelController::RouteMusicAt(std::int64_t travelled) const
{
    const RouteData* record = routeManager != nullptr ? routeManager->GetRouteRecord() : nullptr;
    if (record == nullptr) return 1;
    // The length is clamped to 1 so an empty route cannot divide by zero.
    const std::int64_t length = std::max<std::int64_t>(routeManager->GetLength(), 1);
    // Progress in per mille: travelled 2600 on a length of 5000 gives 520, so a musicSwitch of 500
    // picks music2.
    const std::int64_t progress = travelled * 1000 / length;
    // An out-of-range music2 falls through to music1, and an out-of-range music1 to track 1.
    if (progress >= record->musicSwitch && record->music2 < kMusicTrackCount) return record->music2;
    if (record->music1 < kMusicTrackCount) return record->music1;
    return 1;
}

std::int32_t GAME_CTravelController::RouteMusicHere() const
{
    if (routeManager == nullptr) return 1;
    // The route manager counts its position from the departure; RecordDistance turns it into a
    // distance along the record, which RouteMusicAt needs for its progress.
    return RouteMusicAt(routeManager->RecordDistance(routeManager->GetPosition()));
}

std::uint32_t GAME_CTravelController::FieldMusic() const
{
    // In a fight the battle's track is what the field plays: the travel music holds it as playing
    // and would not bring it back before the fight is over.
    if (music.state == kMusicBattle) {
        // A battle id out of range falls back to the current route music below.
        const std::int32_t battle = LastBattleId(music);
        if (battle >= 0 && battle < kMusicTrackCount) return static_cast<std::uint32_t>(battle);
    }
    return music.currentId >= 0 && music.currentId < kMusicTrackCount ? static_cast<std::uint32_t>(music.currentId) : 1u;
}

std::uint32_t GAME_CTravelController::ResumedMusic() const
{
    // The slot stores the track one above its id; 0 and all ones store none.
    const std::uint32_t stored = working_slot::ClockMusic();
    // Example: a stored 5 gives track 4, while 0 or any value above kBgmCount (all ones among
    // them) falls back to FieldMusic.
    return stored == 0 || stored > kBgmCount ? FieldMusic() : stored - 1;
}

bool GAME_CTravelController::AnyEnemyInReach(std::int32_t* firstMusic) const
{
    const GAME_CGameWorld* world = PeekGameWorld();
    // Reset first so that every early return also reports -1.
    if (firstMusic != nullptr) *firstMusic = -1;
    if (routeManager == nullptr || world == nullptr || world->fieldObjects == nullptr) return false;
    bool any = false;
    for (const GAME_CObjectEnemy* enemy : world->fieldObjects->enemies) {
        if (enemy == nullptr) continue;
        const EnemyData* record = EnemyRecord(*enemy);
        if (record == nullptr || !InReach(*enemy, *record, routeManager->GetPosition())) continue;
        // Only the first enemy in reach with a valid battle music sets the id; later ones only
        // keep any true.
        if (firstMusic != nullptr && *firstMusic == -1 && record->stats[kBattleMusicWord] < kMusicTrackCount) {
            *firstMusic = record->stats[kBattleMusicWord];
        }
        any = true;
    }
    return any;
}

void GAME_CTravelController::UpdateFrame()
{
    GAME_CGameWorld* world = PeekGameWorld();
    // While the title screen is open nothing runs, and enemyInReach keeps its old value.
    if (routeManager == nullptr || world == nullptr || world->ui == nullptr || world->ui->IsOpen(kSlotTitle)) return;

    bool inReach = false;
    if (world->fieldObjects) {
        for (const GAME_CObjectEnemy* enemy : world->fieldObjects->enemies) {
            const EnemyData* record = enemy != nullptr ? EnemyRecord(*enemy) : nullptr;
            if (record == nullptr || !InReach(*enemy, *record, routeManager->GetPosition())) continue;
            inReach = true;
            // Every enemy in reach requests its music each frame; RequestBattleMusic ignores ids
            // already held.
            if (record->stats[kBattleMusicWord] < kMusicTrackCount) RequestBattleMusic(record->stats[kBattleMusicWord]);
        }
        const auto crewCount = static_cast<std::int32_t>(world->fieldObjects->crew.size());
        // enemyInReach still holds the previous frame's value here, so the crew balloons show only
        // on the frame enemies first come in reach.
        if (inReach && enemyInReach == 0 && crewCount > 0) {
            world->fieldObjects->ShowCrewBalloonGroup(kCrewSightGroup, crewCount, crewCount / 2);
        }
    }
    enemyInReach = inReach ? 1 : 0;
    if (!inReach) {
        const GAME_CSoundPlayer* sound = PeekSoundPlayer();
        // The battle ends when no enemy is in reach and either the music is in battle or the sound
        // player reports a chosen battle track.
        if (music.state == kMusicBattle || (sound != nullptr && sound->battleTrackChosen != 0)) {
            music.requested = kMusicBattleOver;
        }
    }
    UpdateMusic();

    const bool atHideout = world->ui->IsOpen(kSlotAjitoMenu) || world->ui->IsOpen(kSlotPub) ||
                           world->ui->IsOpen(kSlotQuestBoard) || world->ui->IsOpen(kSlotShop) ||
                           world->ui->IsOpen(kSlotGasStation);
    // The route script goes on running while a hideout screen is open.
    if (atHideout && routeManager->Script().IsRunning()) routeManager->RunScript();
}

void GAME_CTravelController::RequestBattleMusic(std::int32_t id)
{
    // Ids at or above the track count are ignored entirely.
    if (id >= kMusicTrackCount) return;
    // An id already held changes nothing, so the per-frame requests from UpdateFrame do not
    // restart a fade.
    if (std::find(music.battleSlots.begin(), music.battleSlots.end(), id) != music.battleSlots.end()) return;
    const auto free = std::find(music.battleSlots.begin(), music.battleSlots.end(), -1);
    // With all slots full a new id is not stored, but the state change below still happens.
    if (free != music.battleSlots.end()) *free = id;
    // From route music the track fades out before the battle music starts; a new id during a
    // battle sends the music through kMusicBattleOver. Other states only record the id.
    if (music.state == kMusicRoute) {
        StopBgm(kFadeOutFrames);
        music.requested = kMusicFadeForBattle;
    } else if (music.state == kMusicBattle) {
        StopBgm(kFadeOutFrames);
        music.requested = kMusicBattleOver;
    }
}

void GAME_CTravelController::UpdateMusic()
{
    GAME_CGameWorld* world = PeekGameWorld();
    // While the sound room is open no state advances and no frames are counted.
    if (routeManager == nullptr || (world != nullptr && world->ui && world->ui->IsOpen(kSlotSoundRoom))) return;
    const std::int32_t routeMusic = RouteMusicHere();
    // A request takes effect at the start of the next call and restarts the frame count, so each
    // state counts from its own first frame.
    if (music.requested != music.state) {
        music.state = music.requested;
        music.frames = 0;
    }
    switch (music.state) {
    case kMusicRoute:
        // A different route music (a new route, or progress past the switch point) is faded out
        // through kMusicChange; currentId is updated at once so that state plays the new one.
        if (music.currentId != routeMusic) {
            music.requested = kMusicChange;
            StopBgm(kFadeOutFrames);
        }
        music.currentId = routeMusic;
        break;
    case kMusicFadeForBattle:
        if (music.frames >= kFadeOutFrames) {
            if (const std::int32_t id = LastBattleId(music); id != -1) PlayBgm(id, 0, true);
            music.requested = kMusicBattle;
        }
        break;
    case kMusicBattle:
        break;
    case kMusicBattleOver:
        // frames is 0 only on the state's first frame, so the fade-out starts once.
        if (music.frames == 0) StopBgm(kFadeOutFrames);
        if (music.frames >= kFadeOutFrames) {
            music.requested = kMusicFadeIn;
            PlayBgm(routeMusic, kFadeInFrames, false);
            music.currentId = routeMusic;
        }
        break;
    case kMusicFadeIn:
    case kMusicChangeFadeIn:
        if (music.frames >= kFadeInFrames) ResetMusicState();
        break;
    case kMusicChange:
        if (music.frames >= kFadeOutFrames) {
            const std::int32_t id = LastBattleId(music);
            // If an enemy came in reach during the fade-out, battle music plays instead of the new
            // route music.
            if (enemyInReach != 0 && id != -1) {
                PlayBgm(id, 0, true);
                music.requested = kMusicBattle;
            } else {
                PlayBgm(music.currentId, kFadeInFrames, false);
                music.requested = kMusicChangeFadeIn;
            }
        }
        break;
    default:
        break;
    }
    // Capped at kMaxFrames so a state that waits indefinitely, such as route or battle, cannot
    // overflow the count.
    music.frames = std::min(music.frames + 1, GAME_CTravelMusicState::kMaxFrames);
}

void GAME_CTravelController::RestoreBattleMusic()
{
    std::int32_t id = -1;
    // Nothing is restored unless an enemy is in reach and one of them has a valid battle music.
    if (!AnyEnemyInReach(&id) || id == -1) return;
    music.state = kMusicBattle;
    music.requested = kMusicBattle;
    music.frames = kRestoredBattleFrames;
    // Every slot takes the one id, so LastBattleId returns it and no free slot remains for another
    // id.
    music.battleSlots.fill(id);
}
