// Programs started as processes of their own with posix_spawn, waited for with a time limit.
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "tests/support/scratch_folder.h"

// The process's own environment list, which EnvironmentWith walks.
extern char** environ;

namespace support {

namespace {

// This process's environment with each "NAME=value" given set over it.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings)
{
    std::vector<std::string> result;
    // An entry is dropped when any setting starts with its "NAME=", so that setting replaces it;
    // an entry with no '=' takes its whole text as the name.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const std::string& setting : settings) replaced = replaced || setting.starts_with(name + "=");
        if (!replaced) result.push_back(text);
    }
    // The settings go after the kept entries, so each of them appears exactly once.
    result.insert(result.end(), settings.begin(), settings.end());
    return result;
}

// The pointers point into the strings, so texts must stay alive and unchanged until the spawn; the
// trailing null ends the list as argv and envp need.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& out,
                           const std::filesystem::path& err, const std::vector<std::string>& environment)
    : out_(out), err_(err)
{
    // With no arguments pid_ stays -1, so Started() is false and Wait returns -1.
    if (arguments.empty()) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens both files itself, truncated, as its descriptors 1 and 2.
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environmentTexts = EnvironmentWith(environment);
    std::vector<char*> argv = Pointers(argumentTexts);
    std::vector<char*> envp = Pointers(environmentTexts);
    // argv[0] is taken as a path and is not looked up in PATH; a failed spawn leaves pid_ at -1.
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess()
{
    // The child is reaped after the kill so it does not linger as a zombie.
    if (pid_ > 0 && !waited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
    }
}

void ChildProcess::Signal(int signalNumber) const
{
    // Once reaped, the pid may belong to another process, so it is not signalled.
    if (pid_ > 0 && !waited_) kill(pid_, signalNumber);
}

int ChildProcess::Wait(std::chrono::milliseconds limit)
{
    if (pid_ <= 0) return -1;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!waited_) {
        // This polls every 5 ms without blocking, so the time limit can be checked between polls.
        const pid_t ended = waitpid(pid_, &status_, WNOHANG);
        if (ended == pid_) {
            waited_ = true;
        } else if (std::chrono::steady_clock::now() >= end) {
            kill(pid_, SIGKILL);
            // After a timeout the child is reaped and waited_ is set, so a later Wait returns -1
            // from the killed status.
            waitpid(pid_, &status_, 0);
            waited_ = true;
            return -1;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

std::string ChildProcess::Out() const { return ReadBytes(out_); }

std::string ChildProcess::Err() const { return ReadBytes(err_); }

int RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& out,
               const std::filesystem::path& err)
{
    ChildProcess child(arguments, out, err);
    return child.Wait();
}

}  // namespace support
