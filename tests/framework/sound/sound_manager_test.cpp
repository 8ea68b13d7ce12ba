// The sound manager: voice pools, loops, volumes, broken files, unloading and the absent device.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/file/resource_file.h"
#include "framework/memory/heaps.h"
#include "framework/sound/sound_manager.h"
#include "platform/audio/audio_output.h"
#include "tests/framework/sound/sound_test_bytes.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_folder.h"
#include "tools/common/chunk_list_writer.h"
#include "tools/common/wav_writer.h"
#include "tools/common/whole_file.h"

namespace vesk::sound {
namespace {

// Both the offline output and every WAV written here use this rate, so each source frame lands on
// exactly one output frame and the tests can compare rendered frame i with source frame i.
constexpr uint32_t kRate = 22050;

// A package block the manager may take and free the way loaded files are freed.
void* MakeBlock(const std::vector<uint8_t>& bytes)
{
    // The copy lives on the main heap because a package the manager takes (LoadSoundPackage
    // returns 1) becomes the manager's to free. A refused block (return 0) stays the caller's, as
    // the test for a second package shows by freeing it itself.
    void* block = memory::MainHeapAlloc(bytes.size());
    std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

// Effect i is a mono PCM WAV holding the constant sample 100 × (i + 1), so a rendered value tells
// which effect is playing: at the effects' factor of 0.5, effect 0 renders 50 and effect 1 renders
// 100.
std::vector<uint8_t> EffectPackage(int count, size_t frames)
{
    std::vector<tools::PackageChunk> chunks;
    for (int i = 0; i < count; ++i) {
        std::vector<int16_t> samples(frames, static_cast<int16_t>(100 * (i + 1)));
        chunks.push_back({"SWAV", "se_" + std::to_string(i) + ".wav", tools::MakePcmWav(samples, kRate, 1)});
    }
    return tools::MakeChunkList(chunks);
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file::SetResourceFolder((scratch_.path() / "data").string());
        // The mixer pointer is taken while output still owns the device, because the move on the
        // next line leaves output empty.
        auto output = std::make_unique<platform::audio::OfflineAudioOutput>(kRate);
        mixer_ = &output->GetMixer();
        ASSERT_TRUE(InitSoundManager(std::move(output)));
    }
    void TearDown() override
    {
        // The manager is released before the default folder is restored, so no later test sees
        // this test's scratch folder.
        ReleaseSoundManager();
        file::SetResourceFolder(file::kResourceFolder);
    }

    void WriteResource(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(tools::WriteWholeFile(scratch_.path() / "data" / name, bytes));
    }

    void LoadEffects(int count, size_t frames)
    {
        const std::vector<uint8_t> bytes = EffectPackage(count, frames);
        // A result of 1 means the package was taken; later play requests name its entries with ids
        // built from kPackageList.
        ASSERT_EQ(LoadSoundPackage(MakeBlock(bytes), bytes.size()), 1);
    }

    std::vector<int16_t> Render(uint32_t frames)
    {
        // The buffer holds two samples per frame, so frame i starts at index 2 × i; the tests read
        // the even indices only.
        std::vector<int16_t> out(frames * 2);
        mixer_->Mix(out.data(), frames);
        return out;
    }

    support::ScratchFolder scratch_;
    platform::audio::Mixer* mixer_ = nullptr;
};

TEST_F(SoundManagerTest, NinthEffectOnTheEightAutomaticVoicesIsDropped)
{
    LoadEffects(1, 1000);
    // Elsewhere the tests name package entries directly as 0x0001 followed by the entry index; for
    // example, 0x00010004 is the fifth entry.
    const int32_t id = MakeSoundId(kPackageList, 0);
    std::vector<SYS_CSoundPlayer*> voices;
    for (int i = 0; i < 8; ++i) {
        SoundVoiceHandle handle;
        SYS_CSoundPlayer* voice = PlaySound(kSeGroup, kAnyVoice, 1.0f, id, 1.0f, false, &handle);
        ASSERT_NE(voice, nullptr) << i;
        EXPECT_EQ(handle.group, kSeGroup);
        EXPECT_EQ(handle.fixedPool, 0);
        // Automatic requests fill the voices in index order, and their handles report fixedPool 0.
        EXPECT_EQ(handle.index, i);
        voices.push_back(voice);
    }
    // The ninth automatic request finds every automatic voice busy and gets nullptr instead of
    // cutting off a playing effect.
    EXPECT_EQ(PlaySound(kSeGroup, kAnyVoice, 1.0f, id, 1.0f, false), nullptr);
    EXPECT_EQ(mixer_->ActiveVoiceCount(), 8);
    // The fixed pool is not touched by automatic requests.
    EXPECT_NE(PlaySound(kSeGroup, 0, 1.0f, id, 1.0f, false), nullptr);

    // Once the effects have played out their voices are idle again.
    Render(1000);
    // Each effect is 1000 frames long, so a 1000-frame render plays all eight to the end and
    // leaves them stopped.
    EXPECT_EQ(voices[0]->GetState(), kVoiceStopped);
    // The first idle voice in index order is chosen again, which is voices[0].
    EXPECT_EQ(PlaySound(kSeGroup, kAnyVoice, 1.0f, id, 1.0f, false), voices[0]);
}

TEST_F(SoundManagerTest, RequestsOutsideTheListsOrPoolsPlayNothing)
{
    LoadEffects(5, 100);
    support::LogCapture capture;
    // Five effects occupy entries 0 to 4, so entry 5 lies one past the list.
    EXPECT_EQ(PlaySound(kSeGroup, kAnyVoice, 1.0f, 0x00010005, 1.0f, false), nullptr);
    EXPECT_NE(PlaySound(kSeGroup, kAnyVoice, 1.0f, 0x00010004, 1.0f, false), nullptr);
    EXPECT_EQ(PlaySound(kSeGroup, kAnyVoice, 1.0f, kNoSound, 1.0f, false), nullptr);
    // Nothing was loaded from a file, so the file list is empty and its entry 0 does not exist.
    EXPECT_EQ(PlaySound(kSeGroup, kAnyVoice, 1.0f, MakeSoundId(kFileList, 0), 1.0f, false), nullptr) << "empty list";
    EXPECT_EQ(PlaySound(kSeGroup, kAnyVoice, 1.0f, MakeSoundId(7, 0), 1.0f, false), nullptr) << "no such list";
    EXPECT_EQ(PlaySound(3, kAnyVoice, 1.0f, 0x00010000, 1.0f, false), nullptr) << "no such group";
    EXPECT_EQ(PlaySound(kSeGroup, 12, 1.0f, 0x00010000, 1.0f, false), nullptr) << "past the fixed pool";
    // Only the request past the fixed pool is checked in the log; the other refusals above are
    // checked by their results alone.
    EXPECT_TRUE(capture.Contains("sound voice 12 of group 1 does not exist"));
    SoundVoiceHandle handle;
    EXPECT_NE(PlaySound(kSeGroup, 11, 1.0f, 0x00010000, 1.0f, false, &handle), nullptr);
    EXPECT_EQ(handle.fixedPool, 1);
    EXPECT_EQ(handle.index, 11);
    // The two voices still active are the automatic effect 4 and fixed voice 11.
    EXPECT_EQ(mixer_->ActiveVoiceCount(), 2);
}

TEST_F(SoundManagerTest, LoopingMusicRepeatsItsSmplLoopAtTheMusicVolumeFactor)
{
    const std::vector<int16_t> source = test::EvenRamp(500);
    WriteResource("sound/bgm/a.wav", tools::MakePcmWav(source, kRate, 1, tools::WavLoop{100, 400}));
    // Files go into the file list, whose ids are plain indices, so this file is sound 0 and is
    // recorded under its path without the extension.
    ASSERT_EQ(LoadSoundFile(nullptr, "sound/bgm/a.wav"), 0);
    EXPECT_EQ(FindSound(0)->name, "sound/bgm/a");

    SoundVoiceHandle handle;
    SYS_CSoundPlayer* voice = PlaySound(kBgmGroup, kAnyVoice, 1.0f, 0, 1.0f, true, &handle);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->GetState(), kVoicePlaying);
    EXPECT_EQ(voice->GetVolumeClass(), kVolumeClassFile);
    const std::vector<int16_t> out = Render(2000);
    for (uint32_t i = 0; i < 2000; ++i) {
        // The first 400 frames play straight through. After that the 300-frame loop repeats from
        // frame 100; for example, output frame 400 maps to 100 + 300 % 300 = 100, and frame 699
        // maps to 100 + 599 % 300 = 399. Each value is halved by the music factor.
        const uint32_t frame = i < 400 ? i : 100 + (i - 100) % 300;
        ASSERT_EQ(out[2 * i], source[frame] / 2) << i;
    }
    EXPECT_EQ(voice->GetState(), kVoicePlaying);
}

TEST_F(SoundManagerTest, LoopFlagWithoutLoopPointsLoopsTheWholeSound)
{
    const std::vector<int16_t> source = test::EvenRamp(64);
    WriteResource("b.wav", tools::MakePcmWav(source, kRate, 1));
    ASSERT_EQ(LoadSoundFile(nullptr, "b.wav"), 0);
    ASSERT_NE(PlaySound(kBgmGroup, kAnyVoice, 1.0f, 0, 1.0f, true), nullptr);
    const std::vector<int16_t> out = Render(200);
    for (uint32_t i = 0; i < 200; ++i) {
        // With no smpl chunk, the loop covers all 64 frames; output frame 130 therefore reads
        // source frame 130 % 64 = 2.
        ASSERT_EQ(out[2 * i], source[i % 64] / 2) << i;
    }
}

TEST_F(SoundManagerTest, MissingOrBrokenFilesKeepTheIndicesOfTheFilesAfterThem)
{
    support::LogCapture capture;
    WriteResource("broken.wav", {'R', 'I', 'F', 'F'});
    WriteResource("good.wav", tools::MakePcmWav({2, 4}, kRate, 1));
    // A missing or broken file still uses up an index (0 and 1 here), so good.wav keeps index 2
    // and the count is 3.
    EXPECT_EQ(LoadSoundFile(nullptr, "missing.wav"), kNoSound);
    EXPECT_EQ(LoadSoundFile(nullptr, "broken.wav"), kNoSound);
    EXPECT_EQ(LoadSoundFile(nullptr, "good.wav"), 2);
    EXPECT_EQ(GetSoundCount(kFileList), 3);
    EXPECT_EQ(PlaySound(kBgmGroup, kAnyVoice, 1.0f, 0, 1.0f, false), nullptr);
    EXPECT_EQ(PlaySound(kBgmGroup, kAnyVoice, 1.0f, 1, 1.0f, false), nullptr);
    EXPECT_NE(PlaySound(kBgmGroup, kAnyVoice, 1.0f, 2, 1.0f, false), nullptr);
    EXPECT_TRUE(capture.Contains("error: broken.wav: "));
}

TEST_F(SoundManagerTest, PauseResumeAndStopFollowTheVoiceState)
{
    LoadEffects(1, 1000);
    SYS_CSoundPlayer* idle = GetSoundVoice(kSeGroup, 5);
    ASSERT_NE(idle, nullptr);
    // Voice 5 of the fixed pool has never played, so Stop and Resume leave its state unchanged.
    EXPECT_EQ(idle->GetState(), kVoiceNeverPlayed);
    idle->Stop();
    idle->Resume();
    EXPECT_EQ(idle->GetState(), kVoiceNeverPlayed);

    SYS_CSoundPlayer* voice = PlaySound(kSeGroup, 0, 1.0f, 0x00010000, 1.0f, false);
    ASSERT_NE(voice, nullptr);
    Render(10);
    voice->Pause();
    EXPECT_EQ(voice->GetState(), kVoicePaused);
    // While the voice is paused, 10 frames render as 20 zero samples.
    EXPECT_EQ(Render(10), std::vector<int16_t>(20, 0));
    voice->Resume();
    EXPECT_EQ(voice->GetState(), kVoicePlaying);
    EXPECT_EQ(Render(1)[0], 50) << "100 at the effects' factor of 0.5";
    voice->Stop();
    EXPECT_EQ(voice->GetState(), kVoiceStopped);
    EXPECT_EQ(Render(1)[0], 0);
    voice->Resume();
    // Resume only continues a paused voice; a stopped voice must be played again.
    EXPECT_EQ(voice->GetState(), kVoiceStopped) << "a stopped voice stays stopped";
}

TEST_F(SoundManagerTest, VolumesTakeTheFactorOfTheSoundsClass)
{
    WriteResource("m.wav", tools::MakePcmWav(std::vector<int16_t>(100, 1000), kRate, 1));
    ASSERT_EQ(LoadSoundFile(nullptr, "m.wav"), 0);
    SoundVoiceHandle handle;
    SYS_CSoundPlayer* music = PlaySound(kBgmGroup, 2, 1.0f, 0, 1.0f, true, &handle);
    ASSERT_NE(music, nullptr);
    // The volume pair 0.4 and 0.6 gives the voice a volume of 0.5. The 1000 sample then renders as
    // 1000 × 0.5 × 0.5 (the music factor) = 250.
    SetBgmVolume(handle, 0.4f, 0.6f);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.5f);
    EXPECT_EQ(Render(1)[0], 250);

