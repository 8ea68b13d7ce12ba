// The script assembler: statements, labels and exports of a source turned into a script package.
#include "tools/common/script_assembler.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/little_endian.h"
#include "tools/common/script_diagnostic.h"
#include "tools/common/script_lexer.h"
#include "tools/common/script_package_writer.h"
#include "tools/common/script_source.h"
#include "tools/common/script_text.h"

namespace vesk::tools::script {
namespace {

// One statement of an entry as read, kept unencoded until every label of the entry is known. A
// statement with a definition keeps exactly as many tokens as the definition has arguments; a
// '.raw' statement keeps its data words as tokens, each later encoded as an i32, while its table,
// slot, mode and operand already sit in fixed.
struct SourceCommand {
    SourcePlace place;
    const CommandDef* def = nullptr;  // null for markers and raw commands
    std::vector<Token> args;          // the definition's arguments, or raw data words
    BlockCommand fixed;               // markers and raw commands
};

// One row of the entry's label table. A quoted label definition fills index with its marker's
// command index at once; a '.export' leaves index empty and keeps reference, which is resolved
// only when the entry is encoded, so it may name a label written further down.
struct SourceLabelName {
    std::u16string name;
    std::optional<std::uint32_t> index;  // exported label definition
    Token reference;                     // .export
    SourcePlace place;
};

// The index is that of the marker command AddMarker appended for the label, not of the statement
// after it.
struct LocalLabel {
    std::uint32_t index = 0;
    SourcePlace place;
};

// Collects everything between one '.entry' and the next. Local labels and quoted names are
// separate namespaces: a word label and a quoted label with the same spelling never clash, and
// only names goes into the package.
struct SourceEntry {
    std::uint32_t id = 0;
    std::vector<SourceCommand> commands;
    std::map<std::string, LocalLabel, std::less<>> locals;
    std::vector<SourceLabelName> names;  // label-table order
};

// Accepts a word whose first character is an ASCII letter or '_' and whose others are letters,
// digits, '_' or '.'; for example "loop.2" passes, while "2loop" and "" fail.
bool IsIdentifier(std::string_view word)
{
    if (word.empty() || !((word[0] >= 'a' && word[0] <= 'z') || (word[0] >= 'A' && word[0] <= 'Z') || word[0] == '_')) {
        return false;
    }
    for (const char c : word) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.')) {
            return false;
        }
    }
    return true;
}

// Reads the whole expanded source first, then checks and encodes each entry, so labels and exports
// may be used before the line that defines them. Errors pile up in errors_ instead of stopping the
// run, and a package is written only when none was recorded.
class Assembler {
public:
    Assembler(std::string_view fileName, const CommandSet& commands, const AssemblyChecks& checks)
        : file_(fileName), commands_(commands), checks_(checks)
    {
    }

    // ExpandIncludes must run before anything calls Fail, because Fail builds its message from
    // source_. Entries are still encoded when errors exist, so one run reports every faulty
    // argument, not just the first.
    AssemblyResult Run(std::string_view text)
    {
        source_ = ExpandIncludes(text, file_);
        errors_ = source_.errors;
        for (const ExpandedSource::Line& line : source_.lines) {
            ReadLine(line.text, line.place);
        }
        // The game refuses a package without entries, so the assembler does not write one.
        if (entries_.empty() && errors_.empty()) {
            Fail(source_.end, "the source defines no '.entry'; a package needs at least one");
        }
        std::vector<PackageEntry> entries;
        for (const SourceEntry& entry : entries_) {
            CheckVariablesAreSetAndRead(entry);
            entries.push_back(Encode(entry));
        }
        AssemblyResult result;
        result.errors = std::move(errors_);
        if (result.errors.empty()) {
            result.package = WriteScriptPackage(entries, kind_);
        }
        return result;
    }

private:
    // Records a diagnostic and returns; every caller goes on or returns by itself, which is how
    // one run collects many errors.
    void Fail(SourcePlace place, const std::string& message) { errors_.push_back(source_.ErrorAt(place, message)); }

