// Claims on folders, and the leftovers of killed writes that a claim removes.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/folder_claim.h"

namespace platform {
namespace {

// Writes a one-byte file, making it or cutting an existing one down to that byte.
void Touch(const std::filesystem::path& path) { std::ofstream(path) << "x"; }

// The id of a process that has ended.
pid_t EndedProcess()
{
    // The child leaves at once and waitpid reaps it, so the returned id belonged to a process that
    // no longer runs.
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

TEST(FolderClaim, OneHolderAtATimeAndEachFilesFirstClaimClearsOnlyItsLeftovers)
{
    const std::string folder = "folder_claim_test";
    std::filesystem::remove_all(folder);
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(getppid());
    const std::string self = std::to_string(getpid());
    // A directory under a leftover's name, which the claim must keep.
    std::filesystem::create_directories(folder + "/save.bin." + ended + "-2.tmp");
    const std::string cutSave = folder + "/save.bin." + ended + "-4.tmp";
    // Carries this very process's id, yet the claim below is expected to remove it.
    const std::string cutByAnEarlierRun = folder + "/save.bin." + self + "-9.tmp";
    const std::string cutAchievements = folder + "/achievements.txt." + ended + "-0.tmp";
    const std::string writeUnderWay = folder + "/save.bin." + running + "-1.tmp";
    const std::string playersOwn = folder + "/holiday." + ended + "-7.tmp";
    for (const std::string& path : {cutSave, cutByAnEarlierRun, cutAchievements, writeUnderWay, playersOwn}) {
        Touch(path);
    }
    // Names that do not match the pattern are kept: no id, an id with a letter in it, and an id
    // too large for any process.
    Touch(folder + "/save.bin");
    Touch(folder + "/notes.tmp");
    Touch(folder + "/save.bin.12x-4.tmp");
    Touch(folder + "/save.bin.99999999999999999999-4.tmp");

    // Another holder: a lock taken through an open file of its own, as
    // another process would.
    const int other = open((folder + "/" + kFolderLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    std::string why;
    // While the other descriptor holds the exclusive lock, the claim fails with a reason and
    // removes nothing.
    EXPECT_FALSE(ClaimFolder(folder, "save.bin", &why));
    EXPECT_EQ(why, "another running program writes into " + folder);
    EXPECT_TRUE(std::filesystem::exists(cutSave)) << "someone may still be writing it";
    // Closing the only descriptor on the lock releases the flock.
    close(other);

    std::vector<std::string> removed;
    ASSERT_TRUE(ClaimFolder(folder, "save.bin", &why, &removed));
    std::vector<std::string> expected{cutSave, cutByAnEarlierRun};
    // Sorted on both sides because the order of removal is not fixed by the test.
    std::sort(removed.begin(), removed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    removed.clear();
    // Claiming for a second file name in the same folder removes only that name's leftovers.
    ASSERT_TRUE(ClaimFolder(folder, "achievements.txt", &why, &removed));
    EXPECT_EQ(removed, (std::vector<std::string>{cutAchievements}));
    EXPECT_TRUE(std::filesystem::exists(writeUnderWay)) << "its writer still runs";
    EXPECT_TRUE(std::filesystem::exists(playersOwn)) << "not a temporary file of ours";
    for (const char* kept : {"/save.bin", "/notes.tmp", "/save.bin.12x-4.tmp", "/save.bin.99999999999999999999-4.tmp"}) {
        EXPECT_TRUE(std::filesystem::exists(folder + kept)) << kept;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/save.bin." + ended + "-2.tmp"));

    // Held now: claiming again changes nothing, and nobody else gets it.
    Touch(folder + "/save.bin." + ended + "-5.tmp");
    // The folder is already claimed for save.bin, so the new -5 leftover is not cleared by a
    // second claim.
    removed.clear();
    EXPECT_TRUE(ClaimFolder(folder, "save.bin", &why, &removed));
    EXPECT_TRUE(removed.empty());
    // A separate open of the lock cannot take it without waiting, which shows the claim still
    // holds it.
    const int later = open((folder + "/" + kFolderLockName).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(later, 0);
    EXPECT_NE(flock(later, LOCK_EX | LOCK_NB), 0);
    close(later);

    // A folder removed and made again is a new folder to claim.
    std::filesystem::remove_all(folder);
    // Once the folder is removed and made again, the first claim there clears the -6 leftover.
    std::filesystem::create_directories(folder);
    Touch(folder + "/save.bin." + ended + "-6.tmp");
    removed.clear();
    EXPECT_TRUE(ClaimFolder(folder, "save.bin", &why, &removed));
    EXPECT_EQ(removed.size(), 1u);

    // With no folder, the lock file cannot be opened, and the reason names its path.
    EXPECT_FALSE(ClaimFolder("folder_claim_test_missing", "save.bin", &why));
    EXPECT_NE(why.find("cannot open folder_claim_test_missing/.lock"), std::string::npos) << why;
    std::filesystem::remove_all(folder);
}

TEST(FolderClaim, ALinkOrAPipePlantedAtTheLockIsNotFollowedAndTheClaimIsRefused)
{
    const std::string folder = "folder_claim_planted_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string lock = folder + "/" + kFolderLockName;
    const std::string victim = folder + "/victim.txt";
    const std::string nowhere = folder + "/nowhere.txt";
    std::ofstream(victim) << "the player's own file";
    std::string why;
    // Both a link to an existing file and a link to a missing one are refused.
    for (const std::string& target : {std::string("victim.txt"), std::string("nowhere.txt")}) {
        std::filesystem::remove(lock);
        std::filesystem::create_symlink(target, lock);
        EXPECT_FALSE(ClaimFolder(folder, "save.bin", &why)) << target;
        EXPECT_NE(why.find("cannot open " + lock), std::string::npos) << why;
    }
    // The link is not followed to make its target.
    EXPECT_FALSE(std::filesystem::exists(nowhere)) << "the link's target was made";
    // The claim took no lock on the link's target, so a fresh descriptor gets it at once.
    const int held = open(victim.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    EXPECT_EQ(flock(held, LOCK_EX | LOCK_NB), 0) << "the link's target was locked";
    close(held);

    // A named pipe there is not waited on.
    std::filesystem::remove(lock);
    // A named pipe at the lock path is refused as not a file, instead of blocking on open.
    ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0);
    EXPECT_FALSE(ClaimFolder(folder, "save.bin", &why));
    EXPECT_EQ(why, "cannot use " + lock + ": it is not a file");

    // A real lock file takes the claim again.
    std::filesystem::remove(lock);
    // With the pipe gone, the claim can make an ordinary lock file and succeed.
    EXPECT_TRUE(ClaimFolder(folder, "save.bin", &why)) << why;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform
