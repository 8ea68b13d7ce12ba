// The modules of the framework and the layers of the game, read from the includes of their sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A module is a folder below framework/; below framework/utility/ each folder is one.
std::string ModuleOf(const std::string& path)
{
    const fs::path relative = fs::path(path).lexically_relative("framework");
    const std::vector<fs::path> parts(relative.begin(), relative.end());
    // Paths come here relative to the framework folder, so "framework/utility/layout/object.h"
    // gives parts {utility, layout, object.h} and module "utility/layout", while
    // "framework/text/font.cpp" gives "text". A file directly in utility/ has only two parts and
    // stays module "utility".
    if (parts.size() > 2 && parts[0] == "utility") return (parts[0] / parts[1]).generic_string();
    return parts.front().string();
}

// Each edge keeps the first file met, because map::emplace never overwrites a key that is already
// there. Which file is first depends on the directory iteration order, which std::filesystem
// leaves unspecified.
struct ModuleGraph {
    // module -> module it includes -> the first file that does
    std::map<std::string, std::map<std::string, std::string>> edges;
    std::vector<std::string> gameIncludes;  // "file: included header"
};

// Calls visit(file, header) for every quoted include of the sources below root/tree.
template <typename Visit>
void ForEachInclude(const fs::path& root, const std::string& tree, Visit&& visit)
{
    // Only quoted includes match, and the line may indent the hash and the directive, as in "  #
    // include". Angle-bracket system headers such as <vector> never match, so they add no edges.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(root / tree)) {
        const std::string extension = entry.path().extension().string();
        // Directories and files other than .h and .cpp are skipped, even when they lie inside the
        // tree.
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        // The file name is made relative to root with forward slashes, so it takes the same form
        // as the include text. This lets ModuleOf and GameFolderOf read both ends the same way.
        const std::string file = entry.path().lexically_relative(root).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (std::regex_search(line, match, include)) visit(file, match[1].str());
        }
    }
}

ModuleGraph ReadModuleGraph(const fs::path& root)
{
    ModuleGraph graph;
    ForEachInclude(root, "framework", [&](const std::string& file, const std::string& header) {
        // Game headers are recorded before the framework filter below returns, because that filter
        // would drop them.
        if (header.starts_with("game/")) graph.gameIncludes.push_back(file + ": " + header);
        if (!header.starts_with("framework/")) return;
        const std::string from = ModuleOf(file);
        const std::string to = ModuleOf(header);
        // Includes within one module are dropped, so the graph has no self-loops. For example,
        // math/vector.h including math/scalar.h adds nothing.
        if (to != from) graph.edges[from].emplace(to, file);
    });
    return graph;
}

// The game's layers from the bottom up; each is a folder below game/. The screen kit is a layer of
// its own below the screens: the screens stand on it, it knows none of them.
const std::vector<std::string> kGameLayers = {"services", "model", "ui/kit", "ui", "app"};

// The layer folder a path lies in ("model" for game/model/ship/ship.h, "ui/kit" for the kit's files).
std::string GameFolderOf(const std::string& path)
{
    const fs::path relative(path);
    auto part = relative.begin();
    // The first part is the tree folder ("game"). A path with no second part gives the empty
    // folder, which rank then treats as an unknown folder.
    if (++part == relative.end()) return std::string();
    const std::string folder = part->string();
    // Only an exact "kit" part directly below "ui" makes the kit layer. "game/ui/screens/..." and
    // "game/ui/ui_manager.cpp" both give "ui".
    if (folder == "ui" && ++part != relative.end() && *part == "kit") return "ui/kit";
    return folder;
}

struct GameLayering {
    ModuleGraph folders;                  // edges between the folders of game/
    std::vector<std::string> upward;      // "file: header (lower -> higher)"
    std::set<std::string> unknownFolders; // folders of game/ that are no layer
};

