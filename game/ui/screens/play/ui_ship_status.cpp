// The ship-status panel (slot 1): its layout and the figures, gauges, meter and danger counter it reads from the game each frame.
#include "game/ui/screens/play/ui_ship_status.h"

#include <algorithm>
#include <string>

#include "game/model/ship/ship.h"
#include "game/model/world/game_world.h"
#include "game/services/clock/game_clock.h"
#include "game/services/data/static_database.h"
#include "game/services/player/player_data.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_manager.h"

namespace {

using vesk::math::Vec2;

// Horizontal distance between neighbouring digit pictures in a row.
constexpr float kDigitStep = 6.0f;
constexpr float kGaugeLength = 64.0f;
constexpr float kGaugeHeight = 4.0f;
// Hull and fuel figures are capped at 9999 to fit their four-digit rows.
constexpr std::int64_t kLargestGaugeFigure = 9999;
// The calorie total is capped at 99999 to fit its five-digit rows.
constexpr std::int64_t kLargestCalories = 99999;
// Money shows leading zeros up to eight digits inside a nine-digit row. For example, 1234 reads "
// 00001234".
constexpr std::size_t kMoneyLeastDigits = 8;
// The crew and their homes in three digits, leading zeros shown.
constexpr std::size_t kCrewDigits = 3;
// Gauge colours, red in the low byte: hull, fuel, calories.
constexpr std::array<std::uint32_t, 3> kBarColors{0xFFFDC203u, 0xFF0352FDu, 0xFF03FDDCu};
// Vertical offsets of the hull, fuel and calorie bar holders inside the left group.
constexpr std::array<float, 3> kBarRows{6.0f, 12.0f, 18.0f};
// A counter that has run this long goes back by whole beats, keeping its phase.
constexpr std::int32_t kDangerWrap = GAME_CUIShipStatus::kFlashPeriod * 1000000;

// Zero when either value is not positive, and one at or above the whole. For example, 30 of 120
// gives 0.25. The division is done in double to keep precision for large int64 values.
float ClampedShare(std::int64_t part, std::int64_t whole)
{
    if (whole <= 0 || part <= 0) return 0.0f;
    if (part >= whole) return 1.0f;
    return static_cast<float>(static_cast<double>(part) / static_cast<double>(whole));
}

}  // namespace

void UIStatusDigits::Build(std::vector<GAME_CUIObjectBase*>& list, GAME_CUIObjectBase* parent, float x, float y,
                           std::size_t count, const std::array<std::int32_t, 10>& sprites)
{
    sprites_ = &sprites;
    // Rows longer than kMostDigits (9) are cut to nine digits.
    count_ = std::min(count, kMostDigits);
    for (std::size_t k = 0; k < count_; ++k) {
        // Each digit starts with the zero picture; Show later swaps its sprite. Only a pointer to
        // the caller's sprite array is kept, so that array must outlive the row.
        digits_[k] = MakeUIPictureUnder(parent, "ui_text_num_0", x + kDigitStep * static_cast<float>(k), y);
        list.push_back(digits_[k]);
    }
}

void UIStatusDigits::HideAll()
{
    // Hides the digits through their colour's alpha, so every digit keeps its position.
    for (std::size_t k = 0; k < count_; ++k) digits_[k]->SetColor(kUIHidden);
}

void UIStatusDigits::Show(std::int64_t value, std::size_t leastDigits)
{
    HideAll();
    std::int64_t largest = 0;
    // The largest value the row can hold is 10^count − 1; a four-digit row holds up to 9999.
    for (std::size_t k = 0; k < count_; ++k) largest = largest * 10 + 9;
    std::int64_t rest = std::clamp<std::int64_t>(value, 0, largest);
    for (std::size_t shown = 0; shown < count_; ++shown) {
        // Filling stops at the first zero remainder once at least leastDigits digits (never fewer
        // than one) are shown. In a four-digit row, 42 reads "  42", or " 042" when leastDigits is
        // 3, and 0 still shows as "0".
        if (shown >= std::max<std::size_t>(leastDigits, 1) && rest == 0) break;
        // Digits are filled from the right end of the row, so numbers stay right-aligned.
        GAME_CUINullObject* digit = digits_[count_ - 1 - shown];
        digit->SetSprite((*sprites_)[static_cast<std::size_t>(rest % 10)]);
        digit->SetColor(kUIWhite);
        rest /= 10;
    }
}

std::string UIStatusDigits::Shown() const
{
    std::string text;
    for (std::size_t k = 0; k < count_; ++k) {
        const GAME_CUINullObject* digit = digits_[k];
        const auto found = std::find(sprites_->begin(), sprites_->end(), digit->Sprite());
        // A digit with zero alpha in the colour's top byte, or with a sprite that is not a digit,
        // reads as a space.
        text += (digit->Color() >> 24) == 0 || found == sprites_->end() ? ' ' : static_cast<char>('0' + (found - sprites_->begin()));
    }
    return text;
}

