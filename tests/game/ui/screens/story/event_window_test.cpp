// The event window as a reader meets it: typing with its sound, completing, confirming, the fast CANCEL, added text, the NEXT prompt and the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/graphics/texture.h"
#include "framework/text/font_manager.h"
#include "framework/utility/script/script_thread.h"
#include "game/model/object/field_object_manager.h"
#include "game/model/object/object_actor.h"
#include "game/model/ship/ship.h"
#include "game/model/travel/route_event.h"
#include "game/model/travel/route_manager.h"
#include "game/model/travel/travel_controller.h"
#include "game/model/world/game_world.h"
#include "game/services/input/input_actions.h"
#include "game/services/text/language.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/text_lines.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/screens/story/event_selection.h"
#include "game/ui/screens/story/ui_event.h"
#include "tests/game/ui/ui_test_base.h"
#include "tests/support/message_data.h"
#include "tests/support/script_assembly.h"

namespace {

constexpr std::uint32_t kTypingSound = 44;
// The balloons of a newborn's greeting.
constexpr std::uint16_t kNewbornBalloons = 4;

// The part of a UI sprite that holds any ink (alpha above 0), relative to its top-left corner.
std::optional<vesk::graphics::CanvasRect> InkedRect(std::int32_t sprite)
{
    vesk::resource::SYS_CTexture* picture = GetUISprite(sprite);
    if (picture == nullptr) return std::nullopt;
    const platform::gfx::Texture* atlas = static_cast<vesk::resource::SYSWIN_CTexture*>(picture->GetAtlas())->DeviceTexture();
    const int left = static_cast<int>(picture->GetUVMin().u * static_cast<float>(atlas->Width()) + 0.5f);
    const int top = static_cast<int>(picture->GetUVMin().v * static_cast<float>(atlas->Height()) + 0.5f);
    int x0 = picture->GetWidth(), y0 = picture->GetHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < picture->GetHeight(); ++y) {
        for (int x = 0; x < picture->GetWidth(); ++x) {
            if ((atlas->Pixel(left + x, top + y) >> 24) == 0) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return std::nullopt;
    return vesk::graphics::CanvasRect{{static_cast<float>(x0), static_cast<float>(y0)},
                                      {static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)}};
}

bool Overlap(const vesk::graphics::CanvasRect& a, const vesk::graphics::CanvasRect& b)
{
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

class EventWindowTest : public support::UITest {
protected:
    GAME_CUIEvent& Window() const { return *UI().Get<GAME_CUIEvent>(); }
    const std::u16string& Shown() const { return Window().Text().shownText; }

    // Opened as a script opens it, with the typing sound it sets; the script stays on its event, or
    // the travel step would close the window.
    void OpenWindow()
    {
        world->travel->routeManager->Script().GetThreads()->Main().running = 1;
        UI().SetOpen(kSlotEvent, true);
        StepFrames(1);
        UI().SetEventSound(static_cast<std::int32_t>(kTypingSound));
    }

    // A new text, taken by the window at the next frame with nothing of it shown yet.
    void ShowText(std::u16string_view text)
    {
        Window().SetText(std::u16string(text).c_str());
        StepFrames(1);
        ASSERT_TRUE(Shown().empty());
    }
};

TEST_F(EventWindowTest, AReaderTypesThroughCompletesConfirmsSpeedsUpAndReadsOnUntilTheNextPrompt)
{
    OpenWindow();
    const std::u16string wind = u"The wind rises over the dunes.";
    ASSERT_NO_FATAL_FAILURE(ShowText(wind));

    // A character a frame, the typing sound with every second one.
    for (std::size_t frame = 1; frame <= 6; ++frame) {
        StepFrames(1);
        EXPECT_EQ(Shown(), wind.substr(0, frame));
        EXPECT_EQ(Played(kTypingSound), frame % 2 == 0) << "frame " << frame;
    }
    // DECIDE completes the text at the next frame without the sound; the text waits, unconfirmed.
    PressAction(kActionDecide);
    StepFrames(1);
    EXPECT_EQ(Shown().size(), 7u);
    StepFrames(1);
    EXPECT_EQ(Shown(), wind);
    EXPECT_FALSE(Played(kTypingSound));
    StepFrames(40);
    EXPECT_FALSE(Window().IsFinished());
    EXPECT_TRUE(UI().IsOpen(kSlotEvent));
    // The second DECIDE confirms it.
    PressAction(kActionDecide);
    StepFrames(1);
    EXPECT_TRUE(Window().IsFinished());

    // Added text takes the confirmation back and types on from the old end, on a new line.
    Window().AppendText(u"\x1bSand fills the air.");
    EXPECT_FALSE(Window().IsFinished());
    StepFrames(2);
    EXPECT_EQ(Shown(), wind + u"\x1bS");
    EXPECT_EQ(Window().Text().lineCount, 2);

    // CANCEL held types six characters a frame, the sound every second frame, and confirms the
    // text in the first frame all of it is shown.
    const std::u16string twenty = u"abcdefghijklmnopqrst";
    ASSERT_NO_FATAL_FAILURE(ShowText(twenty));
    HoldAction(kActionCancel, 4);
    for (std::size_t frame = 1; frame <= 3; ++frame) {
        StepFrames(1);
        EXPECT_EQ(Shown().size(), 6 * frame);
        EXPECT_EQ(Played(kTypingSound), frame == 2) << "frame " << frame;
        EXPECT_FALSE(Window().IsFinished());
    }
    StepFrames(1);
    EXPECT_EQ(Shown(), twenty);
    EXPECT_TRUE(Window().IsFinished());
    StepFrames(2);

    // Three lines parted by ESC: each a separator lower, NEXT on the fourth line's place, centred,
    // shown 16 frames in every 32 once all is shown.
    ASSERT_NO_FATAL_FAILURE(ShowText(u"Dust ahead.\x1bRaiders!\x1bMan the catapult."));
    PressAction(kActionDecide);
    StepFrames(2);
    ASSERT_TRUE(Window().AllShown());
    const float textY = GAME_CUIEvent::kPanelFirstBaseY - UILineHeight();
    const support::RecordedTextDraw* second = FindTextDraw(u"Raiders!");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->x, GAME_CUIEvent::kPanelTextX);
    EXPECT_EQ(second->y, textY + 18.0f);
    int promptFrames = 0;
    for (int frame = 0; frame < 32; ++frame) {
        StepFrames(1);
        const support::RecordedTextDraw* prompt = FindTextDraw(u"NEXT");
        if (prompt == nullptr) continue;
        ++promptFrames;
        EXPECT_EQ(prompt->y, textY + 54.0f);
        EXPECT_EQ(prompt->x, 320.0f - static_cast<float>(static_cast<int>(MeasureUIText(u"NEXT"))));
    }
    EXPECT_EQ(promptFrames, 16);
    EXPECT_FALSE(Window().IsFinished());

    // A picture stands at the lower left, with the window's picture mark; "text.clear" empties the
    // window, which then shows no prompt and counts as read at the first DECIDE.
    const std::int32_t rat = FindUISprite("rat_stand_01");
    UI().SetEventWindowParams(rat, kUISpriteGroup, 0, 0, 4.0f);
    StepFrames(1);
    const support::RecordedSpriteDraw* picture = FindSpriteDraw(kUISpriteGroup, "rat_stand_01");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->x, 112.0f);
    EXPECT_EQ(picture->y, 360.0f);
    EXPECT_NE(FindSpriteDraw(kUISpriteGroup, "ui_eventwindow_icon"), nullptr);
    UI().ShowEventMessage(UIEventTextValue{0, UIEventTextValue::kStringTag, {}, {}});
    StepFrames(32);
    EXPECT_EQ(FindTextDraw(u"NEXT"), nullptr);
    PressAction(kActionDecide);
    StepFrames(1);
    EXPECT_TRUE(Window().IsFinished());
    KeepCanvasPicture("event-window");
}

