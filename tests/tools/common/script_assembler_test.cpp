// The script assembler and disassembler: block layout, texts, round trips, raw commands and errors.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/little_endian.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_script.h"
#include "tests/support/scratch_folder.h"
#include "tools/common/script_assembler.h"
#include "tools/common/script_disassembler.h"
#include "tools/common/script_source.h"

namespace vesk::tools::script {
namespace {

using support::ProbeCommands;
namespace format = utility::script_package;

// Assembles with the probe command set under the name test.vss. Each assembler error becomes a
// non-fatal failure, and the package is returned regardless; a failed assembly gives an empty one.
std::vector<std::uint8_t> Assemble(std::string_view source)
{
    const AssemblyResult result = AssembleScript(source, "test.vss", ProbeCommands());
    for (const Diagnostic& error : result.errors) {
        ADD_FAILURE() << error.ToString();
    }
    return result.package;
}

// For sources meant to fail: the file is named bad.vss, so every expected message starts
// "bad.vss:".
std::vector<std::string> Errors(std::string_view source)
{
    std::vector<std::string> lines;
    for (const Diagnostic& error : AssembleScript(source, "bad.vss", ProbeCommands()).errors) {
        lines.push_back(error.ToString());
    }
    return lines;
}

// Two assemblies of one source must give identical bytes, so the package may depend on nothing but
// its input.
TEST(ScriptAssembler, WritesTheBlockLayoutAndTheSameBytesEveryTime)
{
    const char* source = R"(
.entry 'ID01'
"登録":
    wait 3
    goto "登録"
    effect.position 1.5, -2, 0x10
)";
    const std::vector<std::uint8_t> bytes = Assemble(source);
    EXPECT_EQ(Assemble(source), bytes);

    format::UTL_CManager manager;
    ASSERT_TRUE(support::ParseCopy(manager, bytes));
    const format::ProgramRecord& program = *manager.FindProgram(0x31304449);
    // Four commands for three statements: the label adds a marker command at index 0.
    ASSERT_EQ(program.commandCount, 4u);
    const format::CommandRecord marker = format::ReadCommand(program, 0);
    // The OR of the fields is zero only if each of them is zero.
    EXPECT_EQ(marker.table | marker.slot | marker.mode | marker.operand | marker.argumentOffset, 0u);

    const format::CommandRecord wait = format::ReadCommand(program, 1);
    // The slot numbers are those the probe definitions give wait and goto.
    EXPECT_EQ(wait.slot, 30u);
    EXPECT_EQ(wait.operand, 3u);  // frames go in the operand, not in argument data
    // Wait has no argument data, so its offset stays zero.
    EXPECT_EQ(wait.argumentOffset, 0u);

    const format::CommandRecord jump = format::ReadCommand(program, 2);
    EXPECT_EQ(jump.slot, 11u);
    // The jump's target is a 32-bit word in the argument data, read from the block start plus the
    // command's offset.
    EXPECT_EQ(platform::ReadU32(program.blockStart + jump.argumentOffset), 0u);  // the marker's index

    const format::CommandRecord position = format::ReadCommand(program, 3);
    // The hexadecimal integer 0x10 arrives as the float 16, and -2 as -2.0, so float arguments
    // take integer spellings too.
    EXPECT_FLOAT_EQ(platform::ReadF32(program.blockStart + position.argumentOffset), 1.5f);
    EXPECT_FLOAT_EQ(platform::ReadF32(program.blockStart + position.argumentOffset + 4), -2.0f);
    EXPECT_FLOAT_EQ(platform::ReadF32(program.blockStart + position.argumentOffset + 8), 16.0f);

