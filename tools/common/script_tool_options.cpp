// The script tools' command line, and the command set loaded from its definition files.
#include "tools/common/script_tool_options.h"

#include <cstdio>
#include <string_view>

namespace vesk::tools::script {

bool ParseScriptToolOptions(int argc, char** argv, ScriptToolOptions& options)
{
    // Reads arguments left to right. -d and -s may repeat. A later -o replaces an earlier one.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "-d" || argument == "-s") && i + 1 < argc) {
            (argument == "-d" ? options.definitionFiles : options.symbolFiles).emplace_back(argv[++i]);
        } else if (argument == "-o" && i + 1 < argc) {
            options.output = argv[++i];
        } else if (options.input.empty() && !argument.starts_with("-")) {
            options.input = argument;
        } else {
            // A flag at the end without its value, or a second input, lands here and returns at
            // once, so options may be left partly filled.
            return false;
        }
    }
    // Output may stay empty.
    return !options.definitionFiles.empty() && !options.input.empty();
}

bool LoadCommandSet(const ScriptToolOptions& options, CommandSet& commands)
{
    Diagnostics errors;
    // Every definition file loads before any symbol file. Errors are gathered across all files, so
    // each file is still tried after one fails.
    for (const std::string& file : options.definitionFiles) {
        commands.LoadFile(file, errors);
    }
    for (const std::string& file : options.symbolFiles) {
        commands.LoadSymbolFile(file, errors);
    }
    for (const Diagnostic& error : errors) {
        std::fprintf(stderr, "%s\n", PrintableLine(error).c_str());
    }
    return errors.empty();
}

}  // namespace vesk::tools::script