    // Where something met again was first written: its line, or its file and line when an include
    // wrote it.
    std::string FirstAt(SourcePlace first, SourcePlace again) const
    {
        return first.file == again.file ? "on line " + std::to_string(first.line) : "at " + source_.Where(first);
    }

    // Commands, labels, exports and raw statements all go into the most recently started entry;
    // before any '.entry' they are refused with one error per line.
    SourceEntry* CurrentEntry(SourcePlace place)
    {
        if (entries_.empty()) {
            Fail(place, "commands and labels need an '.entry' first");
            return nullptr;
        }
        return &entries_.back();
    }

    // Every leading "name:" pair defines a label, so "a: b: stop" defines a and b, each at its own
    // marker, followed by the stop statement. A line holding only labels ends after them, and a
    // line that fails to tokenize is reported and skipped whole.
    void ReadLine(std::string_view line, SourcePlace place)
    {
        std::string error;
        const std::optional<std::vector<Token>> tokens = TokenizeLine(line, error);
        if (!tokens) {
            Fail(place, error);
            return;
        }
        std::size_t i = 0;
        while (i + 1 < tokens->size() && (*tokens)[i + 1].kind == Token::Kind::Colon) {
            DefineLabel((*tokens)[i], place);
            i += 2;
        }
        if (i >= tokens->size()) {
            return;
        }
        const Token& head = (*tokens)[i];
        const std::vector<Token> rest(tokens->begin() + static_cast<std::ptrdiff_t>(i) + 1, tokens->end());
        if (!head.IsWord()) {
            Fail(place, "expected a mnemonic, got " + TokenText(head));
        } else if (head.text == ".kind") {
            SetKind(rest, place);
        } else if (head.text == ".entry") {
            StartEntry(rest, place);
        } else if (head.text == ".export") {
            Export(rest, place);
        } else if (head.text == ".raw") {
            Raw(rest, place);
        } else if (head.text == ".include") {
            Fail(place, "'.include' stands on a line of its own");
        } else if (head.text.starts_with(".")) {
            Fail(place, "unknown directive '" + head.text + "'");
        } else {
            Instruction(head.text, rest, place);
        }
    }

    // The package's kind belongs to the whole package: it is said once, before the first entry.
    void SetKind(const std::vector<Token>& args, SourcePlace place)
    {
        // Tag encoding turns either a number or a quoted four-character tag into four
        // little-endian bytes, which ReadU32 turns back into the word; kindPlace_ remembers the
        // first '.kind' so a second one can point at it.
        std::string error;
        std::vector<std::uint8_t> bytes;
        if (!entries_.empty()) {
            Fail(place, "'.kind' comes before the first '.entry'");
        } else if (kindPlace_) {
            Fail(place, "'.kind' is given again (first " + FirstAt(*kindPlace_, place) + ")");
        } else if (args.size() != 1) {
            Fail(place, "'.kind' takes one tag: the command table's, such as 'ROOM'");
        } else if (!EncodeDataArgument(ArgSpec{ArgType::Tag}, args[0], 0, bytes, error)) {
            Fail(place, "'.kind': " + error);
        } else {
            kind_ = platform::ReadU32(bytes.data());
            kindPlace_ = place;
        }
    }

    // An id goes through the same Tag encoding as '.kind', so 'ID01' and a plain number are both
    // accepted. When the argument is wrong, bytes stays empty and the entry keeps id 0. Ids of
    // different entries are not compared here.
    void StartEntry(const std::vector<Token>& args, SourcePlace place)
    {
        std::string error;
        const ArgSpec idSpec{ArgType::Tag};
        std::vector<std::uint8_t> bytes;
        if (args.size() != 1) {
            Fail(place, "'.entry' takes one id: a number or a tag such as 'ID01'");
        } else if (!EncodeDataArgument(idSpec, args[0], 0, bytes, error)) {
            Fail(place, "'.entry': " + error);
        }
        SourceEntry entry;
        if (bytes.size() == 4) {
            entry.id = platform::ReadU32(bytes.data());
        }
        entries_.push_back(std::move(entry));  // even when broken, so later lines land somewhere
    }

