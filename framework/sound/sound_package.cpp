// Sound names, and the sound-effect package parsed into records.
#include "framework/sound/sound_package.h"

#include <string>

#include "framework/resource/chunk_list.h"

namespace vesk::sound {

// Drops everything from the last dot on, if there is one, then keeps at most kSoundNameCapacity -
// 1 characters of what is left; for example "jump.wav" becomes "jump", and a path with no dot is
// only shortened.
std::string MakeSoundName(std::string_view path)
{
    const size_t dot = path.rfind('.');
    if (dot != std::string_view::npos) {
        path = path.substr(0, dot);
    }
    return std::string(path.substr(0, kSoundNameCapacity - 1));
}

bool ParseSoundPackage(std::span<const uint8_t> package, std::string_view what, std::vector<SoundRecord>& out)
{
    using resource::MakeTag;
    // The output is cleared before anything is read, so a broken chunk list leaves the caller with
    // an empty vector rather than records from an earlier call.
    out.clear();
    std::vector<resource::ChunkEntry> chunks;
    if (!resource::ReadChunkList(package, what, chunks)) {
        return false;
    }
    for (const resource::ChunkEntry& chunk : chunks) {
        // This label goes into the parsers' log lines; for example, with `what` "sound package"
        // and chunk "jump.wav" it reads: sound package entry "jump.wav".
        const std::string entry = std::string(what) + " entry \"" + std::string(chunk.name) + "\"";
        SoundRecord record;
        switch (chunk.tag) {
        case MakeTag("SWAV"): ParseWave(chunk.data, kFormatPcmWave, entry, record.wave); break;
        case MakeTag("APCM"): ParseWave(chunk.data, kFormatAdpcmWave, entry, record.wave); break;
        case MakeTag("SAT9"): ParseSat9Wave(chunk.data, entry, record.wave); break;
        case MakeTag("SVAG"): ParseVagData(chunk.data, entry, record.wave); break;
        // Chunks with any other tag skip the push_back below, so they take no index in the list.
        default: continue;
        }
        // The record is pushed whatever the parser made of its chunk, so each sound chunk keeps
        // its index in chunk order.
        record.name = MakeSoundName(chunk.name);
        record.volumeClass = kVolumeClassPackage;
        out.push_back(std::move(record));
    }
    return true;
}

}  // namespace vesk::sound
