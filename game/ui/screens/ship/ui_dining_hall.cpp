// The dining-hall screen (slot 14): a kitchen's dish, its stock and the food menu, and the kitchen's task page.
#include "game/ui/screens/ship/ui_dining_hall.h"

#include <algorithm>

#include "game/model/ship/room_base.h"
#include "game/model/ship/task_manager.h"
#include "game/model/stores/food_storage.h"
#include "game/model/world/game_world.h"
#include "game/services/data/static_lookups.h"
#include "game/services/data/tag.h"
#include "game/services/input/input_actions.h"
#include "game/services/player/player_data.h"
#include "game/services/text/full_width.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_room_access.h"
#include "game/ui/kit/ui_text.h"
#include "game/ui/kit/widgets/ui_callback.h"
#include "game/ui/screens/ship/room_crew_panel.h"

using vesk::math::Vec2;

namespace {

// The dish rows' column, as canvas x; BuildUISeparatedLines starts the first row at this x and
// kRowTop.
constexpr float kRowX = 317.0f;
constexpr float kRowTop = 193.0f;
// The detail lines of time, calories and ingredients share the dish rows' top but sit in the left
// column.
constexpr float kDetailX = 60.0f;
// The first dish row's pointer rectangle on the canvas.
constexpr Vec2 kRowHitTopLeft{378.0f, 142.0f};
// The kitchen page's focus: 1 the dishes, then the task tab, the kitchen tab, the right and left skip arrows.
constexpr UIRoomFirstPageFocus kFocus = UIRoomFirstPageFocus::Numbered(1);
// The four header sprites; kHeaderPlaces holds their places in the same order, and AddHeaders puts
// both under the kitchen page's root.
constexpr std::array<const char*, 4> kHeaderNames{"ui_text_cooking", "ui_text_food_stock", "ui_text_information", "ui_text_food_menu"};
constexpr std::array<Vec2, 4> kHeaderPlaces{{{36.0f, 138.0f}, {247.0f, 138.0f}, {36.0f, 177.0f}, {311.0f, 177.0f}}};

// ShowDishInfo sizes the detail scroll from this count and ShowDishDetails writes one line per
// counted ingredient. Using the same count keeps the scroll range and the written lines in step.
std::size_t CountIngredients(const CookingRecipe& recipe)
{
    return CountLeadingEntries<ItemCount>(recipe.ingredients, IsUnusedItemCount);
}

}  // namespace

GAME_CUIDiningHall::GAME_CUIDiningHall(const UIScreenContext& context) : GAME_CUIRoomScreen(context, kWindowHome, kWindowSlideFrom)
{
    timerIcon_ = FindUISprite("ui_icon_timer");
    calorieIcon_ = FindUISprite("ui_icon_build");
    // Every dish of the game, in the recipe table's order (ascending ids), one row each.
    for (std::int32_t position = 0; dishIds_.size() < kMenuRows; ++position) {
        // The id starts as kNoId so that nothing is pushed until GetCookingRecipeAt has filled it
        // in for a real recipe.
        std::uint32_t id = kNoId;
        const CookingRecipe* recipe = GetCookingRecipeAt(position, &id);
        // The recipe table has run out before kMenuRows dishes were found. The menu then has fewer
        // rows, and dishIds_ and recipes_ stay parallel, with index i naming the same dish in
        // both.
        if (recipe == nullptr) break;
        dishIds_.push_back(id);
        recipes_.push_back(recipe);
    }
    // The pages are built only after the loop, because BuildKitchenPage sizes rows_ from dishIds_.
    BuildKitchenPage();
    BuildTaskPage();
}

GAME_CUIDiningHall::~GAME_CUIDiningHall() = default;

