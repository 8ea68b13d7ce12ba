// Script sources read line by line, each '.include' line replaced by the lines of the file it names.
#include "tools/common/script_source.h"

#include <optional>
#include <system_error>

#include "tools/common/script_lexer.h"
#include "tools/common/script_text.h"
#include "tools/common/text_lines.h"
#include "tools/common/whole_file.h"

namespace vesk::tools::script {
namespace {

// The same file however it is named, so that a file reached again through "../" is known.
std::filesystem::path Opened(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path opened = std::filesystem::weakly_canonical(path, error);
    return error ? path.lexically_normal() : opened;
}

class Expander {
public:
    explicit Expander(ExpandedSource& result) : result_(result) {}

    void Read(std::string_view text, int file)
    {
        if (text.starts_with("\xEF\xBB\xBF")) {
            text.remove_prefix(3);  // a UTF-8 byte-order mark
        }
        ::tools::TextLines lines(text);
        std::string_view line;
        while (lines.Next(line)) {
            const SourcePlace place{file, lines.Number()};
            if (!Include(line, place)) {
                result_.lines.push_back({std::string(line), place});
            }
        }
        if (file == 0) {
            result_.end = {0, lines.Number()};
        }
    }

private:
    void Fail(SourcePlace place, const std::string& message) { result_.errors.push_back(result_.ErrorAt(place, message)); }

    // Whether the line is an '.include' line; the named file's lines are read in its place.
    // Any other line, one the lexer refuses too, goes to the assembler as it is.
    bool Include(std::string_view line, SourcePlace at)
    {
        std::string error;
        const std::optional<std::vector<Token>> tokens = TokenizeLine(line, error);
        if (!tokens || tokens->empty() || !tokens->front().IsWord() || tokens->front().text != ".include") {
            return false;
        }
        if (boundPassed_) {
            return true;  // said once, at the include that passed the bound
        }
        if (tokens->size() != 2 || (*tokens)[1].kind != Token::Kind::String) {
            Fail(at, "'.include' takes one quoted file name, such as \"route_common.vsi\"");
            return true;
        }
        const std::optional<std::string> name = DecodeAsciiLiteral((*tokens)[1].text, error);
        if (!name) {
            Fail(at, "'.include': " + error);
            return true;
        }
        const std::filesystem::path path = (std::filesystem::path(result_.files[at.file].name).parent_path() / *name).lexically_normal();
        const std::filesystem::path opened = Opened(path);
        // Up the chain of files that included this one: none may be the named file, nor too many.
        int depth = 1;
        for (int file = at.file;; file = result_.files[file].includedAt.file) {
            if (result_.files[file].opened == opened) {
                Fail(at, "'.include': " + path.string() + " is already being read here: the includes form a cycle");
                return true;
            }
            if (file == 0) break;
            ++depth;
        }
        if (depth > kMaxIncludeDepth) {
            Fail(at, "'.include': " + path.string() + " nests deeper than " + std::to_string(kMaxIncludeDepth) + " includes");
            return true;
        }
        std::error_code fileError;
        // Only a plain file: a device named by mistake could be read without end.
        const bool plainFile = std::filesystem::is_regular_file(path, fileError);
        const std::uintmax_t size = plainFile ? std::filesystem::file_size(path, fileError) : 0;
        if (!plainFile || fileError) {
            Fail(at, "'.include': cannot read " + path.string());
            return true;
        }
        if (++includedFiles_ > kMaxIncludedFiles || size > kMaxIncludedBytes - includedBytes_) {
            Fail(at, "'.include': " + path.string() + " would take the included files past " +
                     std::to_string(kMaxIncludedFiles) + " files or " + std::to_string(kMaxIncludedBytes) + " bytes");
            boundPassed_ = true;
            return true;
        }
        includedBytes_ += size;
        const std::optional<std::string> text = ::tools::ReadTextFile(path);
        if (!text) {
            Fail(at, "'.include': cannot read " + path.string());
            return true;
        }
        result_.files.push_back({path.string(), opened, at});
        Read(*text, static_cast<int>(result_.files.size()) - 1);
        return true;
    }

    ExpandedSource& result_;
    int includedFiles_ = 0;
    std::uintmax_t includedBytes_ = 0;
    bool boundPassed_ = false;
};

}  // namespace

std::string ExpandedSource::Where(SourcePlace place) const
{
    return files[place.file].name + ":" + std::to_string(place.line);
}

Diagnostic ExpandedSource::ErrorAt(SourcePlace place, const std::string& message) const
{
    Diagnostic error{files[place.file].name, place.line, message};
    for (int file = place.file; file != 0; file = files[file].includedAt.file) {
        error.message += (file == place.file ? " (included from " : ", ") + Where(files[file].includedAt);
    }
    if (place.file != 0) {
        error.message += ')';
    }
    return error;
}

ExpandedSource ExpandIncludes(std::string_view source, std::string_view fileName)
{
    ExpandedSource result;
    result.files.push_back({std::string(fileName), Opened(std::filesystem::path(fileName)), {}});
    Expander(result).Read(source, 0);
    return result;
}

}  // namespace vesk::tools::script
