// The start-up as the player meets it: loads in order, a fresh save, a broken one, an unreadable one, the logos.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "framework/process/quitting.h"
#include "framework/text/font_manager.h"
#include "framework/window/main_window.h"
#include "framework/window/window_proc.h"
#include "game/app/language_files.h"
#include "game/app/scene/scene_initialize.h"
#include "game/app/scene/scene_stack.h"
#include "game/model/world/game_world.h"
#include "game/services/input/input_actions.h"
#include "game/services/player/player_data.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/services/save/save_manager.h"
#include "game/services/text/language.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/screens/menus/ui_title.h"
#include "platform/input/key_codes.h"
#include "platform/little_endian.h"
#include "platform/window.h"
#include "tests/support/build_paths.h"
#include "tests/support/built_resources.h"
#include "tests/support/child_process.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tools/common/glyph_table_writer.h"

namespace {

using namespace save_layout;
using Startup = GAME_CSceneInitialize;

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    const std::string bytes = support::ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    support::WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

// A glyph table that parses and draws, but only a character no language's texts use.
std::vector<std::uint8_t> KanaOnlyGlyphTable()
{
    tools::GlyphTableWriter table;
    table.MapCode(u'\u3094', table.AddGlyph({0.0f, 0.0f, 0.5f, 0.5f, 8}));
    return table.Write();
}

class StartupTest : public support::GameFixture {};

TEST_F(StartupTest, FreshRunLoadsInOrderAndWritesANewImage)
{
    support::LogCapture log;
    StartGame();
    ASSERT_TRUE(StepUntilMainGame());

    // The loads ran in their order, then the save.
    const std::vector<std::string> stages = {"static database", "room scripts", "actor scripts", "enemy scripts",
                                             "room sprites",    "resources",    "route scripts", "save file",
                                             "main game"};
    std::vector<std::string> seen;
    for (const std::string& line : log.Lines()) {
        const std::size_t at = line.find("start-up: ");
        if (at != std::string::npos && line.find("could not") == std::string::npos) seen.push_back(line.substr(at + 10));
    }
    EXPECT_EQ(seen, stages);

    // The title and the resident bar are open over the main game.
    const GAME_CGameWorld* world = PeekGameWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->ui->IsOpen(kSlotTitle));
    EXPECT_TRUE(world->ui->IsOpen(kSlotResident));
    // Once the title has faded in, the desert's sky shows beside its logo, where the logos were.
    ASSERT_TRUE(StepUntil([&] { return UIManagerOf(world)->Get<GAME_CUITitle>()->State() == GAME_CUITitle::kMain; }, 120));
    const std::uint32_t sky = CanvasPixel(20, 70);
    EXPECT_GT(sky & 0xFF, (sky >> 16) & 0xFF) << std::hex << sky;  // more blue than red

    const std::vector<std::uint8_t> file = ReadFile(SavePath());
    ASSERT_EQ(file.size(), 3145728u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "MHDS");
    EXPECT_EQ(platform::ReadU32(file.data() + kFormatOffset), 1u);
    EXPECT_TRUE(CheckSaveImage(file));
    const std::span<const std::uint8_t> system = std::span(file).subspan(kSystemRecordOffset, kSystemRecordSize);
    EXPECT_EQ(platform::ReadU16(system, system::kBgmVolume), 75);
    EXPECT_EQ(platform::ReadU16(system, system::kSeVolume), 75);
    EXPECT_EQ(platform::ReadU16(system, system::kWindowSize), 100);
    EXPECT_EQ(platform::ReadU16(system, system::kAutoSaveMinutes), 10);
    const std::span<const std::uint8_t> slot = std::span(file).subspan(SlotOffset(0), kSlotSize);
    for (int n = 0; n < ranking::kEntryCount; ++n) {
        const std::size_t entry = slot::kRanking + n * ranking::kEntrySize;
        for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(platform::ReadU16(slot, entry + 2 * c), 0xFF21 + n);
        EXPECT_EQ(platform::ReadU16(slot, entry + 6), 0);
        EXPECT_EQ(platform::ReadU32(slot, entry + ranking::kScore), static_cast<std::uint32_t>(10000 - 1000 * n));
    }
    EXPECT_EQ(platform::ReadU32(slot, slot::kStoryFlags) & 1u, 1u);
}

