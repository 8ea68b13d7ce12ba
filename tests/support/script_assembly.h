// Script packages assembled from source with the data set's definition files, for tests of script-driven code,
// and the data set's script sources read as the assembler reads them.
#pragma once

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "framework/memory/heaps.h"
#include "framework/utility/script_package/script_package.h"
#include "tests/support/build_paths.h"
#include "tools/common/script_assembler.h"
#include "tools/common/script_commands.h"
#include "tools/common/script_source.h"
#include "tools/common/whole_file.h"

namespace support {

// A definition file of data/script/defs.
inline std::string DefinitionPath(std::string_view name)
{
    return (SourceRoot() / "data/script/defs" / name).string();
}

// common.def plus the given table files.
inline vesk::tools::script::CommandSet LoadDefinitions(std::initializer_list<std::string_view> tables)
{
    vesk::tools::script::CommandSet commands;
    vesk::tools::script::Diagnostics errors;
    commands.LoadFile(DefinitionPath("common.def"), errors);
    for (std::string_view table : tables) {
        commands.LoadFile(DefinitionPath(table), errors);
    }
    for (const auto& error : errors) {
        ADD_FAILURE() << error.ToString();
    }
    return commands;
}

// The package of a source; a failure names each assembler error. The test reads the script's
// variables itself, so one the script sets for the test alone is no fault.
inline std::vector<std::uint8_t> AssemblePackage(std::string_view source, std::initializer_list<std::string_view> tables)
{
    const auto result = vesk::tools::script::AssembleScript(source, "test.vss", LoadDefinitions(tables), {.unreadVariables = false});
    for (const auto& error : result.errors) {
        ADD_FAILURE() << error.ToString();
    }
    return result.package;
}

// A source of data/script as the assembler reads it: its lines, with the files it includes in their
// places, each line knowing the file and line it was written on.
inline vesk::tools::script::ExpandedSource ReadDataScript(std::string_view name)
{
    const std::string path = (SourceRoot() / "data/script" / name).string();
    const std::optional<std::string> text = tools::ReadTextFile(path);
    EXPECT_TRUE(text.has_value()) << path;
    vesk::tools::script::ExpandedSource source = vesk::tools::script::ExpandIncludes(text.value_or(""), path);
    for (const auto& error : source.errors) {
        ADD_FAILURE() << error.ToString();
    }
    return source;
}

// A parsed package of a source with one entry, id 1, for an engine to run.
class ParsedPackage {
public:
    ParsedPackage(std::string_view source, std::initializer_list<std::string_view> tables)
    {
        const std::vector<std::uint8_t> bytes = AssemblePackage(source, tables);
        void* image = vesk::memory::MainHeapAlloc(bytes.size());
        std::memcpy(image, bytes.data(), bytes.size());
        EXPECT_EQ(manager_.ParseScriptPackage(image, bytes.size(), "test.pac"), 1);
    }
    const vesk::utility::script_package::ProgramRecord* Program() const { return manager_.FindProgram(1); }

private:
    vesk::utility::script_package::UTL_CManager manager_;
};

}  // namespace support
