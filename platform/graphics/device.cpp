// The software graphics device: resource and state creation, bindings, vertex decoding and indexed draws.
#include "platform/graphics/device.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/graphics/cfx_format.h"
#include "platform/graphics/pixel_math.h"
#include "platform/graphics/rasterizer.h"
#include "platform/little_endian.h"

namespace platform::gfx {

namespace {

// What a state slot reads as when nothing is bound, as on a GPU.
const RasterizerDesc kDefaultRasterizer{FillMode::Solid, CullMode::Back, false};
const DepthStencilDesc kDefaultDepthStencil{};
const BlendDesc kDefaultBlend{};
const SamplerDesc kDefaultSampler{Filter::Linear, AddressMode::Clamp, AddressMode::Clamp, AddressMode::Clamp};

// Byte width of one element of the format; any format not listed gives 0.
std::uint32_t ElementSize(ElementFormat format)
{
    switch (format) {
    case ElementFormat::Float2: return 8;
    case ElementFormat::Float3: return 12;
    case ElementFormat::Float4: return 16;
    case ElementFormat::UShort4: return 8;
    }
    return 0;
}

void ReadElement(const InputElement& element, const std::uint8_t* p, VertexInput& in)
{
    float* target = nullptr;
    switch (element.semantic) {
    case Semantic::Position: target = in.position; break;
    case Semantic::Color: target = in.color; break;
    case Semantic::Normal: target = in.normal; break;
    case Semantic::TexCoord: target = in.texcoord; break;
    case Semantic::BoneWeight: target = in.boneWeight; break;
    // Bone indices are kept as integers and are read only from UShort4; any other format leaves
    // them as they were.
    case Semantic::BoneIndex:
        if (element.format == ElementFormat::UShort4) {
            for (int i = 0; i < 4; ++i) in.boneIndex[i] = platform::ReadU16(p + 2 * i);
        }
        return;
    }
    int count = 0;
    switch (element.format) {
    case ElementFormat::Float2: count = 2; break;
    case ElementFormat::Float3: count = 3; break;
    case ElementFormat::Float4: count = 4; break;
    // A float attribute stored as UShort4 is converted value by value with no scaling, so 65535
    // becomes 65535.0f.
    case ElementFormat::UShort4:
        for (int i = 0; i < 4; ++i) target[i] = static_cast<float>(platform::ReadU16(p + 2 * i));
        return;
    }
    // Float formats are read as consecutive four-byte values, e.g. Float3 reads bytes 0, 4 and 8
    // from p.
    for (int i = 0; i < count; ++i) target[i] = platform::ReadF32(p + 4 * i);
}

// Marks an index with no usable vertex; it is also the largest value, so taking a minimum never
// picks it while any other index is present.
constexpr std::uint32_t kNoVertex = std::numeric_limits<std::uint32_t>::max();

// The vertices that `count` indices of `indexSize` bytes name with the base
// vertex added, kNoVertex where the sum leaves the range, and the lowest and
// highest of the others; false when there is none. Without a base vertex, as
// the sprites draw, nothing can leave the range: the loops keep to the copy.
bool DecodeIndices(const std::uint8_t* ib, std::uint32_t count, std::uint32_t indexSize, std::int32_t baseVertex,
                   std::uint32_t* indices, std::uint32_t& lowest, std::uint32_t& highest)
{
    if (baseVertex == 0) {
        if (indexSize == 2) {
            for (std::uint32_t i = 0; i < count; ++i) indices[i] = platform::ReadU16(ib + 2 * i);
        } else if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(indices, ib, static_cast<std::size_t>(count) * 4);
        } else {
            for (std::uint32_t i = 0; i < count; ++i) indices[i] = platform::ReadU32(ib + 4 * i);
        }
        std::uint32_t lo = kNoVertex, hi = 0;
        bool any = false;
        std::uint32_t i = 0;
#if defined(__SSE2__)
        // Four at a time, compared as signed words with the top bit turned over.
        const __m128i flip = _mm_set1_epi32(std::numeric_limits<std::int32_t>::min());
        const __m128i none = _mm_set1_epi32(-1);
        // low starts at the largest signed value and high at the smallest, which flip back to
        // 0xFFFFFFFF and 0 when stored.
        __m128i low = _mm_xor_si128(none, flip);
        __m128i high = flip;
        __m128i allNone = none;
        auto pick = [](__m128i mask, __m128i a, __m128i b) {
            return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
        };
        for (; i + 4 <= count; i += 4) {
            const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + i));
            // Lanes that hold kNoVertex, which the code below keeps out of the highest value.
            const __m128i missing = _mm_cmpeq_epi32(raw, none);
            const __m128i value = _mm_xor_si128(raw, flip);
            // A missing index, the largest value, can never lower low, so it needs no masking
            // here.
            low = pick(_mm_cmpgt_epi32(low, value), value, low);
            const __m128i counted = pick(missing, flip, value);  // a missing one counts as 0
            high = pick(_mm_cmpgt_epi32(counted, high), counted, high);
            // A lane stays all ones only while every index seen in it was missing.
            allNone = _mm_and_si128(allNone, missing);
        }
        alignas(16) std::uint32_t lows[4], highs[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lows), _mm_xor_si128(low, flip));
        _mm_store_si128(reinterpret_cast<__m128i*>(highs), _mm_xor_si128(high, flip));
        // Folds the four lanes into one lowest and one highest value.
        for (int k = 0; k < 4; ++k) lo = std::min(lo, lows[k]), hi = std::max(hi, highs[k]);
        // A mask of 0xFFFF means every lane saw only missing indices; with fewer than four indices
        // the vector loop never runs, and the tail below decides.
        any = _mm_movemask_epi8(allNone) != 0xFFFF;
