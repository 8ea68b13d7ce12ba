// The game's sound player on an offline mixer: music slots, sound-effect volume and fades.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/file/resource_file.h"
#include "framework/sound/sound_manager.h"
#include "game/services/save/save_layout.h"
#include "game/services/sound/sound_player.h"
#include "platform/audio/audio_output.h"
#include "platform/little_endian.h"
#include "tests/support/built_resources.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_folder.h"

namespace {

// Each test gets its own copy of the sound data in a scratch folder, with every music file except
// the third track and the effect package. The resource folder is pointed at that copy, the sound
// manager is started on an offline output at 48000, and the player is created. TearDown undoes
// these steps in reverse order.
class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data set's music and effects, with the third track missing.
        const std::filesystem::path data = scratch_.path() / "data";
        // copy_file does not create parent folders, so the music folder must exist before the loop
        // copies into it.
        std::filesystem::create_directories(data / "sound" / "bgm");
        for (const auto& entry : std::filesystem::directory_iterator(support::BuiltResourcePath("sound/bgm"))) {
            // Skipping bgm_03 leaves slot index 2 empty, because slots count from zero and file
            // numbers from one.
            if (entry.path().filename() != "bgm_03_wasteland.wav") {
                std::filesystem::copy_file(entry.path(), data / "sound" / "bgm" / entry.path().filename());
            }
        }
        std::filesystem::copy_file(support::BuiltResourcePath("sound/se_package.pac"),
                                   data / "sound" / "se_package.pac");
        // This must come before InitSoundManager and GetSoundPlayer so the sounds load from the
        // scratch copy. TearDown sets the folder back to kResourceFolder.
        vesk::file::SetResourceFolder(data.string());
        // An ASSERT in SetUp ends the test here if the manager cannot start, before any player is
        // created.
        ASSERT_TRUE(vesk::sound::InitSoundManager(std::make_unique<platform::audio::OfflineAudioOutput>(48000)));
        player_ = GetSoundPlayer();
        player_->readyToPlay = 1;
    }

    void TearDown() override
    {
        // The player goes first, then the sound manager it was created on, then the resource
        // folder, which is the reverse of SetUp.
        DestroySoundPlayer();
        vesk::sound::ReleaseSoundManager();
        vesk::file::SetResourceFolder(vesk::file::kResourceFolder);
    }

    // The music voice's volume; -1 when no music plays.
    float BgmVolume() const
    {
        const vesk::sound::SYS_CSoundPlayer* voice = player_->BgmVoice();
        // A missing voice and a voice that is not playing both give -1. That keeps "nothing plays"
        // apart from a voice at volume 0, such as the first frame of a fade-in.
        return voice && voice->GetState() == vesk::sound::kVoicePlaying ? voice->GetVolume() : -1.0f;
    }

    support::ScratchFolder scratch_;
    GAME_CSoundPlayer* player_ = nullptr;
};

TEST_F(SoundPlayerTest, AMissingTrackLeavesOnlyItsOwnSlotEmpty)
{
    EXPECT_EQ(player_->bgmSlots[2].handle, vesk::sound::kNoSound);
    // Index i must name track i + 1, with a leading zero below ten. For example, i = 3 looks for
    // "bgm_04" and i = 10 looks for "bgm_11".
    for (std::uint32_t i : {0u, 1u, 3u, 10u}) {
        const vesk::sound::SoundRecord* record = vesk::sound::FindSound(player_->bgmSlots[i].handle);
        ASSERT_NE(record, nullptr) << i;
        EXPECT_NE(record->name.find("bgm_" + std::string(i + 1 < 10 ? "0" : "") + std::to_string(i + 1)), std::string::npos)
            << record->name;
    }
    // The missing track plays nothing, and the others still play.
    player_->PlayBGM(2, 0, false);
    // -1, not 0: the empty slot starts no voice at all.
    EXPECT_EQ(BgmVolume(), -1.0f);
    player_->PlayBGM(3, 0, false);
    // Track 4 plays at once at its base level of 0.5 times the default music factor of 0.75. The
    // later tests show the same 0.5 times factor pattern.
    EXPECT_FLOAT_EQ(BgmVolume(), 0.75f * 0.5f);
}

