// The hull variants: one class per kind of hull, each with its package, anchor, wheels and queries; and the null hull.
#include "game/model/ship/ship_body_variants.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framework/process/canvas.h"
#include "framework/graphics/polygon_render.h"
#include "framework/draw/sprite_draw.h"
#include "framework/graphics/sprite_registry.h"
#include "framework/memory/heaps.h"
#include "game/services/data/tag.h"
#include "game/services/data/world_records.h"
#include "game/model/world/game_world_ready.h"
#include "game/model/object/object_enemy.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/ship_sprite_draw.h"
#include "game/model/ship/ship_world.h"

namespace {

// Hull sprites live in their own group and room sprites (turret weapons, damage markers) in group
// 2, so each draw pass opens the batch of the group it needs before drawing.
constexpr int kHullGroup = GAME_CShipBodyRender::kHullSpriteGroup;
constexpr int kRoomGroup = 2;
constexpr int kBlendAlpha = 4;
constexpr std::int32_t kCoverSprite = 1;
constexpr std::int32_t kSinkingSprite = 69;
constexpr std::uint32_t kSinkFrames = 180;
constexpr std::uint32_t kSinkDustFrames = 120;
// The wheels cycle through three sprites, four frames each: frame = (timer % 12) / 4, so a timer
// of 29 gives 29 % 12 = 5, then 5 / 4 = 1, the second sprite of the set.
constexpr std::uint32_t kWheelCycle = 12;
constexpr std::uint32_t kWheelFrameLength = 4;
constexpr float kHullY = 290.0f;
constexpr float kHullScale = 2.0f;
constexpr float kTargetBehind = 2.0f;

// Each layout pairs a package tag with the anchor that UpdateVariant scales by zoom, the wheel
// sets (three cycle sprites, x offsets and a count per set), and the wheel positions used by the
// hand-placed pose.
constexpr HullLayout kShp0{"SHP0", -51.5f, -32.0f, {{{{5, 6, 7}, {33.5f}, 1}, {{2, 3, 4}, {-25.5f}, 1}}}, 2, 0, {67.0f, -51.0f}, 2};
constexpr HullLayout kShp1{"SHP1", -65.5f, -49.0f, {{{{2, 3, 4}, {0.0f}, 1}}}, 1, 0, {0.0f}, 1};
constexpr HullLayout kProt{"PROT", -60.0f, -67.0f, {{{{3, 4, 5}, {-48.0f, 61.0f}, 2}}}, 1, 2, {-96.0f, 122.0f}, 2};
constexpr HullLayout kShp3{"SHP3", -76.5f, -91.0f, {{{{2, 3, 4}, {58.0f}, 1}, {{5, 6, 7}, {-25.0f}, 1}}}, 2, 0, {116.0f, -50.0f}, 2};
constexpr HullLayout kShp4{"SHP4", -113.0f, -165.0f, {{{{2, 3, 4}, {61.0f, -4.0f, -69.0f}, 3}}}, 1, 0, {122.0f, -8.0f}, 2};

// These helpers read 0 while the world has no ship or the ship has no record, so a hull can be
// positioned and drawn before a ship exists.
const GAME_CShip* Ship() { return ship_world::Ship(); }
float ShipScrollX() { return Ship() != nullptr ? static_cast<float>(Ship()->scrollX) : 0.0f; }
float ShipScrollY() { return Ship() != nullptr ? static_cast<float>(Ship()->scrollY) : 0.0f; }
float ShipValue()
{
    const GAME_CShip* ship = Ship();
    return ship != nullptr && ship->shipData != nullptr ? static_cast<float>(ship->shipData->value) : 0.0f;
}

}  // namespace

// Only ASCII capitals are lowered, so "SHP0" gives "ship/ship/shp0/shp0.pac".
std::string GAME_CShipBodyRenderHull::PackagePath(const char* tag)
{
    std::string name(tag);
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return "ship/ship/" + name + "/" + name + ".pac";
}

