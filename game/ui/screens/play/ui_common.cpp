// The in-game HUD (slot 3): construction, the state machine, the hideout block and the speed lamps.
#include "game/ui/screens/play/ui_common.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/model/world/game_world.h"
#include "game/services/input/input_actions.h"
#include "game/services/player/player_data.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/widgets/ui_icon_object.h"
#include "game/ui/kit/widgets/ui_null_object.h"
#include "game/ui/screens/play/ui_common_access.h"

namespace {

// Where each button's anchor stands under the root (y = -1: on the frame's height, the canvas's
// bottom edge), its sprite word and the input that presses it.
struct ButtonLayout {
    float x;
    float y;
    const char* word;   // null: a speed plate
    int sprites;        // the button's first pair in the sprite table, -1 for none
    int action;         // -1: none
    // Pad buttons that also press the button, as bits; 0 for none, and only pause has any.
    std::uint32_t padMask;
};

constexpr float kOnFrame = -1.0f;
// The pause icon answers START (0x1) and SELECT (0x2).
constexpr std::uint32_t kPausePadMask = 0x3;

// Indexed by Button, not by build order. A sprites value is 2 + 6 × the word's place in
// kTableWords: build (place 0) gives 2 and pause (place 5) gives 32. The speed plates have no word
// and take their sprites from speedSprites_ instead.
constexpr ButtonLayout kLayout[GAME_CUICommon::kButtonCount] = {
    {21.0f, 50.0f, "allactor", 2 + 6 * 4, kActionShortcutCrewList, 0},
    {69.0f, 50.0f, "questlist", 2 + 6 * 3, kActionShortcutQuest, 0},
    {117.0f, 50.0f, "itemdict", 2 + 6 * 2, kActionShortcutItemList, 0},
    {183.0f, 53.0f, "pause", 2 + 6 * 5, -1, kPausePadMask},
    {297.0f, kOnFrame, nullptr, -1, -1, 0},
    {355.0f, kOnFrame, nullptr, -1, -1, 0},
    {413.0f, kOnFrame, nullptr, -1, -1, 0},
    {489.0f, 55.0f, "build", 2 + 6 * 0, kActionShortcutBuild, 0},
    {562.0f, 55.0f, "ajito", 2 + 6 * 1, kActionShortcutHideout, 0},
};

// The order the buttons are made (and drawn) in.
constexpr int kBuildOrder[] = {GAME_CUICommon::kBuild,  GAME_CUICommon::kPause,     GAME_CUICommon::kSpeed1,
                               GAME_CUICommon::kSpeed2, GAME_CUICommon::kSpeed3,    GAME_CUICommon::kHideout,
                               GAME_CUICommon::kQuestList, GAME_CUICommon::kItemDictionary, GAME_CUICommon::kAllCrew};

// The sprite table's words, in its order after the grid cursor and the label base.
constexpr const char* kTableWords[6] = {"build", "ajito", "itemdict", "questlist", "allactor", "pause"};
// Forms 0 to 2 serve as a button's normal sprite and the matching forms 3 to 5 as its pressed one,
// so the table holds 2 + 6 × 6 = 38 entries, kSpriteTableSize.
constexpr const char* kForms[6] = {"", "_eng", "_kr", "_touch", "_touch_eng", "_touch_kr"};

// Indexed by Button and read only through CursorPoint, which clamps the index.
constexpr vesk::math::Vec2 kCursorPoints[GAME_CUICommon::kButtonCount] = {
    {39.0f, 345.0f},  {87.0f, 345.0f},  {135.0f, 345.0f}, {232.0f, 360.0f}, {326.0f, 360.0f},
    {384.0f, 360.0f}, {442.0f, 360.0f}, {518.0f, 345.0f}, {591.0f, 345.0f}};

constexpr TweenPoint kBlockHome{0.0f, 0.0f};
// The hideout block's two ends, relative to the hideout icon: it rests home while the hideout is
// out of reach and away while it is in reach.
constexpr TweenPoint kBlockAway{60.0f, 48.0f};
// A block x below this counts as home, and above it as away.
constexpr float kAtRest = 0.00001f;
// A closing that is finished at once takes at most the slide and one frame more.
constexpr int kCloseNowLimit = GAME_CUICommon::kSlideFrames + 1;

constexpr std::uint32_t kLit = 0xFFFFFFFFu;
constexpr std::uint32_t kUnlit = 0x00FFFFFFu;

}  // namespace

vesk::math::Vec2 GAME_CUICommon::CursorPoint(int button)
{
    // Out-of-range buttons clamp: -1 gives the all-crew point and 12 the hideout's.
    return kCursorPoints[static_cast<std::size_t>(std::clamp(button, 0, kButtonCount - 1))];
}