// A file cut to nothing plays as silence like a missing one, and the log names it.
TEST_F(SoundPlayerTest, AnEmptyTrackOrEffectPackageLeavesItsSoundsOutAndSaysSoInTheLog)
{
    // The player and the manager are both torn down so the files cut below are read by a fresh
    // load.
    DestroySoundPlayer();
    vesk::sound::ReleaseSoundManager();
    const std::filesystem::path data = scratch_.path() / "data" / "sound";
    // Only the scratch copies are cut to zero bytes; the built resources stay whole.
    std::filesystem::resize_file(data / "bgm" / "bgm_02_desert.wav", 0);
    std::filesystem::resize_file(data / "se_package.pac", 0);
    ASSERT_TRUE(vesk::sound::InitSoundManager(std::make_unique<platform::audio::OfflineAudioOutput>(48000)));
    // The capture starts before GetSoundPlayer, which does the loading that writes these messages.
    const support::LogCapture log;
    player_ = GetSoundPlayer();
    player_->readyToPlay = 1;
    // Slot 1 is the file cut to nothing, bgm_02.
    EXPECT_EQ(player_->bgmSlots[1].handle, vesk::sound::kNoSound);
    EXPECT_EQ(vesk::sound::FindSound(player_->seSlots[0].handle), nullptr);
    EXPECT_TRUE(log.Contains("sound/bgm/bgm_02_desert.wav is empty")) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("sound/se_package.pac is empty")) << ::testing::PrintToString(log.Lines());
    // The cut track and package leave the other tracks playable at the usual 0.75 × 0.5.
    player_->PlayBGM(3, 0, false);
    EXPECT_FLOAT_EQ(BgmVolume(), 0.75f * 0.5f);

    // A package of no sounds (a header of zeros) is taken as empty, and the log names it too.
    DestroySoundPlayer();
    // resize_file pads a grown file with zero bytes, so the empty package becomes 20 bytes of
    // zeros. Only the player is rebuilt; the manager from above stays.
    std::filesystem::resize_file(data / "se_package.pac", 20);
    // A new capture, so the "is empty" lines from the first load cannot satisfy the check below.
    const support::LogCapture zeroed;
    player_ = GetSoundPlayer();
    EXPECT_EQ(vesk::sound::FindSound(player_->seSlots[0].handle), nullptr);
    EXPECT_TRUE(zeroed.Contains("sound/se_package.pac holds no sounds")) << ::testing::PrintToString(zeroed.Lines());
}

TEST_F(SoundPlayerTest, MusicFadesInOverItsFramesAndTheVolumesComeFromTheSettings)
{
    std::vector<std::uint8_t> settings(save_layout::system::kSettingsSize, 0);
    // Settings are little-endian 16-bit percentages at fixed offsets in a zeroed block of
    // kSettingsSize bytes.
    platform::WriteU16(settings.data() + save_layout::system::kBgmVolume, 40);
    platform::WriteU16(settings.data() + save_layout::system::kSeVolume, 250);
    player_->ApplyVolumeSettings(settings);
    // 40 becomes 40 / 100 = 0.4, while the effect value of 250 is held at 1.0.
    EXPECT_FLOAT_EQ(player_->bgmFactor, 0.4f);
    EXPECT_FLOAT_EQ(player_->seVolume, 1.0f);

    // Four-frame fade-in of track 2 (slot 1): the voice starts at 0.
    player_->PlayBGM(1, 4, false);
    EXPECT_FLOAT_EQ(BgmVolume(), 0.0f);
    player_->UpdateSoundPlayer();
    player_->UpdateSoundPlayer();
    // After 2 of 4 frames the level is 2/4 × 0.5 base × 0.4 factor = 0.1.
    EXPECT_FLOAT_EQ(BgmVolume(), 0.5f * 0.5f * 0.4f);
    player_->UpdateSoundPlayer();
    player_->UpdateSoundPlayer();
    // After all 4 frames the level is 0.5 × 0.4 = 0.2, and the fade mode is back to none.
    EXPECT_FLOAT_EQ(BgmVolume(), 0.5f * 0.4f);
    EXPECT_EQ(player_->fadeMode, GAME_CSoundPlayer::kFadeNone);

    // The track now playing is not started again unless forced.
    player_->PlayBGM(1, 4, false);
    EXPECT_EQ(player_->fadeMode, GAME_CSoundPlayer::kFadeNone);
    player_->PlayBGM(1, 4, true);
    EXPECT_EQ(player_->fadeMode, GAME_CSoundPlayer::kFadeIn);

    // A fade-out of one frame ends in one update.
    player_->StopBGM(1);
    // PlayingBgm reports nothing at once, while the voice itself sounds until the next update ends
    // the fade.
    EXPECT_EQ(player_->PlayingBgm(), kNoBgm);
    player_->UpdateSoundPlayer();
    EXPECT_EQ(BgmVolume(), -1.0f);
}

