// The quitting flag, safe to read from any thread.
#include "framework/process/quitting.h"

#include <atomic>

namespace vesk::process {

namespace {
std::atomic<bool> g_quitting{false};
std::atomic<int> g_exitStatus{0};
}  // namespace

bool IsQuitting()
{
    return g_quitting.load(std::memory_order_acquire);
}

void SetQuitting()
{
    // Release pairs with the acquire in IsQuitting, so a thread that sees the flag also sees
    // earlier writes such as the exit status.
    g_quitting.store(true, std::memory_order_release);
}

void QuitWithFailure()
{
    // The status is stored before the flag, so anyone who sees quitting also reads status 1.
    MarkRunFailed();
    SetQuitting();
}

void MarkRunFailed()
{
    g_exitStatus.store(1, std::memory_order_release);
}

int ExitStatus()
{
    return g_exitStatus.load(std::memory_order_acquire);
}

void ClearQuitting()
{
    // The status is reset before the flag is cleared.
    g_exitStatus.store(0, std::memory_order_release);
    g_quitting.store(false, std::memory_order_release);
}

}  // namespace vesk::process
