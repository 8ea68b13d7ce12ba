// Whole-file reads, crash-safe whole-file writes through a synced temporary file, deletion and folders.
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <thread>

namespace platform {
namespace {

std::atomic<FileFault> g_fault{FileFault::None};
std::atomic<uint64_t> g_temporaryNumber{0};

std::string SystemErrorText(int error)
{
    return std::generic_category().message(error);
}

void SetReason(std::string* whyFailed, std::string reason)
{
    if (whyFailed != nullptr) {
        *whyFailed = std::move(reason);
    }
}

// Gives the folder that holds path, for syncing after a rename: "saves/a.dat" gives "saves",
// "/a.dat" gives "/", and a bare "a.dat" gives ".", the current directory.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all of data, retrying interrupted and partial writes.
bool WriteAll(int fd, const unsigned char* data, uint64_t size, std::string* whyFailed)
{
    // Under a short-write fault only half the data is written, rounded down (7 bytes give 3), and
    // the check after the loop then reports a full disk.
    uint64_t limit = size;
    const FileFault fault = g_fault.load();
    if (fault == FileFault::ShortWrite || fault == FileFault::SlowShortWrite) {
        limit = size / 2;
    }
    if (fault == FileFault::SlowWrite || fault == FileFault::SlowShortWrite) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    uint64_t done = 0;
    // A write may take fewer bytes than asked, so the loop carries on from done until it reaches
    // limit.
    while (done < limit) {
        const ssize_t written = write(fd, data + done, limit - done);
        if (written < 0) {
            // A signal that arrives during the call is not a failure, so the same write is tried
            // again.
            if (errno == EINTR) {
                continue;
            }
            SetReason(whyFailed, "write failed: " + SystemErrorText(errno));
            return false;
        }
        done += static_cast<uint64_t>(written);
    }
    // Without a fault, limit equals size and the loop ends only at size, so this is reached only
    // under a short-write fault.
    if (done < size) {
        SetReason(whyFailed, "write failed: " + SystemErrorText(ENOSPC));
        return false;
    }
    return true;
}

// Makes a finished rename durable. Some file systems refuse to sync a folder;
// the rename has happened by then, so that is not reported as a failure.
void SyncFolder(const std::string& folder)
{
    // O_DIRECTORY makes the open fail on anything but a folder; a failed open or fsync is ignored.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

FileReader::~FileReader()
{
    Close();
}

FileReader::OpenResult FileReader::Open(const std::string& path)
{
    // Opening again first drops any descriptor still held, so one reader never keeps the earlier
    // file open.
    Close();
    // Never waits: a named pipe would hold the open until some writer came. Reads of a regular
    // file do not heed the flag, and Size turns anything else away.
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ >= 0) {
        return OpenResult::Opened;
    }
    // errno is copied before the message is built, so the test below sees the open's own error.
    const int error = errno;
    lastError_ = SystemErrorText(error);
    // ENOTDIR, as for "a.txt/b" where a.txt is a file, also means that nothing exists at the path.
    return error == ENOENT || error == ENOTDIR ? OpenResult::NotFound : OpenResult::Failed;
}

std::optional<uint64_t> FileReader::Size()
{
    struct stat info {};
    if (fstat(fd_, &info) != 0) {
        lastError_ = SystemErrorText(errno);
        return std::nullopt;
    }
    // Folders, pipes and devices are refused here, so later reads only ever run on a regular file.
    if (!S_ISREG(info.st_mode)) {
        lastError_ = "not a regular file";
        return std::nullopt;
    }
    return static_cast<uint64_t>(info.st_size);
}

bool FileReader::ReadExact(void* buffer, uint64_t size)
{
    uint64_t limit = size;
    // Under a short-read fault the read stops after half the bytes, and the check below then
    // reports the file as cut.
    if (g_fault.load() == FileFault::ShortRead) {
        limit = size / 2;
    }
    auto* bytes = static_cast<unsigned char*>(buffer);
    uint64_t done = 0;
    while (done < limit) {
        const ssize_t got = read(fd_, bytes + done, limit - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            lastError_ = SystemErrorText(errno);
            return false;
        }
        // A zero-byte read means end of file; leaving the loop lets the check below say how far it
        // got, e.g. "file ended after 10 of 16 bytes".
        if (got == 0) {
            break;
        }
        done += static_cast<uint64_t>(got);
    }
    if (done < size) {
        lastError_ = "file ended after " + std::to_string(done) + " of " + std::to_string(size) + " bytes";
        return false;
    }
    return true;
}

void FileReader::Close()
{
    // fd_ is -1 when nothing is open, so Close can run twice and from the destructor.
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

// Splits "save.dat.4711-3.tmp" into fileName "save.dat" and process "4711"; any name not of that
// form gives nothing.
std::optional<TemporaryFileName> ParseTemporaryFileName(std::string_view name)
{
    constexpr std::string_view kSuffix = ".tmp";
    if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) {
        return std::nullopt;
    }
    name.remove_suffix(kSuffix.size());
    const std::size_t dot = name.find_last_of('.');
    // A dot at position 0 would leave the file name empty.
    if (dot == std::string_view::npos || dot == 0) {
        return std::nullopt;
    }
    const std::string_view tag = name.substr(dot + 1);
    const std::size_t dash = tag.find('-');
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Both sides of the dash must be non-empty runs of decimal digits, so "a.12-.tmp" and
    // "a.x-1.tmp" are rejected.
    if (dash == std::string_view::npos || !digits(tag.substr(0, dash)) || !digits(tag.substr(dash + 1))) {
        return std::nullopt;
    }
    return TemporaryFileName{name.substr(0, dot), tag.substr(0, dash)};
}

bool IsTemporaryFileName(std::string_view name)
{
    return ParseTemporaryFileName(name).has_value();
}

bool WriteFileAtomically(const std::string& path, const void* data, uint64_t size, std::string* whyFailed)
{
    // Each write has a temporary file of its own, so that writes of two
    // threads or processes never write into the same one.
    std::string temporary;
    int fd = -1;
    do {
        // The name is path, process id and counter, e.g. "save.dat.4711-3.tmp", so it sits in
        // path's own folder.
        temporary = path + "." + std::to_string(getpid()) + "-" + std::to_string(g_temporaryNumber.fetch_add(1));
        temporary += ".tmp";
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0) {
        SetReason(whyFailed, "cannot create " + temporary + ": " + SystemErrorText(errno));
        return false;
    }
    bool ok = WriteAll(fd, static_cast<const unsigned char*>(data), size, whyFailed);
    // The data must be on disk before the rename makes path name it; otherwise a crash could leave
    // path naming an incomplete file.
    if (ok && fsync(fd) != 0) {
        SetReason(whyFailed, "flush to disk failed: " + SystemErrorText(errno));
        ok = false;
    }
    // The descriptor is closed on every path; a close error becomes the reason only when nothing
    // failed earlier, so the first reason is kept.
    if (close(fd) != 0 && ok) {
        SetReason(whyFailed, "close failed: " + SystemErrorText(errno));
        ok = false;
    }
    if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
        SetReason(whyFailed, "cannot replace " + path + ": " + SystemErrorText(errno));
        ok = false;
    }
    if (!ok) {
        // Any failure up to and including the rename leaves path untouched, and only the temporary
        // file is removed.
        unlink(temporary.c_str());
        return false;
    }
    // The folder is synced only after a successful rename, and its result does not change the
    // outcome.
    SyncFolder(FolderOf(path));
    return true;
}

bool RemoveFile(const std::string& path, std::string* whyFailed)
{
    if (unlink(path.c_str()) != 0) {
        SetReason(whyFailed, SystemErrorText(errno));
        return false;
    }
    return true;
}

bool MoveFileAside(const std::string& path, const std::string& newPath, std::string* whyFailed)
{
    // Never over an existing file: a backup made earlier stays as it is.
    if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolder(FolderOf(path));
        return true;
    }
    // EINVAL and ENOSYS mean the flag is not supported; any other error, EEXIST included, is a
    // refusal.
    if (errno != EINVAL && errno != ENOSYS) {
        SetReason(whyFailed, "cannot rename " + path + " to " + newPath + ": " + SystemErrorText(errno));
        return false;
    }
    // A file system without the no-replace rename: a second name, then the old one goes.
    if (link(path.c_str(), newPath.c_str()) != 0 || unlink(path.c_str()) != 0) {
        SetReason(whyFailed, "cannot rename " + path + " to " + newPath + ": " + SystemErrorText(errno));
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    // lstat does not follow a symbolic link, so a link that points at nothing still counts.
    return lstat(path.c_str(), &info) == 0;
}

bool CreateFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) == 0) {
        return true;
    }
    struct stat info {};
    // EEXIST alone is not enough: a regular file at path gives false, while a folder that is
    // already there gives success.
    return errno == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int OpenForAppendNoFollow(const char* path)
{
    // O_APPEND puts each write at the current end, and O_NOFOLLOW makes a symbolic link at path
    // fail the open.
    return open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
}

void SetFileFaultForTesting(FileFault fault)
{
    // The fault applies to every later read and write in the process.
    g_fault.store(fault);
}

}  // namespace platform
