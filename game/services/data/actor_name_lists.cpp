// The crew name list and the forbidden-word list of the static database.
#include <cstddef>
#include <string>
#include <string_view>

#include "framework/file/heap_block.h"
#include "framework/file/resource_file.h"
#include "framework/log/log.h"
#include "framework/text/utf.h"
#include "game/services/data/static_database.h"

namespace {

constexpr const char* kActorNameFile = "script/s_actor_name.lst";
constexpr const char* kActorNgWordFile = "script/s_actor_ngword.lst";
constexpr std::size_t kNameLength = 2;

// Why a list is not a run of two-character names, or empty when it is one. A list whose words are
// only matched may end in half a word: the whole words before it count.
std::string FaultOfNameList(std::string_view bytes, bool wholeWords)
{
    const std::u16string units = vesk::text::Utf8ToUtf16(bytes);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit == u'\uFFFD') return "character " + std::to_string(i) + " is no UTF-8 text";
        if (unit < u' ' || (unit >= u'\x7F' && unit < u'\xA0')) {
            return "character " + std::to_string(i) + " is the control code " + std::to_string(unit);
        }
    }
    if (wholeWords && units.size() % kNameLength != 0) return "ends in half a name";
    return {};
}

// The whole file as read, or empty (the reader logs why). A damaged name list is refused, with a
// line naming it: its names would be blank or garbled. A damaged forbidden-word list is only named:
// its words are matched as they stand, so the whole words before the damage still refuse, where
// refusing the list would let every name through.
std::string ReadNameList(const char* name, bool isNameList)
{
    std::size_t size = 0;
    void* block = vesk::file::ReadResourceFile(nullptr, name, &size);
    if (block == nullptr) {
        return {};
    }
    std::string bytes(static_cast<const char*>(block), size);
    vesk::file::FreeFileBlock(block);
    if (const std::string fault = FaultOfNameList(bytes, isNameList); !fault.empty()) {
        if (isNameList) {
            vesk::log::Error(std::string(name) + ": " + fault + "; the list is not used");
            return {};
        }
        vesk::log::Warning(std::string(name) + ": " + fault + "; its words are matched as they stand");
    }
    return bytes;
}

}  // namespace

void GAME_CStaticDatabase::LoadActorNameLists()
{
    std::string names = ReadNameList(kActorNameFile, true);
    std::string ngWords = names.empty() ? std::string() : ReadNameList(kActorNgWordFile, false);
    SetActorNameLists(std::move(names), std::move(ngWords));
}

void GAME_CStaticDatabase::SetActorNameLists(std::string names, std::string ngWords)
{
    nameList_ = std::move(names);
    ngWordList_ = std::move(ngWords);
    names_ = vesk::text::Utf8ToUtf16(nameList_);
}

std::int32_t GAME_CStaticDatabase::GetActorNameCount() const
{
    return static_cast<std::int32_t>(names_.size() / kNameLength);
}

std::u16string_view GAME_CStaticDatabase::GetActorName(std::int32_t index) const
{
    if (index < 0 || index >= GetActorNameCount()) {
        return {};
    }
    return std::u16string_view(names_).substr(static_cast<std::size_t>(index) * kNameLength, kNameLength);
}
