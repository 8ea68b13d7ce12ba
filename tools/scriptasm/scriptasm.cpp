// scriptasm: assembles one script source into a script package.
//   scriptasm -d common.def [-d table.def ...] [-s symbols ...] -o out.pac source.vss
// A symbol file names numbers that the source may write by name ("name value" a line); the
// package's kind comes from the source's '.kind' line.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/script_assembler.h"
#include "tools/common/script_tool_options.h"
#include "tools/common/whole_file.h"

int main(int argc, char** argv)
{
    using namespace vesk::tools::script;
    ScriptToolOptions options;
    if (!ParseScriptToolOptions(argc, argv, options) || options.output.empty()) {
        std::fprintf(stderr, "usage: scriptasm -d DEFS [-d DEFS ...] [-s SYMBOLS ...] -o OUTPUT.pac SOURCE\n");
        return 2;
    }
    CommandSet commands;
    if (!LoadCommandSet(options, commands)) {
        return 1;
    }
    const auto source = ::tools::ReadTextFile(options.input);
    if (!source) {
        std::fprintf(stderr, "%s\n", PrintableLine(Diagnostic{options.input, 0, "cannot read the source"}).c_str());
        return 1;
    }
    const AssemblyResult result = AssembleScript(*source, options.input, commands);
    for (const Diagnostic& error : result.errors) {
        std::fprintf(stderr, "%s\n", PrintableLine(error).c_str());
    }
    if (!result.Ok()) {
        return 1;
    }
    return ::tools::WriteWholeFile(options.output, result.package, ::tools::MissingFolders::Refuse) ? 0 : 1;
}
