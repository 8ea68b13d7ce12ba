// Script package blocks laid out: header, command table, label table, argument data and names.
#include "tools/common/script_package_writer.h"

#include "framework/utility/script_package/script_package.h"
#include "platform/little_endian.h"
#include "tools/common/byte_writer.h"

namespace vesk::tools::script {
namespace {

namespace format = vesk::utility::script_package;
using ::tools::PutU16;
using ::tools::PutU32;

// Each block starts on a 16-byte boundary of the package. The padding goes in before the block is
// appended, so the offset recorded for the entry is already aligned.
constexpr std::size_t kBlockAlignment = 16;

// Appends zero bytes until the size is a multiple of alignment. A vector that is already aligned
// gets no bytes.
void PadTo(std::vector<std::uint8_t>& bytes, std::size_t alignment)
{
    while (bytes.size() % alignment != 0) {
        bytes.push_back(0);
    }
}

// Builds one block with offsets counted from the block's own start. Data offsets are taken from
// the vector's size just before each append, so 2 commands and 1 label put the first argument data
// at kBlockHeaderSize + 2 * kCommandSize + kLabelSize.
std::vector<std::uint8_t> WriteBlock(const PackageEntry& entry)
{
    const std::size_t commandCount = entry.commands.size();
    const std::size_t commandTableLength = commandCount * format::kCommandSize;
    const std::size_t labelTableStart = format::kBlockHeaderSize + commandTableLength;
    // The header and both fixed tables are zero-filled up front because PutU16 and PutU32 write at
    // existing indexes. Everything appended later lies past the tables.
    std::vector<std::uint8_t> block(labelTableStart + entry.labels.size() * format::kLabelSize, 0);

    PutU32(block, 0, format::kBlockMagic);
    PutU16(block, format::kHeaderLengthOffset, format::kBlockHeaderSize);
    PutU32(block, format::kCommandCountOffset, static_cast<std::uint32_t>(commandCount));
    PutU32(block, format::kCommandTableLengthOffset, static_cast<std::uint32_t>(commandTableLength));
    PutU32(block, format::kLabelCountOffset, static_cast<std::uint32_t>(entry.labels.size()));

    for (std::size_t i = 0; i < commandCount; ++i) {
        const BlockCommand& command = entry.commands[i];
        const std::size_t record = format::kBlockHeaderSize + i * format::kCommandSize;
        // A command without data keeps a zero argument offset from the zero fill.
        block[record + format::kCommandTableOffset] = command.table;
        block[record + format::kCommandModeOffset] = command.mode;
        PutU16(block, record + format::kCommandSlotOffset, command.slot);
        PutU16(block, record + format::kCommandOperandOffset, command.operand);
        if (command.hasData) {
            PutU32(block, record + format::kCommandArgumentOffset, static_cast<std::uint32_t>(block.size()));
            block.insert(block.end(), command.data.begin(), command.data.end());
            // The padding puts the next argument data, or the first label name, on a 4-byte
            // boundary.
            PadTo(block, 4);
        }
    }
    // This loop runs after every command is written, so all label names follow all argument data.
    for (std::size_t i = 0; i < entry.labels.size(); ++i) {
        const BlockLabel& label = entry.labels[i];
        const std::size_t pair = labelTableStart + i * format::kLabelSize;
        PutU32(block, pair, static_cast<std::uint32_t>(block.size()));
        PutU32(block, pair + 4, label.commandIndex);
        // Each name is written as little-endian UTF-16 code units, then a two-byte zero
        // terminator. Names are not padded one by one.
        for (const char16_t unit : label.name) {
            block.push_back(static_cast<std::uint8_t>(unit));
            block.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        block.push_back(0);
        block.push_back(0);
    }
    // This makes the block's length, and so its recorded size, a multiple of 4.
    PadTo(block, 4);
    return block;
}

}  // namespace

std::vector<std::uint8_t> WriteScriptPackage(const std::vector<PackageEntry>& entries, std::uint32_t kind)
{
    const std::size_t tableStart = format::kPackageHeaderSize;
    // The entry table is sized before any block is added, so its fixed slots can be filled in as
    // each block is appended.
    std::vector<std::uint8_t> package(tableStart + entries.size() * format::kEntrySize, 0);
    PutU32(package, format::kPackageMarkOffset, format::kPackageMark);
    PutU32(package, format::kPackageVersionOffset, format::kPackageVersion);
    PutU32(package, format::kPackageKindOffset, kind);
    PutU32(package, format::kEntryCountOffset, static_cast<std::uint32_t>(entries.size()));
    PutU32(package, format::kEntryTableOffsetOffset, static_cast<std::uint32_t>(tableStart));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        PadTo(package, kBlockAlignment);
        const std::vector<std::uint8_t> block = WriteBlock(entries[i]);
        const std::size_t entry = tableStart + i * format::kEntrySize;
        PutU32(package, entry + format::kEntryIdOffset, entries[i].id);
        PutU32(package, entry + format::kEntryBlockSizeOffset, static_cast<std::uint32_t>(block.size()));
        // The package's size after padding is the absolute start of this block. Offsets inside the
        // block stay relative to that start.
        PutU32(package, entry + format::kEntryBlockOffsetOffset, static_cast<std::uint32_t>(package.size()));
        package.insert(package.end(), block.begin(), block.end());
    }
    return package;
}

}  // namespace vesk::tools::script