// The window's panel stands solid over the play view: the crew on the deck beneath it and their
// balloons change no pixel inside it, written or blank.
TEST_F(EventWindowTest, TheCrewAndTheirBalloonsOnTheDeckShowNowhereInsideThePanel)
{
    const GAME_CShip& ship = *world->ship;
    std::vector<GAME_CObjectActor*> crew;
    for (std::int32_t column = 0; column < ship.grid.width; column += 2) {
        for (std::int32_t row = 0; row < ship.grid.height; ++row) {
            GAME_CObjectActor* member = world->fieldObjects->AcquireActorObject();
            ASSERT_NE(member, nullptr);
            ActorSetupRecord setup;
            ship.GetCellFloorPoint(column, row, &setup.x, &setup.y, false);
            member->Init(setup);
            member->ShowBalloon(kNewbornBalloons, true);
            crew.push_back(member);
        }
    }
    OpenWindow();
    ASSERT_NO_FATAL_FAILURE(ShowText(u"The wind rises over the dunes."));
    PressAction(kActionDecide);
    StepFrames(20);
    const support::RecordedSpriteDraw* panel = FindSpriteDraw(kUISpriteGroup, "ui_eventwindow_bg");
    ASSERT_NE(panel, nullptr);
    const vesk::math::Vec2 size = UISpriteSize(FindUISprite("ui_eventwindow_bg"));
    const auto inside = [&] {
        std::vector<std::uint32_t> pixels;
        for (int y = static_cast<int>(panel->y); y < static_cast<int>(panel->y + size.y); ++y) {
            for (int x = static_cast<int>(panel->x); x < static_cast<int>(panel->x + size.x); ++x) pixels.push_back(CanvasPixel(x, y));
        }
        return pixels;
    };
    const std::vector<std::uint32_t> withCrew = inside();
    const std::size_t drawsWithCrew = frames.back().sprites.size();
    KeepCanvasPicture("event-window-over-the-crew");
    for (GAME_CObjectActor* member : crew) {
        member->visible = 0;
        member->dead = 1;
    }
    StepFrames(32);
    ASSERT_LT(frames.back().sprites.size(), drawsWithCrew) << "no crew member was drawn";
    EXPECT_EQ(withCrew, inside());
}