    // Handles outside the pools are ignored.
    for (const SoundVoiceHandle bad : {SoundVoiceHandle{3, 1, 2}, SoundVoiceHandle{0, 2, 2}, SoundVoiceHandle{0, 1, 3},
                                       SoundVoiceHandle{-1, 1, 2}}) {
        // None of these handles names a voice in the pools, so each call is ignored and the music
        // still renders 250.
        SetBgmVolume(bad, 0.0f, 0.0f);
    }
    EXPECT_EQ(Render(1)[0], 250);

    // On the spare group a music file keeps the music factor of its class.
    SYS_CSoundPlayer* spare = PlaySound(2, kAnyVoice, 1.0f, 0, 1.0f, false);
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->GetVolumeClass(), kVolumeClassFile);
    // The spare voice plays at volume 1.0 with the music factor, 1000 × 0.5 = 500, and the mixer
    // adds this to the 250 already playing.
    EXPECT_EQ(Render(1)[0], 250 + 500);
}

TEST_F(SoundManagerTest, StopBgmVoicesLeavesEffectsPlaying)
{
    LoadEffects(1, 1000);
    WriteResource("m.wav", tools::MakePcmWav(std::vector<int16_t>(100, 1000), kRate, 1));
    ASSERT_EQ(LoadSoundFile(nullptr, "m.wav"), 0);
    SYS_CSoundPlayer* music = PlaySound(kBgmGroup, 1, 1.0f, 0, 1.0f, true);
    SYS_CSoundPlayer* effect = PlaySound(kSeGroup, kAnyVoice, 1.0f, 0x00010000, 1.0f, false);
    // This stops only the music group's voices; StopAllVoices below also stops the effect, which
    // leaves no active voice in the mixer.
    StopBgmVoices();
    EXPECT_EQ(music->GetState(), kVoiceStopped);
    EXPECT_EQ(effect->GetState(), kVoicePlaying);
    StopAllVoices();
    EXPECT_EQ(effect->GetState(), kVoiceStopped);
    EXPECT_EQ(mixer_->ActiveVoiceCount(), 0);
}

