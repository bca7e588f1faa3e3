#pragma once
// Runs one picture source of assets/ and keeps what it drew: the canvas, its sprite cells and the files
// to cut from it.

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/assetgen/picture_files.h"
#include "tools/assetgen/script.h"

struct SheetCell {
    std::string label;  // the sprite number, or a name for cells that scenes cut themselves
    double x = 0, y = 0, w = 0, h = 0;
};

struct SheetOutput {
    std::string file;
    PictureFileFormat format = PictureFileFormat::Dds;
    int x = 0, y = 0, w = 0, h = 0;
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct Sheet {
    std::string name;  // the source's name without folder and extension
    SurfacePtr canvas;
    std::vector<SheetCell> cells;
    std::vector<SheetOutput> outputs;
};

// Runs `source_path` (and what it includes) for `edition`; `include` statements are looked up under
// `assets_root`.
bool RenderSheet(const std::string& assets_root, const std::string& source_path, Edition edition,
                 Sheet& sheet, std::string& error);
