// Reading a chunk list, with every record and chunk checked to lie inside the file.
#include "framework/resource/chunk_list.h"

#include <string>
#include <utility>

#include "framework/log/log.h"
#include "framework/resource/file_fields.h"
#include "platform/little_endian.h"

namespace vesk::resource {
namespace {

using platform::ReadU32;

// Returns false so callers can hand its result straight back.
bool Refuse(std::string_view what, const std::string& fault)
{
    log::Error(std::string(what) + ": " + fault);
    return false;
}

}  // namespace

bool ReadChunkList(std::span<const uint8_t> file, std::string_view what, std::vector<ChunkEntry>& out)
{
    // Cleared first so that on any failure the caller sees an empty list.
    out.clear();
    if (file.size() < kChunkListHeaderSize) {
        return Refuse(what, "chunk list header cut short (" + std::to_string(file.size()) + " bytes)");
    }
    // The first 12 bytes (the tools' mark and version) are never read.
    const uint64_t count = ReadU32(file, 12);
    const uint64_t tableOffset = ReadU32(file, 16);
    if (!RecordsFit(tableOffset, count, kChunkRecordSize, file.size())) {
        return Refuse(what, "chunk table of " + std::to_string(count) + " records at " + std::to_string(tableOffset) +
                                " runs past the file end");
    }

    std::vector<ChunkEntry> entries;
    entries.reserve(static_cast<size_t>(count));
    for (uint64_t i = 0; i < count; ++i) {
        const std::span<const uint8_t> record = file.subspan(static_cast<size_t>(tableOffset + i * kChunkRecordSize),
                                                             kChunkRecordSize);
        const uint64_t size = ReadU32(record, 8);
        const uint64_t offset = ReadU32(record, 12);
        // Checking against file.size() - offset avoids overflow in the sum. For a 1000-byte file,
        // offset 900 and size 200 give 200 > 100, and the chunk is refused.
        if (offset > file.size() || size > file.size() - offset) {
            return Refuse(what, "chunk " + std::to_string(i) + " (" + std::to_string(size) + " bytes at " +
                                    std::to_string(offset) + ") runs past the file end");
        }
        ChunkEntry entry;
        entry.tag = ReadU32(record, 0);
        entry.data = file.subspan(static_cast<size_t>(offset), static_cast<size_t>(size));
        // The name is a view into the file block, like data, so entries are valid only while that
        // block lives.
        entry.name = ReadFixedText(record, 16, kChunkNameSize);
        entries.push_back(entry);
    }
    // Entries are moved in only after every record passes, so out never holds a partial list.
    out = std::move(entries);
    return true;
}

}  // namespace vesk::resource