TEST_F(StartupTest, OnAScreenShorterThanTheWindowEveryStartFitsIt)
{
    // A display 400 pixels high: the default 1280 x 720 window would run off it, dialogs and all.
    vesk::window::SetDisplaySizesForTesting(vesk::window::DisplaySizes{400, {640.0f, 400.0f}});
    struct RealDisplayAfterwards {
        ~RealDisplayAfterwards() { vesk::window::SetDisplaySizesForTesting(std::nullopt); }
    } realDisplayAfterwards;
    const auto clientSize = [] {
        int width = 0;
        int height = 0;
        platform::GetWindowClientSize(width, height);
        return std::pair(width, height);
    };
    for (int run = 0; run < 2; ++run) {  // with no save yet, then with the one the first run wrote
        StartGame();
        ASSERT_TRUE(StepUntilMainGame());
        StepFrames(2);
        EXPECT_EQ(clientSize(), std::pair(640, 360)) << "run " << run;
        StopGame();
    }
    // A damaged file asks its question before any settings are known: in a window the screen holds.
    support::WriteBytes(SavePath(), "damaged");
    StartGame();
    ASSERT_TRUE(StepUntilStartupState(Startup::kBrokenFile));
    StepFrames(2);
    EXPECT_EQ(clientSize(), std::pair(640, 360));
    StopGame();
    vesk::window::SetDisplaySizesForTesting(std::nullopt);

    // A screen that holds the default size keeps it.
    std::filesystem::remove(SavePath());
    StartGame();
    ASSERT_TRUE(StepUntilMainGame());
    StepFrames(2);
    EXPECT_EQ(clientSize(), std::pair(1280, 720));
}

TEST_F(StartupTest, ABrokenFileIsKeptAsBackupAndAFreshImageWritten)
{
    StartGame();
    ASSERT_TRUE(StepUntilMainGame());
    StopGame();
    std::vector<std::uint8_t> good = ReadFile(SavePath());

    // A byte of the zero fill is not covered by the checksum: the file still loads.
    std::vector<std::uint8_t> fill = good;
    fill[kChecksumEnd + 100] ^= 0x40;
    WriteFile(SavePath(), fill);
    StartGame();
    ASSERT_TRUE(StepUntilMainGame());
    EXPECT_FALSE(std::filesystem::exists(BackupPath()));
    StopGame();

    // A byte inside the checksummed range breaks it.
    std::vector<std::uint8_t> broken = good;
    broken[SlotOffset(3) + 1234] ^= 0x01;
    WriteFile(SavePath(), broken);
    StartGame();
    ASSERT_TRUE(StepUntilStartupState(Startup::kBrokenFile));
    StepFrames(1);
    // The question is on screen, with its one button.
    const auto& texts = frames.back().texts;
    auto shows = [&](std::u16string_view part) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const support::RecordedTextDraw& draw) { return draw.text.find(part) != std::u16string::npos; });
    };
    EXPECT_TRUE(shows(u"damaged")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(shows(u"OK"));
    EXPECT_FALSE(shows(u"Cancel"));
    AnswerDialog(0);
    ASSERT_TRUE(StepUntilMainGame());
    EXPECT_EQ(ReadFile(BackupPath()), broken);
    const std::vector<std::uint8_t> fresh = ReadFile(SavePath());
    ASSERT_EQ(fresh.size(), kImageSize);
    EXPECT_TRUE(CheckSaveImage(fresh));
    StopGame();

    // A file of a newer format is not this game's to overwrite either; an older backup stays.
    std::vector<std::uint8_t> newer = good;
    platform::WriteU32(newer.data() + kFormatOffset, 2);
    WriteSaveHeader(newer);
    platform::WriteU32(newer.data() + kFormatOffset, 2);
    WriteFile(SavePath(), newer);
    StartGame();
    ASSERT_TRUE(StepUntilStartupState(Startup::kBrokenFile));
    AnswerDialog(1);
    ASSERT_TRUE(StepUntilMainGame());
    EXPECT_EQ(ReadFile(BackupPath()), broken);
    EXPECT_EQ(ReadFile(BackupPath(2)), newer);
    StopGame();

    // A file of format 0, the one before this game's, is read as a save; an empty file where a save
    // stood is a lost save: damage, kept aside like the others and told.
    std::vector<std::uint8_t> formatZero = good;
    platform::WriteU32(formatZero.data() + kFormatOffset, 0);
    WriteSaveHeader(formatZero);
    platform::WriteU32(formatZero.data() + kFormatOffset, 0);
    ASSERT_TRUE(CheckSaveImage(formatZero));
    WriteFile(SavePath(), formatZero);
    StartGame();
    ASSERT_TRUE(StepUntilMainGame());
    EXPECT_EQ(GetSaveManager()->lastResult, GAME_CSaveManager::kOk);
    StopGame();
    WriteFile(SavePath(), {});
    support::LogCapture log;
    StartGame();
    ASSERT_TRUE(StepUntilStartupState(Startup::kBrokenFile));
    EXPECT_TRUE(log.Contains("save file has 0 bytes"));
    AnswerDialog(0);
    ASSERT_TRUE(StepUntilMainGame());
    EXPECT_TRUE(CheckSaveImage(ReadFile(SavePath())));
    StopGame();
    EXPECT_FALSE(std::filesystem::exists(BackupPath(4)));
    ASSERT_TRUE(std::filesystem::exists(BackupPath(3)));
    EXPECT_EQ(std::filesystem::file_size(BackupPath(3)), 0u);
}

