// Damaged or misplaced packages of the data set: refused naming the file and why, or, where allowed, read as holding nothing.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/sprite_package.h"
#include "framework/memory/heaps.h"
#include "framework/sound/sound_package.h"
#include "framework/utility/script_package/script_package.h"
#include "game/model/script/script_package.h"
#include "game/services/data/static_database.h"
#include "platform/little_endian.h"
#include "tests/support/built_resources.h"
#include "tests/support/log_capture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Package {
    std::string file;
    // Loads the bytes as the game does; true when they were taken.
    std::function<bool(const Bytes&)> load;
    // The damages its reader takes without a word: a header of zeros is a package of 0 entries, and
    // another package of the same layout is read as it stands (which scripts it holds is judged by
    // the game's loader of the package, not by the reader).
    std::vector<std::string> takenQuietly = {};
};

// The package in a block of the main heap, which a script package's manager takes over.
void* HeapCopy(const Bytes& bytes)
{
    void* image = vesk::memory::MainHeapAlloc(std::max<std::size_t>(bytes.size(), 1));
    if (!bytes.empty()) std::memcpy(image, bytes.data(), bytes.size());
    return image;
}

Package GameScripts(int kind)
{
    return {std::string(ScriptPackageFile(kind)),
            [kind](const Bytes& bytes) { return LoadScriptPackageImage(kind, HeapCopy(bytes), bytes.size()); }};
}

Package OtherScripts(const std::string& file, std::vector<std::string> takenQuietly)
{
    return {file,
            [file](const Bytes& bytes) {
                vesk::utility::script_package::UTL_CManager manager;
                return manager.ParseScriptPackage(HeapCopy(bytes), bytes.size(), file) == 1;
            },
            std::move(takenQuietly)};
}

class PackageRefusalTest : public ::testing::Test {
protected:
    void SetUp() override { CreateStaticDatabase(); }
    void TearDown() override
    {
        DestroyScriptPackageHolder();
        DestroyStaticDatabase();
    }
};

TEST_F(PackageRefusalTest, AZeroedHeaderAnotherKindInItsPlaceOrACutFileIsRefusedNamingTheFileWhateverItsUnreadWordsHold)
{
    const std::vector<Package> packages = {
        GameScripts(kScriptPackageRoom),
        GameScripts(kScriptPackageActor),
        GameScripts(kScriptPackageRoute),
        GameScripts(kScriptPackageEnemy),
        OtherScripts("script/static_database.pac", {"zeroed header", "another kind"}),
        OtherScripts("script/particle.pac", {"zeroed header", "another kind"}),
        {"sound/se_package.pac",
         [](const Bytes& bytes) {
             std::vector<vesk::sound::SoundRecord> records;
             return vesk::sound::ParseSoundPackage(bytes, "sound/se_package.pac", records);
         },
         {"zeroed header", "another kind"}},
        {"ship/ship/shp3/shp3.pac",
         [](const Bytes& bytes) {
             return vesk::resource::ReadSpritePackageChunks(bytes, "ship/ship/shp3/shp3.pac").has_value();
         }},
    };
    for (std::size_t i = 0; i < packages.size(); ++i) {
        const Package& package = packages[i];
        const Bytes good = support::ReadBuiltResource(package.file);
        ASSERT_GT(good.size(), 20u) << package.file;
        {
            support::LogCapture log;
            EXPECT_TRUE(package.load(good)) << package.file << ::testing::PrintToString(log.Lines());
        }
        Bytes zeroed = good;
        std::fill_n(zeroed.begin(), 20, std::uint8_t{0});
        // Each script package swaps with the next one, the sound package with a sprite package and back.
        const Bytes other = support::ReadBuiltResource(packages[(i + 1) % packages.size()].file);
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
        std::vector<std::pair<const char*, Bytes>> damaged = {
            {"zeroed header", zeroed}, {"another kind", other}, {"cut in half", cut}};
        if (package.file.starts_with("script/")) {
            // Every entry's words the reader leaves alone, filled: the package is read as it was.
            Bytes unread = good;
            const std::uint32_t count = platform::ReadU32(good.data() + 12);
            const std::uint32_t table = platform::ReadU32(good.data() + 16);
            for (std::uint32_t entry = table; entry < table + count * 144; entry += 144) {
                std::fill_n(unread.begin() + entry + 4, 4, std::uint8_t{0xA5});
                std::fill_n(unread.begin() + entry + 16, 128, std::uint8_t{0xA5});
            }
            support::LogCapture log;
            EXPECT_TRUE(package.load(unread)) << package.file << ::testing::PrintToString(log.Lines());
        }
        for (const auto& [damage, bytes] : damaged) {
            support::LogCapture log;
            if (std::ranges::find(package.takenQuietly, damage) != package.takenQuietly.end()) {
                EXPECT_TRUE(package.load(bytes)) << package.file << ": " << damage;
                EXPECT_TRUE(log.Lines().empty()) << package.file << ": " << damage;
                continue;
            }
            EXPECT_FALSE(package.load(bytes)) << package.file << ": " << damage;
            EXPECT_EQ(log.Lines().size(), 1u) << package.file << ": " << damage << ::testing::PrintToString(log.Lines());
            EXPECT_TRUE(log.Contains(package.file)) << package.file << ": " << damage;
        }
    }
}

}  // namespace
