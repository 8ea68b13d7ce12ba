// Reading definition files into a command set, and its lookups by mnemonic and by table and slot.
#include "tools/common/script_commands.h"

#include <optional>

#include "tools/common/text_lines.h"
#include "tools/common/whole_file.h"

namespace vesk::tools::script {
namespace {

// Splits on spaces, tabs and carriage returns, and a '#' ends the line even inside a word. For
// example, "  wait 3#x" gives {"wait", "3"}.
std::vector<std::string> SplitWords(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        if (i >= line.size() || line[i] == '#') {
            break;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
            ++i;
        }
        words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// The first character must be a letter or '_'; later ones may also be digits or '.'. So
// "snd.play_2" passes, while "2x" and "a-b" fail.
bool IsMnemonic(std::string_view word)
{
    if (word.empty() || !((word[0] >= 'a' && word[0] <= 'z') || (word[0] >= 'A' && word[0] <= 'Z') || word[0] == '_')) {
        return false;
    }
    for (const char c : word) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The table goes in bits 16 and up and the slot fills the low 16 bits, so each table and slot pair
// gets its own key. For example, table 3 slot 0x12 gives 0x30012.
std::uint32_t CodeKey(std::uint8_t table, std::uint16_t slot)
{
    return (static_cast<std::uint32_t>(table) << 16) | slot;
}

}  // namespace

// The disassembler matches this against a nonzero argument offset: a definition with any Data
// argument needs argument data, and one without needs none.
bool CommandDef::HasDataArguments() const
{
    for (const ArgSpec& spec : args) {
        if (spec.place == ArgPlace::Data) {
            return true;
        }
    }
    return false;
}

bool CommandSet::LoadFile(const std::string& path, Diagnostics& errors)
{
    const std::optional<std::string> text = ::tools::ReadTextFile(path);
    if (!text) {
        errors.push_back({path, 0, "cannot read the definition file"});
        return false;
    }
    return Parse(*text, path, errors);
}

// Each nonblank line is a name, one space, and a number. Only errors added by this call decide the
// result, so earlier errors in the list don't make it fail.
bool CommandSet::LoadSymbolFile(const std::string& path, Diagnostics& errors)
{
    const std::optional<std::string> text = ::tools::ReadTextFile(path);
    if (!text) {
        errors.push_back({path, 0, "cannot read the symbol file"});
        return false;
    }
    const std::size_t errorsBefore = errors.size();
    ::tools::TextLines lines(*text);
    std::string_view line;
    while (lines.Next(line)) {
        const int lineNumber = lines.Number();
        // The value is parsed before the blank-line check, but a blank line has no space, so
        // nothing is parsed for it.
        const std::size_t space = line.find(' ');
        const std::optional<std::int64_t> value =
            space == std::string_view::npos ? std::nullopt : ParseInteger(line.substr(space + 1));
        if (line.empty()) continue;
        // A line that starts with a space, has no space at all, or has an unreadable number after
        // the first space is reported and skipped; later lines are still read.
        if (space == 0 || !value) {
            errors.push_back({path, lineNumber, "expected a name and a number"});
            continue;
        }
        DefineSymbol(std::string(line.substr(0, space)), *value);
    }
    return errors.size() == errorsBefore;
}

// Returns nullopt for a name that no symbol file defined.
std::optional<std::int64_t> CommandSet::FindSymbol(std::string_view name) const
{
    const auto found = symbols_.find(name);
    return found == symbols_.end() ? std::nullopt : std::optional<std::int64_t>(found->second);
}

// Reads one table's definitions. The first nonblank line must be "table N"; each later line is
// "mnemonic slot mode arguments...". A bad line is reported and skipped, and reading goes on.
// Returns true only if this call added no errors.
bool CommandSet::Parse(std::string_view text, std::string_view fileName, Diagnostics& errors)
{
    const std::size_t errorsBefore = errors.size();
    const std::string file(fileName);
    // -1 means no 'table' line has been accepted yet.
    int table = -1;
    ::tools::TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const int lineNumber = lines.Number();
        const std::vector<std::string> words = SplitWords(line);
        if (words.empty()) {
            continue;
        }
        const auto fail = [&](const std::string& message) { errors.push_back({file, lineNumber, message}); };

        if (words[0] == "table") {
            const std::optional<std::int64_t> number = words.size() == 2 ? ParseInteger(words[1]) : std::nullopt;
            // A second 'table' line is an error even when it repeats the same number.
            if (table >= 0) {
                fail("a definition file holds one table");
            } else if (!number || *number < 0 || *number > 7) {
                fail("'table' takes a table number from 0 to 7");
            } else if (const auto known = tableFiles_.find(static_cast<std::uint8_t>(*number));
                       known != tableFiles_.end()) {
                fail("table " + std::to_string(*number) + " is already defined by " + known->second);
            } else {
                table = static_cast<int>(*number);
                tableFiles_[static_cast<std::uint8_t>(table)] = file;
            }
            continue;
        }
        if (table < 0) {
            fail("the file must name its table first ('table N')");
            continue;
        }
        if (words.size() < 3) {
            fail("a definition is: mnemonic slot mode arguments...");
            continue;
        }
        CommandDef def;
        def.mnemonic = words[0];
        def.table = static_cast<std::uint8_t>(table);
        def.file = file;
        def.line = lineNumber;
        if (!IsMnemonic(def.mnemonic)) {
            fail(Quoted(def.mnemonic) + " is not a mnemonic (letters, digits, '_' and '.', not first a digit)");
            continue;
        }
        // byName_ spans every loaded file, so a mnemonic must be unique across all tables, not
        // just within this file.
        if (const auto known = byName_.find(def.mnemonic); known != byName_.end()) {
            fail("mnemonic '" + def.mnemonic + "' is already defined at " + known->second->file + ":" +
                 std::to_string(known->second->line));
            continue;
        }
        const std::optional<std::int64_t> slot = ParseInteger(words[1]);
        if (!slot || *slot < 0 || *slot > 0xFFFF) {
            fail("slot '" + words[1] + "' is not a number from 0 to 65535");
            continue;
        }
        def.slot = static_cast<std::uint16_t>(*slot);
        // With '*', the mode is taken from the one 'mode:' argument; with a number, no argument
        // may set the mode (checked below).
        if (words[2] == "*") {
            def.modeFromArgument = true;
        } else {
            const std::optional<std::int64_t> mode = ParseInteger(words[2]);
            if (!mode || *mode < 0 || *mode > 0xFF) {
                fail("mode '" + words[2] + "' is not '*' or a number from 0 to 255");
                continue;
            }
            def.mode = static_cast<std::uint8_t>(*mode);
        }
        bool argumentsOk = true;
        int modeArguments = 0;
        int operandArguments = 0;
        // The first argument spec that fails to parse drops the whole definition.
        for (std::size_t i = 3; i < words.size(); ++i) {
            std::string error;
            const std::optional<ArgSpec> spec = ParseArgSpec(words[i], error);
            if (!spec) {
                fail(error);
                argumentsOk = false;
                break;
            }
            modeArguments += spec->place == ArgPlace::Mode;
            operandArguments += spec->place == ArgPlace::Operand;
            def.args.push_back(*spec);
        }
        if (!argumentsOk) {
            continue;
        }
        if (modeArguments != (def.modeFromArgument ? 1 : 0)) {
            fail(def.modeFromArgument ? "mode '*' needs exactly one 'mode:' argument"
                                      : "a 'mode:' argument needs mode '*'");
            continue;
        }
        if (operandArguments > 1) {
            fail("at most one argument goes to the operand");
            continue;
        }
        defs_.push_back(std::move(def));
        // The indexes point at the element just stored in defs_, not at the local def, whose
        // contents were moved.
        const CommandDef* stored = &defs_.back();
        byName_[stored->mnemonic] = stored;
        // Several definitions may share one table and slot, for example with different fixed
        // modes. They are kept in load order, which is the order the disassembler tries them.
        byCode_[CodeKey(stored->table, stored->slot)].push_back(stored);
    }
    // The "names no table" error is added only when nothing else failed. A file whose lines all
    // came before any 'table' line already has one error per line.
    if (table < 0 && errors.size() == errorsBefore) {
        errors.push_back({file, lines.Number(), "the file names no table ('table N')"});
    }
    return errors.size() == errorsBefore;
}

// Returns nullptr for an unknown mnemonic.
const CommandDef* CommandSet::Find(std::string_view mnemonic) const
{
    const auto found = byName_.find(mnemonic);
    return found != byName_.end() ? found->second : nullptr;
}

// A code with no definitions returns a static empty list, so callers can loop over the result
// without checking it.
const std::vector<const CommandDef*>& CommandSet::FindByCode(std::uint8_t table, std::uint16_t slot) const
{
    static const std::vector<const CommandDef*> kNone;
    const auto found = byCode_.find(CodeKey(table, slot));
    return found != byCode_.end() ? found->second : kNone;
}

}  // namespace vesk::tools::script