#endif
        // Leftover indices, one by one: a missing index counts as 0 toward the highest value and
        // can never lower the lowest.
        for (; i < count; ++i) {
            const std::uint32_t index = indices[i];
            const bool valid = index != kNoVertex;
            lo = std::min(lo, index);
            hi = std::max(hi, valid ? index : 0);
            any |= valid;
        }
        lowest = lo;
        highest = hi;
        return any;
    }
    // With a base vertex, lowest and highest start from the caller's values, so they must come in
    // as the largest value and 0, as DrawIndexed sets them.
    bool any = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t raw = indexSize == 2 ? platform::ReadU16(ib + 2 * i) : platform::ReadU32(ib + 4 * i);
        // The sum is taken in 64 bits: raw 3 with base -5 gives -2 and raw 10 with base 2 gives
        // 12; results below 0 or above kNoVertex become kNoVertex.
        const std::int64_t vertex = static_cast<std::int64_t>(raw) + baseVertex;
        indices[i] = vertex < 0 || vertex > kNoVertex ? kNoVertex : static_cast<std::uint32_t>(vertex);
        if (indices[i] == kNoVertex) continue;
        lowest = std::min(lowest, indices[i]);
        highest = std::max(highest, indices[i]);
        any = true;
    }
    return any;
}

// Looks up a built-in program by name for either stage, chosen at compile time, and names the
// missing program in error.
template <typename Shader>
std::unique_ptr<Shader> MakeNamedShader(std::string_view name, std::string& error)
{
    if constexpr (std::is_same_v<Shader, VertexShader>) {
        const VertexProgram* program = FindVertexProgram(name);
        if (!program) {
            error = "no vertex program named '" + std::string(name) + "'";
            return nullptr;
        }
        return std::make_unique<VertexShader>(*program);
    } else {
        const PixelProgram* program = FindPixelProgram(name);
        if (!program) {
            error = "no pixel program named '" + std::string(name) + "'";
            return nullptr;
        }
        return std::make_unique<PixelShader>(*program);
    }
}

