// A script source as the assembler reads it: its lines, with the files it includes in their places.
//
//     .include "route_common.vsi"   ; that file's lines here, the name taken from this file's folder
//
// A line's errors name the file and line it was written on, and the '.include' lines that brought
// that file in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/script_diagnostic.h"

namespace vesk::tools::script {

// Includes nest no deeper than this: a chain this long is a mistake, not a source.
inline constexpr int kMaxIncludeDepth = 16;
// What the '.include' lines of one source may read in all, each file counted as often as it is
// included: files that include others many times over would otherwise multiply without end.
inline constexpr int kMaxIncludedFiles = 1024;
inline constexpr std::uintmax_t kMaxIncludedBytes = 4u << 20;

// A line of one of the files: the file's index in ExpandedSource::files, and its 1-based number.
struct SourcePlace {
    int file = 0;
    int line = 0;
};

struct ExpandedSource {
    struct File {
        std::string name;              // the source's own name, or the including file's folder joined with the name
        std::filesystem::path opened;  // the same file however it was named, to find a file including itself
        SourcePlace includedAt;        // the '.include' line; none for the source itself (file 0)
    };
    struct Line {
        std::string text;
        SourcePlace place;
    };

    std::vector<File> files;  // files[0] is the source itself
    std::vector<Line> lines;  // every line but the '.include' lines, in assembly order
    Diagnostics errors;       // the '.include' lines that could not be followed
    SourcePlace end;          // the source's own last line, for errors of the whole source

    // "file:line" of a place.
    std::string Where(SourcePlace place) const;
    // An error at a place: its file and line, and "(included from file:line, ...)" for an included file.
    Diagnostic ErrorAt(SourcePlace place, const std::string& message) const;
};

// The source's lines with every '.include' line replaced by the named file's lines. A file that
// cannot be read, includes itself through others or nests too deep is an error at its '.include'
// line, and adds no lines. So is the first file past kMaxIncludedFiles or kMaxIncludedBytes; the
// '.include' lines after it are passed over.
ExpandedSource ExpandIncludes(std::string_view source, std::string_view fileName);

}  // namespace vesk::tools::script