void GAME_CUIDiningHall::BuildKitchenPage()
{
    firstRoot_ = MakeWindowRoot();
    firstFrame_ = BeginPage(firstPage_, firstRoot_, firstRoot_);
    AddHeaders(firstRoot_, kHeaderNames, kHeaderPlaces);
    currentDishIcon_ = MakeUIPictureUnder(firstRoot_, "", 38.0f, 147.0f);
    firstPage_.push_back(currentDishIcon_);
    stock_.BuildGauge(firstPage_, firstRoot_, {251.0f, 153.0f}, "ui_cursor_baselabel");

    // There is one separated line per dish, so a row index, a list index and a dishIds_ index all
    // name the same dish.
    rows_.resize(dishIds_.size());
    BuildUISeparatedLines(firstPage_, firstRoot_, rows_,
                          {.first = {kRowX, kRowTop}, .separatorSprite = "ui_separator_right", .separator = {-21.0f, 15.0f}});
    for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i].label->SetTextA(TagText(dishIds_[i]).c_str());
    // Every dish has its row: the list never scrolls.
    list_.count = list_.visible = static_cast<std::int32_t>(rows_.size());
    // The current-dish marker starts under the first row, or under no parent when there are no
    // dishes. OnEveryFrame moves it under the row of the kitchen's actual dish.
    marker_ = MakeUIPictureUnder(rows_.empty() ? nullptr : rows_[0].label, "ui_select_highlight_current", -4.0f, -2.0f);
    firstPage_.push_back(marker_);
    BuildUISeparatedLines(firstPage_, firstRoot_, details_, {.first = {kDetailX, kRowTop}, .icons = true});
    detailScroll_ = MakeUIScrollBar(firstRoot_, 285.0f, 190.0f, 8.0f, 108.0f);
    firstPage_.push_back(detailScroll_);
    menuScroll_ = MakeUIScrollBar(firstRoot_, 474.0f, 190.0f, 8.0f, 108.0f);
    // With the full six dishes the maximum is 0, which matches a list that never scrolls.
    menuScroll_->SetMaximum(static_cast<std::int32_t>(dishIds_.size()) - static_cast<std::int32_t>(kMenuRows));
    firstPage_.push_back(menuScroll_);

    // This is the kitchen page's bar, with taskPage false. Only the task tab gets a handler, since
    // the kitchen tab already leads to this page.
    AddTabBar(firstPage_, firstFrame_, {"KITCHEN_TEXT_KITCHEN", "KITCHEN_TEXT_TASK", false, nullptr, UIBind(this, &GAME_CUIDiningHall::OnTaskTabButton)});
    // The kitchen's current dish is shown by name and icon. ShowDishInfo fills both in and hides
    // the icon when the stored food has no recipe.
    currentDish_ = MakeUILabel(firstRoot_, "", 58.0f, 150.0f);
    firstPage_.push_back(currentDish_);
    stock_.BuildLabel(firstPage_, firstRoot_, {366.0f, 150.0f});
    AddUISeparatedLineLabels(firstPage_, rows_);
    AddUISeparatedLineLabels(firstPage_, details_);
    EndPage(firstPage_, firstFrame_);
}

// The task page's bar mirrors the kitchen page's bar: taskPage is true and only the kitchen tab
// has a handler.
void GAME_CUIDiningHall::BuildTaskPage()
{
    taskRoot_ = MakeWindowRoot();
    UIRoomTaskTabLayout layout;
    layout.focusPlaces[3] = {-3.0f, 233.0f};
    layout.tabChangeSwitches = true;
    FillTaskPage(taskRoot_, layout, {"KITCHEN_TEXT_KITCHEN", "KITCHEN_TEXT_TASK", true, UIBind(this, &GAME_CUIDiningHall::OnKitchenTabButton), nullptr});
}

// The world's index of the target room. FindFoodStorage uses it to reach the kitchen's food store.
std::int32_t GAME_CUIDiningHall::RoomIndex() const { return GetUIRoomIndex(Context().world, target); }

std::uint32_t GAME_CUIDiningHall::CurrentFoodId() const
{
    const GAME_CFoodStorage* store = FindFoodStorage(RoomIndex());
    return store != nullptr ? *store->GetFoodId() : kNoId;
}

// A negative list index is clamped to row 0, and an index past recipes_ yields null. For example,
// Index() -1 with three recipes gives the first recipe, and Index() 5 gives null.
const CookingRecipe* GAME_CUIDiningHall::RecipeUnderCursor() const
{
    const std::size_t index = static_cast<std::size_t>(std::max(0, list_.Index()));
    return index < recipes_.size() ? recipes_[index] : nullptr;
}