// The file's bytes only choose a built-in program by name once the parsed stage matches the one
// asked for.
template <typename Shader>
std::unique_ptr<Shader> MakeShader(const void* bytes, std::size_t size, ShaderStage stage, std::string& error)
{
    CfxProgram file;
    if (!ParseCfx(bytes, size, file, error)) return nullptr;
    if (file.stage != stage) {
        error = "shader file '" + file.name + "' is for the other stage";
        return nullptr;
    }
    return MakeNamedShader<Shader>(file.name, error);
}

}  // namespace

Device::Device() : raster_(std::make_unique<Rasterizer>()) {}
Device::~Device() = default;

// A width or height of zero or less gives no texture.
std::unique_ptr<Texture> Device::CreateTexture(int width, int height, PixelFormat format)
{
    if (width <= 0 || height <= 0) return nullptr;
    return std::make_unique<Texture>(width, height, format);
}

std::unique_ptr<DepthBuffer> Device::CreateDepthBuffer(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    return std::make_unique<DepthBuffer>(width, height);
}

// A zero-sized buffer is refused.
std::unique_ptr<Buffer> Device::CreateBuffer(BufferKind kind, BufferUsage usage, std::size_t size, const void* initial)
{
    if (size == 0) return nullptr;
    return std::make_unique<Buffer>(kind, usage, size, initial);
}

std::unique_ptr<RasterizerState> Device::CreateRasterizerState(const RasterizerDesc& desc)
{
    // Each state object made is counted, so the stats show how many were created.
    ++stats_.stateObjectsCreated;
    return std::make_unique<RasterizerState>(desc);
}

std::unique_ptr<DepthStencilState> Device::CreateDepthStencilState(const DepthStencilDesc& desc)
{
    ++stats_.stateObjectsCreated;
    return std::make_unique<DepthStencilState>(desc);
}

std::unique_ptr<SamplerState> Device::CreateSamplerState(const SamplerDesc& desc)
{
    ++stats_.stateObjectsCreated;
    return std::make_unique<SamplerState>(desc);
}

std::unique_ptr<BlendState> Device::CreateBlendState(const BlendDesc& desc)
{
    ++stats_.stateObjectsCreated;
    return std::make_unique<BlendState>(desc);
}

std::unique_ptr<VertexShader> Device::CreateVertexShader(const void* bytes, std::size_t size, std::string& error)
{
    return MakeShader<VertexShader>(bytes, size, ShaderStage::Vertex, error);
}

std::unique_ptr<PixelShader> Device::CreatePixelShader(const void* bytes, std::size_t size, std::string& error)
{
    return MakeShader<PixelShader>(bytes, size, ShaderStage::Pixel, error);
}

std::unique_ptr<VertexShader> Device::CreateVertexShaderNamed(std::string_view name, std::string& error)
{
    return MakeNamedShader<VertexShader>(name, error);
}

std::unique_ptr<PixelShader> Device::CreatePixelShaderNamed(std::string_view name, std::string& error)
{
    return MakeNamedShader<PixelShader>(name, error);
}

std::unique_ptr<InputLayout> Device::CreateInputLayout(std::span<const InputElement> elements,
                                                       const VertexShader& shader, std::string& error)
{
    // Gathers one bit per semantic the layout supplies; a shader that reads, say, TexCoord is
    // refused when no element provides it.
    std::uint32_t provided = 0;
    for (const InputElement& element : elements) provided |= SemanticBit(element.semantic);
    const std::uint32_t missing = shader.program.semantics & ~provided;
    if (missing) {
        error = "input layout lacks attributes that '" + std::string(shader.program.name) + "' reads";
        return nullptr;
    }
    return std::make_unique<InputLayout>(std::vector<InputElement>(elements.begin(), elements.end()));
}

// A null color target makes ClearRenderTarget and DrawIndexed do nothing.
void Device::SetRenderTarget(Texture* color, DepthBuffer* depth)
{
    target_ = color;
    depth_ = depth;
}

void Device::SetViewport(const Viewport& viewport) { viewport_ = viewport; }

// Setting a rectangle also turns scissoring on; only ClearScissor turns it off.
void Device::SetScissor(const PixelRect& rect)
{
    scissor_ = rect;
    scissorEnable_ = true;
}