    ASSERT_EQ(program.labelCount, 1u);
    const format::LabelRecord label = format::ReadLabel(program, 0);
    // A label record points at its marker command, here command 0.
    EXPECT_EQ(label.commandIndex, 0u);
    // The name is stored as 16-bit units of two bytes each. Offset 4 is the third unit, the
    // terminator after the two characters of the name.
    EXPECT_EQ(platform::ReadU16(program.blockStart + label.nameOffset), u'登');
    EXPECT_EQ(platform::ReadU16(program.blockStart + label.nameOffset + 4), 0u);
}

// The text "ab" with byte 0x01 fills exactly four bytes with its zero terminator, so the next
// command's arguments start four bytes later with no padding between.
TEST(ScriptAssembler, TextArgumentsAreZeroTerminatedAndPadded)
{
    const std::vector<std::uint8_t> bytes =
        Assemble(".entry 1\n    effect.spawn \"ab\\x01\"\n    effect.spawn \"\"\n");
    format::UTL_CManager manager;
    ASSERT_TRUE(support::ParseCopy(manager, bytes));
    const format::ProgramRecord& program = *manager.FindProgram(1);
    const std::uint8_t* first = program.blockStart + format::ReadCommand(program, 0).argumentOffset;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first), 4), std::string("ab\x01\0", 4));
    EXPECT_EQ(format::ReadCommand(program, 1).argumentOffset, format::ReadCommand(program, 0).argumentOffset + 4);
}

const char* const kEveryCommonCommand = R"(
; every command of the common table, and the forms of labels and values
.entry 'ID01'
"データベース登録":
    nop
    exit.arm on_exit
    exit.disarm
    thread.start sub
    thread.start_keep sub
    thread.stop sub
    thread.stop_all
    jump "データベース登録"
    goto top
    call #3
    jump3 top
    jump_if all, top
    goto_if any, top
    call_if not_all, top
    jump3_if not_any, top
    jump_if 7, top
top:
    wait 65535
    halt
    wait.decide
    wait.random_range -5, 5
    wait.random
    test.held 0xFFFFFFFF
    test.pressed 0x300
    test.released 0
    test.repeat 1
    test.stick 1
    test.loop_counter >= 3
    test.loop_counter != 4294967295
    test.loop_counter 11, 0
    anim.play 0, 7, 1
    anim.wait_end
    anim.wait_frame 12
    anim.play_blend 1, 2, 3, -1, 5, 0.3
    anim.play_smooth 1, 2, 0
    anim.play_smooth_from 1, 2, 3, 1
    anim.set 0, 0xABCDEF
    target.call10 -7
    target.call9 9
    sound.play -1, 0
    effect.spawn "smoke\t\"quoted\"\\\x80"
    effect.send_param 3
    effect.position 1e-7, -0, 3.4028235e38
    effect.rotation inf, -inf, 0.1
    effect.scale 1, 2, 3
    effect.param -1
    random.seed 12345
sub:
on_exit:
    .raw 0 1 0 0
    .raw 7 65535 255 65535 0x1 -2
    return
.entry 0x7FFFFFFF
    halt
.entry -1
"\u{D800}lone \x7F":
    halt
.export "second name" #1
.export "third" back
back:
    return
)";