// The prompt to read on is NEXT in every language, drawn in that language's font, which carries
// its letters; under the longest text the panel holds it still stands inside the panel.
TEST_F(EventWindowTest, ThePromptToReadOnIsNextInEveryLanguageAndStaysInsideThePanel)
{
    const std::int32_t panel = FindUISprite("ui_eventwindow_bg");
    const vesk::math::Vec2 panelSize = UISpriteSize(panel);
    constexpr float kPanelLeft = 140.0f;
    constexpr float kPanelTop = 60.0f;
    const std::u16string prompt = u"NEXT";
    OpenWindow();
    for (const auto& [language, index] : support::kMessageLanguages) {
        ChooseLanguage(index);
        // Eight lines, as many as the panel has rules for.
        std::u16string lines = u"Dust.";
        for (int line = 2; line <= 8; ++line) lines.append(u"\x1b" u"Dust.");
        ASSERT_NO_FATAL_FAILURE(ShowText(lines));
        PressAction(kActionDecide);
        StepFrames(2);
        ASSERT_TRUE(Window().AllShown()) << language;
        const support::RecordedTextDraw* drawn = nullptr;
        for (int frame = 0; frame < GAME_CUIEvent::kPromptPeriod && drawn == nullptr; ++frame) {
            StepFrames(1);
            drawn = FindTextDraw(prompt);
        }
        ASSERT_NE(drawn, nullptr) << language;
        EXPECT_EQ(drawn->font, static_cast<std::uint32_t>(UIFontSlot())) << language;
        for (const char16_t letter : prompt) {
            EXPECT_TRUE(vesk::text::GetFontManager()->Font(UIFontSlot())->ShowsWholeGlyph(letter)) << language;
        }
        const float width = MeasureUIText(prompt);
        EXPECT_GE(drawn->x, kPanelLeft) << language;
        EXPECT_LE(drawn->x + width, kPanelLeft + panelSize.x) << language;
        EXPECT_GE(drawn->y, kPanelTop) << language;
        EXPECT_LE(drawn->y + UILineHeight(), kPanelTop + panelSize.y) << language;
        KeepCanvasPicture(std::string("event-window-prompt-") + language);
        PressAction(kActionDecide);
        StepFrames(1);
        EXPECT_TRUE(Window().IsFinished()) << language;
    }
}

