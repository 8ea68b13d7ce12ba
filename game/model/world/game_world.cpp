// The game world: the running game's model, its simulation step and its draw.
#include "game/model/world/game_world.h"

#include <algorithm>
#include <atomic>

#include "framework/graphics/polygon_render.h"
#include "framework/input/input_manager.h"
#include "framework/draw/sprite_draw.h"
#include "framework/text/format_text.h"
#include "game/services/text/message_text.h"
#include "game/model/world/clock_step.h"
#include "game/services/clock/game_clock.h"
#include "game/model/world/game_world_ready.h"
#include "game/model/world/world_effect_host.h"

namespace {

// The start-up loader makes the world on its worker thread; the main thread reads it.
std::atomic<GAME_CGameWorld*> g_world{nullptr};

// Item notices are cut to this many UTF-16 units before posting.
constexpr std::size_t kNoticeLineLength = 255;
constexpr int kItemBalloonGroup = 100;

// The layer is bound to the world effect host and has its particle scripts loaded before it is
// handed out.
std::unique_ptr<vesk::utility::particle::UTL_CEffectLayer> MakeEffectLayer()
{
    auto layer = std::make_unique<vesk::utility::particle::UTL_CEffectLayer>(GetWorldEffectHost());
    layer->LoadParticleScripts();
    return layer;
}

// On an empty pointer this only resets it; otherwise the running particle effects are released
// before the layer is freed.
void ReleaseEffectLayer(std::unique_ptr<vesk::utility::particle::UTL_CEffectLayer>& layer)
{
    if (layer) layer->ReleaseParticleEffects();
    layer.reset();
}

}  // namespace

GAME_CGameWorld::~GAME_CGameWorld()
{
    // The ready flag drops first, so StepGameClock and FlagShipStatusRefresh stop reaching members
    // while they are torn down.
    SetGameWorldReady(false);
    // The stores go before the rooms they name.
    ammoStores.Clear();
    foodStores.Clear();
    ship.reset();
    background.reset();
    timeScale.reset();
    // The active UI port is unregistered before the port it points at is destroyed.
    SetActiveUIPort(nullptr);
    ui.reset();
    if (tasks) tasks->Clear();
    tasks.reset();
    travel.reset();
    camera.reset();
    if (fieldObjects) fieldObjects->Clear();
    fieldObjects.reset();
    ReleaseEffectLayer(effects);
}

void GAME_CGameWorld::ClearViewFlags()
{
    inputBlocked = 0;
    shipHidden = 0;
    endingScene = 0;
}

// Travel and camera are replaced outright. The old effect layer releases its effects before a new
// layer is made.
void GAME_CGameWorld::MakeTravelCameraEffects()
{
    travel = std::make_unique<GAME_CTravelController>();
    camera = std::make_unique<GAME_CCamera2D>();
    ReleaseEffectLayer(effects);
    effects = MakeEffectLayer();
}

void GAME_CGameWorld::CreateMembers()
{
    ClearViewFlags();
    // The flag stays clear while members are built and is raised only once all exist. The UI port
    // is unregistered before its replacement is made and registered.
    SetGameWorldReady(false);
    fieldObjects = std::make_unique<GAME_CFieldObjectManager>();
    ship = std::make_unique<GAME_CShip>();
    background = std::make_unique<GAME_CBackgroundView>();
    timeScale = std::make_unique<TimeScale>();
    SetActiveUIPort(nullptr);
    ui = MakeUIPort(*this);
    SetActiveUIPort(ui.get());
    tasks = std::make_unique<GAME_CTaskManager>();
    MakeTravelCameraEffects();
    paused = 0;
    held = 0;
    SetGameWorldReady(true);
}

void GAME_CGameWorld::Reset()
{
    ClearViewFlags();
    SetGameWorldReady(false);
    MakeTravelCameraEffects();
    paused = 0;
    held = 0;
    SetGameWorldReady(true);
}

