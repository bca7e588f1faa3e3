// koro_assetgen: draws the game's pictures from the sources in assets/.
//   koro_assetgen --assets DIR --out DIR [--review DIR] [--lang ja|en] SOURCE...
//   koro_assetgen --index HTML PNG...

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/contact_sheet.h"
#include "tools/assetgen/sheet_source.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: koro_assetgen --assets DIR --out DIR [--review DIR] [--lang ja|en] SOURCE...\n"
                 "       koro_assetgen --index HTML PNG...\n");
    // Exit status 2 marks usage errors, apart from build failures, which return 1.
    return 2;
}

bool ParseEdition(const std::string& code, Edition& edition) {
    // Anything but these two codes is rejected, and main answers with the usage text.
    if (code != "ja" && code != "en") return false;
    edition = code == "ja" ? Edition::Japanese : Edition::English;
    return true;
}

bool BuildSource(const std::string& assets, const std::string& source, Edition edition,
                 const std::string& out_dir, const std::string& review_dir, std::string& error) {
    Sheet sheet;
    if (!RenderSheet(assets, source, edition, sheet, error)) return false;
    const uint8_t* pixels = cairo_image_surface_get_data(sheet.canvas.get());
    int stride = cairo_image_surface_get_stride(sheet.canvas.get());
    int width = cairo_image_surface_get_width(sheet.canvas.get());
    int height = cairo_image_surface_get_height(sheet.canvas.get());
    for (const SheetOutput& out : sheet.outputs) {
        // Each output rectangle must lie wholly on the canvas before its pixels are read: on a
        // 256-pixel-wide canvas, x=200 with w=64 reaches 264 and is refused.
        if (out.x < 0 || out.y < 0 || out.w <= 0 || out.h <= 0 || out.x + out.w > width ||
            out.y + out.h > height) {
            error = source + ": output " + out.file + " lies outside the canvas";
            return false;
        }
        std::string path = (std::filesystem::path(out_dir) / out.file).string();
        // The first file that fails stops this source; files written before it stay on disk.
        if (!WritePictureFile(path, out.format, pixels, stride, out.x, out.y, out.w, out.h, error))
            return false;
    }
    if (!review_dir.empty()) {
        // The English sheet goes beside the Japanese one, not over it.
        std::string suffix = edition == Edition::English ? "_en" : "";
        // The review picture takes the sheet's name, giving name.png or name_en.png.
        std::string png = (std::filesystem::path(review_dir) / (sheet.name + suffix + ".png")).string();
        if (!WriteContactSheet(sheet, png, error)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    // In index mode, args[1] is the HTML page and the rest are PNG paths, cut down to bare file
    // names because the page refers to pictures beside it.
    if (!args.empty() && args[0] == "--index") {
        if (args.size() < 2) return Usage();
        std::vector<std::string> pngs;
        for (size_t i = 2; i < args.size(); ++i)
            pngs.push_back(std::filesystem::path(args[i]).filename().string());
        if (!WriteReviewIndex(args[1], pngs, error)) {
            std::fprintf(stderr, "koro_assetgen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    std::string assets, out_dir, review_dir;
    Edition edition = Edition::Japanese;
    std::vector<std::string> sources;
    for (size_t i = 0; i < args.size(); ++i) {
        // An option with no value after it fails this test and falls through to the "--" check,
        // which gives the usage text.
        bool has_value = i + 1 < args.size();
        if (args[i] == "--assets" && has_value) {
            assets = args[++i];
        } else if (args[i] == "--out" && has_value) {
            out_dir = args[++i];
        } else if (args[i] == "--review" && has_value) {
            review_dir = args[++i];
        } else if (args[i] == "--lang" && has_value) {
            if (!ParseEdition(args[++i], edition)) return Usage();
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage();
        } else {
            sources.push_back(args[i]);
        }
    }
    if (assets.empty() || out_dir.empty() || sources.empty()) return Usage();
    // Errors here are ignored; a directory that could not be made shows up later as a "cannot
    // write" error.
    std::error_code ignored;
    std::filesystem::create_directories(out_dir, ignored);
    if (!review_dir.empty()) std::filesystem::create_directories(review_dir, ignored);
    // Sources are built in order, and the first error ends the run with status 1.
    for (const std::string& source : sources) {
        if (!BuildSource(assets, source, edition, out_dir, review_dir, error)) {
            std::fprintf(stderr, "koro_assetgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