// The disassembly must assemble back to the same bytes. So every value above, -0 and inf among
// them, must print in a form that reads back to the same bits, with no notes about things it could
// not express.
TEST(ScriptAssembler, DisassemblyAssemblesToTheSameBytes)
{
    const std::vector<std::uint8_t> bytes = Assemble(kEveryCommonCommand);
    ASSERT_FALSE(bytes.empty());
    const DisassemblyResult printed = DisassembleScript(bytes, ProbeCommands());
    ASSERT_TRUE(printed.ok) << printed.error;
    EXPECT_TRUE(printed.notes.empty()) << printed.notes.front();
    EXPECT_EQ(Assemble(printed.source), bytes) << printed.source;
    // The package's kind mark is said in the source and comes back from it; a package without
    // one prints none.
    EXPECT_EQ(printed.source.find(".kind"), std::string::npos) << printed.source;
    const std::vector<std::uint8_t> marked = Assemble(std::string(".kind 'PROB'\n") + kEveryCommonCommand);
    ASSERT_GE(marked.size(), 12u);
    // The kind tag lands in bytes 8 to 11 of the package.
    EXPECT_EQ(std::string(marked.begin() + 8, marked.begin() + 12), "PROB");
    const DisassemblyResult printedMarked = DisassembleScript(marked, ProbeCommands());
    ASSERT_TRUE(printedMarked.ok) << printedMarked.error;
    EXPECT_TRUE(printedMarked.notes.empty()) << printedMarked.notes.front();
    EXPECT_TRUE(printedMarked.source.starts_with(".kind 'PROB'\n")) << printedMarked.source;
    EXPECT_EQ(Assemble(printedMarked.source), marked);
    // Readable: mnemonics, exported names and local labels, not raw words.
    EXPECT_NE(printed.source.find("\"データベース登録\":\n    nop\n    exit.arm L"), std::string::npos) << printed.source;
    EXPECT_NE(printed.source.find("test.loop_counter >= 3"), std::string::npos);
    EXPECT_NE(printed.source.find(R"(effect.spawn "smoke\t\"quoted\"\\\x80")"), std::string::npos);
    EXPECT_NE(printed.source.find(".export \"second name\" #1"), std::string::npos);
}

TEST(ScriptAssembler, ForeignCommandsPrintAsRawAndStillRoundTrip)
{
    // Without the probe table its commands have no mnemonics.
    CommandSet commonOnly;
    Diagnostics errors;
    ASSERT_TRUE(commonOnly.LoadFile(support::DefinitionPath("common.def"), errors));
    // Assembled with the probe commands, which know probe.mark and probe.routine.
    const std::vector<std::uint8_t> bytes = Assemble(".entry 1\n    probe.mark 5\n    probe.routine #0\n    halt\n");
    const DisassemblyResult printed = DisassembleScript(bytes, commonOnly);
    ASSERT_TRUE(printed.ok);
    // probe.mark prints with table 1, then slot, mode and operand 0, then its argument 5 as a
    // hexadecimal word.
    EXPECT_NE(printed.source.find(".raw 1, 0, 0, 0, 0x5"), std::string::npos) << printed.source;
    const AssemblyResult again = AssembleScript(printed.source, "again.vss", commonOnly);
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.package, bytes);
}

TEST(ScriptAssembler, UnreadablePackagesAreReportedNotPrinted)
{
    support::LogCapture capture;
    // Three bytes cannot hold a package.
    const std::vector<std::uint8_t> garbage = {1, 2, 3};
    const DisassemblyResult printed = DisassembleScript(garbage, ProbeCommands());
    EXPECT_FALSE(printed.ok);
    EXPECT_FALSE(printed.error.empty());
}

