// Every text the road scripts put in the event window fits its panel in every language, measured with the game's own fonts,
// and a new game's opening tells the player what the ship needs before it sets out, as moving into the abandoned hull does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/text/font_manager.h"
#include "game/services/player/player_data.h"
#include "game/services/text/language.h"
#include "game/ui/kit/text_lines.h"
#include "game/ui/screens/story/ui_event.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_data.h"
#include "tests/support/script_assembly.h"

namespace {

// The rule under each line is 318 units long from x 157; the text starts at x 175.
constexpr float kPanelTextWidth = 300.0f;
constexpr std::size_t kPanelLines = GAME_CUIEvent::kPanelLines;
// A variable written into the window: as wide as a six-digit number in full-width digits.
constexpr std::u16string_view kNumberStandIn = u"８８８８８８";

// One text the window shows, as the script builds it: everything added since the window was
// last opened, emptied or given a new text. A label reached by a jump is taken to follow the
// lines above it, which counts some texts together that never meet: never fewer lines. The
// answers of a question each follow the text it was asked over, not one another. A page added
// after the window closed, with no label between that another way could reach, is never shown.
// A called label adds its lines where it is called, up to its return, as the game shows them
// (the game-over pages that the mending fee and the new crew lengthen).
struct WindowText {
    std::string where;
    std::u16string text;
    std::string label;  // the script label the text is added under
};

std::string Unquoted(const std::string& word)
{
    return word.size() >= 2 && word.front() == '"' && word.back() == '"' ? word.substr(1, word.size() - 2) : word;
}

std::vector<WindowText> WindowTextsOfTheRoads(const std::map<std::string, std::u16string>& messages)
{
    const vesk::tools::script::ExpandedSource source = support::ReadDataScript("route_script.vss");
    EXPECT_FALSE(source.lines.empty());
    std::vector<WindowText> texts;
    WindowText current;
    std::u16string asked;
    std::string label;
    std::string closedAt;  // where the window was closed, until the next label
    bool answering = false;
    auto finish = [&] {
        if (!current.text.empty()) texts.push_back(current);
        current.text.clear();
    };
    std::size_t entryStart = 0;
    std::vector<std::pair<std::size_t, std::string>> callers;  // the line and label each call returns to
    for (std::size_t at = 0; at < source.lines.size(); ++at) {
        const auto& [line, place] = source.lines[at];
        std::istringstream words(line.substr(0, line.find(';')));
        std::string command, first, second, third;
        words >> command >> first >> second >> third;
        const std::string where = source.Where(place);
        auto messageText = [&](const std::string& word) {
            const auto found = messages.find(Unquoted(word));
            EXPECT_NE(found, messages.end()) << where << ": no message " << word;
            return found != messages.end() ? found->second : std::u16string();
        };
        if (!command.empty() && command.back() == ':') {
            label = Unquoted(command.substr(0, command.size() - 1));
            closedAt.clear();
        }
        if (command == "text.window") closedAt = first == "0" ? where : std::string();
        // Closing leaves the text: a label jumped to from a choice adds to the text it follows.
        if (command == ".entry" || (command == "text.window" && first == "1")) answering = false;
        if (command == ".entry" || (command == "text.window" && first == "1") || command == "text.clear") {
            finish();
        } else if (command == "choice.wait") {
            answering = true;
            asked = current.text;
        } else if (answering && !command.empty() && command.back() == ':') {
            finish();
            current = {where, asked, label};
        } else if (command == "text.show" || command == "text.show_full") {
            finish();
            current = {where, messageText(second), label};
        } else if (command == "text.add" || command == "text.add_full" || command == "text.add_number") {
            EXPECT_EQ(closedAt, "") << where << ": a page added to the window closed";
            if (current.text.empty()) current = {where, {}, label};
            if (second == "1") current.text += u'\x1b';
            current.text += command == "text.add_number" ? std::u16string(kNumberStandIn) : messageText(first);
        } else if ((command == "call" || command == "call_if") && callers.size() < 8) {
            const std::string callee = (command == "call" ? first : second) + ":";
            std::size_t start = entryStart;
            while (start < source.lines.size() && source.lines[start].text.rfind(callee, 0) != 0) ++start;
            EXPECT_LT(start, source.lines.size()) << where << ": no label " << callee;
            if (start < source.lines.size()) {
                callers.emplace_back(at, label);
                at = start - 1;
            }
        }
        if (command == ".entry") entryStart = at;
        if (command == "return" && !callers.empty()) {
            std::tie(at, label) = callers.back();
            callers.pop_back();
        }
    }
    finish();
    return texts;
}

class EventTextsFit : public support::GameFixture {};

TEST_F(EventTextsFit, EveryRoadTextFitsThePanelInEveryLanguage)
{
    StartGame();
    ASSERT_TRUE(StepUntilMainGame());
    const vesk::text::SYS_CFontManager& fonts = *vesk::text::GetFontManager();
    for (const auto& [language, index] : support::kMessageLanguages) {
        // Slot 0 carries the font of the chosen language from the next frame on.
        ChooseLanguage(index);
        std::map<std::string, std::u16string> messages;
        for (const auto& entry : support::ReadMessageSource(language).entries) messages[entry.key] = entry.text;
        const auto slot = static_cast<int>(GetFontSlotForLanguage(index));
        const std::vector<WindowText> texts = WindowTextsOfTheRoads(messages);
        EXPECT_GT(texts.size(), 10u);
        float widest = 0.0f;
        for (const WindowText& text : texts) {
            const std::vector<std::u16string> rows = SplitTextLines(text.text);
            EXPECT_LE(rows.size(), kPanelLines) << language << ", the text from " << text.where;
            // A window's first text starts on its first line.
            EXPECT_FALSE(rows.empty() || rows.front().empty()) << language << ", the text from " << text.where;
            for (const std::u16string& row : rows) {
                const float width = fonts.MeasureString(slot, row, 0.0f, nullptr, false);
                EXPECT_LE(width, kPanelTextWidth)
                    << language << ", the text from " << text.where << ", line " << (&row - rows.data()) + 1;
                widest = std::max(widest, width);
            }
        }
        // The language's font is there to measure with, and the panel's width is used.
        EXPECT_GT(widest, kPanelTextWidth * 0.6f) << language;
        // The opening names, in the words of the rooms, buttons and items: the engine room's main
        // shaft, the kitchen's cooking and the grain and water it cooks with, the scrap iron that idle
        // crew mend the hull with and the catapult's ammunition tab. Moving into the abandoned hull
        // tells what its idle engine needs; the hull's page, before the question, what it lacks: scrap
        // iron, cooking ordered in its kitchen and a home in its crew quarters.
        std::u16string opening;
        std::u16string movedIn;
        std::u16string hull;
        for (const WindowText& text : texts) {
            if (text.label == "開始") opening += text.text;
            if (text.label == "hull_take") movedIn += text.text;
            if (text.label == "hull") hull += text.text;
        }
        for (const char* key : {"I001", "TCKG", "ID03"}) EXPECT_NE(hull.find(messages[key]), std::u16string::npos) << language << ": the hull's page names no " << key;
        for (const char* key : {"ID23", "ENGINEROOM_CONNECT_MAINSHAFT", "ID04", "ADDTASK_TEXT_ADDNEWTASK", "TCKG", "I020", "I025", "I001",
                                "ID15", "BULLETUI_TAB_BULLET"}) {
            EXPECT_NE(opening.find(messages[key]), std::u16string::npos) << language << ": the opening names no " << key;
        }
        EXPECT_NE(movedIn.find(messages["ROUTE_HULL_CONNECT"]), std::u16string::npos) << language << ": moving in tells nothing of the engine";
        // And where more of them are bought: the market, in the word the hideouts name theirs with.
        std::u16string market = messages["MARKET_TYPE_NAME0"];
        std::erase(market.erase(market.find(u"%ls"), 3), u' ');
        EXPECT_NE(opening.find(market), std::u16string::npos) << language << ": the opening names no market";
    }
}

}  // namespace
