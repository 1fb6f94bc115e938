// The renderer-facing components: mesh renderers with their materials, lights and the
// scene's render settings.
#include <charconv>

#include "platform/particles.hpp"
#include "platform/render.hpp"

namespace qf {

namespace {
// Two hex digits as 0..1; nullopt if they are not hex.
std::optional<float> hexByte(const std::string& text, std::size_t at) {
    unsigned value = 0;
    const char* first = text.data() + at;
    // from_chars stops at the first character that is not hex, so end has to reach first + 2: "4G"
    // yields one digit and is refused, while "80" gives 128 / 255, about 0.502.
    const auto [end, error] = std::from_chars(first, first + 2, value, 16);
    if (error != std::errc{} || end != first + 2) return std::nullopt;
    return static_cast<float>(value) / 255.0f;
}
}  // namespace

std::optional<Color> parseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 1 because the seven-character form never writes the fourth channel.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Ends when no digit pair is left: length 7 gives i = 0 to 2, length 9 gives i = 0 to 3.
    // "#FF8000" becomes 1, about 0.502, 0 and alpha 1.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const auto channel = hexByte(text, 1 + i * 2);
        if (!channel) return std::nullopt;
        channels[i] = *channel;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color colorOr(const std::string& text, Color fallback) { return parseColor(text).value_or(fallback); }

float Material::getFloat(const std::string& name) const {
    const auto found = floats_.find(name);
    return found == floats_.end() ? 0.0f : found->second;
}

void Material::setColor(const std::string& name, Color value) {
    // getColor answers this name from the color member, not from the map, so a direct assignment
    // to color is seen there too.
    if (name == "_Color") color = value;
    colors_[name] = value;
}

Color Material::getColor(const std::string& name) const {
    if (name == "_Color") return color;
    const auto found = colors_.find(name);
    // An unset name reads as black with alpha 0, which a caller cannot tell from a stored colour
    // of those values.
    return found == colors_.end() ? Color{0.0f, 0.0f, 0.0f, 0.0f} : found->second;
}

std::string Material::getTexture(const std::string& name) const {
    const auto found = textures_.find(name);
    return found == textures_.end() ? std::string{} : found->second;
}

Vec2 Material::getTextureOffset(const std::string& name) const {
    const auto found = offsets_.find(name);
    return found == offsets_.end() ? Vec2{0.0f} : found->second;
}

// The material is made on the first call and seeded from the renderer's color and shader fields.
// Later changes to those fields do not reach it.
Material& MeshRenderer::material() {
    if (!material_) {
        material_.emplace();
        material_->color = colorOr(color, Color{});
        material_->shader = shader;
    }
    return *material_;
}

// Reading through a const renderer can still create the material, so the first call writes to the
// object even here.
const Material& MeshRenderer::material() const { return const_cast<MeshRenderer*>(this)->material(); }

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("shader", &MeshRenderer::shader)
        .field("center", &MeshRenderer::center)
        .field("size", &MeshRenderer::size)
        .field("surface", &MeshRenderer::surface);
}

void Light::reflect(TypeBuilder<Light>& t) { t.field("color", &Light::color).field("intensity", &Light::intensity); }

void RenderSettings::reflect(TypeBuilder<RenderSettings>& t) {
    t.field("skyColor", &RenderSettings::skyColor)
        .field("ambientColor", &RenderSettings::ambientColor)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd);
}

void registerRenderTypes(TypeRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<Light>("Light");
    registry.add<RenderSettings>("RenderSettings");
    registry.add<ParticleSystem>("ParticleSystem");
}

}  // namespace qf