GameLayering ReadGameLayering(const fs::path& root)
{
    // The rank is the index in kGameLayers, from services at 0 to app at 4. A folder that is no
    // layer has no rank.
    const auto rank = [](const std::string& folder) -> std::optional<std::size_t> {
        const auto found = std::find(kGameLayers.begin(), kGameLayers.end(), folder);
        if (found == kGameLayers.end()) return std::nullopt;
        return static_cast<std::size_t>(found - kGameLayers.begin());
    };
    GameLayering layering;
    ForEachInclude(root, "game", [&](const std::string& file, const std::string& header) {
        if (!header.starts_with("game/")) return;
        const std::string from = GameFolderOf(file);
        const std::string to = GameFolderOf(header);
        // Both ends are checked before the same-folder return. An unknown folder is therefore
        // reported even when its files only include each other.
        for (const std::string& folder : {from, to}) {
            if (!rank(folder)) layering.unknownFolders.insert(folder);
        }
        if (from == to) return;
        layering.folders.edges[from].emplace(to, file);
        // Only a ranked folder that includes a higher-ranked one counts as upward. Includes to or
        // from unknown folders still become edges, so FindCycle can find a cycle through them, as
        // with "minigame".
        if (rank(from) && rank(to) && *rank(to) > *rank(from)) {
            layering.upward.push_back(file + ": " + header + " (" + from + " -> " + to + ")");
        }
    });
    return layering;
}

// One cycle as "a -> b (file) -> ... -> a", or nothing when the graph has none.
std::optional<std::string> FindCycle(const ModuleGraph& graph)
{
    // This is a depth-first search with three marks. Meeting a module marked OnPath means an edge
    // leads back into the current path, which closes a cycle.
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::optional<std::string> cycle;

    auto visit = [&](auto&& self, const std::string& module) -> void {
        marks[module] = Mark::OnPath;
        path.push_back(module);
        const auto found = graph.edges.find(module);
        if (found != graph.edges.end()) {
            for (const auto& [next, file] : found->second) {
                if (cycle) return;
                if (marks[next] == Mark::OnPath) {
                    std::string text;
                    bool inCycle = false;
                    // The text starts at the first occurrence of the revisited module in the path.
                    // With path graphics, utility/layout, text and next graphics, it gives
                    // "graphics -> utility/layout -> text -> graphics (framework/text/font.cpp)",
                    // naming the file of the closing edge.
                    for (const std::string& step : path) {
                        inCycle = inCycle || step == next;
                        if (inCycle) text += step + " -> ";
                    }
                    cycle = text + next + " (" + file + ")";
                    return;
                }
                // operator[] gives Unseen for a module that only appears as a target. Done modules
                // are skipped, because their cycles were already ruled out.
                if (marks[next] == Mark::Unseen) self(self, next);
            }
        }
        path.pop_back();
        marks[module] = Mark::Done;
    };
    // Roots are tried in map key order, so the first cycle reported starts from the alphabetically
    // earliest module that can reach it.
    for (const auto& [module, targets] : graph.edges) {
        if (marks[module] == Mark::Unseen) visit(visit, module);
        if (cycle) break;
    }
    return cycle;
}