// Whatever the hull group held is released before the new package loads, so building another
// variant replaces the old sprites. coverHeight_ keeps its default when the cover sprite is not
// found. The position and scale are set first because UpdateVariant reads them.
GAME_CShipBodyRenderHull::GAME_CShipBodyRenderHull(const HullLayout& layout)
    : layout_(layout), packagePath_(PackagePath(layout.tag))
{
    positionX = vesk::process::kCanvasWidth * 0.5f;
    positionY = kHullY;
    scaleX = kHullScale;
    scaleY = kHullScale;
    bottomMarginFactor = 5.0f;
    if (vesk::resource::SpriteRegistry* registry = vesk::resource::GetSpriteRegistry()) {
        registry->ReleaseSpritePackage(kHullGroup);
        registry->LoadSpritePackage({vesk::memory::MainHeap(), vesk::memory::MainHeap()}, kHullGroup, packagePath_);
        if (const vesk::resource::SYS_CTexture* cover = registry->GetSprite(kHullGroup, kCoverSprite)) {
            coverHeight_ = static_cast<float>(cover->GetHeight());
        }
    }
    UpdateVariant();
}

// Every draw entry point returns early on this, so a package that failed to load or is empty draws
// nothing instead of drawing missing sprites.
bool GAME_CShipBodyRenderHull::HasPackage() const
{
    const vesk::resource::SpriteRegistry* registry = vesk::resource::GetSpriteRegistry();
    const vesk::resource::SpriteGroup* group = registry ? registry->GetSpriteGroup(kHullGroup) : nullptr;
    return group != nullptr && !group->IsEmpty();
}

// Computes drawRecord, the on-screen origin of the grid that turret weapons and damage markers are
// placed from; h is half the camera zoom. While sinking, the hull jitters ±3h, switching every 3
// frames, and drops 3h per frame up to 180 frames. For example, t = 4 gives 4 % 6 = 4, so +3h, and
// a drop of 12h. The shake stays in shakeX/shakeY for DrawBody and DrawFront.
void GAME_CShipBodyRenderHull::UpdateVariant()
{
    if (!IsGameWorldReady()) return;
    const float h = ship_world::CameraZoom() * 0.5f;
    float x = positionX + scaleX * layout_.anchorX * h + drawOffsetX - ship_world::CameraScrollX() * h + ShipScrollX();
    float y = positionY + scaleY * layout_.anchorY * h + drawOffsetY + (2.0f - h * scaleY) * bottomMarginFactor +
              ShipScrollY();
    if (sinking != 0) {
        const std::uint32_t t = std::min(animationTimer, kSinkFrames);
        const float s = (t % 6 < 3) ? -3.0f * h : 3.0f * h;
        shakeX = s;
        shakeY = static_cast<float>(t) * 3.0f * h;
        x += shakeX;
        y += shakeY;
    }
    drawRecord = {x, y};
}

// The hand-placed pose ignores the camera and mirroring and uses the fixed hull scale. Wheels are
// counted across all sets and stop at alternativeWheelCount: SHP4's single set has three wheels
// but only two pose positions, so two are drawn.
void GAME_CShipBodyRenderHull::DrawAlternativeBody()
{
    ShipSpriteLook look;
    look.scaleX = kHullScale;
    look.scaleY = kHullScale;
    look.pivotX = 0.5f;
    look.pivotY = 1.0f;
    const float x = positionX + alternativeX;
    const float y = positionY + alternativeY;
    const std::size_t frame = (animationTimer % kWheelCycle) / kWheelFrameLength;
    // The table's wheels in order, each with its own set's sprites, as far as the pose has wheels.
    std::size_t drawn = 0;
    for (std::int32_t set = 0; set < layout_.wheelSets; ++set) {
        const HullWheelSet& wheels = layout_.wheels[static_cast<std::size_t>(set)];
        for (std::int32_t i = 0; i < wheels.count && drawn < static_cast<std::size_t>(layout_.alternativeWheelCount); ++i) {
            DrawShipSprite(wheels.sprites[frame], x + layout_.alternativeWheels[drawn++], y, look);
        }
    }
    DrawShipSprite(layout_.bodySprite, x, y, look);
}

// The cover is lifted by its own scaled height, so its bottom edge rests at the pose's position.
void GAME_CShipBodyRenderHull::DrawAlternativeCover()
{
    vesk::graphics::BeginSpriteDraw(kHullGroup, kBlendAlpha);
    ShipSpriteLook cover;
    cover.scaleX = kHullScale;
    cover.scaleY = kHullScale;
    cover.pivotX = 0.5f;
    DrawShipSprite(kCoverSprite, positionX + alternativeX, positionY + alternativeY - kHullScale * coverHeight_, cover);
    vesk::graphics::EndSpriteBatch();
}