// Every page the roads write into the event window stands inside its panel and, once shown, shows
// the prompt, in every language: the keys are those the road script adds to or shows in the
// window, each a page of its own, and the opening's last page is its three texts added one under
// another.
TEST_F(EventWindowTest, EveryPageTheRoadsWriteStaysInsideThePanelAndShowsThePromptInEveryLanguage)
{
    std::string source;
    for (const auto& line : support::ReadDataScript("route_script.vss").lines) source += line.text + '\n';
    std::set<std::string> keys;
    const std::regex written(R"re(text\.(?:add|add_full|show|show_full) +"([A-Z0-9_]+)")re");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), written); it != std::sregex_iterator(); ++it) {
        keys.insert((*it)[1].str());
    }
    ASSERT_GT(keys.size(), 20u);
    // The text keeps the margin on the right that it keeps on the left.
    constexpr float kPanelLeft = 140.0f;
    const float textRight = kPanelLeft + UISpriteSize(FindUISprite("ui_eventwindow_bg")).x - (GAME_CUIEvent::kPanelTextX - kPanelLeft);
    OpenWindow();
    const auto promptShows = [&](const std::string& page, const std::string& language) {
        PressAction(kActionDecide);
        StepFrames(2);
        ASSERT_TRUE(Window().AllShown()) << page << " in " << language;
        Window().promptCounter = GAME_CUIEvent::kPromptShownFrom - 1;
        StepFrames(1);
        EXPECT_NE(FindTextDraw(GAME_CUIEvent::PromptText()), nullptr) << page << " in " << language;
    };
    for (const auto& [language, index] : support::kMessageLanguages) {
        ChooseLanguage(index);
        StepFrames(1);
        for (const auto& entry : support::ReadMessageSource(language).entries) {
            if (!keys.contains(entry.key)) continue;
            for (const std::u16string& line : SplitTextLines(entry.text)) {
                EXPECT_LE(GAME_CUIEvent::kPanelTextX + MeasureUIText(line), textRight) << entry.key << " in " << language;
            }
            ASSERT_NO_FATAL_FAILURE(ShowText(GetMessageTextExpanded(entry.key)));
            promptShows(entry.key, language);
        }
        // The raiders' warning names no weapon the new ship lacks: it has the catapult, no cannon turret.
        EXPECT_EQ(GetMessageTextExpanded("ROUTE_RAIDERS_AHEAD").find(GetMessageTextExpanded("ID16")), std::u16string::npos) << language;
        ASSERT_NO_FATAL_FAILURE(ShowText(GetMessageTextExpanded("ROUTE_START_06")));
        UI().AppendEventText(GetMessageTextExpanded("ROUTE_START_08"), true);
        UI().AppendEventText(GetMessageTextExpanded("ROUTE_START_07"), true);
        promptShows("the opening's last page", language);
    }
}

// A new game from the title, as a player starts one.
class TollQuestionTest : public support::GameFixture {};