// The bar stands still; its three slide-in buttons are what opening and closing wait for.
GAME_CUICommon::GAME_CUICommon(const UIScreenContext& context)
    : GAME_CUIScreen({.input = UIInputRule::kPassesWhenSettled, .fieldControl = true, .mover = {.kind = UIMover::Kind::kImmediate},
                      .settlesAtOnce = true},
                     &context)
{
    sprites_.fill(-1);
    crewPickFlag = 1;
    itemPickFlag = 1;
    currentCell_ = kNoCell;
    // Sprites must be looked up before Build, which reads the frame size, the sprite table and the
    // speed sprites.
    LookUpSprites();
    Build();
    for (int button : {kQuestList, kItemDictionary, kAllCrew}) AddMovedRoot(Icon(button));
    ShowAllWidgets();
}

void GAME_CUICommon::LookUpSprites()
{
    sprites_[0] = FindUISprite("ui_cursor_grid_normal");
    sprites_[1] = FindUISprite("ui_labelbase");
    for (int word = 0; word < 6; ++word) {
        for (int form = 0; form < 6; ++form) {
            // The slot is 2 + 6 × word + form; for example itemdict (word 2) in _kr (form 2) lands
            // at 16.
            const std::string name = std::string("ui_common_") + kTableWords[word] + kForms[form];
            sprites_[static_cast<std::size_t>(2 + 6 * word + form)] = FindUISprite(name);
        }
    }
    for (int speed = 0; speed < 3; ++speed) {
        const std::string base = "ui_common_speedx" + std::to_string(speed + 1);
        // Each speed keeps {plate, lamp, pressed plate}: Build uses [0] and [2] for the button and
        // [1] for its lamp.
        speedSprites_[static_cast<std::size_t>(speed)] = {FindUISprite(base + "_base"), FindUISprite(base + "_on"),
                                                          FindUISprite(base + "_base_touch")};
    }
    blockSprite_ = FindUISprite("ui_common_ajito_block");
    frameSpriteIndex_ = FindUISprite("ui_common_frame");
    const vesk::math::Vec2 frame = UISpriteSize(frameSpriteIndex_);
    frameWidth_ = frame.x;
    frameHeight_ = frame.y;
}

GAME_CUIIconObject* GAME_CUICommon::AddButton(int button, float x, float y, std::int32_t normal, std::int32_t pressed)
{
    // The anchor stands at the layout point; with pivot (0, 1), the icon's bottom-left corner sits
    // on it.
    GAME_CUINullObject* anchor = MakeUIGroupNode(x, y);
    if (anchor == nullptr) return nullptr;
    anchor->SetParent(Root());
    widgets_.push_back(anchor);

    const ButtonLayout& layout = kLayout[static_cast<std::size_t>(button)];
    UIIconObjectDesc desc;
    InitUIIconObjectDesc(&desc);
    desc.normalSprite = normal;
    desc.pressedSprite = pressed;
    const vesk::math::Vec2 size = UISpriteSize(normal);
    SetUIIconObjectDescSize(&desc, size.x, size.y);
    desc.pivotX = 0.0f;
    desc.pivotY = 1.0f;
    desc.appearTween = 1;
    desc.disappearTween = 1;
    desc.soundEffect = kSeHudPress;
    desc.pressedFrames = kPressFrames;
    // The button index is captured, so one OnButton serves all nine; it runs on release, not on
    // press.
    desc.releaseCallback = [this, button](GAME_CUIIconObject*) { OnButton(button); };
    // Pause and the speed plates have no action; pause answers only its pad mask.
    if (layout.action >= 0) {
        desc.useAction = 1;
        desc.action = layout.action;
        desc.repeatMode = 0;
    }
    desc.padMask = layout.padMask;
    auto* icon = new GAME_CUIIconObject(&desc);
    if (icon == nullptr) return nullptr;
    icon->SetParent(anchor);
    widgets_.push_back(icon);
    icons_[static_cast<std::size_t>(button)] = icon;
    return icon;
}