// Wheels are drawn before the body so the body covers their upper part. When mirrored, side turns
// each wheel offset to the other side of the pivot. The early return for the hand-placed pose
// still ends the batch it opened.
void GAME_CShipBodyRenderHull::DrawBody()
{
    if (!HasPackage()) return;
    vesk::graphics::BeginSpriteDraw(kHullGroup, kBlendAlpha);
    if (alternativeDraw != 0) {
        DrawAlternativeBody();
        vesk::graphics::EndSpriteBatch();
        return;
    }
    const float zoom = ship_world::CameraZoom();
    ShipSpriteLook look;
    look.scaleX = std::fabs(scaleX) * zoom * 0.5f;
    look.scaleY = std::fabs(scaleY) * zoom * 0.5f;
    look.flipX = IsMirrored();
    look.pivotX = 0.5f;
    look.pivotY = 1.0f;
    const float x = positionX - ship_world::CameraScrollX() * zoom * 0.5f + ShipScrollX() + shakeX + drawOffsetX;
    const float y = positionY + ShipScrollY() + shakeY + drawOffsetY + (2.0f - look.scaleY) * bottomMarginFactor;
    const std::size_t frame = (animationTimer % kWheelCycle) / kWheelFrameLength;
    const float side = IsMirrored() ? -1.0f : 1.0f;
    for (std::int32_t set = 0; set < layout_.wheelSets; ++set) {
        const HullWheelSet& wheels = layout_.wheels[static_cast<std::size_t>(set)];
        for (std::int32_t i = 0; i < wheels.count; ++i) {
            DrawShipSprite(wheels.sprites[frame], x + side * wheels.offsets[static_cast<std::size_t>(i)] * look.scaleX, y, look);
        }
    }
    DrawShipSprite(layout_.bodySprite, x, y, look);
    vesk::graphics::EndSpriteBatch();
}

// Rooms being built, broken rooms and rooms with no weapon sprite (negative) are skipped. A double
// turret counts one extra column. Mirrored, x runs leftward from the origin by gridX + width +
// extra cells. The sprite scale is the drawn cell size over the grid's cell size, with at least 1
// as the divisor.
void GAME_CShipBodyRenderHull::DrawTurretWeapons(float cellWidth, float cellHeight)
{
    const GAME_CShip* ship = Ship();
    if (ship == nullptr) return;
    const bool mirrored = IsMirrored();
    for (std::int32_t n = 0; n < ship->CountRoomsOnGrid(); ++n) {
        const GAME_CRoomBase* room = ship->GetRoom(n);
        if (room == nullptr || room->underConstruction || room->broken) continue;
        const std::int32_t weapon = ship->GetTurretWeaponSprite(*room);
        if (weapon < 0) continue;
        const std::int32_t extra = room->kind == kRoomKindDoubleTurret ? 1 : 0;
        float x = drawRecord.x + (mirrored ? -(room->gridX + room->width + extra) * cellWidth : room->gridX * cellWidth);
        float y = drawRecord.y + room->gridY * cellHeight;
        ShipSpriteLook look;
        look.scaleX = cellWidth / std::max(1.0f, ship->grid.cellWidth);
        look.scaleY = cellHeight / std::max(1.0f, ship->grid.cellHeight);
        look.flipX = mirrored;
        // ahead is the target's distance past the room's forward edge. Example, unmirrored: origin
        // 100, gridX 3, width 2, cells 16 wide gives a forward edge of 180; a target at 170 gives
        // -10, which is below -2, so the weapon flips and moves one cell (half of width 2)
        // forward. Within ±2 it turns a quarter turn and drops by the room's height.
        if (room->target != nullptr) {
            const float farEdge = drawRecord.x + (mirrored ? -room->gridX : room->gridX + room->width) * cellWidth;
            const float distance = (room->target->position.x + ShipScrollX()) - farEdge;
            const float ahead = mirrored ? -distance : distance;
            if (ahead < -kTargetBehind) {
                look.flipX = !look.flipX;
                x += (mirrored ? -1.0f : 1.0f) * (room->width * 0.5f + extra) * cellWidth;
            } else if (std::fabs(ahead) <= kTargetBehind) {
                look.angle = mirrored ? 90.0f : -90.0f;
                y += room->height * cellHeight;
            }
        }
        DrawShipSprite(weapon, x, y, look);
    }
}