// Opening restores the page from target->rememberedTab: 1 opens the task page and any other value
// opens the kitchen page. The cursor is reset to the first dish and the stock display is
// forgotten. BuildCookingTaskData runs last, so the task page's preset already matches the
// kitchen's dish when the screen appears.
void GAME_CUIDiningHall::OnEnterOpening()
{
    BeginOpening();
    tab_ = target != nullptr && target->rememberedTab == 1 ? 1 : 0;
    GAME_CUIListController* controller = taskTab_.Controller();
    controller->focused = true;
    if (controller->Panel() != nullptr) controller->Panel()->focused = false;
    menu_.Reset(Menu::kBrowse);
    list_.top = 0;
    list_.cursor = 0;
    stock_.Forget();
    PlaceKitchenCursor(kitchenFocus_);
    ShowDishInfo(RecipeUnderCursor());
    taskTab_.Enter();
    taskTab_.Place(taskTab_.Focus());
    BuildCookingTaskData();
}

// The store is read again every frame, so stock changes made elsewhere show without any input.
void GAME_CUIDiningHall::OnEveryFrame()
{
    const GAME_CFoodStorage* store = FindFoodStorage(RoomIndex());
    const std::uint32_t foodId = store != nullptr ? *store->GetFoodId() : kNoId;
    // The gauge is shown only when the stored food is a cooked dish. A store holding food with no
    // recipe, or no store at all, hides the gauge and passes 0 of 0.
    const bool dish = store != nullptr && FindCookingRecipe(foodId) != nullptr;
    stock_.Show(dish, dish ? store->GetCount() : 0, dish ? store->GetCapacity() : 0);
    for (std::size_t i = 0; i < dishIds_.size(); ++i) {
        // SetParent is called only when the marker is on the wrong row. If the food id matches no
        // dish, the marker stays where it was.
        if (dishIds_[i] == foodId && marker_->Parent() != rows_[i].label) marker_->SetParent(rows_[i].label);
    }
}

// Advance runs EnterDishConfirm when menu_ reaches kAskDish, which opens the question.
void GAME_CUIDiningHall::UpdateMain(bool input)
{
    menu_.Advance([this](Menu menu) {
        if (menu == Menu::kAskDish) EnterDishConfirm();
    });
    // The detail scroll value, the info scroll value and the cursor's parent are taken before this
    // frame's update so they can be compared afterwards.
    const std::int32_t detailScroll = detailScroll_->Value();
    const std::int32_t infoScroll = taskTab_.ScrollBar()->Value();
    const GAME_CUIObjectBase* cursorParent = firstFrame_.cursorNode->Parent();
    if (menu_.Is(Menu::kBrowse)) {
        UpdateBrowse(input);
    } else {
        UpdateDishConfirm();
    }
    // The sound and redraw answer only a scroll that left the cursor on the same parent. A row
    // change reparents the cursor and ShowDishInfo has already redrawn the details for it, so that
    // case is skipped here.
    if (detailScroll_->Value() != detailScroll && firstFrame_.cursorNode->Parent() == cursorParent) {
        PlayUISE(kSeUICursor);
        ShowDishDetails(RecipeUnderCursor(), detailScroll_->Value());
    }
    AnswerInfoScroll(infoScroll);
}

void GAME_CUIDiningHall::UpdateBrowse(bool input)
{
    // Nothing on either page moves while the task tab's sub-window is open.
    if (GAME_CUIRoomTaskTab::IsSubWindowOpen(Context().ui)) return;
    if (tab_ == 0) {
        UpdateKitchenTab(input);
        return;
    }
    // The information scroll's change is answered by UpdateMain.
    UpdateTaskPage(input);
}

void GAME_CUIDiningHall::UpdateKitchenTab(bool input)
{
    // A pointer click on a dish row is handled before the widget tree runs. The first click
    // selects the row and moves focus to the list. A click that Click reports as decided asks
    // about the dish.
    const std::int32_t clicked = input ? ClickedUIListRow(kRowHitTopLeft, static_cast<std::int32_t>(rows_.size())) : -1;
    if (clicked >= 0) {
        if (list_.Click(clicked) == UIListClick::kDecided) {
            PlayUISE(kSeUIDecide);
            menu_.Go(Menu::kAskDish);
        } else {
            kitchenFocus_ = kFocus.list;
            PlaceKitchenCursor(kFocus.list);
        }
        // The click has been used, so the tree below gets no input from it.
        input = false;
    }
    input = firstRoot_->UpdateTree(input);
    // The task page's tree is updated without input so its state stays current while the kitchen
    // page is shown.
    taskRoot_->UpdateTree(false);
    taskTab_.UpdateControllerQuietly();
    if (input && IsUIActionTriggered(kActionMenuTabChange)) {
        firstFrame_.taskTab->Press();
        return;
    }
    if (!input) return;
    const std::int32_t start = kitchenFocus_;
    const UIRoomKeys keys = UIRoomKeys::Read();
    // Decide on the list asks about the dish under the cursor, but only when there is at least one
    // row.
    if (kitchenFocus_ == kFocus.list && keys.decide && !rows_.empty()) {
        PlayUISE(kSeUIDecide);
        menu_.Go(Menu::kAskDish);
    } else if (StepFirstPageFocus(kitchenFocus_, kFocus, keys, list_)) {
        PlaceKitchenCursor(kFocus.list);
    }
    // A step onto a tab or skip arrow changes kitchenFocus_ and moves the cursor there.
    if (kitchenFocus_ != start) PlaceKitchenCursor(kitchenFocus_);
}