void GAME_CUICommon::Build()
{
    GAME_CUINullObject* root = Root();
    if (root == nullptr) return;
    // The root's y is the canvas height less the frame's, so the frame's bottom meets the canvas
    // bottom.
    const vesk::math::Vec2 bar{0.0f, kCanvasHeight - frameHeight_};
    root->SetPosition(&bar);
    UINullObjectDesc frame;
    InitUINullObjectDesc(&frame);
    frame.sprite = frameSpriteIndex_;
    // There are two halves: the second starts where the first ends and is flipped, making a frame
    // twice the sprite's width.
    for (int half = 0; half < 2; ++half) {
        frame.positionX = half == 0 ? 0.0f : frameWidth_;
        frame.flipX = half;
        auto* node = new GAME_CUINullObject(&frame);
        if (node == nullptr) continue;
        node->SetParent(root);
        widgets_.push_back(node);
    }
    for (int button : kBuildOrder) {
        const ButtonLayout& layout = kLayout[static_cast<std::size_t>(button)];
        // kOnFrame anchors at frameHeight_ below the root, which is the canvas's bottom edge.
        const float y = layout.y == kOnFrame ? frameHeight_ : layout.y;
        if (layout.word == nullptr) {
            const auto& speed = speedSprites_[static_cast<std::size_t>(button - kSpeed1)];
            GAME_CUIIconObject* icon = AddButton(button, layout.x, y, speed[0], speed[2]);
            if (icon == nullptr) continue;
            // The lamp sits on the plate's centre, one unit to the right.
            const vesk::math::Vec2 size = *icon->GetSize();
            UINullObjectDesc lamp;
            InitUINullObjectDesc(&lamp);
            lamp.sprite = speed[1];
            // The halves use integer division: a 41 × 30 plate puts the lamp's centre at (21,
            // -15), measured up from the icon's bottom pivot.
            lamp.positionX = static_cast<float>(static_cast<int>(size.x) / 2 + 1);
            lamp.positionY = -static_cast<float>(static_cast<int>(size.y) / 2);
            lamp.pivotX = 0.5f;
            lamp.pivotY = 0.5f;
            auto* node = new GAME_CUINullObject(&lamp);
            if (node == nullptr) continue;
            node->SetParent(icon);
            widgets_.push_back(node);
            lamps_[static_cast<std::size_t>(button - kSpeed1)] = node;
            continue;
        }
        const std::int32_t normal = sprites_[static_cast<std::size_t>(layout.sprites)];
        // The pressed sprite is three forms on: the _touch form of the same language.
        const std::int32_t pressed = sprites_[static_cast<std::size_t>(layout.sprites + 3)];
        GAME_CUIIconObject* icon = AddButton(button, layout.x, y, normal, pressed);
        if (icon == nullptr || button != kHideout) continue;
        UINullObjectDesc block;
        InitUINullObjectDesc(&block);
        block.sprite = blockSprite_;
        block.pivotY = 1.0f;
        block_ = new GAME_CUINullObject(&block);
        if (block_ == nullptr) continue;
        block_->SetParent(icon);
        widgets_.push_back(block_);
    }
}

void GAME_CUICommon::ApplyLanguageTextures()
{
    const GAME_CPlayerData* player = Context().Player();
    const std::uint32_t language = player != nullptr ? player->language : 0;
    // Language 0 takes the plain form, 2 the _kr form and any other value the _eng form; with no
    // player data, language 0 is used.
    const int form = language == 0 ? 0 : language == 2 ? 2 : 1;
    for (int button : {kBuild, kHideout, kItemDictionary, kQuestList, kAllCrew, kPause}) {
        GAME_CUIIconObject* icon = icons_[static_cast<std::size_t>(button)];
        if (icon == nullptr) continue;
        const int first = kLayout[static_cast<std::size_t>(button)].sprites;
        icon->SetSprites(sprites_[static_cast<std::size_t>(first + form)],
                         sprites_[static_cast<std::size_t>(first + 3 + form)]);
    }
}

void GAME_CUICommon::SetOpen(bool open)
{
    // A close counts whether it is the current state or the one already asked for.
    const bool closing = State() == kClosing || NextState() == kClosing || State() == kClosed || NextState() == kClosed;
    if (open && IsOpen() && closing) {
        // An icon that never settles cannot keep this loop going.
        Update(false);
        // This runs the closing through for at most kCloseNowLimit frames, so the open request
        // reaches the base class only after those frames.
        for (int i = 0; i < kCloseNowLimit && State() == kClosing; ++i) Update(false);
    }
    GAME_CUIScreen::SetOpen(open);
}

bool GAME_CUICommon::PassesInput() const
{
    // Input passes only under the base rule and when the step, both current and asked for, is
    // idle.
    return GAME_CUIScreen::PassesInput() && steps_.Is(kIdle) && steps_.Asked() == kIdle;
}

void GAME_CUICommon::BeginFrame(bool)
{
    UpdateHideoutBlock();
    UpdateSpeedLamps();
}

void GAME_CUICommon::OnEnterState(UIScreenState state)
{
    if (state == kOpening) EnterOpening();
    if (state == kClosing) {
        // Closing empties the player's hand and hides the three slide-in buttons.
        LetGoAsPlayEnds();
        for (int button : {kQuestList, kItemDictionary, kAllCrew}) {
            if (GAME_CUIIconObject* icon = Icon(button)) icon->SetVisible(false);
        }
    }
}