// The toll of the road to Old Well asks its question, in every language: the question's frame stands
// below the status panel, whose clock and money stay in sight; the toll's line, read first, has left
// the panel, and no text or prompt the panel still shows lies under the choices' frames; and the ship
// shows through the choices' panels (opaque, the lower one hid the ship's hull). Each answered, the
// road goes on and the toll is asked again.
TEST_F(TollQuestionTest, TheTollsQuestionLeavesTheStatusPanelTheTollsLineAndTheShipInSight)
{
    ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
    GAME_CGameWorld& world = *GetGameWorld();
    std::uint32_t road = 2;
    StartRoute(*world.travel, &road, true, {}, {});
    StepFrames(30);
    GAME_CRouteManager& route = *world.travel->routeManager;
    std::int32_t toll = -1;
    for (const auto& event : route.Events()->fixedEvents) {
        if (event != nullptr && event->GetFrom() == 2250) toll = event->GetLabel();
    }
    ASSERT_NE(toll, -1);
    const GAME_CUIEventSelectionObject& choices = *GetEventSelection();
    for (const auto& [language, index] : support::kMessageLanguages) {
        SCOPED_TRACE(language);
        ChooseLanguage(index);
        StepFrames(1);
        route.Script().Call(static_cast<std::uint32_t>(toll));
        // The toll's line is read first; then the question comes.
        ASSERT_TRUE(StepConfirmingEventsUntil([&] { return choices.State() == 2; }, 300));
        StepFrames(30);
        // A frame in which a prompt would blink on.
        StepUntil([&] { return FindTextDraw(GAME_CUIEvent::PromptText()) != nullptr; }, GAME_CUIEvent::kPromptPeriod);
        KeepCanvasPicture(std::string("toll-question-") + language);

        // Where the pictures of the frame leave ink, after their own blank margins.
        const std::vector<support::RecordedSpriteDraw>& sprites = frames.back().sprites;
        const support::RecordedSpriteDraw* plate = FindSpriteDraw(kUISpriteGroup, "ui_main_distance_base");
        ASSERT_NE(plate, nullptr);
        const vesk::math::Vec2 plateSize = UISpriteSize(FindUISprite("ui_main_distance_base"));
        const vesk::graphics::CanvasRect status{{plate->x, plate->y}, {plateSize.x, plateSize.y}};
        std::vector<vesk::graphics::CanvasRect> texts;
        EXPECT_EQ(FindTextDraw(GetMessageTextExpanded("ROUTE_TOLL_01")), nullptr) << "the toll's line under its question";
        const std::u16string& shown = UI().Get<GAME_CUIEvent>()->pendingText;
        for (const support::RecordedTextDraw& drawn : frames.back().texts) {
            const bool ofThePanel = drawn.text == GAME_CUIEvent::PromptText() || (!drawn.text.empty() && shown.find(drawn.text) != std::u16string::npos);
            if (ofThePanel) texts.push_back({{drawn.x, drawn.y}, {MeasureUIText(drawn.text), UILineHeight()}});
        }
        for (const char* name : {"ui_windowchoices_title", "ui_windowchoices_title_bg", "ui_windowchoices_title_scan",
                                 "ui_windowchoices", "ui_windowchoices_bg", "ui_windowchoices_scan", "ui_windowchoices_separator"}) {
            const std::int32_t sprite = FindUISprite(name);
            const std::optional<vesk::graphics::CanvasRect> ink = InkedRect(sprite);
            ASSERT_TRUE(ink.has_value()) << name;
            for (const support::RecordedSpriteDraw& draw : sprites) {
                if (draw.group != kUISpriteGroup || draw.ref != sprite) continue;
                const vesk::graphics::CanvasRect drawn{{draw.x + ink->position.x, draw.y + ink->position.y}, ink->size};
                EXPECT_FALSE(Overlap(drawn, status)) << name << " " << draw << " over the status panel";
                for (const vesk::graphics::CanvasRect& text : texts) EXPECT_FALSE(Overlap(drawn, text)) << name << " " << draw << " over the toll's text";
            }
        }
        // Under the lower choice's panel, between its two rules, the ship's hull and wheels show.
        const vesk::math::Vec2 lower = choices.RowPosition(choices.Cursor() == 0 ? 1 : 0);
        std::set<std::uint32_t> colours;
        for (int y = static_cast<int>(lower.y) + 40; y < static_cast<int>(lower.y) + 52; ++y) {
            for (int x = static_cast<int>(lower.x) + 16; x < 440; ++x) colours.insert(CanvasPixel(x, y));
        }
        EXPECT_GE(colours.size(), 12u) << "the lower choice's panel hides what lies under it";

        PressAction(kActionDecide);
        ASSERT_TRUE(StepConfirmingEventsUntil([&] { return !route.IsRouteEventRunning() && !choices.IsActive() && !UI().IsOpen(kSlotEvent); }, 600));
    }
}

}  // namespace