    // A label is itself a command: a marker is appended and its index returned. For example, in an
    // entry that already has two commands, a label gets the marker at index 2, and the next
    // statement lands at index 3.
    std::uint32_t AddMarker(SourceEntry& entry, SourcePlace place)
    {
        SourceCommand marker;
        marker.place = place;
        marker.fixed.table = kMarkerTable;
        marker.fixed.slot = kMarkerSlot;
        entry.commands.push_back(std::move(marker));
        return static_cast<std::uint32_t>(entry.commands.size() - 1);
    }

    // A quoted name becomes an exported label bound to its marker now; a word becomes a local
    // label. Both forms refuse a second definition of the same name within the entry.
    void DefineLabel(const Token& name, SourcePlace place)
    {
        SourceEntry* entry = CurrentEntry(place);
        if (entry == nullptr) {
            return;
        }
        if (name.kind == Token::Kind::String) {
            std::string error;
            std::optional<std::u16string> text = DecodeUtf16Literal(name.text, error);
            if (!text) {
                Fail(place, "label " + TokenText(name) + ": " + error);
                return;
            }
            if (!CheckNewName(*entry, *text, place)) {
                return;
            }
            entry->names.push_back({std::move(*text), AddMarker(*entry, place), Token{}, place});
            return;
        }
        if (!name.IsWord() || !IsIdentifier(name.text)) {
            Fail(place, Quoted(TokenText(name)) + " is not a label name (a word of letters, digits, '_' and '.', "
                                               "or a quoted text for an exported label)");
            return;
        }
        if (const auto known = entry->locals.find(name.text); known != entry->locals.end()) {
            Fail(place, "duplicate label '" + name.text + "' (first defined " + FirstAt(known->second.place, place) + ")");
            return;
        }
        entry->locals[name.text] = LocalLabel{AddMarker(*entry, place), place};
    }

    // Quoted labels and '.export' names share one table, so this check covers both; the search is
    // linear over the names already in the table.
    bool CheckNewName(const SourceEntry& entry, const std::u16string& name, SourcePlace place)
    {
        // The package ends each name with a zero unit, so a name holding one
        // could never be read back whole.
        if (name.find(u'\0') != std::u16string::npos) {
            Fail(place, "label " + QuoteUtf16(name) + ": a label name cannot hold a zero character");
            return false;
        }
        for (const SourceLabelName& known : entry.names) {
            if (known.name == name) {
                Fail(place, "duplicate label " + QuoteUtf16(name) + " (first defined " + FirstAt(known.place, place) + ")");
                return false;
            }
        }
        return true;
    }

    // Only the second token's being a word is checked here; whether it names a local label or is a
    // valid #index is found out in Encode, once the whole entry has been read.
    void Export(const std::vector<Token>& args, SourcePlace place)
    {
        SourceEntry* entry = CurrentEntry(place);
        if (entry == nullptr) {
            return;
        }
        if (args.size() != 2 || args[0].kind != Token::Kind::String || !args[1].IsWord()) {
            Fail(place, "'.export' takes a quoted name and a local label or #index");
            return;
        }
        std::string error;
        std::optional<std::u16string> text = DecodeUtf16Literal(args[0].text, error);
        if (!text) {
            Fail(place, "'.export': " + error);
            return;
        }
        if (CheckNewName(*entry, *text, place)) {
            entry->names.push_back({std::move(*text), std::nullopt, args[1], place});
        }
    }