// With list focus and a valid row, the cursor goes on that row's label and the recipe details
// follow it. Any other focus, or list focus with no rows, goes to a button. In that last case the
// third argument is false.
void GAME_CUIDiningHall::PlaceKitchenCursor(std::int32_t focus)
{
    const std::size_t row = static_cast<std::size_t>(std::max(0, list_.Index()));
    if (focus == kFocus.list && row < rows_.size()) {
        PlaceFirstCursorOnRow(rows_[row].label);
        ShowDishInfo(RecipeUnderCursor());
        return;
    }
    PlaceFirstCursorOnButton(focus, kFocus, focus != kFocus.list);
}

// Two detail lines, for time and calories, come before the ingredients, and kShownDetailLines (6)
// are shown at once, so the maximum is ingredients + 2 - 6. Example: 7 ingredients make 9 lines,
// giving a maximum of 3; with 4 or fewer ingredients nothing scrolls.
void GAME_CUIDiningHall::ShowDishInfo(const CookingRecipe* recipe)
{
    const std::int32_t ingredients = recipe != nullptr ? static_cast<std::int32_t>(CountIngredients(*recipe)) : 0;
    detailScroll_->SetMaximum(std::max(ingredients - 4, 0));
    // Each new recipe starts from its first detail line.
    detailScroll_->SetValue(0);
    const std::uint32_t foodId = CurrentFoodId();
    const CookingRecipe* current = FindCookingRecipe(foodId);
    // The header shows the kitchen's current dish, which is not necessarily the dish under the
    // cursor.
    if (current == nullptr) {
        currentDish_->SetTextA("");
        currentDishIcon_->SetColor(kUIHidden);
        stock_.Clear();
    } else {
        currentDish_->SetTextA(TagText(foodId).c_str());
        currentDishIcon_->SetSprite(current->value0);
        currentDishIcon_->SetColor(kUIWhite);
    }
    ShowDishDetails(recipe, detailScroll_->Value());
}

void GAME_CUIDiningHall::ShowDishDetails(const CookingRecipe* recipe, std::int32_t scroll)
{
    ClearUISeparatedLines(details_);
    if (recipe == nullptr) return;
    const auto put = [&](std::int32_t line, const std::u16string& text, std::int32_t icon, std::uint32_t color) {
        const std::int32_t shown = line - scroll;
        if (shown < 0 || shown >= kShownDetailLines) return;
        UISeparatedLine& detail = details_[static_cast<std::size_t>(shown)];
        detail.label->SetTextW(text.c_str());
        detail.label->SetColor(color);
        detail.icon->SetSprite(icon);
        detail.icon->SetColor(kUIWhite);
        detail.separator->SetColor(kUIWhite);
    };
    const std::uint32_t text = GetUIColor(kUIColorText);
    put(0, FormatUIMessage("KITCHEN_NEEDTIME", {UIFullWidthNumber(recipe->cookingSeconds), GetMessageTextExpanded("TIME_UNIT_TEXT")}),
        timerIcon_, text);
    put(1, FormatUIMessage("KITCHEN_CALORIE_PER_FOOD", {UIFullWidthNumber(recipe->calorie), GetMessageTextExpanded("CALORIE_UNIT_TEXT")}),
        calorieIcon_, text);
    const std::size_t ingredients = CountIngredients(*recipe);
    for (std::size_t i = 0; i < ingredients; ++i) {
        const ItemCount& ingredient = recipe->ingredients[i];
        // Each ingredient line reads "needed（held）". It takes the short colour when fewer are held
        // than needed.
        const std::int64_t have = UIAvailableItemCount(ingredient.itemId, false);
        const ItemData* item = FindItemData(ingredient.itemId);
        const std::u16string amounts = ToFullWidthText(vesk::text::FormatText(u"%d（%d）", {ingredient.count, have}));
        put(static_cast<std::int32_t>(i) + 2, vesk::text::FormatText(u"%ls：%ls", {UITagName(ingredient.itemId), amounts}),
            item != nullptr ? item->iconSprite : kNoSprite,
            ingredient.count <= have ? text : GetUIColor(kUIColorShort));
    }
}

