// write-clips FOLDER [CLIP...]: writes the game's synthesised sounds as WAV files (every clip, or
// the ones named), to listen to or to measure outside the game.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backend/audio/synth.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: write-clips FOLDER [CLIP...]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::vector<std::string> names(argv + 2, argv + argc);
    if (names.empty()) names = br::render::clip_names();
    for (const std::string& name : names) {
        const std::vector<float> samples = br::render::synthesize_clip(name);
        if (samples.empty()) {
            std::fprintf(stderr, "no clip named %s\n", name.c_str());
            return 1;
        }
        const auto wav = br::render::wav_from_samples(samples, br::render::kSynthRate);
        const std::filesystem::path file = folder / (name + ".wav");
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(wav.data()),
                  static_cast<std::streamsize>(wav.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s\n", file.c_str());
    }
    return 0;
}
