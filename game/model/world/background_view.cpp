// The background view's model: distant-view phases, the layers' scroll, the route objects and the saved records.
#include "game/model/world/background_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/graphics/sprite_registry.h"
#include "framework/memory/heaps.h"
#include "game/services/data/static_database.h"
#include "game/model/travel/route_manager.h"
#include "game/model/travel/route_save_block.h"
#include "game/services/clock/game_clock.h"
#include "game/model/world/game_world.h"
#include "platform/little_endian.h"

namespace {

// Depth per mille to scale: 250 becomes 0.25.
constexpr float kDepthScale = 0.001f;
// Float scales count as equal within this margin when PlaceObject looks for a duplicate.
constexpr float kDepthTolerance = 0.00001f;
// One file per distant-view slot, loaded by LoadTextures.
constexpr const char* kDistantViewFiles[GAME_CBackgroundView::kDistantViewCount] = {
    "bg/distantview/bg000.cvt", "bg/distantview/bg001.cvt", "bg/distantview/bg002.cvt"};

// A 64-bit sum kept as the 32-bit word the save holds.
std::int32_t Wrap32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

const NearViewData* NearViewAt(std::int32_t id)
{
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    return database != nullptr ? database->GetNearViewDataAt(id) : nullptr;
}

// 0 for a negative index or a missing sprite; SetRoute depends on this for its tile width.
std::int32_t SpriteWidth(std::int32_t index)
{
    const vesk::resource::SYS_CTexture* sprite =
        index < 0 ? nullptr : vesk::resource::GetSpriteAt(GAME_CBackgroundView::kNearViewSpriteGroup, index);
    return sprite != nullptr ? sprite->GetWidth() : 0;
}

const GAME_CRouteManager* CurrentRoute()
{
    const GAME_CGameWorld* world = PeekGameWorld();
    return world != nullptr && world->travel ? world->travel->routeManager.get() : nullptr;
}

}  // namespace

// All background objects live in one array owned by the view; free_ and active_ only hold pointers
// into it, and every object starts in free_.
GAME_CBackgroundView::GAME_CBackgroundView() : objects_(std::make_unique<std::array<GAME_CObjectBGObj, kObjectCount>>())
{
    free_.reserve(kObjectCount);
    active_.reserve(kObjectCount);
    for (GAME_CObjectBGObj& object : *objects_) free_.push_back(&object);
}

GAME_CBackgroundView::~GAME_CBackgroundView()
{
    if (vesk::resource::SpriteRegistry* registry = vesk::resource::GetSpriteRegistry()) {
        // Negative ids hold no texture; every slot is reset to -1 after its release.
        for (std::int32_t& id : distantViews_) {
            if (id >= 0) registry->ReleaseTexture(id);
            id = -1;
        }
    }
}

bool GAME_CBackgroundView::LoadTextures()
{
    vesk::resource::SpriteRegistry* registry = vesk::resource::GetSpriteRegistry();
    if (registry == nullptr) return false;
    bool all = true;
    for (int i = 0; i < kDistantViewCount; ++i) {
        // Only slots holding -1 or -2 are loaded; any other id is kept as set. The texture pointer
        // is looked up again on every call, and the result is false if any slot has none.
        if (distantViews_[i] == -1 || distantViews_[i] == -2) {
            distantViews_[i] = registry->LoadTexture({vesk::memory::MainHeap(), vesk::memory::MainHeap()},
                                                     kDistantViewTextureGroup, kDistantViewFiles[i]);
        }
        distantTextures_[i] = distantViews_[i] >= 0 ? registry->GetTextureById(distantViews_[i]) : nullptr;
        all = all && distantTextures_[i] != nullptr;
    }
    // The previous first near view moves into the second slot, and the first becomes record 0.
    nearViewIds_[1] = nearViewIds_[0];
    nearViews_[1] = nearViews_[0];
    nearViewIds_[0] = 0;
    nearViews_[0] = NearViewAt(0);
    return all;
}

void GAME_CBackgroundView::SetDistantView(int index, std::int32_t textureId)
{
    if (index < 0 || index >= kDistantViewCount) return;
    distantViews_[index] = textureId;
    const vesk::resource::SpriteRegistry* registry = vesk::resource::GetSpriteRegistry();
    // No texture pointer for a negative id or without a registry.
    distantTextures_[index] = registry != nullptr && textureId >= 0 ? registry->GetTextureById(textureId) : nullptr;
}

void GAME_CBackgroundView::SetEndingImage(int index, std::int32_t textureId)
{
    if (index >= 0 && index < kEndingImageCount) endingImages_[index] = textureId;
}

