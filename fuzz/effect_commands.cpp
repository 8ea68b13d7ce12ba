// Random effect-script commands of the common and graphic tables with random arguments, run on the script-graphic engine for a few frames: no crash, no hang, and no object left listed once all are killed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/utility/script/common_table.h"
#include "framework/utility/script_graphic/script_engine.h"
#include "framework/utility/script_package/script_package.h"
#include "fuzz/quiet_log.h"
#include "fuzz/registration_input.h"

namespace {

using registration_fuzz::InputReader;
using vesk::utility::script_graphic::UTL_CObjectBase;
using vesk::utility::script_graphic::UTL_CObjectScript;
using vesk::utility::script_graphic::UTL_CScriptEngine;

constexpr int kFrames = 30;
// Five times the longest script: a script that runs longer is taken to hang and stopped. Every object spends it
// on each of its threads in a frame, so a small budget keeps a run of thousands of objects short.
constexpr std::uint32_t kCommandBudget = 1u << 8;

// A package of commands drawn from the input: a slot of either table or just past it.
std::unique_ptr<vesk::utility::script_package::UTL_CManager> PackageOfInput(const uint8_t* data, size_t size)
{
    InputReader in(data, size);
    return registration_fuzz::ParsePackage(registration_fuzz::RunPackageFromInput(
        in, vesk::utility::script::kCommonTableSize + 1, UTL_CScriptEngine::kTableSize + 1, u"end"));
}

// One engine for the run, as the game keeps an engine from effect to effect: each input's Init takes back to the
// pools what the last one listed. Never freed, as the objects of its pools outlive the inputs.
UTL_CScriptEngine& Engine()
{
    static UTL_CScriptEngine& engine = *new UTL_CScriptEngine;
    return engine;
}

}  // namespace

// The engine's pools filled to the most objects it lists, and a line of them, each the child of the last, run for
// a frame: a script that fills the engine so would otherwise make thousands of objects, and grow their lists,
// inside the time one input is given.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_support::QuietLog();
    const auto package = PackageOfInput(nullptr, 0);
    if (package == nullptr) std::abort();
    UTL_CScriptEngine& engine = Engine();
    engine.Init(package->FindProgram(1));
    engine.SetCommandBudget(kCommandBudget);
    UTL_CObjectBase* last = nullptr;
    while (UTL_CObjectScript* made = engine.CreateScriptObject(u"", 0, last)) last = made;
    engine.RunFramePasses();
    engine.DrawAllPriorities();
    engine.KillAll();
    while (engine.CreateSpriteObject(u"", 0, 0, nullptr) != nullptr) {}
    engine.KillAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto package = PackageOfInput(data, size);
    if (package == nullptr) return 0;

    UTL_CScriptEngine& engine = Engine();
    engine.Init(package->FindProgram(1));
    engine.SetCommandBudget(kCommandBudget);
    if (engine.CreateScriptObject(u"root", 0, nullptr) == nullptr) std::abort();
    for (int frame = 0; frame < kFrames && engine.ObjectCount() != 0; ++frame) {
        engine.RunFramePasses();
        engine.DrawAllPriorities();
        if (engine.ObjectCount() > UTL_CScriptEngine::kMaxObjects) std::abort();
        // A script that filled the engine has shown it refused the rest; more frames of thousands of objects
        // would only slow the run.
        if (engine.ObjectCount() == UTL_CScriptEngine::kMaxObjects) break;
    }
    engine.KillAll();
    if (engine.ObjectCount() != 0) std::abort();
    return 0;
}