    // The four fields have the ranges table 0 to 7, slot and operand 0 to 0xFFFF, and mode 0 to
    // 0xFF. For example ".raw 2 10 0 0 5" gives table 2, slot 10, mode 0, operand 0 and one data
    // word 5. Negative numbers and non-words are refused for every field.
    void Raw(const std::vector<Token>& args, SourcePlace place)
    {
        SourceEntry* entry = CurrentEntry(place);
        if (entry == nullptr) {
            return;
        }
        if (args.size() < 4) {
            Fail(place, "'.raw' takes table, slot, mode and operand, then data words");
            return;
        }
        SourceCommand command;
        command.place = place;
        const std::int64_t limits[] = {7, 0xFFFF, 0xFF, 0xFFFF};
        std::int64_t fields[4] = {};
        for (int i = 0; i < 4; ++i) {
            const std::optional<std::int64_t> value = args[i].IsWord() ? ParseInteger(args[i].text) : std::nullopt;
            if (!value || *value < 0 || *value > limits[i]) {
                Fail(place, "'.raw': field " + std::to_string(i + 1) + " must be a number from 0 to " +
                               std::to_string(limits[i]) + ", got " + TokenText(args[i]));
                return;
            }
            fields[i] = *value;
        }
        command.fixed.table = static_cast<std::uint8_t>(fields[0]);
        command.fixed.slot = static_cast<std::uint16_t>(fields[1]);
        command.fixed.mode = static_cast<std::uint8_t>(fields[2]);
        command.fixed.operand = static_cast<std::uint16_t>(fields[3]);
        command.args.assign(args.begin() + 4, args.end());
        // A raw command has data only when data words follow the four fields; with none, hasData
        // stays false.
        command.fixed.hasData = !command.args.empty();
        entry->commands.push_back(std::move(command));
    }

    // Only the argument count is checked here. Values are encoded in EncodeCommand, after all
    // labels of the entry are known; the error message lists the expected types, for example "i32
    // mode:u8".
    void Instruction(const std::string& mnemonic, const std::vector<Token>& args, SourcePlace place)
    {
        SourceEntry* entry = CurrentEntry(place);
        if (entry == nullptr) {
            return;
        }
        const CommandDef* def = commands_.Find(mnemonic);
        if (def == nullptr) {
            Fail(place, "unknown mnemonic '" + mnemonic + "'");
            return;
        }
        if (args.size() != def->args.size()) {
            std::string expected;
            for (const ArgSpec& spec : def->args) {
                if (!expected.empty()) {
                    expected += ' ';
                }
                expected += ArgSpecName(spec);
            }
            Fail(place, Quoted(mnemonic) + " takes " + std::to_string(def->args.size()) + " argument" +
                           (def->args.size() == 1 ? "" : "s") + (expected.empty() ? "" : " (" + expected + ")") +
                           ", got " + std::to_string(args.size()));
            return;
        }
        SourceCommand command;
        command.place = place;
        command.def = def;
        command.args = args;
        entry->commands.push_back(std::move(command));
    }

    // A reference takes three forms: a quoted name looked up in the label table, "#n" for a
    // literal command index from 0 to UINT32_MAX, or a word looked up among local labels. A quoted
    // name bound by '.export' resolves through its stored reference, which Export required to be a
    // word, so the recursion stops after one step. A literal index is not compared with the number
    // of commands.
    std::optional<std::uint32_t> ResolveLabel(const SourceEntry& entry, const Token& reference, SourcePlace place,
                                              const std::string& where)
    {
        if (reference.kind == Token::Kind::String) {
            std::string error;
            const std::optional<std::u16string> name = DecodeUtf16Literal(reference.text, error);
            if (name) {
                for (const SourceLabelName& known : entry.names) {
                    if (known.name == *name) {
                        return known.index ? known.index : ResolveLabel(entry, known.reference, place, where);
                    }
                }
            }
            Fail(place, where + "undefined label " + TokenText(reference));
            return std::nullopt;
        }
        if (reference.IsWord() && reference.text.starts_with("#")) {
            const std::optional<std::int64_t> index = ParseInteger(reference.text.substr(1));
            if (!index || *index < 0 || *index > UINT32_MAX) {
                Fail(place, where + Quoted(reference.text) + " is not a command index");
                return std::nullopt;
            }
            return static_cast<std::uint32_t>(*index);
        }
        if (reference.IsWord()) {
            if (const auto found = entry.locals.find(reference.text); found != entry.locals.end()) {
                return found->second.index;
            }
        }
        Fail(place, where + "undefined label '" + TokenText(reference) + "'");
        return std::nullopt;
    }

