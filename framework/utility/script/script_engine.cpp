// The script engine's run of a frame: threads stepped command by command, jumps, calls, and faults that stop a thread.
#include "framework/utility/script/script_engine.h"

#include "framework/log/log.h"
#include "framework/utility/script/script_conditions.h"

namespace vesk::utility::script {

using script_package::CommandRecord;
using script_package::ReadCommand;

SYS_CScriptEngine::SYS_CScriptEngine() = default;

SYS_CScriptEngine::~SYS_CScriptEngine() = default;

void SYS_CScriptEngine::SetCommandTable(std::uint32_t index, CommandTable table)
{
    // An index of kTableCount or more is dropped without a log line; a command that later names
    // that table faults in Execute because its handlers are still null.
    if (index < kTableCount) {
        tables_[index] = table;
    }
}

// Steps the thread command by command until yield is set, by a handler or by a fault. Returns the
// thread's runAgain flag, which Update uses to decide whether to run it again in the same frame. A
// thread whose running is 0 returns 0 without touching the engine's state.
std::uint32_t SYS_CScriptEngine::Execute(ScriptThread& thread)
{
    if (thread.running == 0) {
        return 0;
    }
    executing_ = &thread;
    thread.yield = 0;
    thread.runAgain = 0;
    currentTarget_ = target_;
    if (currentBlock_ == nullptr) {
        thread.commandsThisFrame = 0;  // outside Update every run has its own budget
    }
    // Only the outermost Execute or Update resets the engine-wide count. Nested runs, such as
    // RunExitBlock, RunRoutineNow or a handler calling Execute, add to the same frame's total.
    if (executeDepth_ == 0 && updateDepth_ == 0) {
        commandsThisFrame_ = 0;
    }
    ++executeDepth_;
    // StopThreadOnFault sets yield, so the loop below is skipped and program_ is never read. The
    // depth counter and pointers are still unwound at the end.
    if (program_ == nullptr || program_->IsEmpty()) {
        StopThreadOnFault(thread, "there is no program to run");
    }
    // A thread stopped for spending its budget, then restarted by another
    // thread, waits for the next frame, as does every thread once the frame's
    // budget is spent: otherwise each restart would fault again at once.
    const bool threadSpent = currentBlock_ != nullptr && thread.commandsThisFrame > commandBudget_;
    // For example, with a budget of 100, a thread that Update already saw run 101 commands yields
    // here at once instead of being stopped a second time.
    if (threadSpent || commandsThisFrame_ > static_cast<std::uint64_t>(commandBudget_) * kFrameBudgetFactor) {
        thread.yield = 1;
    }

    while (thread.yield == 0) {
        const std::uint32_t index = thread.programCounter;
        // Falling off the end is a fault, not an implicit stop, so every script must stop, yield
        // or jump on its own.
        if (index >= program_->commandCount) {
            StopThreadOnFault(thread, "it ran past the last command");
            break;
        }
        const CommandRecord command = ReadCommand(*program_, index);
        if (command.table >= kTableCount || tables_[command.table].handlers == nullptr) {
            StopThreadOnFault(thread, "the command names table " + std::to_string(command.table) +
                                          ", which is not installed");
            break;
        }
        const CommandTable& table = tables_[command.table];
        if (command.slot >= table.size) {
            StopThreadOnFault(thread, "the command names slot " + std::to_string(command.slot) + " of table " +
                                          std::to_string(command.table) + ", which has " +
                                          std::to_string(table.size) + " slots");
            break;
        }
        ScriptArgs args;
        // An offset of 0 means the command has no argument data; args stays empty.
        if (command.argumentOffset != 0) {
            if (command.argumentOffset >= program_->blockSize) {
                StopThreadOnFault(thread, "its argument data at offset " + std::to_string(command.argumentOffset) +
                                              " lies outside the block");
                break;
            }
            // The span runs from the argument offset to the block end. The handler reads within
            // it, and args records any read that would pass the end.
            args = ScriptArgs(program_->blockStart + command.argumentOffset,
                              program_->blockSize - command.argumentOffset);
        }

        const ScriptHandler handler = table.handlers[command.slot];
        // A slot with no handler counts as a finished command (result 1), so the program counter
        // simply moves past it.
        const std::uint32_t result = handler != nullptr ? handler(*this, command.mode, args, command.operand) : 1;

        // The handler has already run; the thread still stops even if the handler returned
        // normally.
        if (args.Faulted()) {
            StopThreadOnFault(thread, "its argument data ends at the block end before all its arguments");
            break;
        }
        if (thread.running == 0) {
            break;  // the command stopped its own thread
        }
        // A Resume in this command already set the program counter and restored framesOnCommand
        // for the command it returns to, so this pass neither counts nor advances.
        if (thread.resuming != 0) {
            thread.resuming = 0;
        } else {
            // A result of 0 means the command waits: the counter stays put, so the same command
            // runs on the next pass, and framesOnCommand counts those passes. A nonzero result
            // moves on and resets the count.
            ++thread.framesOnCommand;
            if (result != 0) {
                thread.framesOnCommand = 0;
                ++thread.programCounter;
            }
        }
        // A command that ends the frame cannot hang it, unless it asks for
        // the pass to run again.
        if (thread.yield == 0 || thread.runAgain != 0) {
            // With a budget of 100, the first 100 counted commands pass and the 101st faults after
            // it has already run.
            if (++thread.commandsThisFrame > commandBudget_) {
                StopThreadOnFault(thread, "it ran " + std::to_string(commandBudget_) +
                                              " commands in one frame without yielding");
                break;
            }
            if (++commandsThisFrame_ > static_cast<std::uint64_t>(commandBudget_) * kFrameBudgetFactor) {
                StopThreadOnFault(thread, "its frame ran more than " +
                                              std::to_string(commandBudget_ * std::uint64_t{kFrameBudgetFactor}) +
                                              " commands in all");
                break;
            }
        }
    }

    // Execute clears executing_ and currentTarget_ on the way out, so callers that nest it must
    // save and restore them.
    --executeDepth_;
    executing_ = nullptr;
    currentTarget_ = nullptr;
    return thread.runAgain;
}

// Runs the loaded thread block for one frame. The main thread runs first, repeated while it asks
// to run again, then the sub-threads in index order. Nothing runs while the main thread is
// stopped.
void SYS_CScriptEngine::Update()
{
    if (program_ == nullptr || program_->IsEmpty() || threads_ == nullptr || threads_->Main().running == 0) {
        return;
    }
    ScriptThreadBlock& block = *threads_;
    // Saved and put back so that a nested run finds the block it was in.
    ScriptThreadBlock* const previousBlock = currentBlock_;
    currentBlock_ = &block;
    if (executeDepth_ == 0 && updateDepth_ == 0) {
        commandsThisFrame_ = 0;
    }
    ++updateDepth_;
    for (ScriptThread& thread : block.threads) {
        thread.commandsThisFrame = 0;
    }

    // Counts how often each thread asked to run again during this Update.
    std::uint32_t runAgainCount[ScriptThreadBlock::kCount] = {};
    const auto asksAgain = [&](std::uint32_t n) {
        // A thread stopped for asking too often sits out the rest of the frame.
        if (runAgainCount[n] > kMaxRunAgainPerUpdate || Execute(block.threads[n]) == 0) {
            return false;
        }
        // Past kMaxRunAgainPerUpdate the thread is stopped, and the check above then keeps it out
        // without calling Execute.
        if (++runAgainCount[n] > kMaxRunAgainPerUpdate) {
            StopThreadOnFault(block.threads[n], "it asked to run again " + std::to_string(kMaxRunAgainPerUpdate) +
                                                    " times in one frame");
            return false;
        }
        return true;
    };

    bool passAgain = true;
    while (passAgain) {
        passAgain = false;
        while (asksAgain(ScriptThreadBlock::kMain)) {
        }
        // Sub-threads are numbered kFirstSub through kSubThreadCount inclusive. The first one that
        // asks again ends the pass and sends control back to the main thread, so the sub-threads
        // after it wait for the next pass. The loop ends because each true from asksAgain raises
        // one thread's capped count.
        for (std::uint32_t n = ScriptThreadBlock::kFirstSub; n <= kSubThreadCount; ++n) {
            if (asksAgain(n)) {
                passAgain = true;
                break;
            }
        }
    }
    --updateDepth_;
    currentBlock_ = previousBlock;
}

// Sends the main thread of the loaded block to command n and starts it with that command's
// argument data. Before that, it runs a pending exit block and clears sub-threads without the keep
// flag, plus the exit thread.
void SYS_CScriptEngine::Restart(std::uint32_t n)
{
    if (threads_ == nullptr) {
        return;
    }
    ScriptThread& main = threads_->Main();
    // The exit block runs first, while the sub-threads still stand as they were.
    if (main.exitArmed != 0) {
        RunExitBlock(main);
    }
    ResetSubThreads(*threads_);
    ++main.jumpCount;
    // A command's restart sends the script it runs to another of its labels. The scripts that calls
    // from outside interrupted lie below it on the return stack, waiting for it to return: they
    // stay. A restart from outside starts everything anew.
    main.stackDepth = executing_ != nullptr ? InterruptedDepth(main) : 0;
    StartScriptThread(main, n, StartDataOf(n));
}

// Runs the armed exit block at once on the current block's exit thread, up to its first yield. The
// exit is disarmed before anything else, so a refusal here or a restart inside it does not run it
// twice.
void SYS_CScriptEngine::RunExitBlock(ScriptThread& main)
{
    const std::uint32_t index = main.exitIndex;
    main.exitArmed = 0;
    main.exitIndex = kNoIndex;
    // This bound caps exit blocks and routines that start each other.
    if (nesting_ >= kMaxNesting) {
        log::Error("script exit block at command " + std::to_string(index) + " not run: nested too deep");
        return;
    }
    ScriptThread* const savedExecuting = executing_;
    SYS_CScriptTarget* const savedTarget = currentTarget_;
    // With executing_ cleared, commands in the exit block see their calls as coming from outside.
    executing_ = nullptr;
    currentTarget_ = nullptr;

    ScriptThread& exit = CurrentBlock()->Exit();
    ++exit.jumpCount;
    exit.keepFlags = 0;
    StartScriptThread(exit, index, StartDataOf(index));
    ++nesting_;
    Execute(exit);
    --nesting_;

    executing_ = savedExecuting;
    currentTarget_ = savedTarget;
}

std::uint32_t SYS_CScriptEngine::JumpToEntry(std::uint32_t n)
{
    Restart(n);
    OnJump(kJumpRestart);
    return 1;
}

std::uint32_t SYS_CScriptEngine::JumpToLabel(std::u16string_view name)
{
    const std::optional<ScriptLabel> label = FindLabel(name);
    if (!label) {
        // An unknown label changes nothing and returns 0.
        return 0;
    }
    Restart(label->commandIndex);
    OnJump(kJumpRestart);
    return 1;
}

std::uint32_t SYS_CScriptEngine::Goto(std::uint32_t n, std::uint32_t restartHere)
{
    ScriptThread* thread = RunningThread();
    if (thread == nullptr) {
        return 0;
    }
    // A nonzero restartHere makes n the thread's new start point, so GetCurrentData and later
    // restarts use that command's data.
    if (restartHere != 0) {
        thread->startIndex = n;
        thread->startData = StartDataOf(n);
    }
    ContinueAt(*thread, n, kJumpGoto);
    return 1;
}

void SYS_CScriptEngine::ContinueAt(ScriptThread& thread, std::uint32_t n, int jumpKind)
{
    thread.programCounter = n;
    // Setting running revives a thread that was at rest or stopped by a fault.
    thread.running = 1;
    ResetConditions(thread);
    OnJump(jumpKind);
}

std::uint32_t SYS_CScriptEngine::Call(std::uint32_t n)
{
    ScriptThread* thread = RunningThread();
    if (thread == nullptr) {
        return 0;
    }
    // A thread at rest returns to nothing: what its stack and program counter still hold was left
    // by a run that a fault stopped.
    const bool atRest = thread->running == 0;
    if (atRest) {
        thread->stackDepth = 0;
    }
    // A command's call goes on after that command once it returns. A call from outside the script
    // (no command running) finds a running thread standing at the command it runs next, perhaps
    // one that waits: the return takes that command up again as it stood.
    const bool fromOutside = executing_ == nullptr && thread->running != 0;
    // The depth is checked before the write below, so the stack never receives an entry at
    // kReturnStackSize.
    if (thread->stackDepth >= kReturnStackSize) {
        const std::string why = "a call nests deeper than the " + std::to_string(kReturnStackSize) + "-entry return stack";
        // The script itself recursing runs away and is stopped; a call from outside (a road event met
        // while as many wait unfinished) is refused and leaves the running ones alone.
        if (fromOutside) {
            log::Error("script call to command " + std::to_string(n) + " from outside refused: " + why);
        } else {
            StopThreadOnFault(*thread, why);
        }
        return 0;
    }
    // The return entry is kNoIndex when the thread was at rest, or for a command's call made with
    // the program counter at 0; otherwise it is the current program counter.
    thread->returnStack[thread->stackDepth] =
        atRest || (thread->programCounter == 0 && !fromOutside) ? kNoIndex : thread->programCounter;
    // Only an outside call saves a resume point, with its first field 1, the waiting command's
    // framesOnCommand and both condition words. A command's call saves an empty one.
    thread->resumePoints[thread->stackDepth] =
        fromOutside ? ScriptResumePoint{1, thread->framesOnCommand, thread->conditionAnd, thread->conditionOr} : ScriptResumePoint{};
    ++thread->stackDepth;
    ++thread->jumpCount;
    ContinueAt(*thread, n, kJumpCall);
    return 1;
}

std::uint32_t SYS_CScriptEngine::Resume(std::uint32_t n, const ScriptResumePoint& point)
{
    ScriptThread* thread = RunningThread();
    if (thread == nullptr) {
        return 0;
    }
    // ContinueAt resets the conditions first, so the saved values written after it are the ones
    // that remain.
    ContinueAt(*thread, n, kJumpGoto);
    thread->framesOnCommand = point.framesOnCommand;
    thread->conditionAnd = point.conditionAnd;
    thread->conditionOr = point.conditionOr;
    // Makes Execute skip counting and advancing once, for the command that issued this Resume.
    // Unlike Goto and Call, this returns 0.
    thread->resuming = 1;
    return 0;
}

// Runs the routine at n to its first yield on the main thread of a temporary block, then puts back
// the engine's block, thread and target.
std::uint32_t SYS_CScriptEngine::RunRoutineNow(std::uint32_t n)
{
    if (n == kNoIndex) {
        return 0;
    }
    if (nesting_ >= kMaxNesting) {
        log::Error("script routine at command " + std::to_string(n) + " not run: nested too deep");
        return 0;
    }
    ScriptThreadBlock* const savedBlock = currentBlock_;
    ScriptThread* const savedExecuting = executing_;
    SYS_CScriptTarget* const savedTarget = currentTarget_;

    ScriptThreadBlock scratch;
    currentBlock_ = &scratch;
    // Pointing executing_ at the scratch main thread makes RunningThread pick it and makes Call
    // treat this as a command's call. It is cleared again before Execute.
    executing_ = &scratch.Main();
    Call(n);
    executing_ = nullptr;
    ++nesting_;
    // The scratch block is gone once this returns, so whatever the routine leaves waiting when it
    // yields is dropped.
    Execute(scratch.Main());
    --nesting_;

    currentBlock_ = savedBlock;
    executing_ = savedExecuting;
    currentTarget_ = savedTarget;
    return 1;
}

void SYS_CScriptEngine::StopScript()
{
    ScriptThreadBlock* block = CurrentBlock();
    if (block == nullptr) {
        return;
    }
    // The main thread's keep flag is ignored. Unlike ResetSubThreads, this leaves the exit thread
    // and the return stacks untouched.
    ScriptThread& main = block->Main();
    main.startData = nullptr;
    main.startIndex = 0;
    main.programCounter = 0;
    main.running = 0;
    main.keepFlags = 0;
    for (std::uint32_t n = ScriptThreadBlock::kFirstSub; n <= kSubThreadCount; ++n) {
        ScriptThread& sub = block->Sub(n);
        if ((sub.keepFlags & kKeepFlag) == 0) {
            sub.startData = nullptr;
            sub.startIndex = 0;
            sub.programCounter = 0;
            sub.running = 0;
            sub.keepFlags = 0;
        }
    }
}

void SYS_CScriptEngine::ResetSubThreads(ScriptThreadBlock& block)
{
    for (std::uint32_t n = ScriptThreadBlock::kFirstSub; n <= kSubThreadCount; ++n) {
        // Kept sub-threads survive; the exit thread is always cleared.
        if ((block.Sub(n).keepFlags & kKeepFlag) == 0) {
            ClearScriptThread(block.Sub(n));
        }
    }
    ClearScriptThread(block.Exit());
}

std::optional<ScriptLabel> SYS_CScriptEngine::FindLabel(std::u16string_view name) const
{
    const std::optional<script_package::LabelRecord> label =
        program_ != nullptr ? script_package::FindLabel(*program_, name) : std::nullopt;
    if (!label) {
        return std::nullopt;
    }
    return ScriptLabel{label->nameOffset, label->commandIndex};
}

ScriptArgs SYS_CScriptEngine::GetCurrentData() const
{
    if (threads_ == nullptr || threads_->Main().running == 0) {
        return {};
    }
    return ArgumentsOf(threads_->Main().startIndex);
}

// With a block of 0x100 bytes and an offset of 0x40, the arguments span 0xC0 bytes from blockStart
// + 0x40. An offset of 0 or one past the block gives empty arguments.
ScriptArgs SYS_CScriptEngine::ArgumentsOf(std::uint32_t n) const
{
    if (program_ == nullptr || program_->IsEmpty() || n >= program_->commandCount) {
        return {};
    }
    const std::uint32_t offset = ReadCommand(*program_, n).argumentOffset;
    if (offset == 0 || offset >= program_->blockSize) {
        return {};
    }
    return ScriptArgs(program_->blockStart + offset, program_->blockSize - offset);
}

const std::uint8_t* SYS_CScriptEngine::StartDataOf(std::uint32_t n) const
{
    return ArgumentsOf(n).Data();
}

// The running command's thread comes first, then the main thread of the block being updated, then
// the main thread of the loaded block.
ScriptThread* SYS_CScriptEngine::RunningThread()
{
    if (executing_ != nullptr) {
        return executing_;
    }
    if (currentBlock_ != nullptr) {
        return &currentBlock_->Main();
    }
    if (threads_ != nullptr) {
        return &threads_->Main();
    }
    return nullptr;
}

void SYS_CScriptEngine::StopThreadOnFault(ScriptThread& thread, std::string_view why)
{
    log::Error("script " + DescribeThread(thread) + " stopped at command " + std::to_string(thread.programCounter) +
               ": " + std::string(why));
    thread.running = 0;
    // Clearing the keep flag lets a later StopScript or ResetSubThreads clear this thread.
    // Clearing runAgain keeps Update from calling it again this frame.
    thread.keepFlags = 0;
    thread.yield = 1;
    thread.runAgain = 0;
}

std::string SYS_CScriptEngine::DescribeThread(const ScriptThread& thread) const
{
    // Threads are matched by address, searching the current block before the loaded one; a thread
    // in neither is named only "thread".
    for (const ScriptThreadBlock* block : {currentBlock_, threads_}) {
        if (block == nullptr) {
            continue;
        }
        for (std::uint32_t n = 0; n < ScriptThreadBlock::kCount; ++n) {
            if (&block->threads[n] != &thread) {
                continue;
            }
            if (n == ScriptThreadBlock::kMain) {
                return "main thread";
            }
            if (n == ScriptThreadBlock::kExit) {
                return "exit thread";
            }
            return "sub-thread " + std::to_string(n);
        }
    }
    return "thread";
}

}  // namespace vesk::utility::script