TEST_F(SoundManagerTest, UnloadingAListSilencesVoicesStillPlayingIt)
{
    WriteResource("m.wav", tools::MakePcmWav(std::vector<int16_t>(100, 1000), kRate, 1));
    ASSERT_EQ(LoadSoundFile(nullptr, "m.wav"), 0);
    LoadEffects(2, 100);
    SYS_CSoundPlayer* music = PlaySound(kBgmGroup, kAnyVoice, 1.0f, 0, 1.0f, true);
    SYS_CSoundPlayer* effect = PlaySound(kSeGroup, kAnyVoice, 1.0f, 0x00010001, 1.0f, true);
    ASSERT_NE(music, nullptr);
    UnloadSounds(kFileList);
    // Unloading a list puts its voices back to never-played and empties the list.
    EXPECT_EQ(music->GetState(), kVoiceNeverPlayed);
    EXPECT_EQ(GetSoundCount(kFileList), 0);
    // Only effect 1 still sounds: its sample of 200 at the factor of 0.5.
    EXPECT_EQ(Render(1)[0], 100) << "only the effect is left, read from memory still held";
    UnloadSounds(kPackageList);
    EXPECT_EQ(effect->GetState(), kVoiceNeverPlayed);
    EXPECT_EQ(Render(1)[0], 0);
    // The package can be loaded again once its list is gone.
    LoadEffects(1, 10);
    EXPECT_EQ(GetSoundCount(kPackageList), 1);
}