GAME_CUIShipStatus::GAME_CUIShipStatus(const UIScreenContext& context)
    : GAME_CUIScreen({.input = UIInputRule::kAlwaysPasses, .fieldControl = true, .mover = {.kind = UIMover::Kind::kImmediate}},
                     &context)
{
    // Initialises the notice record and reserves its text buffer before the widgets are built.
    InitNoticeRecord(&notice);
    noticeText_.reserve(256);
    Build();
}

void GAME_CUIShipStatus::Build()
{
    // Looks each digit sprite up by name once. Every digit row built afterwards reads this array
    // when it shows a value.
    for (std::size_t digit = 0; digit < digitSprites_.size(); ++digit) {
        digitSprites_[digit] = FindUISprite("ui_text_num_" + std::to_string(digit));
    }
    markSprite_ = FindUISprite("ui_cursor_baselabel");
    twoRowPlate_ = FindUISprite("ui_main_hpfuel_base");
    threeRowPlate_ = FindUISprite("ui_main_hpfuelcal_base");
    BuildGauges();
    BuildFigures();
    // One tree update places the new widgets before the first frame.
    Root()->UpdateTree(false);
}

void GAME_CUIShipStatus::BuildGauges()
{
    GAME_CUINullObject* left = MakeUIGroupUnder(Root(), 0.0f, 7.0f);
    AddWidget(left);
    plate_ = MakeUIPictureUnder(left, "ui_main_hpfuel_base", 0.0f, 0.0f);
    AddWidget(plate_);
    std::array<GAME_CUINullObject*, 3> holders{};
    for (std::size_t row = 0; row < holders.size(); ++row) {
        holders[row] = MakeUIGroupUnder(left, 31.0f, kBarRows[row]);
        AddWidget(holders[row]);
    }
    for (std::size_t row = 0; row < bars_.size(); ++row) {
        // One fill gauge per row, coloured hull, fuel and calories from top to bottom, each
        // kGaugeLength long.
        bars_[row] = MakeUIGaugeFill(holders[row], "ui_labelbase", kBarColors[row], kGaugeLength, kGaugeHeight);
        AddWidget(bars_[row].picture);
    }
    hull_.Build(widgets_, left, 104.0f, 4.0f, 4, digitSprites_);
    hullMax_.Build(widgets_, left, 141.0f, 4.0f, 4, digitSprites_);
    fuel_.Build(widgets_, left, 104.0f, 10.0f, 4, digitSprites_);
    fuelCapacity_.Build(widgets_, left, 141.0f, 10.0f, 4, digitSprites_);
    // The five-digit calorie rows start one digit further left, so their right edges line up with
    // the four-digit rows: 98 + 5×6 = 128 = 104 + 4×6.
    calories_.Build(widgets_, left, 98.0f, 16.0f, 5, digitSprites_);
    calorieCapacity_.Build(widgets_, left, 135.0f, 16.0f, 5, digitSprites_);
    // The calorie rows stay hidden until RefreshCalorieGauge finds a store with capacity.
    calories_.HideAll();
    calorieCapacity_.HideAll();
}

void GAME_CUIShipStatus::BuildFigures()
{
    GAME_CUINullObject* right = MakeUIGroupUnder(Root(), 494.0f, 7.0f);
    AddWidget(right);
    AddWidget(MakeUIPictureUnder(right, "ui_main_distance_base", 0.0f, 0.0f));
    AddWidget(MakeUIPictureUnder(right, "ui_text_colon", 125.0f, 4.0f));
    // The clock: hours left of the colon, minutes right of it.
    hours_.Build(widgets_, right, 113.0f, 3.0f, 2, digitSprites_);
    minutes_.Build(widgets_, right, 128.0f, 3.0f, 2, digitSprites_);
    AddWidget(MakeUIPictureUnder(right, "ui_text_dollar", 85.0f, 8.0f));
    money_.Build(widgets_, right, 86.0f, 9.0f, 9, digitSprites_);
    AddWidget(MakeUIPictureUnder(right, "ui_icon_actor_faceonly", 77.0f, 16.0f));
    AddWidget(MakeUIPictureUnder(right, "ui_text_kosuu", 90.0f, 18.0f));
    crew_.Build(widgets_, right, 96.0f, 17.0f, kCrewDigits, digitSprites_);
    crewCapacity_.Build(widgets_, right, 122.0f, 17.0f, kCrewDigits, digitSprites_);
    // The meter background is hidden by its colour; the direction arrow and the position icon are
    // built under it.
    GAME_CUINullObject* meter = MakeUIPictureUnder(right, "ui_distancemater_background", 6.0f, 5.0f);
    meter->SetColor(kUIHidden);
    AddWidget(meter);
    arrow_ = MakeUIPictureUnder(meter, "ui_distancemater_direction", 1.0f, 3.0f);
    AddWidget(arrow_);
    // Adds the route-mark draw hook to the widget list between the arrow and the position icon.
    AddWidget(MakeUIDrawHook([this] { DrawRouteMarks(); }));
    positionIcon_ = MakeUIPictureUnder(meter, "ui_distancemater_positionicon", 5.0f, 3.0f);
    AddWidget(positionIcon_);
    AddWidget(MakeUIPictureUnder(meter, "ui_meter_scanline", 0.0f, 1.0f));
}