TEST_F(SoundPlayerTest, AMusicVolumePastAHundredFromADamagedSaveIsTakenAsAHundredAndSaysSo)
{
    player_->PlayBGM(1, 0, false);
    std::vector<std::uint8_t> settings(save_layout::system::kSettingsSize, 0);
    // 5000 is well past the 100 that means full volume.
    platform::WriteU16(settings.data() + save_layout::system::kBgmVolume, 5000);
    platform::WriteU16(settings.data() + save_layout::system::kSeVolume, 60);
    const support::LogCapture log;
    player_->ApplyVolumeSettings(settings);
    EXPECT_FLOAT_EQ(player_->bgmFactor, 1.0f);
    // The track already playing takes the capped factor at once: 0.5 × 1.0.
    EXPECT_FLOAT_EQ(BgmVolume(), 0.5f);
    EXPECT_TRUE(log.Contains("music volume 5000"));
    // Fades reach the same ceiling.
    player_->PlayBGM(3, 2, false);
    player_->UpdateSoundPlayer();
    player_->UpdateSoundPlayer();
    EXPECT_FLOAT_EQ(BgmVolume(), 0.5f);
}

TEST_F(SoundPlayerTest, MusicStoppedWhileFadingInFadesOutFromTheLevelItReachedNeverLouder)
{
    // A 100-frame fade-in stopped after 25 updates stands at 25/100 × 0.5 × 0.75 = 0.09375.
    player_->PlayBGM(1, 100, false);
    for (int frame = 0; frame < 25; ++frame) player_->UpdateSoundPlayer();
    float level = BgmVolume();
    EXPECT_FLOAT_EQ(level, 0.25f * 0.5f * 0.75f);
    player_->StopBGM(100);
    int frames = 0;
    // The 200-frame limit ends the loop even if the voice never stops. Each update must leave the
    // level no higher than the one before.
    while (BgmVolume() >= 0.0f && frames < 200) {
        player_->UpdateSoundPlayer();
        ++frames;
        if (BgmVolume() >= 0.0f) {
            EXPECT_LE(BgmVolume(), level) << frames;
            level = BgmVolume();
        }
    }
    // A quarter of the way in, a quarter of the way to go: the pace of a whole fade.
    EXPECT_EQ(frames, 25);
}

TEST_F(SoundPlayerTest, AVolumeSetWhileTheMusicFadesKeepsTheFadesLevelAndTheFadeTakesTheNewVolume)
{
    std::vector<std::uint8_t> settings(save_layout::system::kSettingsSize, 0);
    platform::WriteU16(settings.data() + save_layout::system::kBgmVolume, 40);
    player_->PlayBGM(1, 100, false);
    // 10 of 100 frames: the level is 0.1 × 0.5 × 0.75 with the default factor.
    for (int frame = 0; frame < 10; ++frame) player_->UpdateSoundPlayer();
    const float level = BgmVolume();
    player_->ApplyVolumeSettings(settings);
    EXPECT_FLOAT_EQ(BgmVolume(), level);
    player_->UpdateSoundPlayer();
    // The next update moves the fade to 11/100 and now scales it by the new factor: 0.11 × 0.5 ×
    // 0.4 = 0.022.
    EXPECT_FLOAT_EQ(BgmVolume(), 0.11f * 0.5f * 0.4f);

    // Without a fade the new volume acts at once.
    for (int frame = 0; frame < 100; ++frame) player_->UpdateSoundPlayer();
    platform::WriteU16(settings.data() + save_layout::system::kBgmVolume, 80);
    player_->ApplyVolumeSettings(settings);
    EXPECT_FLOAT_EQ(BgmVolume(), 0.5f * 0.8f);
}

}  // namespace