std::int32_t GAME_CBackgroundView::GetDistantView(int index) const
{
    return index >= 0 && index < kDistantViewCount ? distantViews_[index] : -1;
}

std::int32_t GAME_CBackgroundView::GetEndingImage(int index) const
{
    return index >= 0 && index < kEndingImageCount ? endingImages_[index] : -1;
}

void GAME_CBackgroundView::Update()
{
    if (const GAME_CGameClock* clock = PeekGameClock()) {
        const std::int64_t step = clock->step;
        const std::int64_t first = clock->phaseLengths[0];
        const std::int64_t second = clock->phaseLengths[1];
        // Phase from the clock's step: with phase lengths 1000 and 500, step 900 gives 0, 1200
        // gives 1, 1600 gives 2.
        const std::int32_t phase = step < first ? 0 : (step - first < second ? 1 : 2);
        // A new phase is held back: the counter starts at 1 and rises once per Update until
        // phaseSwitchDelay_, then shownPhase_ takes the target. The target is not re-read while
        // counting.
        if (switchCounter_ == 0) {
            targetPhase_ = phase;
            if (targetPhase_ != shownPhase_) switchCounter_ = 1;
        } else if (++switchCounter_ >= phaseSwitchDelay_) {
            switchCounter_ = 0;
            shownPhase_ = targetPhase_;
        }
    }
    const GAME_CGameWorld* world = PeekGameWorld();
    // The camera's zoom is copied here; SetRoute uses it as scale_.
    if (world != nullptr && world->camera) scale_ = world->camera->zoom;

    const GAME_CRouteManager* route = CurrentRoute();
    if (route == nullptr || !route->IsUnderWay()) return;
    // Driving forward scrolls the layers toward negative offsets.
    float direction = route->IsForward() ? -1.0f : 1.0f;
    const std::int64_t steps = std::abs(std::int64_t{route->GetPosition()} - lastSeenPosition_);
    // Updated before the zero-step return so that a standing ship does not pile up steps.
    lastSeenPosition_ = route->GetPosition();
    const float pushBack = world != nullptr && world->travel ? world->travel->pushBackSpeed : 0.0f;
    // Push-back widens the magnitude but keeps the sign: direction -1 with push-back 0.5 becomes
    // -1.5.
    if (pushBack > 0.0f) direction = direction < 0.0f ? -1.0f - pushBack : 1.0f + pushBack;
    if (steps == 0) return;

    // Each unit moved moves every layer once; a jump of many units moves them as far at once.
    const float units = static_cast<float>(steps);
    o_[3] += factors_[3] * direction * units;
    o_[2] += factors_[2] * direction * units;
    o_[0] += factors_[0] * direction * units;
    o_[1] += factors_[1] * direction * units;
    // nearStep takes its sign from direction but not its size, so push-back does not speed the
    // near words; frontStep and seamStep do scale with it. Example: factors 0.35 and 0.2 with
    // direction -1.5 give nearStep -35 and frontStep -30.
    std::int64_t nearStep = static_cast<std::int64_t>(std::trunc(factors_[0] * 100.0f));
    if (direction < 0.0f) nearStep = -nearStep;
    const auto frontStep = static_cast<std::int64_t>(std::trunc(factors_[1] * 100.0f * direction));
    const auto seamStep = static_cast<std::int64_t>(std::trunc(direction * factors_[1] * 100.0f));
    // The h_ words wrap as 32-bit values, matching what the save holds.
    for (int i : {2, 3, 0}) h_[i] = Wrap32(h_[i] + nearStep * steps);
    for (int i : {4, 5}) h_[i] = Wrap32(h_[i] + frontStep * steps);
    h_[1] = Wrap32(h_[1] + seamStep * steps);
}

void GAME_CBackgroundView::BindNearViews(std::int32_t first, std::int32_t second)
{
    nearViewIds_ = {first, second};
    nearViews_ = {NearViewAt(first), NearViewAt(second)};
}

std::int32_t GAME_CBackgroundView::NearSprite(int record, int value) const
{
    const NearViewData* view = nearViews_[record & 1];
    // Values 1 to 6 pick entries 0 to 5; the record's low bit picks the near view; anything else
    // gives -1.
    return view != nullptr && value >= 1 && value <= 6 ? view->values[static_cast<std::size_t>(value - 1)] : -1;
}