void GAME_CUIShipStatus::OnEnterState(UIScreenState state)
{
    // Whatever the stores did while the panel was closed shows at its first update.
    if (state == kOpening) refreshFlag = 1;
}

void GAME_CUIShipStatus::EveryFrame()
{
    // Once asked to close the panel stands: it neither reads the game nor ticks its notice.
    if (State() == kClosing) return;
    // Clears the flag first and then rebuilds the calorie totals, so the food-store walk runs only
    // on request.
    if (refreshFlag != 0) {
        refreshFlag = 0;
        RefreshCalorieGauge();
    }
    const GAME_CGameWorld& world = Context().world;
    // With no travel there is no route; the meter is left as it was and only hull damage can raise
    // danger.
    const GAME_CRouteManager* route = world.travel ? world.travel->routeManager.get() : nullptr;
    UpdateDistanceMeter(route);
    UpdateDanger(route);
    UpdateGauges();
    UpdateFigures();
    // The tree is updated after every figure and position has been set, so this frame's changes
    // take effect together.
    Root()->UpdateTree(false);
    UpdateNotice();
}

void GAME_CUIShipStatus::RefreshCalorieGauge()
{
    const GAME_CGameWorld& world = Context().world;
    const GAME_CStaticDatabase* database = Context().Database();
    std::int64_t capacity = 0;
    std::int64_t stored = 0;
    bool anyStore = false;
    for (std::int32_t slot = 0; slot < world.foodStores.Count(); ++slot) {
        const GAME_CFoodStorageImpl* store = world.foodStores.At(slot);
        if (store == nullptr) continue;
        anyStore = true;
        // A store whose food has no recipe still counts as present but adds no calories.
        const CookingRecipe* recipe = database != nullptr ? database->FindCookingRecipe(*store->GetFoodId()) : nullptr;
        if (recipe == nullptr) continue;
        capacity += std::int64_t{recipe->calorie} * store->GetCapacity();
        stored += std::int64_t{recipe->calorie} * store->GetCount();
    }
    // Capacity is capped at 99999, and the stored amount at the capacity. For example, a
    // 250-calorie recipe in a store with capacity 10 and count 4 gives 2500 and 1000, so the bar
    // shows 0.4.
    const std::int64_t most = std::clamp<std::int64_t>(capacity, 0, kLargestCalories);
    const std::int64_t current = std::clamp<std::int64_t>(stored, 0, most);
    calories_.HideAll();
    calorieCapacity_.HideAll();
    // The calorie bar is emptied first, so with the two-row plate it shows no fill.
    bars_[2].Show(0.0f);
    // The three-row plate is used only with at least one store and a positive capacity.
    if (anyStore && most > 0) {
        plate_->SetSprite(threeRowPlate_);
        bars_[2].Show(ClampedShare(current, most));
        calories_.Show(current);
        calorieCapacity_.Show(most);
    } else {
        plate_->SetSprite(twoRowPlate_);
    }
}

void GAME_CUIShipStatus::UpdateDistanceMeter(const GAME_CRouteManager* route)
{
    if (route == nullptr || route->GetLength() <= 0) return;
    float ratio = ClampedShare(route->GetPosition(), route->GetLength());
    // A route travelled from its record's end back to its start runs right to left.
    const bool backwards = route->GetRouteRecord() != nullptr && !route->IsForward();
    arrow_->SetFlip(backwards ? 1 : 0, 0);
    if (backwards) ratio = 1.0f - ratio;
    // The position is truncated to a whole unit. For example, 30 of 120 gives 0.25 × 58 = 14.5, so
    // x = 14; backwards it is 0.75 × 58 = 43.5, so x = 43.
    const Vec2 at{static_cast<float>(static_cast<std::int32_t>(ratio * kMeterLength)), positionIcon_->GetPosition()->y};
    positionIcon_->SetPosition(&at);
}

