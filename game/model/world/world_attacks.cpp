// Attacks between the ship's crew and the enemies: the damage roll, the enemy's hit and the ship's hit.
#include "game/model/world/world_attacks.h"

#include <algorithm>
#include <limits>
#include <string>

#include "framework/graphics/sprite_registry.h"
#include "framework/math/random.h"
#include "framework/text/format_text.h"
#include "game/services/sound/sound_player.h"
#include "game/services/clock/game_clock.h"
#include "game/model/world/game_world.h"
#include "game/model/object/object_enemy.h"

namespace {

// The particle label used when the attack names none.
constexpr std::u16string_view kHitEffect = u"hit_spark";
constexpr std::uint32_t kEffectNameWrap = 32768;

// "ShipHit_007": the prefix and the world's effect counter, which counts on.
std::u16string NextEffectName(GAME_CGameWorld& world, std::u16string_view prefix)
{
    // The counter pads to three digits only when it has fewer. It goes from 32767 back to 0, so
    // "_000" follows "_32767".
    const std::u16string name = vesk::text::FormatText(std::u16string(prefix) + u"_%03d", {world.effectNameCounter});
    world.effectNameCounter = (world.effectNameCounter + 1) % kEffectNameWrap;
    return name;
}

}  // namespace

std::int32_t RollAttackDamage(std::int32_t power, std::int32_t spreadPerMille)
{
    // Example: power 100 with 150 per mille gives spread 15 and a roll of 85 + RandInt(15). Zero
    // or negative spread leaves the power as it is, and the result is clamped to 0..INT32_MAX, so
    // negative power yields 0.
    std::int64_t damage = power;
    if (spreadPerMille > 0) {
        // The spread takes off up to its whole width: a roll lies between power - spread and
        // power - 1, and a spread under one unit leaves the power as it is.
        const std::int64_t spread = std::int64_t{power} * spreadPerMille / 1000;
        const auto draw = static_cast<int>(std::clamp<std::int64_t>(spread, 0, std::numeric_limits<int>::max()));
        damage = power - spread + vesk::math::RandInt(draw);
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(damage, 0, std::numeric_limits<std::int32_t>::max()));
}

void ApplyCrewAttackToEnemy(const AttackRecord& attack, GAME_CObjectEnemy* enemy)
{
    if (enemy == nullptr) return;
    const std::int32_t damage = RollAttackDamage(attack.power, attack.secondValue);
    // HP is read before the hit, so further hits on an enemy already at 0 or below never count
    // another defeat.
    const bool wasAlive = enemy->hpRecord.hp >= 1;
    AddEnemyHP(enemy->hpRecord, -damage);
    // Each hit restarts the flash at its full length.
    enemy->damageFlash = GAME_CObjectEnemy::kDamageFlashFrames;
    // A defeat counts once, on the hit that took the last HP.
    if (wasAlive && enemy->hpRecord.hp <= 0) {
        if (GAME_CGameClock* clock = PeekGameClock()) ++clock->enemiesDefeated;
    }
    GAME_CGameWorld* world = PeekGameWorld();
    if (world != nullptr && world->fieldObjects) world->fieldObjects->AddEnemyDamageNumber(enemy, damage);
    if (world != nullptr && world->effects) {
        vesk::utility::particle::UTL_SEffectRequest request;
        request.objectName = NextEffectName(*world, u"EnmHit");
        request.labelName = kHitEffect;
        // An unknown sprite gives a 16×16 box. A negative scale counts as 0, and the random span
        // never drops below 1.
        float width = 16.0f;
        float height = 16.0f;
        if (const auto* sprite = vesk::resource::GetSpriteAt(GAME_CObjectEnemy::kEnemySpriteGroup, enemy->spriteIndex)) {
            const float size = std::max(enemy->scaleX, 0.0f);
            width = static_cast<float>(sprite->GetWidth()) * size;
            height = static_cast<float>(sprite->GetHeight()) * size;
        }
        // The spark lands at a random point across the sprite's width centred on the enemy, and
        // from its height above the position down to it, shifted by the ship's scroll.
        const float x = enemy->position.x + static_cast<float>(world->ship ? world->ship->scrollX : 0) - width * 0.5f +
                        vesk::math::RandFloat(std::max(width, 1.0f));
        const float y = enemy->position.y + static_cast<float>(world->ship ? world->ship->scrollY : 0) - height +
                        vesk::math::RandFloat(std::max(height, 1.0f));
        request.params.offset = {x, y};
        world->effects->SpawnParticleEffect(request);
    }
    // Sound ids at or past the effect count play nothing.
    if (attack.sound < kSoundEffectCount) {
        if (GAME_CSoundPlayer* player = GetSoundPlayer()) player->PlaySE(attack.sound);
    }
}

void ApplyEnemyAttackToShip(const EnemyAttackRecord& attack)
{
    GAME_CGameWorld* world = PeekGameWorld();
    if (world == nullptr || !world->ship) return;
    const std::int32_t damage = RollAttackDamage(attack.power, attack.spreadPerMille);
    std::int32_t x = -1;
    std::int32_t y = -1;
    // x and y stay -1 when no cell was hit.
    const bool hit = world->ship->AddDamageAtRandomCell(damage, &x, &y);
    if (world->travel) {
        // Knock-back is written even on a miss. Both ratio and length must be at least 1, or both
        // become 0, clearing an earlier knock-back.
        const bool knocked = attack.knockBackRatio >= 1 && attack.knockBackLength >= 1;
        world->travel->knockBackRatio = knocked ? attack.knockBackRatio : 0;
        world->travel->knockBackLength = knocked ? attack.knockBackLength : 0;
    }
    // A miss shows no number, hurts no actor and spawns no effect.
    if (!hit) return;
    if (world->fieldObjects) {
        world->fieldObjects->AddCellDamageNumber(x, y, damage);
        // Actors standing in the struck cell take the same damage.
        world->fieldObjects->DamageActorsAtCell(x, y, CellDamageRecord{damage, 0});
    }
    if (!world->effects) return;
    vesk::utility::particle::UTL_SEffectRequest request;
    request.kind = vesk::utility::particle::kEffectOnShipCell;
    request.objectName = NextEffectName(*world, u"ShipHit");
    request.labelName = attack.effectLabel.empty() ? kHitEffect : attack.effectLabel;
    request.params.cellX = x;
    request.params.cellY = y;
    world->effects->SpawnParticleEffect(request);
}