TEST(ScriptAssembler, ErrorsNameTheFileAndLine)
{
    struct Case {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"    halt\n", "bad.vss:1: error: commands and labels need an '.entry' first"},
        {"; nothing but a comment\n", "bad.vss:2: error: the source defines no '.entry'"},
        {".entry 1\n    jump_to x\n", "bad.vss:2: error: unknown mnemonic 'jump_to'"},
        {".entry 1\n    goto a b\n", "bad.vss:2: error: 'goto' takes 1 argument (label), got 2"},
        {".entry 1\n    halt 3\n", "bad.vss:2: error: 'halt' takes 0 arguments, got 1"},
        {".entry 1\n\n    goto nowhere\n", "bad.vss:3: error: argument 1 of 'goto': undefined label 'nowhere'"},
        {".entry 1\n    goto \"nowhere\"\n", "bad.vss:2: error: argument 1 of 'goto': undefined label \"nowhere\""},
        {".entry 1\na:\n    halt\na:\n", "bad.vss:4: error: duplicate label 'a' (first defined on line 2)"},
        {".entry 1\n\"a\":\n\"a\":\n", "bad.vss:3: error: duplicate label \"a\" (first defined on line 2)"},
        {".entry 1\n    wait 65536\n", "bad.vss:2: error: argument 1 of 'wait': expected an integer from 0 to 65535, got 65536"},
        {".entry 1\n    wait x\n", "bad.vss:2: error: argument 1 of 'wait': expected an integer"},
        {".entry 1\n    effect.position 1, 2, three\n",
         "bad.vss:2: error: argument 3 of 'effect.position': expected a number, got three"},
        {".entry 1\n    jump_if maybe, x\nx:\n",
         "bad.vss:2: error: argument 1 of 'jump_if': expected a condition (all, any, not_all, not_any), got maybe"},
        {".entry 1\n    effect.spawn \"煙\"\n", "bad.vss:2: error: argument 1 of 'effect.spawn': this text takes ASCII"},
        {".entry 1\n    effect.spawn \"open\n", "bad.vss:2: error: unterminated text starting at column 18"},
        {".entry 'ID1'\n", "bad.vss:1: error: '.entry': a tag is four ASCII characters, got 'ID1'"},
        {".entry 1\n.export \"x\" missing\n", "bad.vss:2: error: '.export': undefined label 'missing'"},
        {".entry 1\n    .raw 8 0 0 0\n", "bad.vss:2: error: '.raw': field 1 must be a number from 0 to 7, got 8"},
        {".entry 1\n.include x\n", "bad.vss:2: error: '.include' takes one quoted file name"},
        {".entry 1\nx: .include \"x\"\n", "bad.vss:2: error: '.include' stands on a line of its own"},
        {".entry 1\n.included\n", "bad.vss:2: error: unknown directive '.included'"},
        {".entry 1\n1abc:\n", "bad.vss:2: error: '1abc' is not a label name"},
        {".entry 1\n\"a\\0b\":\n", "bad.vss:2: error: label \"a\\0b\": a label name cannot hold a zero character"},
        {".entry 1\nx:\n.export \"\\u{0}\" x\n",
         "bad.vss:3: error: label \"\\0\": a label name cannot hold a zero character"},
        {".entry 1\n.kind 'ROOM'\n", "bad.vss:2: error: '.kind' comes before the first '.entry'"},
        {".kind 'ROOM'\n.kind 'ROOM'\n.entry 1\n", "bad.vss:2: error: '.kind' is given again (first on line 1)"},
        {".kind\n.entry 1\n", "bad.vss:1: error: '.kind' takes one tag: the command table's, such as 'ROOM'"},
        {".kind 'RO'\n.entry 1\n", "bad.vss:1: error: '.kind': a tag is four ASCII characters, got 'RO'"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = Errors(c.source);
        ASSERT_FALSE(errors.empty()) << c.source;
        // rfind at position 0 tests for a prefix, so a message may carry more after the expected
        // text.
        EXPECT_EQ(errors.front().rfind(c.error, 0), 0u) << errors.front();
    }
    // As printed, a byte of the source that would cut the line or drive the terminal is written out.
    EXPECT_EQ(PrintableLine(AssembleScript(std::string(".entry 1\n    no\0pe\x1b\n", 19), "bad.vss", ProbeCommands()).errors.at(0)),
              "bad.vss:2: error: unknown mnemonic 'no\\x00pe\\x1b'");
    // Every error of a source is reported, not only the first.
    EXPECT_EQ(Errors(".entry 1\n    nope\n    goto x\n    wait -1\n").size(), 3u);
    // A variable an entry reads and none of its statements sets is misspelt, or set by another entry;
    // so is one it sets and none reads, unless the statement sets another that is read. Clearing a
    // variable is neither.
    const std::vector<Diagnostic> unset = AssembleScript(".entry 1\n    var.hull \"mending\" \"=\"\n    loss.money_var \"mendng\"\n"
                                                         ".entry 2\n    loss.money_var \"mending\"\n    var.clear \"mending\"\n"
                                                         "    var.cell \"column\" \"row\"\n    loss.money_var \"column\"\n",
                                                         "road.vss", support::LoadDefinitions({"route.def"})).errors;
    // Variables belong to entries. Entry 1 sets "mending" without reading it and reads the
    // misspelt "mendng"; entry 2 reads "mending" that only entry 1 sets. var.clear counts as
    // neither, and var.cell's unread "row" is allowed because "column" is read.
    ASSERT_EQ(unset.size(), 3u);
    EXPECT_EQ(unset[0].ToString(), "road.vss:2: error: argument 1 of 'var.hull': variable \"mending\" is set, but no "
                                   "statement of entry 1 reads it");
    EXPECT_EQ(unset[1].ToString(), "road.vss:3: error: argument 1 of 'loss.money_var': variable \"mendng\" is read, but no "
                                   "statement of entry 1 sets it");
    EXPECT_EQ(unset[2].line, 5);
    // A source with an error gives no package at all.
    EXPECT_TRUE(AssembleScript(".entry 1\n    nope\n", "bad.vss", ProbeCommands()).package.empty());
}