// In the close view nothing is drawn in front. Otherwise the cover, the turret weapons, the damage
// markers and, while sinking, the dust are drawn over the rooms.
void GAME_CShipBodyRenderHull::DrawFront()
{
    if (!HasPackage()) return;
    // The hull placed by hand stands closed whatever the view: the close view's open hull has
    // nothing inside it to show there.
    if (alternativeDraw != 0) {
        DrawAlternativeCover();
        return;
    }
    if (currentState == kClose) return;
    const float zoom = ship_world::CameraZoom();
    const float sx = std::fabs(scaleX) * zoom * 0.5f;
    const float sy = std::fabs(scaleY) * zoom * 0.5f;
    const float x = positionX - ship_world::CameraScrollX() * zoom * 0.5f + ShipScrollX() + shakeX + drawOffsetX;
    const float y = positionY + ShipScrollY() + shakeY + drawOffsetY + (2.0f - sy) * bottomMarginFactor;
    vesk::graphics::BeginSpriteDraw(kHullGroup, kBlendAlpha);
    ShipSpriteLook cover;
    cover.scaleX = sx;
    cover.flipX = IsMirrored();
    cover.pivotX = 0.5f;
    // The cover stretches with the zoom transition: zooming out it grows with progress, zooming in
    // it shrinks. At 15 of 30 frames it stands at half height either way. A zero length counts as
    // finished.
    const float progress = transitionLength > 0 ? static_cast<float>(transitionTimer) / static_cast<float>(transitionLength) : 1.0f;
    cover.scaleY = currentState == kZoomingOut ? sy * progress : currentState == kZoomingIn ? sy * (1.0f - progress) : sy;
    DrawShipSprite(kCoverSprite, x, y - coverHeight_ * sy, cover);

    const GAME_CShip* ship = Ship();
    vesk::graphics::BeginSpriteDraw(kRoomGroup, kBlendAlpha);
    if (ship != nullptr) {
        // A drawn cell is a quarter of zoom × |scale| × grid cell size; this is the same factor
        // GAME_CShip::ScreenSizeOfCells describes.
        const float cellWidth = sx * 0.5f * ship->grid.cellWidth;
        const float cellHeight = sy * 0.5f * ship->grid.cellHeight;
        DrawTurretWeapons(cellWidth, cellHeight);
        for (const DamageMarker* marker : ship->damageMarkers) {
            if (marker == nullptr || damageMarkerIndex < 0) continue;
            const DamageMarkerAnim anim = GetDamageMarkerAnim(*marker);
            ShipSpriteLook look;
            look.scaleX = 2.0f * sx * 0.5f * anim.scaleX;
            look.scaleY = 2.0f * sy * 0.5f * anim.scaleY;
            look.color = WithAlpha(0xFFFFFFFFu, anim.alpha);
            look.pivotX = 0.5f;
            look.pivotY = 0.5f;
            // Mirrored columns run leftward: cell 0 takes column -1, so its centre falls half a
            // cell left of the origin.
            const float column = IsMirrored() ? -(marker->cellX + 1.0f) : static_cast<float>(marker->cellX);
            DrawShipSprite(damageMarkerIndex, drawRecord.x + (column + 0.5f) * cellWidth,
                           drawRecord.y + (marker->cellY + 0.5f) * cellHeight, look);
        }
    }
    if (sinking != 0) {
        vesk::graphics::BeginSpriteDraw(kHullGroup, kBlendAlpha);
        ShipSpriteLook dust;
        dust.scaleX = sx;
        dust.scaleY = sy;
        dust.pivotX = 0.5f;
        dust.pivotY = 1.0f;
        // The dust starts 120 × sy below the hull and rises until the timer reaches 120 frames,
        // after which it stays level. The shake is removed so the dust stays still.
        const float rise = static_cast<float>(kSinkDustFrames - std::min(animationTimer, kSinkDustFrames)) * sy;
        DrawShipSprite(kSinkingSprite, x - shakeX, y - shakeY + rise, dust);
    }
    vesk::graphics::EndSpriteBatch();
}

