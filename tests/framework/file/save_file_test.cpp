// The save file's write, read, delete and backup jobs: whole writes, failures told apart, one job at a time, the folder's claim.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/file/save_file.h"
#include "framework/memory/heaps.h"
#include "platform/file_system.h"
#include "platform/folder_claim.h"
#include "platform/thread.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_folder.h"

namespace vesk::file {
namespace {

using support::LogCapture;
using support::ReadBytes;
using support::ScratchFolder;
using support::WriteBytes;

// Polls up to 10000 times, sleeping 1 ms between polls; a job still running after about ten
// seconds is returned as kSaveJobRunning, so the test fails rather than hanging.
template <typename Poll>
std::uint32_t PollUntilDone(Poll poll)
{
    std::uint32_t status = kSaveJobRunning;
    for (int i = 0; i < 10000 && status == kSaveJobRunning; ++i) {
        status = poll();
        if (status == kSaveJobRunning) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return status;
}

std::uint32_t FinishWrite() { return PollUntilDone([] { return PollSaveCreate(); }); }
std::uint32_t FinishDelete() { return PollUntilDone([] { return PollSaveDelete(); }); }
std::uint32_t FinishBackup() { return PollUntilDone([] { return PollSaveBackup(); }); }
// The buffer and size are filled only by the poll that finishes the read.
std::uint32_t FinishRead(void** buffer, std::size_t* size)
{
    return PollUntilDone([&] { return PollSaveRead(buffer, size); });
}

// Byte i is seed + 7 * i, modulo 256, e.g. seed 3 gives 3, 10, 17, so images made from different
// seeds differ from their first byte on.
std::vector<unsigned char> MakeImage(unsigned char seed)
{
    std::vector<unsigned char> image(kSaveImageSize);
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<unsigned char>(seed + i * 7);
    }
    return image;
}

class SaveFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Folder and heaps are made fresh for each test; the heaps are released again in TearDown.
        ASSERT_TRUE(CreateSaveFolder());
        ASSERT_TRUE(memory::CreateHeaps());
    }
    void TearDown() override
    {
        // Faults are cleared before the job is collected, so a test that stopped early cannot
        // leave them on for the next test.
        platform::SetFileFaultForTesting(platform::FileFault::None);
        platform::SetThreadStartFailureForTesting(false);
        // Collect any job a failing test left behind.
        FinishWrite();
        memory::ReleaseHeaps();
    }

    // The save code's relative path, rooted in the scratch folder where the tests expect it to
    // land.
    std::filesystem::path SavePath() const { return scratch_.path() / MakeSavePath(); }

    // A leftover temporary file would mean a write did not clean up after itself.
    bool HasTemporaryFiles() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(scratch_.path() / kSaveFolder)) {
            if (platform::IsTemporaryFileName(entry.path().filename().string())) return true;
        }
        return false;
    }

    ScratchFolder scratch_;
};

TEST_F(SaveFile, PathIsTheFirstFileOfTheSaveFolder)
{
    EXPECT_EQ(MakeSavePath(), "SaveWin/00_save.bin");
    EXPECT_TRUE(CreateSaveFolder()) << "an existing folder is fine";
}

TEST_F(SaveFile, WrittenImageReadsBackWhole)
{
    const std::vector<unsigned char> image = MakeImage(3);
    // Starting a job returns Running at once; the result comes only from polling.
    ASSERT_EQ(SaveCreate(image.data()), kSaveJobRunning);
    EXPECT_EQ(FinishWrite(), kSaveJobDone);
    EXPECT_FALSE(HasTemporaryFiles());

    ASSERT_EQ(SaveRead(memory::MainHeap()), kSaveJobRunning);
    void* buffer = nullptr;
    std::size_t size = 0;
    ASSERT_EQ(FinishRead(&buffer, &size), kSaveJobDone);
    ASSERT_EQ(size, kSaveImageSize);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::memcmp(buffer, image.data(), size), 0);
    // Given a heap, the read's block is taken from an arena.
    EXPECT_TRUE(memory::IsInAnyArena(buffer));
    memory::MainHeapFree(buffer);

    // Without a heap the block comes from the general allocator, even while the main heap exists.
    ASSERT_EQ(SaveRead(nullptr), kSaveJobRunning);
    ASSERT_EQ(FinishRead(&buffer, &size), kSaveJobDone);
    ASSERT_EQ(size, kSaveImageSize);
    EXPECT_FALSE(memory::IsInAnyArena(buffer));
    // MainHeapFree takes blocks from either source, as this general-allocator block shows.
    memory::MainHeapFree(buffer);
}