// An included file's lines assemble in its place, its names taken from its own folder, into the
// entry that includes it: its variables are the entry's. Its errors name it and where it was included.
TEST(ScriptAssembler, IncludedFilesAssembleInPlaceAndTheirErrorsNameThemAndTheIncludingLine)
{
    const support::ScratchFolder folder;
    std::filesystem::create_directories("part");
    std::ofstream("part/body.vsi") << "\"a\":\n.include \"tail.vsi\"\n";
    std::ofstream("part/tail.vsi") << "    wait 3\n    halt\n";
    std::ofstream("part/bad.vsi") << "\n    nope\n";
    // The file includes itself through a different spelling of its path, so the cycle is found on
    // the file itself, not on the text of the name.
    std::ofstream("part/loop.vsi") << ".include \"../part/loop.vsi\"\n";
    std::ofstream("mend.vsi") << "    var.hull \"mending\" \"=\"\n";
    // Writes deep0 to deep16, each including the next. The depth limit trips at deep15's include
    // of deep16, before the missing deep17 is ever reached.
    for (int i = 0; i <= kMaxIncludeDepth; ++i) std::ofstream("deep" + std::to_string(i)) << ".include \"deep" << i + 1 << "\"\n";
    // Each of 12 files includes the next ten times: 10^11 files, were includes not bounded.
    for (int i = 0; i < 12; ++i) {
        std::ofstream fan("fan" + std::to_string(i));
        for (int n = 0; n < 10; ++n) fan << ".include \"fan" << i + 1 << "\"\n";
    }
    // fan12 is the only file that includes nothing.
    std::ofstream("fan12") << "    halt\n";
    // Each include of big adds half the byte limit plus two bytes, the ';' and the line feed. With
    // a limit of 4194304, two includes come to 4194308, past the limit.
    std::ofstream("big") << ';' << std::string(kMaxIncludedBytes / 2, 'x') << '\n';
    std::ofstream("big2") << ".include \"big\"\n.include \"big\"\n";
    // body.vsi names tail.vsi from its own folder, part/, while main names it as part/tail.vsi.
    // Both reach the same file, and the result equals the flat source.
    EXPECT_EQ(AssembleScript(".entry 1\n.include \"part/body.vsi\"\n.include \"part/tail.vsi\"\n", "main.vss", ProbeCommands()).package,
              Assemble(".entry 1\n\"a\":\n    wait 3\n    halt\n    wait 3\n    halt\n"));
    // A variable set in an included file counts as set by the entry that includes it.
    EXPECT_TRUE(AssembleScript(".entry 1\n.include \"mend.vsi\"\n    loss.money_var \"mending\"\n", "main.vss",
                               support::LoadDefinitions({"route.def"})).Ok());
    const std::pair<const char*, const char*> cases[] = {
        {"part/bad.vsi", "part/bad.vsi:2: error: unknown mnemonic 'nope' (included from main.vss:2)"},
        {"part/none.vsi", "main.vss:2: error: '.include': cannot read part/none.vsi"},
        {"/dev/null", "main.vss:2: error: '.include': cannot read /dev/null"},  // a plain file only: a device may never end
        {"part/loop.vsi", "part/loop.vsi:1: error: '.include': part/loop.vsi is already being read here: the includes form a "
                          "cycle (included from main.vss:2)"},
        {"deep0", "deep15:1: error: '.include': deep16 nests deeper than 16 includes (included from deep14:1, deep13:1,"},
        {"fan0", "fan11:3: error: '.include': fan12 would take the included files past 1024 files or 4194304 bytes"},
        {"big2", "big2:2: error: '.include': big would take the included files past 1024 files or 4194304 bytes"},
    };
    // Each bad include gives exactly one error, and nothing more is reported after it.
    for (const auto& [name, error] : cases) {
        const Diagnostics errors = AssembleScript(".entry 1\n.include \"" + std::string(name) + "\"\n", "main.vss", ProbeCommands()).errors;
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_EQ(errors[0].ToString().rfind(error, 0), 0u) << errors[0].ToString();
    }
    // A duplicate across files names the included file and line where the label was first defined.
    EXPECT_EQ(AssembleScript(".entry 1\n.include \"part/body.vsi\"\n\"a\":\n", "main.vss", ProbeCommands()).errors.at(0).ToString(),
              "main.vss:3: error: duplicate label \"a\" (first defined at part/body.vsi:1)");
}

