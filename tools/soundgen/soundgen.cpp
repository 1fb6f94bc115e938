// qf_soundgen OUTPUT_DIR: writes the game's sound clips, one NAME.wav per recipe, made by our
// own synthesiser. The build runs it, so the game ships no recorded sound.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "recipes.hpp"
#include "wav_file.hpp"

namespace {

using namespace qf::soundgen;

// The noise of a clip is seeded by its name, so adding a recipe leaves every other clip as it was.
std::uint32_t seedOf(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

std::vector<float> renderClip(const ClipRecipe& recipe) {
    std::vector<float> samples;
    if (recipe.loops()) {
        const std::vector<Tone> tones = musicTones(*recipe.music);
        samples = render(tones, musicSeconds(*recipe.music), true, seedOf(recipe.name));
    } else {
        samples = render(recipe.tones, recipe.seconds, false, seedOf(recipe.name));
    }
    normalise(samples, recipe.peak);
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qf_soundgen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "qf_soundgen: %s is not a directory\n", dir.string().c_str());
        return 1;
    }
    for (const ClipRecipe& recipe : clipRecipes()) {
        std::string error;
        const std::vector<float> samples = renderClip(recipe);
        if (!writeWav(dir / (std::string(recipe.name) + ".wav"), samples, kSampleRate, error)) {
            std::fprintf(stderr, "qf_soundgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