// A source file of a fixture tree, with its folders.
void Write(const fs::path& path, const std::string& text)
{
    // A relative path is resolved against the current working directory.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The source root is read once, during static initialisation.
const fs::path kSourceRoot = support::SourceRoot();

TEST(ModuleGraph, FrameworkModulesFormNoCycleAndNeverIncludeTheGame)
{
    const ModuleGraph graph = ReadModuleGraph(kSourceRoot);
    // More than ten edges shows that the real sources were found, so an empty graph cannot pass
    // the test.
    ASSERT_GT(graph.edges.size(), 10u) << "the framework's sources were not found below " << kSourceRoot;
    // gtest evaluates the streamed message only on failure. front() and *cycle below are therefore
    // read only when there is something to read.
    EXPECT_TRUE(graph.gameIncludes.empty()) << "the framework includes the game: " << graph.gameIncludes.front();
    const std::optional<std::string> cycle = FindCycle(graph);
    EXPECT_FALSE(cycle) << "framework modules include each other in a cycle: " << *cycle;
}

TEST(ModuleGraph, TheCheckSeesACycleThroughAUtilityModuleAndAGameInclude)
{
    support::ScratchFolder scratch;
    // The fixture holds a cycle through a utility module, an indented directive, a game include, a
    // same-module include and a system include. Only the first three should show in the results.
    Write("framework/graphics/draw.cpp", "#include \"framework/utility/layout/object.h\"\n");
    Write("framework/utility/layout/object.h", "#pragma once\n  #  include \"framework/text/font.h\"\n");
    Write("framework/text/font.cpp", "#include \"framework/graphics/draw.h\"\n#include \"game/app/game_app.h\"\n");
    Write("framework/math/vector.h", "#include \"framework/math/scalar.h\"\n#include <vector>\n");

    const ModuleGraph graph = ReadModuleGraph(scratch.path());
    ASSERT_EQ(graph.gameIncludes.size(), 1u);
    EXPECT_EQ(graph.gameIncludes.front(), "framework/text/font.cpp: game/app/game_app.h");
    EXPECT_EQ(FindCycle(graph), "graphics -> utility/layout -> text -> graphics (framework/text/font.cpp)");

    // With font.cpp rewritten to include math, whose files add no edges, the cycle is gone.
    Write("framework/text/font.cpp", "#include \"framework/math/vector.h\"\n");
    EXPECT_EQ(FindCycle(ReadModuleGraph(scratch.path())), std::nullopt);
}

TEST(ModuleGraph, GameIncludesRunFromHigherLayersToLowerOnesOnly)
{
    const GameLayering layering = ReadGameLayering(kSourceRoot);
    // At least three folder edges show that the game's sources were found.
    ASSERT_GE(layering.folders.edges.size(), 3u) << "the game's sources were not found below " << kSourceRoot;
    EXPECT_TRUE(layering.unknownFolders.empty()) << "a folder of game/ is no layer: " << *layering.unknownFolders.begin();
    EXPECT_TRUE(layering.upward.empty()) << "a lower layer includes a higher one: " << layering.upward.front();
    const std::optional<std::string> cycle = FindCycle(layering.folders);
    EXPECT_FALSE(cycle) << "game's folders include each other in a cycle: " << *cycle;
}

TEST(ModuleGraph, TheGameCheckSeesTheShipIncludingTheUIAKitFileIncludingAScreenAndACycleThroughAFolderOutsideTheLayers)
{
    support::ScratchFolder scratch;
    Write("game/services/save/save_image.h", "#pragma once\n#include <vector>\n");
    Write("game/model/ship/ship.cpp", "#include \"game/services/save/save_image.h\"\n");
    Write("game/ui/ui_manager.cpp", "#include \"game/model/ship/ship.h\"\n");
    // Up to here every include runs downward: model to services, ui to model, and app to ui/kit.
    Write("game/app/game_app.cpp", "#include \"game/ui/kit/ui_manager.h\"\n");

    GameLayering layering = ReadGameLayering(scratch.path());
    EXPECT_TRUE(layering.upward.empty()) << layering.upward.front();
    EXPECT_TRUE(layering.unknownFolders.empty());
    EXPECT_EQ(FindCycle(layering.folders), std::nullopt);

    Write("game/model/ship/room_crew.cpp", "#include \"game/ui/screens/crew/ui_actor_birth.h\"\n");
    layering = ReadGameLayering(scratch.path());
    ASSERT_EQ(layering.upward.size(), 1u);
    EXPECT_EQ(layering.upward.front(), "game/model/ship/room_crew.cpp: game/ui/screens/crew/ui_actor_birth.h (model -> ui)");
    // The keys are app, model and ui. From model, services is visited first and is a dead end;
    // then ui leads back to model through ui_manager.cpp.
    EXPECT_EQ(FindCycle(layering.folders), "model -> ui -> model (game/ui/ui_manager.cpp)");

    fs::remove(scratch.path() / "game/model/ship/room_crew.cpp");
    Write("game/ui/kit/focus_map.cpp", "#include \"game/ui/screens/play/ui_common.h\"\n");
    layering = ReadGameLayering(scratch.path());
    ASSERT_EQ(layering.upward.size(), 1u);
    // The kit ranks 2 and the screens' "ui" ranks 3, so this include counts as upward.
    EXPECT_EQ(layering.upward.front(), "game/ui/kit/focus_map.cpp: game/ui/screens/play/ui_common.h (ui/kit -> ui)");

    fs::remove(scratch.path() / "game/ui/kit/focus_map.cpp");
    Write("game/minigame/world.cpp", "#include \"game/model/ship/ship.h\"\n");
    Write("game/model/ship/spawner.cpp", "#include \"game/minigame/world.h\"\n");
    layering = ReadGameLayering(scratch.path());
    EXPECT_TRUE(layering.upward.empty());
    EXPECT_EQ(layering.unknownFolders, std::set<std::string>{"minigame"});
    // minigame has no rank, so there is no upward entry. From the root minigame the search reaches
    // model, whose first target, minigame, is still on the path.
    EXPECT_EQ(FindCycle(layering.folders), "minigame -> model -> minigame (game/model/ship/spawner.cpp)");
}

}  // namespace
