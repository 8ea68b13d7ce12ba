// A program run as a process of its own, its output kept in files for the test to read.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace support {

class ChildProcess {
public:
    // Starts arguments[0] with the arguments and this process's environment, each "NAME=value" of
    // environment set over it; its standard output and error go to the two files.
    ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& out,
                 const std::filesystem::path& err, const std::vector<std::string>& environment = {});
    // A child still running is killed and waited for.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int signalNumber) const;
    // Waits up to the limit for the child to end: its exit code, or -1 when a signal ended it or
    // it still ran (it is killed then).
    int Wait(std::chrono::milliseconds limit = std::chrono::seconds(60));
    std::string Out() const;
    std::string Err() const;

private:
    std::filesystem::path out_;
    std::filesystem::path err_;
    pid_t pid_ = -1;
    bool waited_ = false;
    int status_ = 0;
};

// Runs the program to its end: its exit code, or -1 (see Wait).
int RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& out,
               const std::filesystem::path& err);

}  // namespace support
