// The shader manager: the fixed shader set loaded from ".cfx" files, pairs by key, and their constant buffers.
#include "framework/graphics/shader.h"

#include <cstring>
#include <span>
#include <vector>

#include "framework/file/resource_file.h"
#include "framework/graphics/device_record.h"
#include "framework/graphics/render_states.h"
#include "framework/graphics/shader_table.h"
#include "framework/graphics/texture.h"
#include "framework/log/log.h"
#include "framework/memory/heaps.h"
#include "platform/graphics/device.h"

namespace vesk::resource {

namespace {

// An offset and a byte size inside one constant block; a slot's bytes run from offset to offset
// plus size.
struct Slot {
    std::size_t offset;
    std::size_t size;
};

// The 16 vertex slots lie end to end with no gaps: 64-byte matrix slots and 16-byte vector slots,
// the last ending at 672 + 16 = 688, which is kVertexConstantBytes.
constexpr Slot kVertexSlots[] = {{0, 64},   {64, 64},  {128, 64}, {192, 64}, {256, 64}, {320, 64},
                                 {384, 16}, {400, 64}, {464, 16}, {480, 64}, {544, 16}, {560, 64},
                                 {624, 16}, {640, 16}, {656, 16}, {672, 16}};
// The 9 pixel slots likewise tile the 256-byte pixel block, ending at 240 + 16. Slots 4 and 6 hold
// 48 bytes, room for 12 floats.
constexpr Slot kPixelSlots[] = {{0, 16}, {16, 16}, {32, 16}, {48, 16}, {64, 48}, {112, 16}, {128, 48}, {176, 64}, {240, 16}};

// Binding slots on the device: vertex constants at 0, pixel constants at 1, bone matrices at 5.
constexpr int kVertexConstantBinding = 0;
constexpr int kPixelConstantBinding = 1;
constexpr int kBoneBinding = 5;

// Turns a row-by-row 4x4 matrix into column-by-column order: the element at row 1, column 2 (index
// 6) is written to index 9. Writes 64 bytes at destination.
void StoreTransposed(std::uint8_t* destination, const float* matrix)
{
    float transposed[16];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) transposed[col * 4 + row] = matrix[row * 4 + col];
    }
    std::memcpy(destination, transposed, sizeof transposed);
}

// A write that does not fit its slot is refused: it would spill into the next
// slot or past the end of the block.
bool StoreConstant(std::uint8_t* block, std::span<const Slot> slots, int slot, const float* data, int floatCount)
{
    // A slot index outside the table, a null source or a count of zero or less is refused before
    // anything is written.
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || !data || floatCount <= 0) return false;
    const std::size_t bytes = static_cast<std::size_t>(floatCount) * sizeof(float);
    // The byte count must fit the slot. For example, 4 floats (16 bytes) fit vertex slot 6, but 5
    // floats (20 bytes) are refused. A 16-float matrix therefore fits only a 64-byte slot.
    if (bytes > slots[slot].size) return false;
    // Exactly 16 floats are treated as a matrix and transposed; any other count is copied
    // unchanged.
    if (floatCount == 16) {
        StoreTransposed(block + slots[slot].offset, data);
    } else {
        std::memcpy(block + slots[slot].offset, data, bytes);
    }
    return true;
}

}  // namespace

}  // namespace vesk::resource