void GAME_CBackgroundView::SetRoute(const GAME_CRouteManager& route)
{
    const RouteData* record = route.GetRouteRecord();
    BindNearViews(record != nullptr ? record->nearViewA : 0, record != nullptr ? record->nearViewB : 0);
    // For the route already bound only the position is resynced, so the next Update does not count
    // the jump as movement and the scroll words stay as they are.
    if (static_cast<std::int32_t>(route.GetRouteId()) == boundRouteId_) {
        lastSeenPosition_ = route.GetPosition();
        return;
    }
    const bool forward = route.IsForward();
    const double half = scale_ / 2.0;
    const double period = kPeriodUnits * half;
    for (int layer = 0; layer < 2; ++layer) {
        const double factor = factors_[static_cast<std::size_t>(layer)];
        double blend = (record != nullptr ? record->blend : 0) * 0.001;
        // The record's blend is in per mille and is flipped when the route runs forward.
        if (forward) blend = 1.0 - blend;
        const std::int64_t tile = SpriteWidth(NearSprite(0, layer == 0 ? 1 : 4));
        // A one-pixel tile (or none) would divide by zero: the offset then takes whole units.
        const std::int64_t step = std::max<std::int64_t>(tile - 1, 1);
        // Example: length 4000 and blend 0.25 after the flip give along 3000; factor 0.5 gives
        // scaled 150000; a tile of 65 gives step 64 and offset 149952, a whole number of steps.
        const auto along = static_cast<std::int64_t>(std::trunc((1.0 - blend) * route.GetLength()));
        const auto scaled = static_cast<std::int64_t>(std::trunc(static_cast<double>(along) * 100.0 * factor));
        double offset = static_cast<double>(step * (scaled / step));
        if (!forward) offset = -offset;
        double shift = 0.0;
        // When the two near views differ, the start is shifted by twice the second view's tile
        // width less 2, scaled by half.
        if (nearViewIds_[0] != nearViewIds_[1]) {
            shift = (2.0 * SpriteWidth(NearSprite(1, layer == 0 ? 1 : 4)) - 2.0) * half;
            if (!forward) shift = -shift;
        }
        // fmod keeps the sign of the offset, so a backward route stays negative.
        const double wrapped = period > 0.0 ? std::fmod(offset, period) : 0.0;
        const double divisor = half > 0.0 ? half : 1.0;
        // The seam word lies 10 units ahead of the start word; both are divided by half and scaled
        // by 100.
        const auto seam = static_cast<std::int64_t>(std::trunc((shift + wrapped + 10.0) / divisor * 100.0));
        const auto start = static_cast<std::int64_t>(std::trunc((shift + wrapped) / divisor * 100.0));
        h_[layer == 0 ? 0 : 1] = Wrap32(seam);
        h_[layer == 0 ? 2 : 4] = Wrap32(start);
    }
    // Binding the id makes a later SetRoute for the same route keep these words.
    boundRouteId_ = static_cast<std::int32_t>(route.GetRouteId());
    lastSeenPosition_ = route.GetPosition();
}

void GAME_CBackgroundView::PlaceObject(std::int32_t position, std::int32_t spriteId, std::int32_t depthPerMille,
                                       bool keepPosition, std::int32_t lastWord)
{
    std::erase(active_, nullptr);
    const float depth = static_cast<float>(depthPerMille) * kDepthScale;
    // A duplicate has the same given position and sprite and a depth within tolerance; nothing is
    // placed for it.
    for (const GAME_CObjectBGObj* object : active_) {
        if (object->givenRoutePosition == position && object->spriteIndex == spriteId &&
            std::abs(object->scale - depth) <= kDepthTolerance) {
            return;
        }
    }
    GAME_CObjectBGObj* object = nullptr;
    // Without a free object the oldest active one is taken over.
    if (!free_.empty()) {
        object = free_.back();
        free_.pop_back();
    } else if (!active_.empty()) {
        object = active_.front();
        active_.erase(active_.begin());
    }
    // Reached only when both lists are empty.
    if (object == nullptr) return;
    active_.push_back(object);
    BGObjSetup setup;
    setup.routePosition = position;
    setup.spriteId = spriteId;
    setup.scale = depth;
    setup.fixed = keepPosition ? 1 : 0;
    setup.flip = 1;
    setup.followsDirection = lastWord;
    // An object whose Init fails or that stays inactive goes back to free_.
    if (object->Init(setup) == 0 || object->active == 0) {
        active_.pop_back();
        free_.push_back(object);
    }
}

