// Parses arbitrary bytes as a script package and runs every block it holds for a few frames.
// With the first byte odd, the rest is wrapped as the commands of one block
// instead, so that random bytecode runs too. Nothing may crash, read outside
// the package or hang.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "framework/log/log.h"
#include "framework/memory/heaps.h"
#include "framework/utility/script/common_table.h"
#include "framework/utility/script/script_engine.h"
#include "framework/utility/script/script_services.h"
#include "framework/utility/script_package/script_package.h"
#include "platform/little_endian.h"

namespace {

using namespace vesk::utility;

// Each RunProgram call steps its engine this many frames from the start point, then one more frame
// for each label it jumps to.
constexpr int kFrames = 6;
// The command budget each FuzzEngine gets through SetCommandBudget in its constructor, so every
// engine runs under the same limit.
constexpr std::uint32_t kCommandBudget = 256;

// Stub services for the script commands: pad reads always succeed, FindAnimation gives no
// animation, sound and effect-parameter calls do nothing, and SpawnEffect returns the nonzero
// handle 1. One static instance is installed for every input.
class FuzzServices : public script::SYS_CScriptServices {
public:
    // The pad index is ignored, so every pad a script asks for reads the same fixed record, frame
    // after frame.
    bool GetPadState(std::uint32_t, script::ScriptPadState& out) override
    {
        out = pad;
        return true;
    }
    script::AnimationHandle FindAnimation(std::uint64_t, std::uint32_t) override { return nullptr; }
    void PlaySound(std::uint32_t, float) override {}
    std::uint64_t SpawnEffect(std::string_view, const float*, const float*, float) override { return 1; }
    void SetEffectParameter(std::uint64_t, std::uint32_t) override {}

    script::ScriptPadState pad{0x300, 0x1, 0x300, 0x2, {0.5f, 0.0f}, {0.0f, 0.0f}};
};

// Table 1: a command that runs a routine now, one that yields and one that
// asks for the pass again, so nesting and re-runs are reached too.
std::uint32_t Routine(script::SYS_CScriptEngine& engine, std::uint8_t, const script::ScriptArgs& args, std::uint16_t)
{
    // The routine number comes straight from the fuzzed arguments, so RunRoutineNow sees any
    // 32-bit value, including numbers past the end of the program.
    engine.RunRoutineNow(args.U32(0));
    return 1;
}
std::uint32_t Yield(script::SYS_CScriptEngine& engine, std::uint8_t mode, const script::ScriptArgs&, std::uint16_t)
{
    // Bit 0 of mode picks whether the pass is asked for again: mode 3 sets runAgain to 1, mode 2
    // sets it to 0. Either way the thread yields.
    engine.RunningThread()->yield = 1;
    engine.RunningThread()->runAgain = mode & 1;
    return 1;
}
// Installed as table 1 with a count of 2: index 0 is Routine and index 1 is Yield.
constexpr script::ScriptHandler kFuzzTable[] = {Routine, Yield};

// Tables, thread block and budget are all set in the constructor, before SetProgram. threads is a
// member, so the pointer given to SetThreads stays valid as long as the engine does.
class FuzzEngine : public script::SYS_CScriptEngine {
public:
    FuzzEngine()
    {
        SetCommandTable(0, script::GetCommonCommandTable());
        SetCommandTable(1, script::CommandTable{kFuzzTable, 2});
        SetThreads(&threads);
        SetCommandBudget(kCommandBudget);
    }
    void OnJump(int) override {}