TEST_F(SaveFile, RewriteReplacesTheWholeFile)
{
    // The old file is 4096 bytes longer than an image, so a write that did not truncate would
    // leave a tail.
    WriteBytes(SavePath(), std::string(kSaveImageSize + 4096, 'o'));
    const std::vector<unsigned char> image = MakeImage(9);
    ASSERT_EQ(SaveCreate(image.data()), kSaveJobRunning);
    ASSERT_EQ(FinishWrite(), kSaveJobDone);
    const std::string written = ReadBytes(SavePath());
    ASSERT_EQ(written.size(), kSaveImageSize);
    EXPECT_EQ(std::memcmp(written.data(), image.data(), written.size()), 0);
}

TEST_F(SaveFile, FailedWriteKeepsTheOldFileAndReportsFailure)
{
    const std::string old = std::string(kSaveImageSize, 's');
    WriteBytes(SavePath(), old);
    const std::vector<unsigned char> image = MakeImage(1);

    LogCapture capture;
    // ShortWrite makes the write come up short, which must fail the whole job.
    platform::SetFileFaultForTesting(platform::FileFault::ShortWrite);
    ASSERT_EQ(SaveCreate(image.data()), kSaveJobRunning);
    EXPECT_EQ(FinishWrite(), kSaveFileFailed);
    // The old save survives byte for byte, so the write never touched the real file in place.
    EXPECT_TRUE(ReadBytes(SavePath()) == old);
    EXPECT_FALSE(HasTemporaryFiles());
    EXPECT_TRUE(capture.Contains("not written"));
}

TEST_F(SaveFile, WriteIntoAMissingFolderFails)
{
    std::filesystem::remove_all(scratch_.path() / kSaveFolder);
    const std::vector<unsigned char> image = MakeImage(1);
    LogCapture capture;
    ASSERT_EQ(SaveCreate(image.data()), kSaveJobRunning);
    EXPECT_EQ(FinishWrite(), kSaveFileFailed);
}

TEST_F(SaveFile, MissingBrokenAndUnreadableFilesAreToldApart)
{
    LogCapture capture;
    // Non-null and non-zero sentinels show that a failed read clears both outputs.
    void* buffer = &buffer;
    std::size_t size = 77;

    ASSERT_EQ(SaveRead(memory::MainHeap()), kSaveJobRunning);
    EXPECT_EQ(FinishRead(&buffer, &size), kSaveFileFailed) << "missing";
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(size, 0u);

    WriteBytes(SavePath(), std::string(1000, 'x'));
    // ShortRead makes the 1000-byte file end early while being read.
    platform::SetFileFaultForTesting(platform::FileFault::ShortRead);
    ASSERT_EQ(SaveRead(memory::MainHeap()), kSaveJobRunning);
    EXPECT_EQ(FinishRead(&buffer, &size), kSaveFileUnreadable) << "ends before its size";
    EXPECT_EQ(buffer, nullptr);
    platform::SetFileFaultForTesting(platform::FileFault::None);

    std::filesystem::remove(SavePath());
    // A folder takes the save's name, so the path exists but cannot be read as a file.
    std::filesystem::create_directory(SavePath());
    ASSERT_EQ(SaveRead(memory::MainHeap()), kSaveJobRunning);
    EXPECT_EQ(FinishRead(&buffer, &size), kSaveFileUnreadable) << "not a regular file";
    EXPECT_EQ(memory::GetArenaStats(*memory::MainHeap()).liveBlocks, 2u) << "only the two start-up heaps";
}

TEST_F(SaveFile, EmptyFileReadsAsNoData)
{
    // A zero-byte file is a finished read with no buffer, not a failure.
    WriteBytes(SavePath(), "");
    void* buffer = &buffer;
    std::size_t size = 77;
    ASSERT_EQ(SaveRead(memory::MainHeap()), kSaveJobRunning);
    EXPECT_EQ(FinishRead(&buffer, &size), kSaveJobDone);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(size, 0u);
}