TEST_F(SoundManagerTest, SecondOrBrokenPackageIsRefusedAndStaysTheCallers)
{
    LoadEffects(2, 10);
    const std::vector<uint8_t> bytes = EffectPackage(3, 10);
    void* block = MakeBlock(bytes);
    // Only one package list can be held, so a second package is refused and the first keeps its 2
    // entries.
    EXPECT_EQ(LoadSoundPackage(block, bytes.size()), 0);
    EXPECT_EQ(GetSoundCount(kPackageList), 2);
    UnloadSounds(kPackageList);

    support::LogCapture capture;
    // A 19-byte block is too short for the chunk-list header, so this block is refused even though
    // the list is now empty.
    EXPECT_EQ(LoadSoundPackage(block, 19), 0);
    EXPECT_EQ(GetSoundCount(kPackageList), 0);
    memory::MainHeapFree(block);

    // A package holding no sound is an empty list: taken, and nothing in it plays.
    const std::vector<uint8_t> empty = tools::MakeChunkList({{"TEXT", "notes.txt", {1, 2}}});
    // Chunks that are not sound chunks are skipped, so this package is taken with no entries.
    ASSERT_EQ(LoadSoundPackage(MakeBlock(empty), empty.size()), 1);
    EXPECT_EQ(GetSoundCount(kPackageList), 0);
    EXPECT_EQ(PlaySound(kSeGroup, kAnyVoice, 1.0f, 0x00010000, 1.0f, false), nullptr);
}