// Each variant differs only in its layout table, except SHP3 and SHP4, which add view limits and
// view shifts.
GAME_CShipBodyRender_shp0::GAME_CShipBodyRender_shp0() : GAME_CShipBodyRenderHull(kShp0) {}
GAME_CShipBodyRender_shp1::GAME_CShipBodyRender_shp1() : GAME_CShipBodyRenderHull(kShp1) {}
GAME_CShipBodyRender_prot::GAME_CShipBodyRender_prot() : GAME_CShipBodyRenderHull(kProt) {}
GAME_CShipBodyRender_shp3::GAME_CShipBodyRender_shp3() : GAME_CShipBodyRenderHull(kShp3) {}
GAME_CShipBodyRender_shp4::GAME_CShipBodyRender_shp4() : GAME_CShipBodyRenderHull(kShp4) {}

// Scales the ship record's value by -24 under half the zoom; it is 0 when there is no ship record.
float GAME_CShipBodyRender_shp3::GetViewLimit() const
{
    return ship_world::CameraZoom() * 0.5f * (ShipValue() * -24.0f);
}

// Zero at zoom 1, where half the zoom less 0.5 vanishes; at zoom 2 it equals the scroll distance
// itself.
float GAME_CShipBodyRender_shp3::GetViewShift(float value) const
{
    return (ship_world::CameraScrollX() - value) * 2.0f * (ship_world::CameraZoom() * 0.5f - 0.5f);
}

float GAME_CShipBodyRender_shp4::GetViewLimit() const
{
    return ship_world::CameraZoom() * 0.5f * (ShipValue() * -85.0f);
}

float GAME_CShipBodyRender_shp4::GetViewShift(float value) const
{
    // Truncated toward zero: at zoom 2 with a scroll distance of 3, 0.5 × 1.5 × 3 = 2.25 gives 2.
    return std::trunc((ship_world::CameraZoom() * 0.5f - 0.5f) * 1.5f * (ship_world::CameraScrollX() - value));
}

// With no hull package, the grid is centred on the position instead: half the drawn grid width is
// columns × cell width × 0.25 × scale × h. Unlike the hull variants, it does not wait for the game
// world to be ready. With no ship the grid counts as zero size.
void GAME_CShipBodyRender_null::UpdateVariant()
{
    const GAME_CShip* ship = Ship();
    const float h = ship_world::CameraZoom() * 0.5f;
    const float columns = ship != nullptr ? static_cast<float>(ship->grid.width) * ship->grid.cellWidth : 0.0f;
    const float rows = ship != nullptr ? static_cast<float>(ship->grid.height) * ship->grid.cellHeight : 0.0f;
    const float x = positionX - columns * 0.25f * scaleX * h - ship_world::CameraScrollX() * h + ShipScrollX();
    const float y = positionY - rows * 0.25f * scaleY * h + (2.0f - h * scaleY) * bottomMarginFactor + ShipScrollY();
    drawRecord = {x, y};
}

// Matches by tag text; tags without a hull give an empty path.
std::string HullPackagePathOf(std::uint32_t shipTag)
{
    for (const HullLayout* layout : {&kShp0, &kShp1, &kShp3, &kShp4, &kProt}) {
        if (TagText(shipTag) == layout->tag) return GAME_CShipBodyRenderHull::PackagePath(layout->tag);
    }
    // The first ship's record draws with the prototype's hull.
    return shipTag == MakeTag("SHP2") ? GAME_CShipBodyRenderHull::PackagePath(kProt.tag) : std::string{};
}

// Any tag not listed gets the null render, which has no layout and only places the grid.
std::unique_ptr<GAME_CShipBodyRender> CreateShipBodyRender(std::uint32_t shipTag)
{
    GAME_CShipBodyRender* render = nullptr;
    if (shipTag == MakeTag("SHP0")) {
        render = new GAME_CShipBodyRender_shp0;
    } else if (shipTag == MakeTag("SHP1")) {
        render = new GAME_CShipBodyRender_shp1;
    } else if (shipTag == MakeTag("SHP2") || shipTag == MakeTag("PROT")) {
        render = new GAME_CShipBodyRender_prot;
    } else if (shipTag == MakeTag("SHP3")) {
        render = new GAME_CShipBodyRender_shp3;
    } else if (shipTag == MakeTag("SHP4")) {
        render = new GAME_CShipBodyRender_shp4;
    } else {
        render = new GAME_CShipBodyRender_null;
    }
    return std::unique_ptr<GAME_CShipBodyRender>(render);
}