    // Raw commands keep their fixed fields and append each data word as an i32. Defined commands
    // start from the definition's table, slot and mode, then mode or operand arguments overwrite
    // those fields, while data arguments are appended in definition order.
    BlockCommand EncodeCommand(const SourceEntry& entry, const SourceCommand& source)
    {
        if (source.def == nullptr) {
            BlockCommand command = source.fixed;
            for (const Token& word : source.args) {
                std::string error;
                if (!EncodeDataArgument(ArgSpec{ArgType::I32}, word, 0, command.data, error)) {
                    Fail(source.place, "'.raw': " + error);
                }
            }
            return command;
        }
        const CommandDef& def = *source.def;
        BlockCommand command;
        command.table = def.table;
        command.slot = def.slot;
        command.mode = def.mode;
        command.hasData = def.HasDataArguments();
        for (std::size_t i = 0; i < def.args.size(); ++i) {
            const ArgSpec& spec = def.args[i];
            // Label arguments pass through symbol resolution too, so a label word that is also a
            // symbol name reaches ResolveLabel as decimal digits and finds no local label with
            // that name.
            const Token token = ResolveSymbol(source.args[i]);
            const std::string where = "argument " + std::to_string(i + 1) + " of '" + def.mnemonic + "': ";
            std::string error;
            if (spec.place != ArgPlace::Data) {
                const std::optional<std::uint32_t> value = EncodeScalarArgument(spec, token, error);
                if (!value) {
                    Fail(source.place, where + error);
                } else if (spec.place == ArgPlace::Mode) {
                    command.mode = static_cast<std::uint8_t>(*value);
                } else {
                    command.operand = static_cast<std::uint16_t>(*value);
                }
                continue;
            }
            std::uint32_t labelIndex = 0;
            if (spec.type == ArgType::Label) {
                const std::optional<std::uint32_t> index = ResolveLabel(entry, token, source.place, where);
                // An unresolved label leaves its argument out of the data; ResolveLabel has
                // already recorded the error, so no package is written with the shortened data.
                if (!index) {
                    continue;
                }
                labelIndex = *index;
            }
            if (!EncodeDataArgument(spec, token, labelIndex, command.data, error)) {
                Fail(source.place, where + error);
            }
        }
        // Pads the data to whole words after the last argument, as the argument encoding requires.
        FinishArgumentData(command.data);
        return command;
    }

    // The variable a text argument names, as the game keeps it: up to its first zero; none when the
    // text cannot be read (encoding reports that).
    static std::optional<std::string> VariableName(const Token& token)
    {
        std::string error;
        // A token that is not a quoted string yields no name, so it takes no part in the set/read
        // check; resize keeps everything when the text has no zero, since find then returns npos.
        // For example, "hp\0x" gives "hp".
        std::optional<std::string> name = token.kind == Token::Kind::String ? DecodeAsciiLiteral(token.text, error) : std::nullopt;
        if (name) name->resize(std::min(name->size(), name->find('\0')));
        return name;
    }

    // argument is the zero-based position of the argument in its statement; messages print it plus
    // one.
    struct NamedVariable {
        std::size_t argument = 0;
        VariableUse use = VariableUse::None;
        std::string name;
    };