void GAME_CGameWorld::Step()
{
    // While the title screen is open nothing in the world moves.
    if (ui->IsOpen(kSlotTitle)) return;
    fieldObjects->Update();
    background->Update();
    ship->Update();
    tasks->Update();
    travel->Step();
    effects->UpdateParticleEffects();
    // With the event screen open, objects, ship, tasks, travel and effects still step, but the
    // clock does not.
    if (ui->IsOpen(kSlotEvent)) return;
    StepGameClock(*GetGameClock());
}

void GAME_CGameWorld::SetFieldStick(bool field)
{
    fieldStick = field ? 1 : 0;
    vesk::input::SetIndependentGenericSticks(field);
}

void GAME_CGameWorld::Draw()
{
    // Drawn back to front: background, ship body, then rooms, field objects and effect fields in
    // one batch, ship front, enemies, drops and pillars, particles, front layer, damage numbers,
    // and the UI on top. shipHidden leaves out only the ship's parts.
    background->DrawDistantView();
    background->DrawNearViews();
    background->DrawObjects();
    if (shipHidden == 0) ship->body->DrawBody();
    vesk::graphics::BeginSpriteDraw(2, 4);
    if (shipHidden == 0) ship->DrawRooms();
    fieldObjects->Draw();
    if (shipHidden == 0) ship->DrawEffectFields();
    vesk::graphics::EndSpriteBatch();
    if (shipHidden == 0) ship->body->DrawFront();
    vesk::graphics::BeginSpriteDraw(3, 4);
    fieldObjects->DrawEnemies();
    vesk::graphics::EndSpriteBatch();
    vesk::graphics::BeginSpriteDraw(2, 4);
    fieldObjects->DrawDropItemsAndPillars();
    vesk::graphics::EndSpriteBatch();
    effects->DrawParticleEffects();
    background->DrawFrontLayer();
    fieldObjects->DrawDamageNumbers();
    ui->Draw();
}

void GAME_CGameWorld::DrawExtra()
{
    vesk::graphics::BeginSpriteDraw(2, 4);
    if (shipHidden == 0) ship->Draw(ShipDrawPosition{ship->scrollX, ship->scrollY, 1.0f});
    fieldObjects->DrawOverlay(FieldView{ship->scrollX, ship->scrollY, 1.0f});
    vesk::graphics::EndSpriteBatch();
    ui->DrawMainOnly();
}

GAME_CGameWorld* GetGameWorld()
{
    // The pointer is stored before CreateMembers, so code run during creation sees the world
    // through PeekGameWorld while the ready flag is still clear.
    if (g_world.load() == nullptr) {
        auto* world = new GAME_CGameWorld;
        g_world.store(world);
        world->CreateMembers();
    }
    return g_world.load();
}

GAME_CGameWorld* PeekGameWorld() { return g_world.load(); }

void DestroyGameWorld()
{
    // The global is cleared before deletion, so PeekGameWorld returns null while the destructor
    // runs.
    delete g_world.exchange(nullptr);
}

bool IsUIScreenOpen(int slot)
{
    const GAME_CGameWorld* world = g_world.load();
    return world != nullptr && world->ui != nullptr && world->ui->IsOpen(slot);
}

bool HasNoticeLogText(const GAME_CGameWorld& world)
{
    return world.ui && world.ui->HasInfoBarText();
}

void FlagShipStatusRefresh()
{
    GAME_CGameWorld* world = g_world.load();
    if (IsGameWorldReady() && world != nullptr && world->ui) world->ui->FlagShipStatusRefresh();
}

void ShowItemGotNotice(GAME_CGameWorld& world, std::string_view itemKey)
{
    std::u16string line = vesk::text::FormatText(GetMessageTextExpanded("OLIF_GET_ITEM"),
                                                 {GetMessageTextExpanded(itemKey)});
    line.resize(std::min(line.size(), kNoticeLineLength));
    world.ui->PostLine(line, 0);
    // One speaker per crew member, clamped to 1..10: no crew gives 1, fourteen gives 10.
    const int speakers = std::clamp(static_cast<int>(world.fieldObjects->crew.size()), 1, 10);
    world.fieldObjects->ShowCrewBalloonGroup(kItemBalloonGroup, speakers, speakers);
    ++GetGameClock()->itemsFound;
}