TEST_F(SoundManagerTest, EntriesTheVoiceCannotPlayAreRefusedAtPlay)
{
    std::vector<uint8_t> vag(64, 0);
    test::PutTag(vag, 0, "VAGp");
    vag[15] = 16;
    // The manager records this entry as VAG data, but a voice cannot play it, so the refusal comes
    // at play time, not at load time.
    const std::vector<uint8_t> bytes = tools::MakeChunkList({{"SVAG", "v.vag", vag}});
    ASSERT_EQ(LoadSoundPackage(MakeBlock(bytes), bytes.size()), 1);
    ASSERT_NE(FindSound(0x00010000), nullptr);
    EXPECT_EQ(FindSound(0x00010000)->wave.formatCode, kFormatVag);
    EXPECT_EQ(PlaySound(kSeGroup, kAnyVoice, 1.0f, 0x00010000, 1.0f, false), nullptr);
}

TEST(SoundLoopRegion, AdpcmLoopPointsRoundUpToWholeBlocks)
{
    SoundRecord record;
    record.wave.formatCode = kFormatAdpcmWave;
    record.wave.samplesPerBlock = 512;
    record.wave.loopStart = 1000;
    record.wave.loopEnd = 3000;
    // ADPCM loop points round up to whole blocks of 512 frames: 1000 becomes 1024 and 3000 becomes
    // 3072, a length of 2048.
    LoopRegion region = MakeLoopRegion(record.wave, 10240);
    EXPECT_EQ(region.begin, 1024u);
    EXPECT_EQ(region.length, 2048u);

    // Blocks of 500 frames (a 256-byte mono block) round as whole blocks too.
    record.wave.samplesPerBlock = 500;
    record.wave.loopStart = 1001;
    record.wave.loopEnd = 2001;
    region = MakeLoopRegion(record.wave, 10000);
    // With 500-frame blocks, 1001 rounds up to 1500 and 2001 rounds up to 2500, a length of 1000.
    EXPECT_EQ(region.begin, 1500u);
    EXPECT_EQ(region.length, 1000u);

    // Rounding never carries the loop past the sound's last frame.
    record.wave.loopStart = 0;
    record.wave.loopEnd = 9750;
    region = MakeLoopRegion(record.wave, 9750);
    // Rounding 9750 up would give 10000, past the sound's 9750 frames, so the end is held at 9750.
    EXPECT_EQ(region.length, 9750u);

    record.wave.formatCode = kFormatPcmWave;
    record.wave.loopStart = 1001;
    region = MakeLoopRegion(record.wave, 10000);
    EXPECT_EQ(region.begin, 1001u);
    // PCM loop points are not rounded: the region runs from 1001 to the loop end of 9750 kept from
    // the case above, so the length is 9750 - 1001 = 8749.
    EXPECT_EQ(region.length, 8749u);
}