// Another running copy holds the save folder (and may be writing the save this copy found broken):
// this copy neither deletes the save nor moves it aside. Once the folder is free, the backup takes
// the first backup name.
TEST_F(SaveFile, ASaveIsNeitherDeletedNorSetAsideWhileAnotherCopyHoldsTheFolder)
{
    WriteBytes(SavePath(), "broken");
    const std::filesystem::path lock = scratch_.path() / kSaveFolder / platform::kFolderLockName;
    // Takes the folder's lock as another running copy would, through a file separate from the one
    // the save code opens.
    const int other = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    {
        LogCapture capture;
        ASSERT_EQ(SaveDelete(), kSaveJobRunning);
        EXPECT_EQ(FinishDelete(), kSaveFileFailed);
        ASSERT_EQ(SaveBackup(), kSaveJobRunning);
        EXPECT_EQ(FinishBackup(), kSaveFileFailed);
        EXPECT_TRUE(capture.Contains("save file SaveWin/00_save.bin not set aside: another running program writes into SaveWin"));
    }
    EXPECT_EQ(ReadBytes(SavePath()), "broken");
    // The backup name that the later backup takes is still free.
    EXPECT_FALSE(std::filesystem::exists(SavePath().string() + ".broken"));
    // Closing the descriptor drops the lock, so the folder is free for the next backup.
    close(other);

    ASSERT_EQ(SaveBackup(), kSaveJobRunning);
    EXPECT_EQ(FinishBackup(), kSaveJobDone);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(ReadBytes(SavePath().string() + ".broken"), "broken");
    // The reported backup path is relative, like MakeSavePath.
    EXPECT_EQ(GetLastSaveBackupPath(), MakeSavePath() + ".broken");
}

TEST_F(SaveFile, SecondJobIsRefusedUntilTheFirstIsCollected)
{
    WriteBytes(SavePath(), std::string(100, 'r'));
    const std::vector<unsigned char> image = MakeImage(2);
    ASSERT_EQ(SaveRead(memory::MainHeap()), kSaveJobRunning);
    // While the read is uncollected, every new job of any kind is refused with Busy.
    EXPECT_EQ(SaveCreate(image.data()), kSaveJobBusy);
    EXPECT_EQ(SaveDelete(), kSaveJobBusy);
    EXPECT_EQ(SaveRead(memory::MainHeap()), kSaveJobBusy);

    void* buffer = nullptr;
    std::size_t size = 0;
    ASSERT_EQ(FinishRead(&buffer, &size), kSaveJobDone);
    EXPECT_EQ(size, 100u);
    memory::MainHeapFree(buffer);
    EXPECT_EQ(ReadBytes(SavePath()), std::string(100, 'r')) << "the refused write changed nothing";
}

TEST_F(SaveFile, PollingAfterCollectionRepeatsTheFinalStatus)
{
    WriteBytes(SavePath(), std::string(64, 'p'));
    ASSERT_EQ(SaveRead(memory::MainHeap()), kSaveJobRunning);
    void* buffer = nullptr;
    std::size_t size = 0;
    ASSERT_EQ(FinishRead(&buffer, &size), kSaveJobDone);
    ASSERT_NE(buffer, nullptr);

    // A sentinel that the repeated poll must clear to null.
    void* again = &again;
    std::size_t sizeAgain = 1;
    EXPECT_EQ(PollSaveRead(&again, &sizeAgain), kSaveJobDone);
    EXPECT_EQ(again, nullptr) << "the buffer is handed over only once";
    EXPECT_EQ(sizeAgain, 0u);
    memory::MainHeapFree(buffer);

    ASSERT_EQ(SaveDelete(), kSaveJobRunning);
    EXPECT_EQ(FinishDelete(), kSaveJobDone);
    // Once collected, the status repeats on every later poll.
    EXPECT_EQ(PollSaveDelete(), kSaveJobDone);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));

    LogCapture capture;
    ASSERT_EQ(SaveDelete(), kSaveJobRunning);
    // Deleting a save that does not exist is a failure.
    EXPECT_EQ(FinishDelete(), kSaveFileFailed) << "nothing left to delete";
    EXPECT_EQ(PollSaveDelete(), kSaveFileFailed);
}

TEST_F(SaveFile, ThreadStartFailureIsReportedAndBlocksNothing)
{
    const std::vector<unsigned char> image = MakeImage(4);
    LogCapture capture;
    platform::SetThreadStartFailureForTesting(true);
    // The failure is returned at once, and no Running phase follows.
    EXPECT_EQ(SaveCreate(image.data()), kSaveThreadFailed);
    EXPECT_EQ(PollSaveCreate(), kSaveThreadFailed);
    platform::SetThreadStartFailureForTesting(false);
    // A thread that failed to start leaves no job behind, so the next job starts normally.
    ASSERT_EQ(SaveCreate(image.data()), kSaveJobRunning);
    EXPECT_EQ(FinishWrite(), kSaveJobDone);
}

}  // namespace
}  // namespace vesk::file
