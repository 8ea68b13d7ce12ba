// Whether a kitchen's cooking order waits for an ingredient the ship no longer has, and the one notice that says so.
#pragma once

#include <cstdint>

#include "game/services/data/record_entries.h"

class GAME_CTaskManager;

// The first ingredient, in its dish's order, that a cooking order with room left in its store still
// needs and that is nowhere aboard (stored, lying on the deck, carried or already brought to the
// order); kNoId when every order can go on.
std::uint32_t FindMissingIngredient(const GAME_CTaskManager& tasks);

// Tells the player once each time cooking runs out of an ingredient, and again only after it could
// go on in between (the ingredient bought, the order taken back) or for another ingredient.
class CookingNotice {
public:
    void Update(const GAME_CTaskManager& tasks);

private:
    std::uint32_t told_ = kNoId;
};