TEST(SoundManagerAbsent, EveryCallDoesNothingWithoutASoundDevice)
{
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    // Naming a driver that does not exist makes opening the device fail, so InitSoundManager
    // reports false. The variable is restored right after the call so that later tests can open a
    // device.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    support::LogCapture capture;
    EXPECT_FALSE(InitSoundManager());
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    EXPECT_TRUE(capture.Contains("warning: no sound device"));

    EXPECT_FALSE(HasSoundManager());
    EXPECT_EQ(LoadSoundFile(nullptr, "sound/bgm/bgm_01_title.wav"), kNoSound);
    std::vector<uint8_t> bytes = EffectPackage(1, 10);
    // The manager is absent, so this stack buffer is refused and nothing tries to free it.
    EXPECT_EQ(LoadSoundPackage(bytes.data(), bytes.size()), 0);
    EXPECT_EQ(PlaySound(kSeGroup, kAnyVoice, 1.0f, 0x00010000, 1.0f, false), nullptr);
    EXPECT_EQ(GetSoundVoice(kSeGroup, kAnyVoice), nullptr);
    StopAllVoices();
    StopBgmVoices();
    UnloadSounds(kPackageList);
    SetBgmVolume({0, 0, 0}, 1.0f, 1.0f);
    ReleaseSoundManager();
}

TEST(SoundManagerDevice, RunsOnTheDummyDevice)
{
    // Without an override, initialisation succeeds on whatever device the test environment
    // provides, and the music group then has voices to hand out.
    ASSERT_TRUE(InitSoundManager());
    EXPECT_TRUE(HasSoundManager());
    EXPECT_NE(GetSoundVoice(kBgmGroup, kAnyVoice), nullptr);
    ReleaseSoundManager();
    EXPECT_FALSE(HasSoundManager());
}

}  // namespace
}  // namespace vesk::sound