void Device::ClearScissor()
{
    scissor_ = PixelRect{};
    scissorEnable_ = false;
}

void Device::ClearRenderTarget(const float rgba[4])
{
    if (!target_) return;
    target_->Clear(PackColor(ToByte(rgba[0]), ToByte(rgba[1]), ToByte(rgba[2]), ToByte(rgba[3])));
}

void Device::ClearDepth(float depth)
{
    if (depth_) depth_->Clear(depth);
}

void Device::ClearStencil(std::uint8_t value)
{
    if (depth_) depth_->ClearStencil(value);
}

// Every bind is counted, repeats and null included.
void Device::SetRasterizerState(const RasterizerState* state)
{
    rasterizer_ = state;
    ++stats_.rasterizerBinds;
}

void Device::SetDepthStencilState(const DepthStencilState* state, std::uint8_t stencilReference)
{
    depthStencil_ = state;
    stencilReference_ = stencilReference;
    ++stats_.depthStencilBinds;
}

void Device::SetBlendState(const BlendState* state)
{
    blend_ = state;
    ++stats_.blendBinds;
}

void Device::SetSampler(int slot, const SamplerState* state)
{
    // A slot out of range is ignored and not counted.
    if (slot < 0 || slot >= kMaxSamplerSlots) return;
    samplers_[slot] = state;
    ++stats_.samplerBinds;
}

void Device::SetTexture(int slot, const Texture* texture)
{
    if (slot >= 0 && slot < kMaxTextureSlots) textures_[slot] = texture;
}

void Device::SetVertexConstantBuffer(int slot, const Buffer* buffer)
{
    if (slot >= 0 && slot < kMaxConstantSlots) vertexConstants_[slot] = buffer;
}

void Device::SetPixelConstantBuffer(int slot, const Buffer* buffer)
{
    if (slot >= 0 && slot < kMaxConstantSlots) pixelConstants_[slot] = buffer;
}

void Device::SetInputLayout(const InputLayout* layout) { layout_ = layout; }
void Device::SetVertexShader(const VertexShader* shader) { vertexShader_ = shader; }
void Device::SetPixelShader(const PixelShader* shader) { pixelShader_ = shader; }

void Device::SetVertexBuffer(const Buffer* buffer, std::uint32_t stride, std::uint32_t offset)
{
    vertexBuffer_ = buffer;
    vertexStride_ = stride;
    vertexOffset_ = offset;
}

void Device::SetIndexBuffer(const Buffer* buffer, IndexFormat format, std::uint32_t offset)
{
    indexBuffer_ = buffer;
    indexFormat_ = format;
    indexOffset_ = offset;
}

// Unbinds everything; at the next draw the null state slots read as the defaults at the top of
// this file.
void Device::ClearState()
{
    target_ = nullptr;
    depth_ = nullptr;
    viewport_ = Viewport{};
    ClearScissor();
    rasterizer_ = nullptr;
    depthStencil_ = nullptr;
    stencilReference_ = 0;
    blend_ = nullptr;
    std::fill(std::begin(samplers_), std::end(samplers_), nullptr);
    std::fill(std::begin(textures_), std::end(textures_), nullptr);
    std::fill(std::begin(vertexConstants_), std::end(vertexConstants_), nullptr);
    std::fill(std::begin(pixelConstants_), std::end(pixelConstants_), nullptr);
    layout_ = nullptr;
    vertexShader_ = nullptr;
    pixelShader_ = nullptr;
    vertexBuffer_ = nullptr;
    vertexStride_ = vertexOffset_ = 0;
    indexBuffer_ = nullptr;
    indexFormat_ = IndexFormat::U16;
    indexOffset_ = 0;
}

// The furthest byte any element reaches: Position Float3 at 0 and Color Float4 at 12 give 28.
// Needs a bound layout.
std::uint64_t Device::LayoutEnd() const
{
    std::uint64_t end = 0;
    for (const InputElement& element : layout_->elements) {
        end = std::max<std::uint64_t>(end, element.offset + ElementSize(element.format));
    }
    return end;
}