// The NOCHANGE wording is used when the chosen dish is already the kitchen's dish. The name is cut
// to 63 characters and the whole message to 255.
void GAME_CUIDiningHall::EnterDishConfirm()
{
    const std::size_t index = static_cast<std::size_t>(std::max(0, list_.Index()));
    const std::uint32_t dish = index < dishIds_.size() ? dishIds_[index] : kNoId;
    const std::u16string name = UILimitedText(UITagName(dish), 63);
    const char* format = dish == CurrentFoodId() ? "KITCHEN_DECIDE_NOCHANGE_YESNO" : "KITCHEN_DECIDE_YESNO";
    const std::u16string message = FormatUIMessage(format, {name, GetMessageTextExpanded("KITCHEN_MENU"), GetMessageTextExpanded("KITCHEN_STOCK")});
    AskInDialog(kSlotDiningHall, {.text = UILimitedText(message, 255), .centred = true});
}

void GAME_CUIDiningHall::UpdateDishConfirm()
{
    // Either answer goes back to browsing; a yes changes the dish first.
    if (!FollowDialogAnswer(menu_, Menu::kBrowse, Menu::kBrowse)) return;
    // A yes stores the dish of the row under the cursor into the kitchen's food store. Nothing is
    // stored when there is no store or the row is past the list.
    const std::size_t index = static_cast<std::size_t>(std::max(0, list_.Index()));
    if (GAME_CFoodStorage* store = FindFoodStorage(RoomIndex()); store != nullptr && index < dishIds_.size()) {
        store->SetFoodId(&dishIds_[index]);
    }
    // Every cooking task of the kitchen stops, also when the dish stays the same.
    GAME_CGameWorld& world = Context().world;
    if (world.tasks && target != nullptr) {
        for (GAME_CTaskBase* task : world.tasks->GetRoomTasks(*target)) {
            if (task != nullptr && task->GetKind() == kTaskCooking) task->Finish();
        }
    }
    // After the change the info and the task preset are rebuilt, so both pages show the new dish.
    CloseDialog();
    ShowDishInfo(RecipeUnderCursor());
    BuildCookingTaskData();
}

void GAME_CUIDiningHall::BuildCookingTaskData()
{
    // Without a recipe for the current dish, the preset is cleared and the task page offers no
    // cooking entry.
    const CookingRecipe* recipe = FindCookingRecipe(CurrentFoodId());
    GAME_CUIListController* controller = taskTab_.Controller();
    if (recipe == nullptr) {
        controller->preset = nullptr;
        return;
    }
    // cooking_ is reset before it is filled, so that materials from a recipe with more ingredients
    // do not remain.
    cooking_ = TaskData{};
    cooking_.id = MakeTag("TCKG");
    cooking_.kind = kTaskCooking;
    cooking_.crewLimit = 1;
    cooking_.durationSeconds = recipe->cookingSeconds;
    cooking_.staminaChange = recipe->cookingStaminaCost;
    // Ingredients are copied up to the first unused entry or until materials is full, whichever
    // comes first.
    for (std::size_t i = 0; i < cooking_.materials.size(); ++i) {
        if (IsUnusedItemCount(recipe->ingredients[i])) break;
        cooking_.materials[i] = recipe->ingredients[i];
    }
    // The controller keeps a pointer to this member, which stays valid for as long as the screen
    // exists.
    controller->preset = &cooking_;
}

// Both tab handlers store the page in target->rememberedTab so that OnEnterOpening reopens it next
// time.
void GAME_CUIDiningHall::OnKitchenTabButton()
{
    tab_ = 0;
    if (target != nullptr) target->rememberedTab = 0;
}

void GAME_CUIDiningHall::OnTaskTabButton()
{
    tab_ = 1;
    if (target != nullptr) target->rememberedTab = 1;
    EnterTaskPage();
}
