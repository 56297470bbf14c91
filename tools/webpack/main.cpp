// dressup-webpack PACK OUT [SPRITE_PNGS]: the content pack as the browser build preloads it. A
// phone downloads the whole pack before the first frame, so:
//  - every sprite is written again with LZ4's strongest level (the same file format and decoder,
//    only smaller), and, given SPRITE_PNGS, also as a straight-alpha PNG under that folder, for
//    tools/web/shrink_pack.sh to turn into a 256-colour picture where that is close and smaller;
//  - every 16-bit PCM clip becomes IMA ADPCM (a quarter of the size, read by the same WAV loader),
//    checked by decoding it back;
//  - everything else is copied as it is.
// Prints what it saved.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "ima_adpcm.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/graphics.h"
#include "platform/render/texture_file.h"

namespace fs = std::filesystem;

namespace {

bool ReadAll(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), {});
    return bool(in) || in.eof();
}

bool WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

// The ADPCM form of a PCM clip, or empty when the clip is not 16-bit PCM or does not come back
// whole: the same number of samples, and a signal-to-noise ratio a player would not hear as hiss.
std::string SmallerClip(const fs::path& file, const std::string& bytes) {
    audio::WavSamples pcm, back;
    std::string error;
    if (!audio::ReadWavSamples(bytes, pcm, &error) || pcm.samples.empty()) return {};
    std::string adpcm = webpack::EncodeImaAdpcmWav(pcm.samples, pcm.channels, pcm.rate);
    if (!audio::ReadWavSamples(adpcm, back, &error) || back.samples.size() != pcm.samples.size()) {
        std::fprintf(
            stderr,
            "dressup-webpack: %s: the ADPCM form does not read back (%s, %zu of %zu samples); kept as PCM\n",
            file.c_str(), error.c_str(), back.samples.size(), pcm.samples.size());
        return {};
    }
    double signal = 0, noise = 0;
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        signal += double(pcm.samples[i]) * pcm.samples[i];
        const double d = double(pcm.samples[i]) - back.samples[i];
        noise += d * d;
    }
    const double snr = noise > 0 ? 10 * std::log10(signal / noise) : 99;
    constexpr double kMinSnr = 25;  // dB; the pack's clips come out at 27 (noisy effects) to 52 (tunes)
    if (signal > 0 && snr < kMinSnr) {
        std::fprintf(stderr, "dressup-webpack: %s: ADPCM would be %.1f dB; kept as PCM\n", file.c_str(), snr);
        return {};
    }
    std::printf("dressup-webpack: %s: IMA ADPCM, %.1f dB\n", file.filename().c_str(), snr);
    return adpcm;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: dressup-webpack PACK OUT [SPRITE_PNGS]\n");
        return 2;
    }
    const fs::path pack = argv[1], out = argv[2];
    const fs::path pngs = argc == 4 ? fs::path(argv[3]) : fs::path();
    std::error_code ec;
    if (!fs::is_directory(pack, ec)) {
        std::fprintf(stderr, "dressup-webpack: %s is not a folder\n", pack.c_str());
        return 2;
    }
    fs::remove_all(out, ec);
    if (!pngs.empty()) fs::remove_all(pngs, ec);
    // The walk makes the folders; the files, independent of each other, are packed on every core
    // (LZ4's strongest level is slow to write).
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(pack, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), pack);
        if (it->is_directory())
            fs::create_directories(out / rel, ec);
        else
            files.push_back(rel);
    }
    if (ec) {
        std::fprintf(stderr, "dressup-webpack: cannot walk %s: %s\n", pack.c_str(), ec.message().c_str());
        return 1;
    }
    std::atomic<std::uintmax_t> before = 0, after = 0;
    std::atomic<int> failed = 0;
    std::atomic<size_t> next = 0;
    auto work = [&] {
        for (size_t i; (i = next++) < files.size();) {
            const fs::path& rel = files[i];
            const fs::path src = pack / rel, dst = out / rel;
            std::string bytes;
            if (!ReadAll(src, bytes)) {
                std::fprintf(stderr, "dressup-webpack: cannot read %s\n", src.c_str());
                ++failed;
                continue;
            }
            before += bytes.size();
            if (rel.extension() == ".tex") {
                render::TexImage img;
                std::string error;
                // A sprite the game could not read either is copied unchanged: the pack checker names it.
                if (render::ReadTexFile(bytes.data(), bytes.size(), img, &error)) {
                    std::string smaller = render::EncodeTexFile(img, 12);
                    if (smaller.size() < bytes.size()) bytes = std::move(smaller);
                    // A PNG has no pivot: only sprites pivoted at their centre, as a PNG loads, may
                    // change form.
                    if (!pngs.empty() && img.pivotX == 0.5f && img.pivotY == 0.5f) {
                        const fs::path png = (pngs / rel).replace_extension(".png");
                        std::error_code dirError;
                        fs::create_directories(png.parent_path(), dirError);
                        render::ConvertTexForm(img, false);  // PNG keeps straight alpha
                        if (!render::WritePng(png.string(), img.rgba.data(), img.width, img.height)) {
                            std::fprintf(stderr, "dressup-webpack: cannot write %s\n", png.c_str());
                            ++failed;
                        }
                    }
                }
            } else if (rel.extension() == ".wav") {
                if (std::string smaller = SmallerClip(src, bytes);
                    !smaller.empty() && smaller.size() < bytes.size())
                    bytes = std::move(smaller);
            }
            after += bytes.size();
            if (!WriteAll(dst, bytes)) {
                std::fprintf(stderr, "dressup-webpack: cannot write %s\n", dst.c_str());
                ++failed;
            }
        }
    };
    std::vector<std::thread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& w : workers) w = std::thread(work);
    for (auto& w : workers) w.join();
    std::printf("dressup-webpack: %.2f MB -> %.2f MB\n", double(before) / 1e6, double(after) / 1e6);
    return failed ? 1 : 0;
}
