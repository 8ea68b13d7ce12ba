// The setting script engine and the static-database load of the start-up.
#include "game/services/data/setting_script.h"

#include <cstring>
#include <string>

#include "framework/file/heap_block.h"
#include "framework/file/resource_file.h"
#include "framework/log/log.h"
#include "framework/utility/script/common_table.h"
#include "game/services/data/registration.h"

namespace {

using vesk::utility::script::GetCommonCommandTable;

// Logs an error naming the package path and the reason. Each caller returns false right after it,
// so the registration script never runs.
void ReportUnusable(std::string_view why)
{
    vesk::log::Error("static database: " + std::string(kStaticDatabasePackagePath) + " " + std::string(why) +
                     "; the database stays empty");
}

}  // namespace

GAME_CScriptSetting::GAME_CScriptSetting(GAME_CStaticDatabase* database) : database_(database)
{
    SetThreads(&threads_);
    SetCommandBudget(kRegistrationCommandBudget);
}

// Clears the threads and program and installs both command tables (0 common, 1 static database)
// before any check, so a failed load keeps no program from an earlier package. The program is
// entry 0 of the parsed package. A null image, a parse result of 0, no entries or an empty first
// program each log and give false.
bool GAME_CScriptSetting::TakePackage(void* image, std::size_t size)
{
    threads_.Clear();
    SetProgram(nullptr);
    SetCommandTable(0, GetCommonCommandTable());
    SetCommandTable(1, GetStaticDatabaseCommandTable());
    if (image == nullptr) {
        package_.Release();
        ReportUnusable("could not be read");
        return false;
    }
    if (package_.ParseScriptPackage(image, size, kStaticDatabasePackagePath) == 0) {
        ReportUnusable("is not a script package");
        return false;
    }
    if (package_.GetEntryCount() == 0 || package_.GetEntry(0).program.IsEmpty()) {
        ReportUnusable("holds no script");
        return false;
    }
    SetProgram(&package_.GetEntry(0).program);
    return true;
}

bool GAME_CScriptSetting::LoadStaticDatabaseScript()
{
    std::size_t size = 0;
    void* image = vesk::file::ReadResourceFile(nullptr, kStaticDatabasePackagePath, &size);
    return TakePackage(image, size);
}

bool GAME_CScriptSetting::LoadStaticDatabaseScriptFromMemory(std::span<const std::uint8_t> bytes)
{
    // An empty span allocates nothing, so TakePackage reports the package as unreadable. Otherwise
    // the bytes are copied into a file block, giving TakePackage the same kind of image a file
    // read gives.
    void* image = bytes.empty() ? nullptr : vesk::file::AllocateFileBlock(nullptr, bytes.size());
    if (image != nullptr) {
        std::memcpy(image, bytes.data(), bytes.size());
    }
    return TakePackage(image, bytes.size());
}

bool GAME_CScriptSetting::RunRegistration()
{
    // Needs a program set by a successful load. A missing program or a failed jump to the
    // registration label leaves the database unfilled.
    if (GetProgram() == nullptr || JumpToLabel(kRegistrationLabel) == 0) {
        vesk::log::Error("static database: " + std::string(kStaticDatabasePackagePath) +
                         " has no registration label; the database stays empty");
        return false;
    }
    Update();
    return true;
}

bool RunStaticDatabaseScript(GAME_CStaticDatabase& database)
{
    // The engine lives only for this call. The && runs registration only after the package loaded.
    GAME_CScriptSetting engine(&database);
    return engine.LoadStaticDatabaseScript() && engine.RunRegistration();
}