TEST_F(StartupTest, AFileThatCannotBeReadIsNeverTouched)
{
    // Something at the save file's name that cannot be read as a file: it must stay as it is,
    // and the player is asked whether to play without saving.
    std::filesystem::create_directories(SavePath());
    const auto before = std::filesystem::last_write_time(SavePath());
    StartGame();
    ASSERT_TRUE(StepUntilStartupState(Startup::kPlayWithoutSaving));

    // "No": the file is read again, and it still cannot be.
    AnswerDialog(1);
    ASSERT_TRUE(StepUntilStartupState(Startup::kRequestLoad, 10));
    ASSERT_TRUE(StepUntilStartupState(Startup::kPlayWithoutSaving));

    // "Yes": the game goes on, never saving.
    AnswerDialog(0);
    ASSERT_TRUE(StepUntilMainGame());
    EXPECT_FALSE(GetSaveManager()->RequestSaveCurrentSlot());
    StepFrames(5);
    EXPECT_TRUE(std::filesystem::is_directory(SavePath()));
    EXPECT_EQ(std::filesystem::last_write_time(SavePath()), before);
    EXPECT_FALSE(std::filesystem::exists(BackupPath()));
}

TEST_F(StartupTest, AFileFarLargerThanASaveIsBrokenAndKeptWithoutBeingRead)
{
    // A gigabyte at the save file's name (sparse: it takes no disk): no save is that large, so it
    // is damage, set aside like any other, whatever memory the game has free to read it with.
    std::filesystem::create_directories(SavePath().parent_path());
    { std::ofstream create(SavePath()); }
    constexpr std::uintmax_t kHuge = std::uintmax_t{1} << 30;
    std::filesystem::resize_file(SavePath(), kHuge);
    support::LogCapture log;
    StartGame();
    ASSERT_TRUE(StepUntilStartupState(Startup::kBrokenFile));
    EXPECT_TRUE(log.Contains("is not read")) << ::testing::PrintToString(log.Lines());
    AnswerDialog(0);
    ASSERT_TRUE(StepUntilMainGame());
    EXPECT_EQ(std::filesystem::file_size(BackupPath()), kHuge);
    EXPECT_TRUE(CheckSaveImage(ReadFile(SavePath())));
}