void GAME_CBackgroundView::RemoveObjectsInRange(std::int32_t a, std::int32_t b, std::int32_t spriteId)
{
    const std::int32_t low = std::min(a, b);
    const std::int32_t high = std::max(a, b);
    // The range is inclusive whatever the order of a and b; spriteId -1 matches any sprite. Null
    // entries are dropped without being freed.
    std::erase_if(active_, [&](GAME_CObjectBGObj* object) {
        if (object == nullptr) return true;
        const bool inRange = object->routePosition >= low && object->routePosition <= high;
        if (!inRange || (spriteId != -1 && object->spriteIndex != spriteId)) return false;
        free_.push_back(object);
        return true;
    });
}

void GAME_CBackgroundView::ReleaseObjects()
{
    for (GAME_CObjectBGObj* object : active_) {
        if (object != nullptr) free_.push_back(object);
    }
    active_.clear();
}

void GAME_CBackgroundView::MirrorObjects(std::int32_t length)
{
    std::erase(active_, nullptr);
    // Positions are mirrored across the route: with length 5000 an object at 1200 moves to 3800.
    for (GAME_CObjectBGObj* object : active_) object->routePosition = Wrap32(std::int64_t{length} - object->routePosition);
}

void GAME_CBackgroundView::WriteSaveRecord(std::span<std::uint8_t> record, std::span<std::uint8_t> objectList) const
{
    // The record holds the h_ words from offset 0, then the two near-view ids at 24 and 28.
    if (record.size() >= kSaveRecordSize) {
        for (std::size_t i = 0; i < h_.size(); ++i) platform::WriteI32(record, i * 4, h_[i]);
        platform::WriteI32(record, 24, nearViewIds_[0]);
        platform::WriteI32(record, 28, nearViewIds_[1]);
    }
    if (objectList.size() < kObjectListSize) return;
    // Every entry is first cleared to -1, -1, 0, so unused entries read back as end markers.
    for (std::size_t i = 0; i < kObjectCount; ++i) {
        platform::WriteI32(objectList, i * kObjectEntrySize, -1);
        platform::WriteI32(objectList, i * kObjectEntrySize + 4, -1);
        platform::WriteI32(objectList, i * kObjectEntrySize + 8, 0);
    }
    std::size_t written = 0;
    for (const GAME_CObjectBGObj* object : active_) {
        // Active objects beyond kObjectCount are not written.
        if (object == nullptr || written >= kObjectCount) continue;
        const std::size_t at = written++ * kObjectEntrySize;
        platform::WriteI32(objectList, at, object->spriteIndex);
        platform::WriteI32(objectList, at + 4, object->routePosition);
        // Scale back to per mille, truncated: 0.2499 is saved as 249.
        platform::WriteI32(objectList, at + 8, static_cast<std::int32_t>(std::trunc(object->scale * 1000.0f)));
    }
}

void GAME_CBackgroundView::ReadSaveRecord(std::span<const std::uint8_t> record, std::span<const std::uint8_t> routeBlock,
                                          BackgroundSaveList objectList)
{
    if (routeBlock.size() >= route_block::kSize) {
        // Taking the bound id from the route block lets a following SetRoute for the same route
        // keep the loaded scroll words.
        boundRouteId_ = platform::ReadI32(routeBlock, route_block::kRouteId);
    }
    if (record.size() >= kSaveRecordSize) {
        for (std::size_t i = 0; i < h_.size(); ++i) h_[i] = platform::ReadI32(record, i * 4);
        BindNearViews(platform::ReadI32(record, 24), platform::ReadI32(record, 28));
    }
    if (objectList.size() < kObjectListSize) return;
    // The list holds where each object stands. On a road driven backward the road's script placed it
    // from the road's other end, so it is placed again as the script placed it: turned round, the
    // road lines itself anew and must find its objects there rather than place them twice.
    const GAME_CRouteManager* route = CurrentRoute();
    const bool reversed = route != nullptr && route->IsReversed();
    for (std::size_t i = 0; i < kObjectCount; ++i) {
        const std::int32_t id = platform::ReadI32(objectList, i * kObjectEntrySize);
        const std::int32_t position = platform::ReadI32(objectList, i * kObjectEntrySize + 4);
        const std::int32_t depth = platform::ReadI32(objectList, i * kObjectEntrySize + 8);
        // Reading stops at the first end marker: id -1, id 0 at a position of 0 or less, or depth
        // 0.
        if (id == -1 || (id == 0 && position <= 0) || depth == 0) break;
        if (reversed) {
            // Backward, the position is mirrored to the route's other end and the object is not
            // kept in place; forward it is placed where it was saved and kept there.
            PlaceObject(Wrap32(std::int64_t{route->GetLength()} - position), id, depth, false);
        } else {
            PlaceObject(position, id, depth, true);
        }
    }
}