namespace vesk::graphics {

namespace {

using resource::ShaderPairKey;
using resource::ShaderTableRecord;
using resource::SYSWIN_CShader;

// One vertex shader of the table. It holds the program and the input layout made for it from the
// record's layout.
struct VertexEntry {
    const ShaderTableRecord* record = nullptr;
    // Set once the file has been tried, whatever the outcome, so that a later request does not
    // read the file again.
    bool tried = false;
    std::unique_ptr<platform::gfx::VertexShader> shader;
    std::unique_ptr<platform::gfx::InputLayout> layout;
};

struct PixelEntry {
    const ShaderTableRecord* record = nullptr;
    bool tried = false;
    std::unique_ptr<platform::gfx::PixelShader> shader;
};

struct ShaderManager {
    std::string vertexProfile = "vs_5_0";
    std::string pixelProfile = "ps_5_0";
    std::vector<VertexEntry> vertex;
    std::vector<PixelEntry> pixel;
    // Pairs made so far. Each is held by unique_ptr, so the raw pointers handed out stay valid as
    // the vector grows, until ReleaseShaderManager.
    std::vector<std::unique_ptr<SYSWIN_CShader>> pairs;
};

// Null before CreateShaderManager and after ReleaseShaderManager; every public entry point checks
// it first.
std::unique_ptr<ShaderManager> g_manager;

std::string ShaderPath(std::string_view name) { return "shader/" + std::string(name) + ".cfx"; }

// Reads "shader/<name>.cfx" whole; null (with a log line) when it is missing.
struct ShaderFile {
    void* bytes = nullptr;
    std::size_t size = 0;
    // Releases the read buffer when the holder leaves scope, so every return path of LoadEntry
    // frees it.
    ~ShaderFile() { memory::MainHeapFree(bytes); }
};

bool ReadShaderFile(std::string_view name, ShaderFile& file)
{
    const std::string path = ShaderPath(name);
    file.bytes = file::ReadResourceFile(nullptr, path, &file.size);
    if (!file.bytes) {
        log::Error("shader '" + std::string(name) + "': cannot read " + path);
        return false;
    }
    return true;
}

// The device's shader of a file, or of the program a file would name, for each kind of entry.
std::unique_ptr<platform::gfx::VertexShader> FromFile(platform::gfx::Device& device, const VertexEntry&, const ShaderFile& file,
                                                      std::string& error)
{
    return device.CreateVertexShader(file.bytes, file.size, error);
}

std::unique_ptr<platform::gfx::PixelShader> FromFile(platform::gfx::Device& device, const PixelEntry&, const ShaderFile& file,
                                                     std::string& error)
{
    return device.CreatePixelShader(file.bytes, file.size, error);
}

// Asks the device for a program by the record's name instead of by file bytes. StandIn uses this
// once the file did not give a shader.
std::unique_ptr<platform::gfx::VertexShader> OfItsName(platform::gfx::Device& device, const VertexEntry& entry, std::string& error)
{
    return device.CreateVertexShaderNamed(entry.record->name, error);
}

std::unique_ptr<platform::gfx::PixelShader> OfItsName(platform::gfx::Device& device, const PixelEntry& entry, std::string& error)
{
    return device.CreatePixelShaderNamed(entry.record->name, error);
}

// The entry takes the shader and makes what it needs beside it; false with the reason in error.
bool Take(platform::gfx::Device& device, std::unique_ptr<platform::gfx::VertexShader> shader, VertexEntry& entry,
          std::string& error)
{
    // The entry keeps a shader only if its input layout could also be made from the record's
    // layout. Otherwise the shader is dropped and the call reports false.
    entry.shader = std::move(shader);
    if (entry.shader) entry.layout = device.CreateInputLayout(entry.record->layout, *entry.shader, error);
    if (!entry.layout) entry.shader.reset();  // a shader without its layout is of no use
    return entry.shader != nullptr;
}

bool Take(platform::gfx::Device&, std::unique_ptr<platform::gfx::PixelShader> shader, PixelEntry& entry, std::string&)
{
    entry.shader = std::move(shader);
    return entry.shader != nullptr;
}

// Matches entries by record address, not by name or key, so only records from the same tables the
// manager was built from are found.
template <typename Entry>
Entry* FindEntry(std::vector<Entry>& entries, const ShaderTableRecord& record)
{
    for (Entry& entry : entries) {
        if (entry.record == &record) return &entry;
    }
    return nullptr;
}

// The record's entry. Its shader is created from the file on the first
// request only, so a missing or refused file is reported once.
template <typename Entry>
Entry* LoadEntry(std::vector<Entry>& entries, const ShaderTableRecord& record)
{
    Entry* entry = FindEntry(entries, record);
    if (entry == nullptr) return nullptr;
    // The flag is set before the attempt, so a failed read or a refused shader is logged only on
    // the first request. Later calls return the cached result.
    if (!entry->tried) {
        entry->tried = true;
        ShaderFile file;
        platform::gfx::Device* device = GetDevice();
        if (device && ReadShaderFile(record.name, file)) {
            std::string error;
            if (!Take(*device, FromFile(*device, *entry, file, error), *entry, error)) {
                log::Error("shader '" + std::string(record.name) + "': " + error);
            }
        }
    }
    // Null both for a record the manager does not know and for a shader that failed to load.
    return entry->shader ? entry : nullptr;
}

// The record's shader, from its file or, when that did not load, from the program the record names.
template <typename Entry>
bool StandIn(std::vector<Entry>& entries, const ShaderTableRecord& record)
{
    // The file is preferred. The device's named program is asked for only when the file gave
    // nothing, and each later call asks for it again.
    if (LoadEntry(entries, record) != nullptr) return true;
    Entry* entry = FindEntry(entries, record);
    platform::gfx::Device* device = GetDevice();
    if (entry == nullptr || device == nullptr) return false;
    std::string error;
    if (Take(*device, OfItsName(*device, *entry, error), *entry, error)) return true;
    log::Error("shader '" + std::string(record.name) + "': " + error);
    return false;
}

VertexEntry* LoadVertex(const ShaderTableRecord& record) { return LoadEntry(g_manager->vertex, record); }

PixelEntry* LoadPixel(const ShaderTableRecord& record) { return LoadEntry(g_manager->pixel, record); }

// Linear scan; when two records share a key, the first one in the table wins.
template <typename Table>
const ShaderTableRecord* FindByKey(const Table& table, const resource::ShaderKey& key)
{
    for (const ShaderTableRecord& record : table) {
        if (record.key == key) return &record;
    }
    return nullptr;
}

template <typename Table>
const ShaderTableRecord* FindByName(const Table& table, std::string_view name)
{
    for (const ShaderTableRecord& record : table) {
        if (record.name == name) return &record;
    }
    return nullptr;
}

}  // namespace

bool CreateShaderManager()
{
    g_manager = std::make_unique<ShaderManager>();
    // Entries point into the records that the table functions return, so they depend on those
    // records staying where they are. No shader is loaded here; loading waits for a first request.
    for (const ShaderTableRecord& record : resource::VertexShaderTable()) g_manager->vertex.push_back(VertexEntry{.record = &record});
    for (const ShaderTableRecord& record : resource::PixelShaderTable()) g_manager->pixel.push_back(PixelEntry{.record = &record});
    return true;
}

void ReleaseShaderManager()
{
    // Unbinds shaders, layout and every constant slot before the pairs and their buffers are
    // destroyed, so the device holds no binding to freed objects.
    if (platform::gfx::Device* device = GetDevice()) {
        device->SetVertexShader(nullptr);
        device->SetPixelShader(nullptr);
        device->SetInputLayout(nullptr);
        for (int slot = 0; slot < platform::gfx::kMaxConstantSlots; ++slot) {
            device->SetVertexConstantBuffer(slot, nullptr);
            device->SetPixelConstantBuffer(slot, nullptr);
        }
    }
    g_manager.reset();
}

SYSWIN_CShader* GetShaderByName(std::string_view name)
{
    if (!g_manager) return nullptr;
    // Names already made are reused first. A pair is named from its records, so a requested name
    // with an unknown part is not found here and is matched by key below.
    for (const auto& pair : g_manager->pairs) {
        if (pair->GetName() == name) return pair.get();
    }
    ShaderPairKey key{resource::kDefaultVertexKey, resource::kDefaultPixelKey};
    // Splits at the first "__". For "foo__ps_vc_tc" with no vertex shader named "foo", the vertex
    // key stays the default and the pixel key becomes that of "ps_vc_tc".
    const std::size_t split = name.find("__");
    if (split != std::string_view::npos) {
        const ShaderTableRecord* vertex = FindByName(resource::VertexShaderTable(), name.substr(0, split));
        const ShaderTableRecord* pixel = FindByName(resource::PixelShaderTable(), name.substr(split + 2));
        if (vertex) key.vertex = vertex->key;
        if (pixel) key.pixel = pixel->key;
    }
    return GetShaderByKey(key);
}

SYSWIN_CShader* GetShaderByKey(const ShaderPairKey& key)
{
    if (!g_manager) return nullptr;
    for (const auto& pair : g_manager->pairs) {
        if (pair->GetKey() == key) return pair.get();
    }
    const ShaderTableRecord* vertex = FindByKey(resource::VertexShaderTable(), key.vertex);
    const ShaderTableRecord* pixel = FindByKey(resource::PixelShaderTable(), key.pixel);
    if (!vertex || !pixel) return nullptr;
    // A new pair is made only when both keys are in the tables. It is owned by the manager from
    // then on.
    auto pair = std::make_unique<SYSWIN_CShader>(*vertex, *pixel);
    SYSWIN_CShader* raw = pair.get();
    g_manager->pairs.push_back(std::move(pair));
    return raw;
}

std::string RefusedShaderFile(const resource::SYSWIN_CShader& pair)
{
    if (!g_manager || !GetDevice()) return {};
    // Asking loads the shaders as a side effect. The vertex file is checked and reported before
    // the pixel file.
    if (!LoadVertex(pair.VertexRecord())) return ShaderPath(pair.VertexRecord().name);
    if (!LoadPixel(pair.PixelRecord())) return ShaderPath(pair.PixelRecord().name);
    return {};
}

bool StandInForRefusedShaders(const resource::SYSWIN_CShader& pair)
{
    if (!g_manager) return false;
    const bool vertex = StandIn(g_manager->vertex, pair.VertexRecord());
    return StandIn(g_manager->pixel, pair.PixelRecord()) && vertex;
}

// The view points into the manager's string and is empty once the manager is gone.
std::string_view VertexProfileName() { return g_manager ? std::string_view(g_manager->vertexProfile) : std::string_view(); }
std::string_view PixelProfileName() { return g_manager ? std::string_view(g_manager->pixelProfile) : std::string_view(); }

// Apply needs the loaded programs of the pair's table entries.
namespace detail {
// On success the entry's layout is written to *layout. On failure *layout is left as it was.
const platform::gfx::VertexShader* VertexProgramOf(const ShaderTableRecord& record, const platform::gfx::InputLayout** layout)
{
    if (!g_manager) return nullptr;
    VertexEntry* entry = LoadVertex(record);
    if (!entry) return nullptr;
    *layout = entry->layout.get();
    return entry->shader.get();
}

const platform::gfx::PixelShader* PixelProgramOf(const ShaderTableRecord& record)
{
    if (!g_manager) return nullptr;
    PixelEntry* entry = LoadPixel(record);
    return entry ? entry->shader.get() : nullptr;
}
}  // namespace detail

}  // namespace vesk::graphics

