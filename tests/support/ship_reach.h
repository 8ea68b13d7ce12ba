// The check that a ship's ladders lead everywhere: every deck cell can be walked to from the bottom row.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "game/model/ship/ship.h"

namespace support {

// Crew standing on the bottom row reach every deck cell, so a room ordered on any of them gets built.
inline void ExpectEveryCellReachableFromBottomRow(const GAME_CShip& ship)
{
    for (std::int32_t cell = 0; cell < ship.grid.width * ship.grid.height; ++cell)
        EXPECT_TRUE(ship.IsReachable(0, ship.grid.height - 1, cell % ship.grid.width, cell / ship.grid.width)) << "cell " << cell;
}

}  // namespace support