bool Device::DecodeVertex(std::uint32_t index, std::uint64_t layoutEnd, VertexInput& out) const
{
    // Computed in 64 bits so that a large index times the stride cannot wrap.
    const std::uint64_t start = vertexOffset_ + static_cast<std::uint64_t>(index) * vertexStride_;
    const std::uint8_t* base = vertexBuffer_->Data();
    // A vertex whose elements would reach past the buffer end is reported unreadable instead of
    // being read.
    if (start + layoutEnd > vertexBuffer_->Size()) return false;
    for (const InputElement& element : layout_->elements) ReadElement(element, base + start + element.offset, out);
    return true;
}

void Device::DrawIndexed(std::uint32_t indexCount, std::uint32_t startIndex, std::int32_t baseVertex)
{
    // Every call is counted, including ones that return early below.
    ++stats_.draws;
    if (!target_ || !vertexShader_ || !pixelShader_ || !layout_ || !vertexBuffer_ || !indexBuffer_) return;
    // A stride of 0 would divide by zero in the capacity below.
    if (vertexStride_ == 0) return;

    // Indices inside the buffer only; a range past its end draws what fits.
    const std::uint32_t indexSize = indexFormat_ == IndexFormat::U16 ? 2 : 4;
    // With a 16-bit format, offset 6 and startIndex 4, indices start at byte 14.
    const std::uint64_t firstByte = indexOffset_ + static_cast<std::uint64_t>(startIndex) * indexSize;
    if (firstByte >= indexBuffer_->Size()) return;
    const std::uint64_t available = (indexBuffer_->Size() - firstByte) / indexSize;
    // Only whole triangles are drawn: with indexCount 10 but only 8 indices left in the buffer,
    // count is 8 / 3 * 3 = 6.
    const std::uint32_t count = static_cast<std::uint32_t>(std::min<std::uint64_t>(indexCount, available)) / 3 * 3;
    if (count == 0) return;

    // indices_ is reused across draws, so its storage grows once and is kept.
    std::vector<std::uint32_t>& indices = indices_;
    indices.resize(count);
    std::uint32_t lowest = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t highest = 0;
    const bool anyValid =
        DecodeIndices(indexBuffer_->Data() + firstByte, count, indexSize, baseVertex, indices.data(), lowest, highest);
    if (!anyValid) return;
    // How many whole vertices fit after the offset: 100 bytes, offset 4 and stride 32 give 3.
    const std::uint64_t vertexCapacity =
        vertexBuffer_->Size() > vertexOffset_ ? (vertexBuffer_->Size() - vertexOffset_) / vertexStride_ : 0;
    if (lowest >= vertexCapacity) return;
    // Vertices above the last one that fits fall outside the range and read as missing in
    // vertexAt.
    highest = static_cast<std::uint32_t>(std::min<std::uint64_t>(highest, vertexCapacity - 1));

    ShaderConstants vertexConstants;
    ShaderConstants pixelConstants;
    // Copies only pointer and size of each bound constant buffer for this draw.
    for (int slot = 0; slot < kMaxConstantSlots; ++slot) {
        if (vertexConstants_[slot]) vertexConstants.slots[slot] = {vertexConstants_[slot]->Data(), vertexConstants_[slot]->Size()};
        if (pixelConstants_[slot]) pixelConstants.slots[slot] = {pixelConstants_[slot]->Data(), pixelConstants_[slot]->Size()};
    }

    const VertexProgram& vertexProgram = vertexShader_->program;
    const std::uint64_t layoutEnd = LayoutEnd();
    Direct2DLayout direct;
    // Programs flagged passes2D whose layout fits skip the vertex stage and read positions, colors
    // and texture coordinates straight from the buffer.
    const bool direct2D = FindDirect2DLayout(direct);
    // Vertex stage over the referenced range; vertices that cannot be read
    // stay marked and their triangles are dropped.
    const std::size_t range = static_cast<std::size_t>(highest - lowest) + 1;
    std::vector<ClipVertex>& transformed = transformed_;
    std::vector<std::uint8_t>& valid = valid_;
    if (!direct2D) {
        transformed.resize(range);
        valid.assign(range, 0);
        // Every vertex overwrites the same fields of it, so it starts fresh once.
        VertexInput input;
        for (std::size_t i = 0; i < range; ++i) {
            if (!DecodeVertex(lowest + static_cast<std::uint32_t>(i), layoutEnd, input)) continue;
            // Written in place: read back right after a copy, the program's
            // single-float stores would stall the wider loads of the copy.
            ClipVertex& output = transformed[i];
            // Cleared here so that fields the program leaves alone do not carry values from an
            // earlier draw.
            output = ClipVertex{};
            vertexProgram.run(input, vertexConstants, output);
            valid[i] = 1;
        }
    }

    // Gathers the bindings into one value for the rasterizer; a state slot left null uses its
    // default.
    DrawState state;
    state.target = target_;
    state.depth = depth_;
    state.viewport = viewport_;
    state.scissorEnable = scissorEnable_;
    state.scissor = scissor_;
    state.raster = rasterizer_ ? rasterizer_->desc : kDefaultRasterizer;
    state.depthStencil = depthStencil_ ? depthStencil_->desc : kDefaultDepthStencil;
    state.stencilReference = stencilReference_;
    state.blend = blend_ ? blend_->desc : kDefaultBlend;
    state.pixel = &pixelShader_->program;
    for (int slot = 0; slot < kMaxTextureSlots; ++slot) state.textures[slot] = textures_[slot];
    for (int slot = 0; slot < kMaxSamplerSlots; ++slot) {
        state.samplers[slot] = samplers_[slot] ? &samplers_[slot]->desc : &kDefaultSampler;
    }
    state.pixelConstants = &pixelConstants;
    state.quadPath = quadPath_;
    state.spritePath = spritePath_;
    // When the rasterizer refuses the state, nothing is drawn.
    if (!raster_->Begin(state)) return;

    // The rasterizer's counters only grow, so the difference before and after is what this draw
    // added.
    const std::uint64_t trianglesBefore = raster_->trianglesDrawn;
    const std::uint64_t quadsBefore = raster_->quadsDrawn;
    const std::uint64_t spritesBefore = raster_->spriteTrianglesDrawn;
    if (direct2D) {
        DrawDirect2D(count, layoutEnd, direct);
        stats_.triangles += raster_->trianglesDrawn - trianglesBefore;
        stats_.fastQuads += raster_->quadsDrawn - quadsBefore;
        stats_.spriteTriangles += raster_->spriteTrianglesDrawn - spritesBefore;
        return;
    }
    // Returns null for an index outside the transformed range or a vertex whose read failed, which
    // drops the triangle.
    auto vertexAt = [&](std::uint32_t index) -> const ClipVertex* {
        if (index < lowest || index > highest) return nullptr;
        const std::size_t slot = index - lowest;
        return valid[slot] ? &transformed[slot] : nullptr;
    };
    for (std::uint32_t i = 0; i < count; i += 3) {
        const ClipVertex* a = vertexAt(indices[i]);
        const ClipVertex* b = vertexAt(indices[i + 1]);
        const ClipVertex* c = vertexAt(indices[i + 2]);
        if (!a || !b || !c) continue;
        // A quad written as (a, b, c), (b, d, c) may take the integer path.
        if (i + 5 < count && indices[i + 3] == indices[i + 1] && indices[i + 5] == indices[i + 2]) {
            const ClipVertex* d = vertexAt(indices[i + 4]);
            // When DrawQuad declines, the first triangle is drawn here and the second is handled
            // on the next pass.
            if (d && raster_->DrawQuad(*a, *b, *c, *d)) {
                i += 3;
                continue;
            }
        }
        raster_->DrawTriangle(*a, *b, *c);
    }
    stats_.triangles += raster_->trianglesDrawn - trianglesBefore;
    stats_.fastQuads += raster_->quadsDrawn - quadsBefore;
    stats_.spriteTriangles += raster_->spriteTrianglesDrawn - spritesBefore;
}