TEST_F(StartupTest, ANamedPipeAtTheSaveNameIsNotWaitedOn)
{
    // Opening a pipe for reading waits for a writer: a read that did so would hold the start-up,
    // and the quitting that waits for the save job, for ever.
    std::filesystem::create_directories(SavePath().parent_path());
    ASSERT_EQ(mkfifo(SavePath().c_str(), 0644), 0);
    StartGame();
    ASSERT_TRUE(StepUntilStartupState(Startup::kStartRouteScripts));
    // The read comes within a frame or two; a read still waiting a second later is let go by a
    // writer from here, so that the test ends either way.
    std::atomic<bool> stepped{false};
    std::atomic<bool> heldUp{false};
    std::thread writer([&] {
        for (int waited = 0; !stepped; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (waited < 100) continue;
            const int fd = open(SavePath().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                heldUp = true;
                close(fd);
                return;
            }
        }
    });
    const bool asked = StepUntilStartupState(Startup::kPlayWithoutSaving);
    stepped = true;
    writer.join();
    EXPECT_FALSE(heldUp) << "the read waited on the pipe";
    ASSERT_TRUE(asked);
    AnswerDialog(0);
    ASSERT_TRUE(StepUntilMainGame());
    struct stat info {};
    ASSERT_EQ(lstat(SavePath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is left as it is";
}

TEST_F(StartupTest, AFileWithoutReadPermissionIsNeverTouched)
{
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
    StartGame();
    ASSERT_TRUE(StepUntilMainGame());
    StopGame();
    const std::vector<std::uint8_t> good = ReadFile(SavePath());
    std::filesystem::permissions(SavePath(), std::filesystem::perms::none);
    StartGame();
    ASSERT_TRUE(StepUntilStartupState(Startup::kPlayWithoutSaving));
    AnswerDialog(0);
    ASSERT_TRUE(StepUntilMainGame());
    StepFrames(5);
    std::filesystem::permissions(SavePath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ReadFile(SavePath()), good);
}

TEST_F(StartupTest, ShuttingDownWhileALoaderJobRunsWaitsForIt)
{
    // The jobs on their own thread, as the game runs them; the game ends at once.
    SetStartupJobsInline(false);
    for (int frames = 0; frames < 6; ++frames) {
        StartGame();
        StepFrames(frames);
        StopGame();
    }
    SetStartupJobsInline(true);
}

TEST_F(StartupTest, AKeyDuringTheLogoHoldSkipsToTheFadeButNotDuringTheFadeIn)
{
    StartGame();
    ASSERT_TRUE(StepUntilStartupState(Startup::kCompanyLogo));
    auto scene = [] {
        for (GAME_CSceneBase* s : PeekSceneStack()->scenes) {
            if (s->GetSceneId() == kSceneInitialize) return static_cast<GAME_CSceneInitialize*>(s);
        }
        return static_cast<GAME_CSceneInitialize*>(nullptr);
    };
    StepFrames(30);
    // The logo stands in the middle of the canvas, fading in.
    ASSERT_FALSE(frames.back().sprites.empty());
    EXPECT_EQ(frames.back().sprites.back().group, -1);
    EXPECT_FLOAT_EQ(frames.back().sprites.back().x, 320.0f);
    EXPECT_FLOAT_EQ(frames.back().sprites.back().y, 180.0f);
    const int early = scene()->GetLogoFrame();
    PressAction(kActionDecide);
    StepFrames(1);
    EXPECT_EQ(scene()->GetLogoFrame(), early + 1);

    ASSERT_TRUE(StepUntil([&] { return scene()->GetLogoFrame() >= 70; }, 100));
    PressAction(kActionDecide);
    StepFrames(1);
    EXPECT_EQ(scene()->GetLogoFrame(), 120);

    // The engine logo follows 60 frames later.
    StepFrames(59);
    EXPECT_EQ(StartupState(), Startup::kCompanyLogo);
    StepFrames(2);
    EXPECT_EQ(StartupState(), Startup::kEngineLogo);
}

}  // namespace

namespace {

class StartupMissingDataTest : public support::GameFixture {
protected:
    enum class Answer { kKey, kClick, kWindowClose };

    // Pixels of the canvas's middle, where the notice stands, that are not black.
    int LitPixelsOfTheNotice() const
    {
        int lit = 0;
        for (int y = 60; y < 300; ++y) {
            for (int x = 100; x < 540; ++x) lit += (CanvasPixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
        }
        return lit;
    }

    // Whether a text drawn in the last frame holds the part.
    bool Shows(std::u16string_view part) const
    {
        const auto& texts = frames.back().texts;
        return std::any_of(texts.begin(), texts.end(), [&](const support::RecordedTextDraw& draw) {
            return draw.text.find(part) != std::u16string::npos;
        });
    }

    // Runs the start-up up to the notice that names the file, sees it drawn in words, answers it
    // as a player would (the input map and the dialog's pictures need not exist yet) and checks
    // the game ends with status 1.
    void ExpectNamedAndEnded(std::u16string_view file, std::u16string_view wording, Answer answer)
    {
        StartGame();
        ASSERT_TRUE(StepUntilStartupState(Startup::kMissingData, 300));
        StepFrames(2);
        const auto& texts = frames.back().texts;
        EXPECT_TRUE(Shows(file)) << ::testing::PrintToString(texts);
        EXPECT_TRUE(Shows(wording)) << ::testing::PrintToString(texts);
        // The words show: a font that draws was found for them.
        EXPECT_GT(LitPixelsOfTheNotice(), 500) << "the notice naming " << ::testing::PrintToString(std::u16string(file))
                                               << " is not drawn";
        KeepCanvasPicture("missing_data_notice");
        StepFrames(30);
        EXPECT_FALSE(vesk::process::IsQuitting());
        switch (answer) {
        case Answer::kKey:
            PressRawKey(platform::input::key::Q);
            EXPECT_TRUE(StepUntil([] { return vesk::process::IsQuitting(); }, 60));
            break;
        case Answer::kClick:
            ClickAt(600, 20);
            EXPECT_TRUE(StepUntil([] { return vesk::process::IsQuitting(); }, 60));
            break;
        case Answer::kWindowClose: {
            platform::WindowEvent close;
            close.type = platform::WindowEventType::Close;
            vesk::window::WindowProc(close);
            break;
        }
        }
        // The status the program ends with, which its shut-down settles.
        StopGame();
        EXPECT_EQ(vesk::process::ExitStatus(), 1);
    }
};

TEST_F(StartupMissingDataTest, AFileTheGameCannotRunWithoutIsNamedAndAnyKeyClickOrCloseEndsTheGameWithStatusOne)
{
    const support::ScopedEnv english("VARNOLIS_LANGUAGE", "english");
    UseCopyOfDataSet();
    const std::filesystem::path route = DataFolder() / "script/route_script.pac";
    const std::vector<std::uint8_t> good = ReadFile(route);
    std::vector<std::uint8_t> zeroed = good;
    std::fill_n(zeroed.begin(), 20, std::uint8_t{0});
    WriteFile(route, zeroed);
    {
        // A refused file reads the same again: it is tried once, so its refusal is said once.
        support::LogCapture log;
        ExpectNamedAndEnded(u"script/route_script.pac", u"missing or damaged", Answer::kKey);
        const auto refusals = std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
            return line.find("route_script.pac") != std::string::npos && line.find("start-up:") == std::string::npos;
        });
        EXPECT_EQ(refusals, 1) << ::testing::PrintToString(log.Lines());
    }
    WriteFile(route, good);

    // The first ship's hull, loaded only when a new game starts, is known missing at start-up.
    const std::filesystem::path hull = DataFolder() / "ship/ship/prot/prot.pac";
    std::filesystem::rename(hull, hull.string() + ".gone");
    ExpectNamedAndEnded(u"ship/ship/prot/prot.pac", u"Press any key to close the game.", Answer::kClick);
    std::filesystem::rename(hull.string() + ".gone", hull);
    // So are the rooms' sprites (rooms, HUD and buttons) and a picture of the title's menu.
    for (const std::u16string_view file : {u"ship/room/dotroom.pac", u"common/ui_title_newgame_eng.cvt"}) {
        const std::filesystem::path missing = DataFolder() / std::filesystem::path(file);
        std::filesystem::rename(missing, missing.string() + ".gone");
        ExpectNamedAndEnded(file, u"Press any key to close the game.", Answer::kKey);
        std::filesystem::rename(missing.string() + ".gone", missing);
    }
    // So is every other ship's, which a save on that ship needs: cut, zero-filled, or with a bit
    // of its sprite table flipped, which would load its picture without a sprite to draw.
    const std::filesystem::path largeHull = DataFolder() / "ship/ship/shp3/shp3.pac";
    const std::string largeHullBytes = support::ReadBytes(largeHull);
    std::string flipped = largeHullBytes;
    flipped[flipped.find("BUST")] ^= 0x01;
    for (const std::string& broken : {largeHullBytes.substr(0, largeHullBytes.size() / 2),
                                      std::string(largeHullBytes.size(), '\0'), flipped}) {
        support::WriteBytes(largeHull, broken);
        ExpectNamedAndEnded(u"ship/ship/shp3/shp3.pac", u"Press any key to close the game.", Answer::kKey);
    }
    support::WriteBytes(largeHull, largeHullBytes);
    // A title picture that reads but does not decode is damaged all the same: its header zeroed, or
    // its pixels cut short.
    const std::filesystem::path titlePicture = DataFolder() / "common/ui_title_newgame_eng.cvt";
    const std::string titleBytes = support::ReadBytes(titlePicture);
    for (const std::string& broken :
         {std::string(12, '\0') + titleBytes.substr(12), titleBytes.substr(0, titleBytes.size() - 4)}) {
        support::WriteBytes(titlePicture, broken);
        ExpectNamedAndEnded(u"common/ui_title_newgame_eng.cvt", u"Press any key to close the game.", Answer::kKey);
    }
    support::WriteBytes(titlePicture, titleBytes);

    // Nothing is drawn without the textured sprites' shaders: one whose file is removed, emptied,
    // cut or zero-filled is named all the same, the notice drawn with the programs the files name.
    const std::filesystem::path pixelShader = DataFolder() / "shader/ps_vc_tc.cfx";
    const std::string shaderBytes = support::ReadBytes(pixelShader);
    for (const std::string& broken : {std::string(), shaderBytes.substr(0, 6), std::string(shaderBytes.size(), '\0')}) {
        support::WriteBytes(pixelShader, broken);
        ExpectNamedAndEnded(u"shader/ps_vc_tc.cfx", u"Press any key to close the game.", Answer::kKey);
    }
    std::filesystem::remove(pixelShader);
    ExpectNamedAndEnded(u"shader/ps_vc_tc.cfx", u"Press any key to close the game.", Answer::kKey);
    support::WriteBytes(pixelShader, shaderBytes);
    // So are the vertex shader's and those of the flat-coloured shapes.
    for (const std::u16string_view file : {u"shader/vs_vp2_vc_vt.cfx", u"shader/vs_vp2_vc.cfx", u"shader/ps_vc.cfx"}) {
        const std::filesystem::path shader = DataFolder() / std::filesystem::path(file);
        std::filesystem::rename(shader, shader.string() + ".gone");
        ExpectNamedAndEnded(file, u"Press any key to close the game.", Answer::kKey);
        std::filesystem::rename(shader.string() + ".gone", shader);
    }

    // Without the message file the line is the game's own, in English; it is answered before the
    // game has read its key bindings, and closing the window is an answer too.
    const std::filesystem::path messages = DataFolder() / "message/english.mes";
    const std::string englishTexts = support::ReadBytes(messages);
    std::filesystem::remove(messages);
    ExpectNamedAndEnded(u"message/english.mes", u"Press any key to close the game.", Answer::kKey);
    ExpectNamedAndEnded(u"message/english.mes", u"Press any key to close the game.", Answer::kWindowClose);
    support::WriteBytes(messages, "GSAM and nothing after");
    ExpectNamedAndEnded(u"message/english.mes", u"Press any key to close the game.", Answer::kClick);
    support::WriteBytes(messages, englishTexts);

    // Without the font of the start-up's language the notice is drawn in another font of the data
    // set; the file named is the part that failed, removed, emptied, cut, drawing none of the texts,
    // or another font's table.
    const std::filesystem::path image = DataFolder() / "font/font_system.cvt";
    const std::filesystem::path glyphs = DataFolder() / "font/font_system.abcd";
    const std::string imageBytes = support::ReadBytes(image);
    const std::string glyphBytes = support::ReadBytes(glyphs);
    std::filesystem::remove(image);
    {
        support::LogCapture log;
        ExpectNamedAndEnded(u"font/font_system.cvt", u"Press any key to close the game.", Answer::kKey);
        EXPECT_TRUE(log.Contains("start-up: font/font_system.cvt is missing or damaged")) << ::testing::PrintToString(log.Lines());
    }
    // The font kept in its place for the notice takes the system font's line gap itself, whatever
    // the slot held before and with no font named as registered there.
    StartGame();
    ASSERT_TRUE(StepUntilStartupState(Startup::kMissingData, 300));
    vesk::text::GetFontManager()->Font(0)->lineGap = 0.0f;
    std::string keptFont;
    EXPECT_TRUE(varnolis::KeepAFontForTheNotice(keptFont));
    EXPECT_EQ(keptFont, "font/font_minigame");
    EXPECT_EQ(vesk::text::GetFontManager()->Font(0)->lineGap, 3.0f);
    StopGame();
    support::WriteBytes(image, imageBytes.substr(0, imageBytes.size() / 2));
    ExpectNamedAndEnded(u"font/font_system.cvt", u"Press any key to close the game.", Answer::kWindowClose);
    // Another font's image in its place: the image is named, in the notice and the log, never the
    // glyph table made for the system font's own.
    support::WriteBytes(image, support::ReadBytes(DataFolder() / "font/font_korean.cvt"));
    {
        support::LogCapture log;
        ExpectNamedAndEnded(u"font/font_system.cvt", u"Press any key to close the game.", Answer::kKey);
        EXPECT_FALSE(log.Contains("font_system.abcd")) << ::testing::PrintToString(log.Lines());
    }
    support::WriteBytes(image, imageBytes);
    support::WriteBytes(glyphs, "");
    ExpectNamedAndEnded(u"font/font_system.abcd", u"Press any key to close the game.", Answer::kKey);
    WriteFile(glyphs, KanaOnlyGlyphTable());
    ExpectNamedAndEnded(u"font/font_system.abcd", u"Press any key to close the game.", Answer::kKey);
    // The Korean table's cells fall on the system image's ink, but cut across its glyphs.
    for (const char* other : {"font/font_minigame.abcd", "font/font_korean.abcd"}) {
        support::WriteBytes(glyphs, support::ReadBytes(DataFolder() / other));
        ExpectNamedAndEnded(u"font/font_system.abcd", u"Press any key to close the game.", Answer::kKey);
    }
    support::WriteBytes(glyphs, glyphBytes);
}

// A first start in a language whose texts or font are missing or damaged starts in English, as a
// saved game's language does, and says so in the log and on screen.
TEST_F(StartupMissingDataTest, TheStartLanguagesBrokenFilesGiveWayToEnglish)
{
    const support::ScopedEnv korean("VARNOLIS_LANGUAGE", "koreana");
    UseCopyOfDataSet();
    const std::filesystem::path font = DataFolder() / "font/font_korean.cvt";
    const std::filesystem::path messages = DataFolder() / "message/korean.mes";
    const std::string fontBytes = support::ReadBytes(font);
    const std::string messageBytes = support::ReadBytes(messages);
    const auto startsInEnglish = [&](const std::string& refused, bool firstStart = true) {
        if (firstStart) std::filesystem::remove(SavePath());
        support::LogCapture log;
        StartGame();
        ASSERT_TRUE(StepUntilStartupState(Startup::kLanguageRefused, 300));
        StepFrames(2);
        EXPECT_TRUE(Shows(std::u16string(refused.begin(), refused.end()))) << ::testing::PrintToString(frames.back().texts);
        AnswerDialog(0);
        ASSERT_TRUE(StepUntilMainGame());
        EXPECT_TRUE(log.Contains("start-up: language 2: " + refused + " is missing or damaged; the game starts in English"))
            << ::testing::PrintToString(log.Lines());
        EXPECT_EQ(GetPlayerData()->language, kLanguageEnglish);
        EXPECT_EQ(GetPlayerData()->fontIndex, 0u);
        EXPECT_EQ(GetMessageTextOrKey("COMMAND_NO"), u"Cancel");
        // The new save keeps Korean, shown again once its files are mended.
        const std::vector<std::uint8_t> file = ReadFile(SavePath());
        ASSERT_EQ(file.size(), 3145728u);
        EXPECT_EQ(platform::ReadU16(std::span(file).subspan(kSystemRecordOffset), system::kLanguage), kLanguageKorean);
    };

    // The Korean font cut short: the game plays on in English, and Korean is not taken later
    // either, its texts being there but not its font.
    support::WriteBytes(font, fontBytes.substr(0, fontBytes.size() / 3));
    ASSERT_NO_FATAL_FAILURE(startsInEnglish("font/font_korean.cvt"));
    ChooseLanguage(kLanguageKorean);
    EXPECT_EQ(GetPlayerData()->language, kLanguageEnglish);
    EXPECT_EQ(GetMessageTextOrKey("COMMAND_NO"), u"Cancel");
    StopGame();
    // Its save, in Korean, is told the same as it loads, and keeps Korean.
    ASSERT_NO_FATAL_FAILURE(startsInEnglish("font/font_korean.cvt", false));
    StopGame();

    // The Korean image replaced by another of its size: its cells would show another script's ink.
    support::WriteBytes(font, support::ReadBytes(DataFolder() / "font/font_traditionalChinese.cvt"));
    ASSERT_NO_FATAL_FAILURE(startsInEnglish("font/font_korean.cvt"));
    StopGame();

    // The Korean glyph table replaced by one that draws none of the Korean texts' characters, or
    // by the system font's, which draws only their Latin ones.
    support::WriteBytes(font, fontBytes);
    const std::filesystem::path glyphs = DataFolder() / "font/font_korean.abcd";
    const std::vector<std::uint8_t> koreanGlyphs = ReadFile(glyphs);
    WriteFile(glyphs, KanaOnlyGlyphTable());
    ASSERT_NO_FATAL_FAILURE(startsInEnglish("font/font_korean.abcd"));
    StopGame();
    support::WriteBytes(glyphs, support::ReadBytes(DataFolder() / "font/font_system.abcd"));
    ASSERT_NO_FATAL_FAILURE(startsInEnglish("font/font_korean.abcd"));
    StopGame();
    WriteFile(glyphs, koreanGlyphs);

    // The Korean texts missing.
    std::filesystem::remove(messages);
    ASSERT_NO_FATAL_FAILURE(startsInEnglish("message/korean.mes"));
    StopGame();
    EXPECT_EQ(vesk::process::ExitStatus(), 0);

    // English broken too: the notice names English's file, in words, and ends the game.
    std::filesystem::remove(DataFolder() / "font/font_system.cvt");
    ExpectNamedAndEnded(u"font/font_system.cvt", u"Press any key to close the game.", Answer::kKey);
    support::WriteBytes(messages, messageBytes);
}

}  // namespace