    script::ScriptThreadBlock threads;
};

// A fresh engine for each call keeps threads and state from one start point out of the next.
void RunProgram(const script_package::ProgramRecord& program, std::uint32_t start)
{
    FuzzEngine engine;
    engine.SetProgram(&program);
    engine.JumpToEntry(start);
    for (int frame = 0; frame < kFrames; ++frame) {
        engine.Update();
    }
    // At most the first four labels are tried: for each, its name is read back, the engine jumps
    // to it and runs one frame.
    for (std::uint32_t i = 0; i < program.labelCount && i < 4; ++i) {
        const script_package::LabelRecord label = script_package::ReadLabel(program, i);
        std::u16string name;
        // The name is read as little-endian 16-bit units from nameOffset until a zero unit. The
        // bound keeps every read inside the block: with blockSize 10, a nameOffset of 8 reads one
        // unit and 9 reads none, leaving an empty name.
        for (std::uint64_t at = label.nameOffset; at + 2 <= program.blockSize; at += 2) {
            const char16_t unit = platform::ReadU16(program.blockStart + at);
            if (unit == 0) {
                break;
            }
            name += unit;
        }
        engine.JumpToLabel(name);
        engine.Update();
    }
}

// Wraps bytes as the command table of one block inside a valid package.
std::vector<std::uint8_t> WrapAsBlock(const std::uint8_t* data, std::size_t size)
{
    namespace format = script_package;
    // The block length counts every input byte, but the command count below truncates. With one
    // byte short of two commands, the count is 1 while the table length keeps all the bytes.
    const std::size_t blockSize = format::kBlockHeaderSize + size;
    // Zero-filled, so every header field not written below is 0.
    std::vector<std::uint8_t> bytes(format::kPackageHeaderSize + format::kEntrySize + blockSize, 0);
    // Writes value as four little-endian bytes: 0x01020304 becomes 04 03 02 01.
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    };
    // Layout: package header, then the single entry right after it, then the block right after the
    // entry.
    const std::size_t entry = format::kPackageHeaderSize;
    const std::size_t block = entry + format::kEntrySize;
    put(format::kPackageMarkOffset, format::kPackageMark);
    put(format::kPackageVersionOffset, format::kPackageVersion);
    put(format::kEntryCountOffset, 1);
    put(format::kEntryTableOffsetOffset, format::kPackageHeaderSize);
    put(entry + format::kEntryBlockSizeOffset, static_cast<std::uint32_t>(blockSize));
    put(entry + format::kEntryBlockOffsetOffset, static_cast<std::uint32_t>(block));
    put(block, format::kBlockMagic);
    put(block + format::kHeaderLengthOffset, format::kBlockHeaderSize);
    put(block + format::kCommandCountOffset, static_cast<std::uint32_t>(size / format::kCommandSize));
    put(block + format::kCommandTableLengthOffset, static_cast<std::uint32_t>(size));
    // With size 0 the source points just past the input, so the copy is skipped.
    if (size != 0) {
        std::memcpy(bytes.data() + block + format::kBlockHeaderSize, data, size);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static because its address is handed to SetScriptServices once and must stay valid for every
    // later input.
    static FuzzServices services;
    // Runs on the first call only: it silences logging and installs the services.
    static const bool quiet = [] {
        vesk::log::SetSink([](vesk::log::Level, std::string_view) {});
        script::SetScriptServices(&services);
        return true;
    }();
    (void)quiet;

    // Input 01 AA BB becomes a one-block package whose commands are AA BB. Input 02 AA BB is
    // parsed whole as a package, first byte included.
    std::vector<std::uint8_t> bytes = size > 0 && (data[0] & 1) != 0 ? WrapAsBlock(data + 1, size - 1)
                                                                    : std::vector<std::uint8_t>(data, data + size);
    // An empty input still gets a one-byte buffer, so the parser is handed a real pointer with
    // size 0.
    void* image = vesk::memory::MainHeapAlloc(bytes.empty() ? 1 : bytes.size());
    if (image == nullptr) {
        return 0;
    }
    if (!bytes.empty()) {
        std::memcpy(image, bytes.data(), bytes.size());
    }
    script_package::UTL_CManager package;
    // A result of 0 means the package was rejected.
    if (package.ParseScriptPackage(image, bytes.size(), "fuzz.pac") == 0) {
        return 0;
    }
    // At most four entries are run, each from command 0 and from its middle command: a
    // commandCount of 7 also starts at 3.
    for (std::uint32_t i = 0; i < package.GetEntryCount() && i < 4; ++i) {
        const script_package::ProgramRecord& program = package.GetEntry(i).program;
        if (!program.IsEmpty()) {
            RunProgram(program, 0);
            RunProgram(program, program.commandCount / 2);
        }
    }
    return 0;
}