namespace vesk::resource {

SYSWIN_CShader::SYSWIN_CShader(const ShaderTableRecord& vertex, const ShaderTableRecord& pixel)
    : name_(std::string(vertex.name) + "__" + std::string(pixel.name)),
      key_{vertex.key, pixel.key},
      vertexRecord_(&vertex),
      pixelRecord_(&pixel)
{
    // The light colours of slots 4 and 6 start white.
    const float ones[12] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Slots 4 and 6 are 48 bytes each, so 12 floats fill each one.
    std::memcpy(pixelConstants_ + kPixelSlots[4].offset, ones, sizeof ones);
    std::memcpy(pixelConstants_ + kPixelSlots[6].offset, ones, sizeof ones);

    // Called for its side effect: it loads both shaders of the pair now instead of at first Apply.
    HasPrograms();  // the files are read as the pair is made
    platform::gfx::Device* device = graphics::GetDevice();
    if (device) {
        using platform::gfx::BufferKind;
        using platform::gfx::BufferUsage;
        // Buffers are made in a chain, each only if the one before it succeeded. A pixel buffer
        // therefore means all three exist, which is why IsUsable checks pixelBuffer_ alone.
        vertexBuffer_ = device->CreateBuffer(BufferKind::Constant, BufferUsage::Default, kVertexConstantBytes);
        if (vertexBuffer_) boneBuffer_ = device->CreateBuffer(BufferKind::Constant, BufferUsage::Default, sizeof bones_);
        if (boneBuffer_) pixelBuffer_ = device->CreateBuffer(BufferKind::Constant, BufferUsage::Default, kPixelConstantBytes);
    }
}

SYSWIN_CShader::~SYSWIN_CShader() = default;

bool SYSWIN_CShader::HasPrograms() const
{
    const platform::gfx::InputLayout* layout = nullptr;
    return graphics::detail::VertexProgramOf(*vertexRecord_, &layout) != nullptr &&
           graphics::detail::PixelProgramOf(*pixelRecord_) != nullptr;
}

// Asking for the stride can load the programs; a pair whose vertex or pixel shader is missing
// reports 0.
std::uint32_t SYSWIN_CShader::VertexStride() const { return HasPrograms() ? vertexRecord_->stride : 0; }

bool SYSWIN_CShader::IsUsable() const { return HasPrograms() && pixelBuffer_ != nullptr; }

bool SYSWIN_CShader::Apply(int blendMode)
{
    platform::gfx::Device* device = graphics::GetDevice();
    // Without a device nothing is bound, yet the call still reports success.
    if (!device) return true;
    const platform::gfx::InputLayout* layout = nullptr;
    // A shader that did not load binds null, and so does its layout.
    device->SetVertexShader(graphics::detail::VertexProgramOf(*vertexRecord_, &layout));
    device->SetInputLayout(layout);
    device->SetPixelShader(graphics::detail::PixelProgramOf(*pixelRecord_));
    graphics::ApplyBlendMode(blendMode);
    return true;
}

void SYSWIN_CShader::Commit()
{
    platform::gfx::Device* device = graphics::GetDevice();
    if (!device) return;
    // Each block is uploaded whole and bound to its slot. The dirty flags are not cleared here, so
    // a block is re-sent on every Commit until ClearVertexDirty or ClearPixelDirty is called.
    if (vertexDirty_ && vertexBuffer_) {
        vertexBuffer_->Update(vertexConstants_);
        device->SetVertexConstantBuffer(kVertexConstantBinding, vertexBuffer_.get());
    }
    if (pixelDirty_ && pixelBuffer_) {
        pixelBuffer_->Update(pixelConstants_);
        device->SetPixelConstantBuffer(kPixelConstantBinding, pixelBuffer_.get());
    }
}

void SYSWIN_CShader::SetBones(const float* matrices, int count)
{
    if (!matrices || count <= 0) return;
    // Counts above 256 are clamped. Matrices past count keep their earlier values and are still
    // uploaded.
    if (count > kBoneCount) count = kBoneCount;
    for (int i = 0; i < count; ++i) {
        StoreTransposed(reinterpret_cast<std::uint8_t*>(bones_ + i * 16), matrices + i * 16);
    }
    platform::gfx::Device* device = graphics::GetDevice();
    // Unlike the other constants, bones are uploaded and bound at once rather than waiting for
    // Commit.
    if (!device || !boneBuffer_) return;
    boneBuffer_->Update(bones_);
    device->SetVertexConstantBuffer(kBoneBinding, boneBuffer_.get());
}

void SYSWIN_CShader::SetParameters(ShaderParameterProvider* provider, void* argument)
{
    // The provider receives this pair and fills its constants through the Set methods; a null
    // provider leaves the pair unchanged.
    if (provider) provider->ApplyShaderParameters(*this, argument);
}

bool SYSWIN_CShader::SetVertexMatrix(int slot, const float* matrix)
{
    if (!StoreConstant(vertexConstants_, kVertexSlots, slot, matrix, 16)) return false;
    // The block is marked dirty only when the write was accepted, so a refused write never
    // triggers an upload.
    vertexDirty_ = true;
    return true;
}

bool SYSWIN_CShader::SetVertexConstant(int slot, const float* data, int floatCount)
{
    if (!StoreConstant(vertexConstants_, kVertexSlots, slot, data, floatCount)) return false;
    vertexDirty_ = true;
    return true;
}

bool SYSWIN_CShader::SetPixelMatrix(int slot, const float* matrix)
{
    if (!StoreConstant(pixelConstants_, kPixelSlots, slot, matrix, 16)) return false;
    pixelDirty_ = true;
    return true;
}

bool SYSWIN_CShader::SetPixelConstant(int slot, const float* data, int floatCount)
{
    if (!StoreConstant(pixelConstants_, kPixelSlots, slot, data, floatCount)) return false;
    pixelDirty_ = true;
    return true;
}

}  // namespace vesk::resource