namespace {

// The program itself, started as a player starts it on a data set with one file broken.
class StartupProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy(support::BuiltResourcePath(), scratch_.path() / "ResourceWin",
                              std::filesystem::copy_options::recursive);
    }

    std::filesystem::path Data(const char* file) const { return scratch_.path() / "ResourceWin" / file; }

    // Starts the program in the scratch folder in a language, the key pressed at the frame given.
    std::unique_ptr<support::ChildProcess> Start(const char* language, int pressAt = -1) const
    {
        std::vector<std::string> arguments = {support::GameRunHelperProgram(), scratch_.path().string()};
        if (pressAt >= 0) arguments.push_back(std::to_string(pressAt));
        return std::make_unique<support::ChildProcess>(
            arguments, scratch_.path() / "out.txt", scratch_.path() / "err.txt",
            std::vector<std::string>{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                     std::string("VARNOLIS_LANGUAGE=") + language});
    }

    // Waits up to a minute for the program's log (its standard error) to say the text.
    static bool WaitForLog(const support::ChildProcess& program, const std::string& text)
    {
        for (int i = 0; i < 6000; ++i) {
            if (program.Err().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    support::ScratchFolder scratch_;
};

TEST_F(StartupProgramTest, ANoticeOfAMissingFileEndsOnAKeyOrTheCloseWithStatusOneAndABrokenLanguageGivesWayToEnglish)
{
    // The start-up language's texts missing: a key ends the program with status 1, and its log
    // names the file.
    std::filesystem::rename(Data("message/english.mes"), Data("english.mes.kept"));
    auto program = Start("english", 90);
    EXPECT_EQ(program->Wait(std::chrono::seconds(60)), 1) << program->Err();
    EXPECT_NE(program->Err().find("start-up: message/english.mes is missing or damaged"), std::string::npos)
        << program->Err();
    std::filesystem::rename(Data("english.mes.kept"), Data("message/english.mes"));

    // Its font missing: closed instead (SIGTERM closes as the window's close does), the same.
    std::filesystem::rename(Data("font/font_system.cvt"), Data("font_system.cvt.kept"));
    program = Start("english");
    ASSERT_TRUE(WaitForLog(*program, "start-up: font/font_system.cvt is missing or damaged")) << program->Err();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    program->Signal(SIGTERM);
    EXPECT_EQ(program->Wait(std::chrono::seconds(60)), 1) << program->Err();
    std::filesystem::rename(Data("font_system.cvt.kept"), Data("font/font_system.cvt"));

    // A Korean start without the Korean font goes on in English, once the player has read why.
    std::filesystem::remove(Data("font/font_korean.cvt"));
    program = Start("koreana");
    ASSERT_TRUE(WaitForLog(*program, "font_korean.cvt is missing or damaged; the game stays in language 1")) << program->Err();
    program->Signal(SIGTERM);
    EXPECT_EQ(program->Wait(std::chrono::seconds(60)), 0) << program->Err();
    EXPECT_NE(program->Err().find("start-up: language 2: font/font_korean.cvt is missing or damaged; the game starts "
                                  "in English"),
              std::string::npos)
        << program->Err();
}

}  // namespace