void GAME_CUICommon::EnterOpening()
{
    ShowAllWidgets();
    if (const GAME_CShip* ship = HudShip(Context().world)) {
        float column = 0.0f;
        float row = 0.0f;
        bool clicked = false;
        if (ship->GetCellUnderCursor(&column, &row, false, true, &clicked)) {
            // The cell index is row × width + column: column 3, row 2 on a 19-wide grid gives 41.
            currentCell_ = static_cast<std::int32_t>(row) * ship->grid.width + static_cast<std::int32_t>(column);
        }
    }
    // Every opening re-enables both picks, undoing any earlier change.
    crewPickFlag = 1;
    itemPickFlag = 1;
    ApplyLanguageTextures();
}

void GAME_CUICommon::UpdateHideoutBlock()
{
    TweenPoint position{};
    UpdateTweenEaseOut(tweenB_, position);
    if (block_ != nullptr) {
        const vesk::math::Vec2 point{position.x, position.y};
        block_->SetPosition(&point);
    }
    GAME_CUIIconObject* hideout = Icon(kHideout);
    if (hideout == nullptr) return;
    // While the block slides, the hideout stays disabled, whichever way the block goes.
    if (!IsTweenFinished(tweenB_)) {
        hideout->SetDisabled(true);
        return;
    }
    const float blockX = block_ != nullptr ? block_->GetPosition()->x : 0.0f;
    // In reach, the hideout is enabled, and a block at home slides away over kSlideFrames. Out of
    // reach, it is disabled, and a block that is away slides home. InitTween sets the target, then
    // RestartTweenFrom sets the start.
    if (IsHideoutInReach(Context().world)) {
        hideout->SetDisabled(false);
        if (blockX < kAtRest) {
            InitTween(tweenB_, kBlockAway.x, kBlockAway.y, kSlideFrames, 0);
            RestartTweenFrom(tweenB_, kBlockHome);
        }
    } else {
        hideout->SetDisabled(true);
        if (blockX > kAtRest) {
            InitTween(tweenB_, kBlockHome.x, kBlockHome.y, kSlideFrames, 0);
            RestartTweenFrom(tweenB_, kBlockAway);
        }
    }
}

void GAME_CUICommon::UpdateSpeedLamps()
{
    const GAME_CGameWorld& world = Context().world;
    const GAME_CPlayerData* player = Context().Player();
    // With no player data or time scale, or while paused or held, the lamps keep their last
    // colours.
    if (player == nullptr || !world.timeScale) return;
    if (world.paused != 0 || world.held != 0) return;
    const float speed = world.timeScale->speed;
    // A speed below speeds[1] lights lamp 0, one below speeds[2] by tenths lights lamp 1, and any
    // other lights lamp 2. With speeds[2] at 2.0, a speed of 1.99 gives 19 < 20 and lamp 1, while
    // 2.0 gives 20 and lamp 2.
    int lit = 2;
    if (speed < player->speeds[1]) {
        lit = 0;
    } else if (std::trunc(speed * 10.0f) < std::trunc(player->speeds[2] * 10.0f)) {
        lit = 1;
    }
    for (int lamp = 0; lamp < 3; ++lamp) {
        if (GAME_CUINullObject* node = lamps_[static_cast<std::size_t>(lamp)]) node->SetColor(lamp == lit ? kLit : kUnlit);
    }
}

bool GAME_CUICommon::UpdateWidgetTrees(bool input)
{
    for (const GAME_CUIObjectBase* widget : widgets_) {
        // If any widget is decided or busy, no tree gets input this frame.
        if (widget->IsDecided() || widget->IsBusy()) input = false;
    }
    // The root takes the input first; the three slide-in buttons get what it leaves, each passing
    // its remainder on.
    if (Root() != nullptr) input = Root()->UpdateTree(input);
    for (int button : {kQuestList, kItemDictionary, kAllCrew}) {
        if (GAME_CUIIconObject* icon = Icon(button)) input = icon->UpdateTree(input);
    }
    return input;
}

void GAME_CUICommon::UpdateMain(bool input)
{
    // A refused pointer takes away this frame's input for every step.
    if (IsUIPointerRefused()) input = false;
    steps_.Advance([this](Step step) {
        // When Advance reports kIdle, the carried crew member is dropped.
        if (step == kIdle) movedActor_ = nullptr;
    });
    // The step left after the advance decides which handler runs, with the possibly cleared input.
    switch (steps_.Current()) {
    case kIdle: IdleStep(input); break;
    case kButtonCursor: ButtonCursorStep(input); break;
    case kCrewMove: CrewMoveStep(input); break;
    }
}