// Accepts only a layout with exactly one float position, one Float4 color and, when the program
// reads texture coordinates, exactly one float TexCoord.
bool Device::FindDirect2DLayout(Direct2DLayout& out) const
{
    const VertexProgram& program = vertexShader_->program;
    if (!program.passes2D) return false;
    out.textured = (program.semantics & SemanticBit(Semantic::TexCoord)) != 0;
    int positions = 0, colors = 0, texcoords = 0;
    for (const InputElement& element : layout_->elements) {
        const bool floats = element.format != ElementFormat::UShort4;
        switch (element.semantic) {
        case Semantic::Position:
            if (!floats) return false;
            out.position = element.offset;
            ++positions;
            break;
        case Semantic::Color:
            // Fewer components would leave the rest at their defaults.
            if (element.format != ElementFormat::Float4) return false;
            out.color = element.offset;
            ++colors;
            break;
        case Semantic::TexCoord:
            if (!floats) return false;
            out.texcoord = element.offset;
            ++texcoords;
            break;
        default: break;
        }
    }
    // Zero or two positions or colors make the direct path unusable, and the general path is
    // taken.
    return positions == 1 && colors == 1 && (!out.textured || texcoords == 1);
}

void Device::DrawDirect2D(std::uint32_t count, std::uint64_t layoutEnd, const Direct2DLayout& layout)
{
    // The draw found a readable vertex, so the buffer reaches past the offset.
    const std::uint8_t* base = vertexBuffer_->Data() + vertexOffset_;
    const std::uint64_t room = vertexBuffer_->Size() - vertexOffset_;
    const std::vector<std::uint32_t>& indices = indices_;
    // What the vertex stage would write: the fields the program leaves alone
    // keep the values of a fresh vertex, in every corner alike.
    ClipVertex corners[4];
    auto load = [&](std::uint32_t index, ClipVertex& out) {
        // A missing index, or one whose bytes would pass the buffer's end, makes its triangle
        // skipped.
        if (index == std::numeric_limits<std::uint32_t>::max()) return false;
        // The offset was already added to base, so the index is multiplied by the stride alone.
        const std::uint64_t start = static_cast<std::uint64_t>(index) * vertexStride_;
        if (start + layoutEnd > room) return false;
        const std::uint8_t* vertex = base + start;
#if defined(__SSE2__)
        // The whole position in one store, z 0 and w 1 as the program writes
        // them: the rasterizer reads it in one load, which a narrower store
        // just before would stall.
        const __m128 xy = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(vertex + layout.position)));
        // Stores x, y, 0, 1 as one vector.
        _mm_storeu_ps(out.position, _mm_movelh_ps(xy, _mm_setr_ps(0.0f, 1.0f, 0.0f, 0.0f)));
#else
        // Only x and y are copied; z and w keep the fresh vertex's values.
        std::memcpy(out.position, vertex + layout.position, 2 * sizeof(float));
#endif
        // The color fills varyings 0 to 3 and texture coordinates 4 and 5, matching what the
        // general path's vertex stage would produce.
        std::memcpy(out.varyings, vertex + layout.color, 4 * sizeof(float));
        if (layout.textured) std::memcpy(out.varyings + 4, vertex + layout.texcoord, 2 * sizeof(float));
        return true;
    };
    // The same walk as the general loop of DrawIndexed.
    for (std::uint32_t i = 0; i < count; i += 3) {
        if (!load(indices[i], corners[0]) || !load(indices[i + 1], corners[1]) || !load(indices[i + 2], corners[2])) {
            continue;
        }
        if (i + 5 < count && indices[i + 3] == indices[i + 1] && indices[i + 5] == indices[i + 2]) {
            if (load(indices[i + 4], corners[3]) && raster_->DrawQuad(corners[0], corners[1], corners[2], corners[3])) {
                i += 3;
                continue;
            }
        }
        raster_->DrawTriangle(corners[0], corners[1], corners[2]);
    }
}

}  // namespace platform::gfx
