// The game-over screen (slot 36): clears the screens away, sinks the ship, runs the route's game-over label and hands back.
#include "game/ui/screens/story/ui_game_over.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <climits>
#include <cstdint>
#include <string_view>

#include "game/model/world/game_world.h"
#include "game/services/clock/game_clock.h"
#include "game/services/data/static_database.h"
#include "game/services/player/player_data.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/ui_text.h"
#include "game/ui/screens/play/ui_common.h"
#include "game/ui/screens/story/sinking_hull.h"

namespace {

constexpr int kPillarsPerBurst = 3;
constexpr std::int32_t kRevealFrames = 10;
constexpr std::int32_t kTaskKindDriver = 15;
constexpr std::int32_t kTaskKindAttack = 9;
constexpr std::u16string_view kCauseLabels[] = {u"ゲームオーバー[舟損傷]", u"ゲームオーバー[全滅]", u"ゲームオーバー[停滞]"};
constexpr std::u16string_view kFallbackLabel = u"ゲームオーバー";
// The kinds of a loss record.
constexpr std::int32_t kLossMoney = 0;
constexpr std::int32_t kLossCrew = 1;
constexpr std::int32_t kLossRoom = 3;
constexpr std::size_t kDialogLineChars = 63;

// The names of the losses of a kind, joined on one line behind the kind's caption.
std::u16string NamesLine(std::span<const LossRecord> losses, std::int32_t kind, const char* key)
{
    std::u16string names;
    for (const LossRecord& loss : losses) {
        if (loss.kind != kind) continue;
        if (!names.empty()) names += u", ";
        names += loss.name.c_str();
    }
    return names.empty() ? names : UILimitedText(FormatUIMessage(key, {names}), kDialogLineChars);
}

// A meter at its maximum in thousandths; one whose maximum is negative stays while the clock stands.
void RefillMeter(std::int32_t& meter, std::int32_t maximum, bool clockStopped)
{
    if (maximum < 0 && clockStopped) return;
    meter = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{maximum} * 1000, INT32_MIN, INT32_MAX));
}

}  // namespace

GAME_CUIGameOver::GAME_CUIGameOver(const UIScreenContext& context)
    : GAME_CUIScreen({.mover = {.kind = UIMover::Kind::kImmediate}, .dialog = UIDialogOnClose::kClose}, &context)
{
}

GAME_CRouteManager* GAME_CUIGameOver::CurrentRoute() const { return Context().world.travel->routeManager.get(); }

GAME_CShipBodyRender* GAME_CUIGameOver::HullRenderer() const { return Context().world.ship->body.get(); }

void GAME_CUIGameOver::BeginFrame(bool)
{
    // The destroyed ship keeps sinking for the whole sequence.
    if (cause == kCauseHull) {
        if (GAME_CShipBodyRender* body = HullRenderer(); body != nullptr && body->sinking == 0) body->sinking = 1;
    }
}

bool GAME_CUIGameOver::StepTransition(UIScreenState state)
{
    return state != kOpening || StandAlone(retryCounter_);
}

void GAME_CUIGameOver::OnEnterState(UIScreenState state)
{
    GAME_CGameWorld& world = Context().world;
    switch (state) {
    case kClosed:
        if (GAME_CShipBodyRender* body = HullRenderer()) body->sinking = 0;
        if (GAME_CRouteManager* route = CurrentRoute()) {
            const LocationRecord* location = world.travel->GetLocation();
            world.ship->ApplyRouteEndpoint(route->GetRouteId(), location != nullptr ? location->hideoutId : kNoId);
        }
        break;
    case kOpening:
        pages_.Reset(cause == kCauseHull ? kSinking : kPause);
        if (const GAME_CPlayerData* player = Context().Player()) world.timeScale->speed = player->speeds[0];
        retryCounter_ = 0;
        // The HUD stays up under the sequence but takes no input: a crew member in the player's hand
        // would follow the pointer over the sinking ship and still be carried after it, and a button
        // cursor left up would hold the camera.
        if (auto* hud = Context().ui.Get<GAME_CUICommon>()) hud->LetGoAsPlayEnds();
        break;
    case kMain: EnterSubState(pages_.Current()); break;
    default: break;
    }
}

void GAME_CUIGameOver::UpdateMain(bool)
{
    pages_.Advance([this](SubState page) { EnterSubState(page); });
    switch (pages_.Current()) {
    case kSinking: StepSinking(); break;
    case kAfterSinking:
        stepCounter_ = 0;
        pages_.Go(kPause);
        break;
    case kPause:
        if (++stepCounter_ >= kPauseFrames) pages_.Go(kRouteLabel);
        break;
    case kRouteLabel: {
        const GAME_CRouteManager* route = CurrentRoute();
        if (route != nullptr && route->IsRouteEventRunning()) break;
        // An empty purse gives up nothing to a toll: with nothing taken there is nothing to list.
        const bool lostAnything = std::any_of(losses.begin(), losses.end(), [](const LossRecord& loss) {
            return loss.kind != kLossMoney || loss.amount > 0;
        });
        if (!lostAnything) {
            PlayUISE(kSeUIDecide);
            FinishAfterLabel();
        } else {
            // What the label took is shown before play goes on.
            pages_.Go(kLosses);
        }
        break;
    }
    case kLosses:
        if (++revealFrames_ % kRevealFrames == 0 && revealed_ < static_cast<std::int32_t>(losses.size())) {
            ++revealed_;
            ShowLosses();
        }
        // The player's acknowledgement (its button's sound) lets play go on.
        if (PollDialog() == UIDialogAnswer::kGone) FinishAfterLabel();
        break;
    case kHandBack: break;
    }
}

