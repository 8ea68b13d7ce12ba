// Whether the crew can mend the hull's damage, and the one notice that says why they cannot.
#pragma once

#include <cstdint>

class GAME_CFieldObjectManager;
class GAME_CShip;

// What keeps idle crew from mending a damaged hull: nothing (the hull is whole, or some crew member
// reaches both a repair material and the damage), no repair material anywhere aboard (none lying on
// the deck, stored or carried), or material aboard that no crew member can bring to the damage.
enum class MendingBlock : std::int32_t { kNone, kNoMaterial, kOutOfReach };

MendingBlock FindMendingBlock(const GAME_CShip& ship, const GAME_CFieldObjectManager& objects);

// Tells the player once each time mending becomes impossible, and again only after it was possible
// in between (the hull whole, or material brought aboard) or for the other cause.
class MendingNotice {
public:
    void Update(const GAME_CShip& ship, const GAME_CFieldObjectManager& objects);

private:
    MendingBlock told_ = MendingBlock::kNone;
};