TEST(ScriptAssembler, DefinitionFileErrorsNameTheFileAndLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"goto 1 0 label\n", "x.def:1: error: the file must name its table first"},
        {"table 9\n", "x.def:1: error: 'table' takes a table number from 0 to 7"},
        {"table 2\nx 1 0 word\n", "x.def:2: error: unknown argument type 'word'"},
        {"table 2\nx 1 0 ascii[0]\n", "x.def:2: error: bad text length in 'ascii[0]'"},
        {"table 2\nx 1 0 operand:f32\n", "x.def:2: error: 'operand:f32': only integer types"},
        {"table 2\nx 1 * i32\n", "x.def:2: error: mode '*' needs exactly one 'mode:' argument"},
        {"table 2\nx 1 0 mode:u8\n", "x.def:2: error: a 'mode:' argument needs mode '*'"},
        {"table 2\nx 70000 0\n", "x.def:2: error: slot '70000' is not a number from 0 to 65535"},
        {"table 2\n9x 1 0\n", "x.def:2: error: '9x' is not a mnemonic"},
        {"table 2\nx 1 0\nx 2 0\n", "x.def:3: error: mnemonic 'x' is already defined at x.def:2"},
        {"table 0\n", "x.def:1: error: table 0 is already defined by"},
        {"# nothing\n", "x.def:2: error: the file names no table"},
    };
    // A file that cannot be read has no line to name.
    CommandSet missing;
    Diagnostics missingErrors;
    EXPECT_FALSE(missing.LoadFile("missing.def", missingErrors));
    ASSERT_EQ(missingErrors.size(), 1u);
    EXPECT_EQ(missingErrors[0].ToString(), "missing.def: error: cannot read the definition file");

    for (const Case& c : cases) {
        CommandSet set;
        Diagnostics errors;
        // Each case gets a fresh set, so one case's definitions cannot cause another's error.
        ASSERT_TRUE(set.LoadFile(support::DefinitionPath("common.def"), errors));
        EXPECT_FALSE(set.Parse(c.text, "x.def", errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors.front().ToString().rfind(c.error, 0), 0u) << errors.front().ToString();
    }
}