void GAME_CUIGameOver::EnterSubState(SubState subState)
{
    switch (subState) {
    case kSinking:
        if (GAME_CShipBodyRender* body = HullRenderer()) {
            body->animationTimer = 0;
            body->sinking = 1;
        }
        stepCounter_ = 0;
        break;
    case kRouteLabel: StartRouteLabel(); break;
    case kLosses:
        revealed_ = 1;
        revealFrames_ = 0;
        ShowLosses();
        break;
    case kHandBack: HandBack(); break;
    default: break;
    }
}

void GAME_CUIGameOver::StepSinking()
{
    StepSinkingHull(HullRenderer(), stepCounter_, [this] { RaiseSandPillars(Context().world, Context().Database(), kPillarsPerBurst); });
    if (stepCounter_ >= kSinkFrames) {
        pages_.Go(kAfterSinking);
        stepCounter_ = 0;
    }
}

void GAME_CUIGameOver::StartRouteLabel()
{
    if (GAME_CShipBodyRender* body = HullRenderer()) body->sinking = 0;
    GAME_CTaskManager& tasks = *Context().world.tasks;
    tasks.FinishTasksOfKind(kTaskKindDriver);
    tasks.FinishTasksOfKind(kTaskKindAttack);
    tasks.Update();
    losses.clear();
    revealed_ = 0;
    revealFrames_ = 0;
    GAME_CRouteManager* route = CurrentRoute();
    if (route == nullptr || cause >= kCauseOther) return;
    GAME_CScriptRoute& script = route->Script();
    auto label = script.FindLabel(kCauseLabels[cause]);
    if (!label) label = script.FindLabel(kFallbackLabel);
    if (!label) return;
    // The restart ends the events under way: a question one of them still asked goes with it.
    script.DropQuestions();
    script.Restart(label->commandIndex);
    script.Update();
}

void GAME_CUIGameOver::Draw() { DrawDialogIfShown(); }

void GAME_CUIGameOver::ShowLosses() const
{
    const std::span<const LossRecord> shown(losses.data(), static_cast<std::size_t>(std::clamp<std::int32_t>(revealed_, 0, static_cast<std::int32_t>(losses.size()))));
    std::int64_t money = 0;
    for (const LossRecord& loss : shown) {
        if (loss.kind == kLossMoney) money += loss.amount;
    }
    // The dialog keeps four lines: the heading, the money, the rooms and the crew.
    std::vector<UIDialogItem> lines;
    if (money > 0) {
        lines.push_back({.text = FormatUIMessage("GAMEOVER_LOSS_MONEY", {GetMessageTextExpanded("MONEY_MARK"), UIFullWidthNumber(money)})});
    }
    for (const auto& [kind, key] : {std::pair{kLossRoom, "GAMEOVER_LOSS_ROOM"}, std::pair{kLossCrew, "GAMEOVER_LOSS_CREW"}}) {
        if (std::u16string line = NamesLine(shown, kind, key); !line.empty()) lines.push_back({.text = std::move(line)});
    }
    NoticeInDialog(kSlotGameOver, {.text = GetMessageTextExpanded("GAMEOVER_LOSS_HEADING"), .centred = true, .items = lines});
}

void GAME_CUIGameOver::FinishAfterLabel()
{
    RestoreCrewAndShip();
    pages_.Go(kHandBack);
}

void GAME_CUIGameOver::RestoreCrewAndShip()
{
    GAME_CGameWorld& world = Context().world;
    const GAME_CGameClock* clock = GetGameClock();
    const bool clockStopped = clock != nullptr && clock->timeStopped != 0;
    for (GAME_CObjectActor* actor : world.fieldObjects->crew) {
        if (actor == nullptr || actor->status.GetHP() <= 0) continue;
        GAME_CActorStatus& status = actor->status;
        RefillMeter(status.hp, status.computed.maxHp, clockStopped);
        RefillMeter(status.stamina, status.computed.maxStamina, clockStopped);
        RefillMeter(status.calorie, status.computed.maxCalorie, clockStopped);
        status.UpdateConditionFlags();
        status.buffs = {};
        status.Recalc();
    }
    world.ship->ClearDamage();
}

void GAME_CUIGameOver::HandBack()
{
    GAME_CShip& ship = *Context().world.ship;
    const GAME_CStaticDatabase* database = Context().Database();
    if (const ShipData* record = database != nullptr ? database->FindShipData(ship.shipTag) : nullptr) {
        ship.hullMax = record->baseHull;
        ship.speed = static_cast<float>(record->baseSpeed) / 1000.0f;
        ship.fuelCapacity = record->baseFuelCapacity;
        ship.fuel = record->baseFuelCapacity;
        ship.fuelRate = record->baseFuelRate;
        ship.fuelCountdown = record->baseFuelRate;
        ship.shipData = record;
    }
    ship.RecalcStats();
    ship.ClearDamage();
    if (GAME_CShipBodyRender* body = HullRenderer()) {
        body->sinking = 0;
        body->animationTimer = 1;
        body->shakeX = 0.0f;
        body->shakeY = 0.0f;
        body->UpdateVariant();
    }
    stepCounter_ = 0;
    SetOpen(false);
    Context().ui.SetOpen(kSlotCommon, true);
}
