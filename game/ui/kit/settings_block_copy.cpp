// A screen's working copy of one 10,240-byte block of the system record: loaded on opening, compared, stored on saving.
#include "game/ui/kit/settings_block_copy.h"

#include <algorithm>

#include "game/services/save/save_image.h"
#include "platform/little_endian.h"

// The copy starts as kBlockSize zero bytes and holds nothing of the record until Load is called;
// offset_ is where the block begins in the system record.
UISettingsBlockCopy::UISettingsBlockCopy(std::size_t offset) : offset_(offset), bytes_(kBlockSize, 0) {}

std::span<const std::uint8_t> UISettingsBlockCopy::Stored() const
{
    // The working record is read again on every call, so a write to the record after Load shows up
    // here and in DiffersFromStored.
    return GetWorkingSystemRecord().subspan(offset_, kBlockSize);
}

void UISettingsBlockCopy::Load()
{
    const std::span<const std::uint8_t> stored = Stored();
    std::copy(stored.begin(), stored.end(), bytes_.begin());
}

bool UISettingsBlockCopy::DiffersFromStored() const
{
    const std::span<const std::uint8_t> stored = Stored();
    // The comparison runs byte by byte over the whole block; both sides are kBlockSize long, so no
    // length check is needed.
    return !std::equal(stored.begin(), stored.end(), bytes_.begin());
}

void UISettingsBlockCopy::Store() const
{
    // The method is const because only the record changes: the copy itself is left as it was, so
    // Store can be repeated or followed by DiffersFromStored, which then answers false.
    const std::span<std::uint8_t> stored = GetWorkingSystemRecord().subspan(offset_, kBlockSize);
    std::copy(bytes_.begin(), bytes_.end(), stored.begin());
}

// These accessors read and write the copy at byte offsets in little-endian order, never the
// record; an edit reaches the record only through Store.
std::uint16_t UISettingsBlockCopy::U16(std::size_t offset) const { return platform::ReadU16(Bytes(), offset); }
std::uint32_t UISettingsBlockCopy::U32(std::size_t offset) const { return platform::ReadU32(Bytes(), offset); }
void UISettingsBlockCopy::SetU16(std::size_t offset, std::uint16_t value) { platform::WriteU16(Bytes(), offset, value); }
void UISettingsBlockCopy::SetU32(std::size_t offset, std::uint32_t value) { platform::WriteU32(Bytes(), offset, value); }

void UISettingsBlockCopy::ReadBindings(std::span<std::int32_t> bindings) const
{
    // Binding i is the 32-bit word at byte 4*i (binding 3 fills bytes 12..15). The loop stops at
    // the shorter of the span and the block, so a longer span keeps its tail untouched.
    for (std::size_t i = 0; i < bindings.size() && 4 * i + 4 <= kBlockSize; ++i) {
        bindings[i] = static_cast<std::int32_t>(U32(4 * i));
    }
}

void UISettingsBlockCopy::WriteBindings(std::span<const std::int32_t> bindings)
{
    for (std::size_t i = 0; i < bindings.size() && 4 * i + 4 <= kBlockSize; ++i) {
        // The value is cast to unsigned and back on reading, so a binding of -1 is stored as
        // 0xFFFFFFFF and ReadBindings returns -1 again.
        SetU32(4 * i, static_cast<std::uint32_t>(bindings[i]));
    }
}