// A symbol file maps names to numbers. Used in integer arguments, even ones that become floats,
// the names give the same package as the numbers; an unknown name fails.
TEST(ScriptAssembler, SymbolsStandForTheirNumbersInIntegerArguments)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "varnolis_symbols_test.sym";
    std::ofstream(file) << "sprite_a 7\nframes 12\n\n";
    CommandSet commands = ProbeCommands();
    Diagnostics errors;
    ASSERT_TRUE(commands.LoadSymbolFile(file.string(), errors));
    const AssemblyResult named = AssembleScript(".entry 1\n    wait frames\n    effect.position sprite_a, 0, 0\n", "x.vss", commands);
    const AssemblyResult plain = AssembleScript(".entry 1\n    wait 12\n    effect.position 7, 0, 0\n", "x.vss", commands);
    EXPECT_TRUE(named.Ok());
    EXPECT_EQ(named.package, plain.package);
    EXPECT_FALSE(AssembleScript(".entry 1\n    wait sprite_b\n", "x.vss", commands).Ok());

    std::ofstream(file) << "broken\n";
    // The file is rewritten with a line that has no number, and its error is appended after any
    // earlier ones.
    EXPECT_FALSE(commands.LoadSymbolFile(file.string(), errors));
    EXPECT_EQ(errors.back().ToString().rfind(file.string() + ":1: error: expected a name and a number", 0), 0u);
    std::filesystem::remove(file);
}

// Table 3 holds move, at slot 22, whose mode comes from its first argument as a byte, with four
// 16-bit values and a 16-bit operand after it. It also holds name, with a four-unit UTF-16 field
// and a 32-bit integer.
TEST(ScriptAssembler, ModeAndOperandArgumentsAndPackedSmallValues)
{
    CommandSet set;
    Diagnostics errors;
    ASSERT_TRUE(set.Parse("table 3\nmove 22 * mode:u8 i16 i16 i16 i16 operand:u16\nname 1 0 utf16[4] i32\n", "t.def",
                          errors));
    const AssemblyResult result =
        AssembleScript(".entry 1\n    move 4, -1, 2, -3, 4, 600\n    name \"ab\" 7\n", "t.vss", set);
    ASSERT_TRUE(result.Ok()) << result.errors.front().ToString();
    format::UTL_CManager manager;
    ASSERT_TRUE(support::ParseCopy(manager, result.package));
    const format::ProgramRecord& program = *manager.FindProgram(1);
    const format::CommandRecord move = format::ReadCommand(program, 0);
    EXPECT_EQ(move.table, 3u);
    // The first argument, 4, becomes the mode, and the last, 600, the operand; neither takes
    // argument data.
    EXPECT_EQ(move.mode, 4u);
    EXPECT_EQ(move.operand, 600u);
    // Two 16-bit values to a word, first in the low half.
    EXPECT_EQ(platform::ReadU32(program.blockStart + move.argumentOffset), 0x0002FFFFu);
    // -3 becomes 0xFFFD in the low half and 4 the high half, just as -1 and 2 gave 0x0002FFFF.
    EXPECT_EQ(platform::ReadU32(program.blockStart + move.argumentOffset + 4), 0x0004FFFDu);
    const format::CommandRecord name = format::ReadCommand(program, 1);
    EXPECT_EQ(platform::ReadU32(program.blockStart + name.argumentOffset + 8), 7u);  // after 4 UTF-16 units
    EXPECT_EQ(Errors(".entry 1\n    name \"abcd\" 1\n").size(), 1u);

    const DisassemblyResult printed = DisassembleScript(result.package, set);
    // The disassembler, given the same custom set, prints mode, operand, packed values and the
    // fixed text so that they reassemble exactly.
    EXPECT_EQ(AssembleScript(printed.source, "again.vss", set).package, result.package) << printed.source;
}

}  // namespace
}  // namespace vesk::tools::script
