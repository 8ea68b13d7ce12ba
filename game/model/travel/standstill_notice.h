// Why a ship ordered out stands still, and the one line that tells the player what to do about it.
#pragma once

#include <cstdint>

class GAME_CGameWorld;

// What keeps a ship that was ordered out from driving, the first that holds in this order: no
// bridge, no engine, an engine whose main shaft is loose, an empty tank, no crew member who can
// walk to a bridge, none of them fit to drive (starving, or exhausted: an exhausted crew member
// works again only once fully rested, soonest in crew quarters it can walk to, else where it
// stands within a day or so), all the fit ones
// at other work, or a road with nobody posted at the wheel (the bridge was lost and built again
// under way).
enum class Standstill : std::int32_t {
    kNone,
    kNoBridge,
    kNoEngine,
    kEngineStopped,
    kNoFuel,
    kNoWayToBridge,
    kCrewStarving,
    kCrewExhausted,
    kNowhereToRest,
    kCrewBusy,
    kNoDriverPost,
};

// kNone while the ship drives, stands at a hideout it was not ordered away from, or stands for a
// reason the player sees (a road's text, the hull turning, the hull being changed, a game over).
Standstill FindStandstill(const GAME_CGameWorld& world, bool ordered, bool drove);

// Tells the player once, in the message log and the ticker, why the ship stands: at once for what
// only the player mends, after a moment for crew at other work or no post at the wheel (crew hand
// the wheel over within it); again only after the ship drove, after a new order to set out, or for
// another cause.
class StandstillNotice {
public:
    // Frames a passing cause holds before it is told.
    static constexpr std::int32_t kSettleFrames = 120;

    void Update(GAME_CGameWorld& world, bool drove);
    // A new order to set out: what keeps the ship is told at once, even if it was told before.
    void Restart(GAME_CGameWorld& world);
    // A game over takes the ship back: it stands at a hideout, ordered nowhere.
    void Forget();

private:
    bool ordered_ = false;
    Standstill told_ = Standstill::kNone;
    Standstill seen_ = Standstill::kNone;
    std::int32_t heldFrames_ = 0;
};

// The message key that tells the cause; null for kNone.
const char* StandstillMessageKey(Standstill cause);