    // The variables a statement sets or reads, in argument order.
    static std::vector<NamedVariable> VariablesOf(const SourceCommand& command)
    {
        std::vector<NamedVariable> variables;
        for (std::size_t i = 0; command.def != nullptr && i < command.def->args.size(); ++i) {
            const VariableUse use = command.def->args[i].variable;
            if (use == VariableUse::None) continue;
            if (std::optional<std::string> name = VariableName(command.args[i])) variables.push_back({i, use, std::move(*name)});
        }
        return variables;
    }

    // An entry's variables live as long as its script runs, so a name it reads that none of its
    // statements sets is misspelt, and so is one it sets that none reads: the game would find no
    // such variable and do nothing, or keep a value nothing looks at while the one meant stays as it
    // was. A statement that sets several at once may leave all but one of them unread.
    void CheckVariablesAreSetAndRead(const SourceEntry& entry)
    {
        std::set<std::string, std::less<>> set;
        std::set<std::string, std::less<>> read;
        for (const SourceCommand& command : entry.commands) {
            for (const NamedVariable& variable : VariablesOf(command)) {
                (variable.use == VariableUse::Sets ? set : read).insert(variable.name);
            }
        }
        for (const SourceCommand& command : entry.commands) {
            const std::vector<NamedVariable> variables = VariablesOf(command);
            const bool setsOneRead = !checks_.unreadVariables ||
                                     std::any_of(variables.begin(), variables.end(), [&](const NamedVariable& variable) {
                                         return variable.use == VariableUse::Sets && read.contains(variable.name);
                                     });
            for (const NamedVariable& variable : variables) {
                const bool reads = variable.use == VariableUse::Reads;
                if (reads ? set.contains(variable.name) : setsOneRead) continue;
                Fail(command.place, "argument " + std::to_string(variable.argument + 1) + " of '" + command.def->mnemonic +
                                       "': variable \"" + variable.name +
                                       (reads ? "\" is read, but no statement of entry " : "\" is set, but no statement of entry ") +
                                       FormatTagWord(entry.id) + (reads ? " sets it" : " reads it"));
            }
        }
    }

    // Commands are encoded in source order, so each marker lands at the index its label recorded.
    // An export whose reference fails to resolve gets index 0, with the error already recorded.
    PackageEntry Encode(const SourceEntry& source)
    {
        PackageEntry entry;
        entry.id = source.id;
        for (const SourceCommand& command : source.commands) {
            entry.commands.push_back(EncodeCommand(source, command));
        }
        for (const SourceLabelName& name : source.names) {
            std::optional<std::uint32_t> index = name.index;
            if (!index) {
                index = ResolveLabel(source, name.reference, name.place, "'.export': ");
            }
            entry.labels.push_back({name.name, index.value_or(0)});
        }
        return entry;
    }

    // A word naming a symbol stands for its number.
    Token ResolveSymbol(const Token& token) const
    {
        if (!token.IsWord() || ParseInteger(token.text)) return token;
        const std::optional<std::int64_t> value = commands_.FindSymbol(token.text);
        if (!value) return token;
        Token resolved = token;
        resolved.text = std::to_string(*value);
        return resolved;
    }

    std::string file_;
    ExpandedSource source_;
    // Held by reference, so the command set has to outlive the assembler; AssembleScript builds
    // and runs the assembler within a single call.
    const CommandSet& commands_;
    AssemblyChecks checks_;
    std::vector<SourceEntry> entries_;
    Diagnostics errors_;
    // Stays 0 when the source has no '.kind'; SetKind fills it at most once.
    std::uint32_t kind_ = 0;  // none said: 0
    std::optional<SourcePlace> kindPlace_;
};

}  // namespace

// A fresh Assembler for every call, so no entries, labels or errors carry over from one source to
// the next.
AssemblyResult AssembleScript(std::string_view source, std::string_view fileName, const CommandSet& commands,
                              const AssemblyChecks& checks)
{
    return Assembler(fileName, commands, checks).Run(source);
}

}  // namespace vesk::tools::script