void GAME_CUIShipStatus::UpdateDanger(const GAME_CRouteManager* route)
{
    // A game-over screen or a missing ship clears the counter, so no danger is shown.
    if (Context().ui.IsOpen(kSlotGameOver) || !Context().world.ship) {
        dangerCounter_ = 0;
        return;
    }
    const GAME_CShip& ship = *Context().world.ship;
    // Danger starts at half hull: 50 remaining of 100 gives 100 <= 100.
    bool danger = 2 * ship.GetRemainingHull() <= ship.hullMax;
    if (route != nullptr && route->IsUnderWay()) {
        // Under way the ship needs an engine room to drive it and a bridge to steer it, each built and
        // with durability left: one still being built does neither.
        const bool working = ship.CountWorkingRoomsOfKind(kRoomKindEngine) > 0 && ship.CountWorkingRoomsOfKind(kRoomKindBridge) > 0;
        danger = danger || !working;
    }
    if (!danger) {
        dangerCounter_ = 0;
    } else if (++dangerCounter_ >= kDangerWrap) {
        // At 60,000,000 the counter drops by 59,999,940 to 60; both numbers are whole multiples of
        // the 60-frame period, so the flash keeps its phase.
        dangerCounter_ -= kDangerWrap - kFlashPeriod;
    }
}

float GAME_CUIShipStatus::HullRatio() const
{
    if (!Context().world.ship) return 0.0f;
    const GAME_CShip& ship = *Context().world.ship;
    const std::int64_t remaining = ship.GetRemainingHull();
    if (remaining <= 0) return 0.0f;
    if (remaining >= ship.hullMax) return 1.0f;
    return ClampedShare(remaining, ship.hullMax);
}

void GAME_CUIShipStatus::UpdateGauges()
{
    // Without a ship the bars keep what they last showed.
    if (!Context().world.ship) return;
    const GAME_CShip& ship = *Context().world.ship;
    bars_[0].Show(HullRatio());
    bars_[1].Show(ClampedShare(ship.fuel, ship.fuelCapacity));
}

void GAME_CUIShipStatus::UpdateFigures()
{
    const GAME_CGameWorld& world = Context().world;
    if (world.ship) {
        const GAME_CShip& ship = *world.ship;
        hull_.Show(std::min(ship.GetRemainingHull(), kLargestGaugeFigure));
        hullMax_.Show(std::min<std::int64_t>(ship.hullMax, kLargestGaugeFigure));
        fuel_.Show(std::min<std::int64_t>(ship.fuel, kLargestGaugeFigure));
        fuelCapacity_.Show(std::min<std::int64_t>(ship.fuelCapacity, kLargestGaugeFigure));
        // The crew capacity row always shows three digits, with leading zeros.
        crewCapacity_.Show(ship.crewHomeCapacity, kCrewDigits);
    }
    if (const GAME_CPlayerData* player = Context().Player()) money_.Show(player->money, kMoneyLeastDigits);
    if (world.fieldObjects) crew_.Show(static_cast<std::int64_t>(world.fieldObjects->crew.size()), kCrewDigits);
    // The game clock is dereferenced without a check, so it must exist while the panel updates.
    const GAME_CGameClock& clock = *GetGameClock();
    // A day of no length stands at midnight rather than dividing by it.
    hours_.Show(GetClockHour(clock), 2);
    minutes_.Show(GetClockMinute(clock), 2);
}

float GAME_CUIShipStatus::BarShare(Figure figure) const
{
    // Every figure other than hull and fuel maps to the calorie row.
    const std::size_t row = figure == Figure::kHull ? 0 : figure == Figure::kFuel ? 1 : 2;
    const UIGaugeFill& bar = bars_[row];
    // The filled share is the picture's current x scale over its full scale, or zero when the full
    // scale is not positive.
    return bar.fullScale > 0.0f ? bar.picture->GetScale()->x / bar.fullScale : 0.0f;
}

std::string GAME_CUIShipStatus::Shown(Figure figure) const
{
    switch (figure) {
    case Figure::kHull: return hull_.Shown();
    case Figure::kHullMax: return hullMax_.Shown();
    case Figure::kFuel: return fuel_.Shown();
    case Figure::kFuelCapacity: return fuelCapacity_.Shown();
    case Figure::kCalories: return calories_.Shown();
    case Figure::kCalorieCapacity: return calorieCapacity_.Shown();
    case Figure::kMoney: return money_.Shown();
    case Figure::kCrew: return crew_.Shown();
    case Figure::kCrewCapacity: return crewCapacity_.Shown();
    // The clock reads as four characters, hours then minutes, with no colon.
    case Figure::kClock: return hours_.Shown() + minutes_.Shown();
    }
    // Reached only for a value outside the listed figures, which gives an empty string.
    return {};
}
