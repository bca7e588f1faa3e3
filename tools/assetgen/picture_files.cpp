/*
 * Cuts a rectangle from a premultiplied ARGB32 pixel buffer and writes it as DDS, 24-bit or 8-bit
 * palette BMP, JPEG or PNG. WritePictureFile copies the rectangle into packed 32-bit words, then
 * hands them to one encoder chosen by PictureFileFormat. BMP and JPEG drop alpha and keep each
 * colour as it stands over black. The BMP encoders build the whole file in memory with BmpHeaders,
 * PutLe16 and PutLe32 and save it with WriteBytes; the 8-bit one first builds its palette by
 * median cut.
 */
#include "tools/assetgen/picture_files.h"

#include <cairo.h>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "tools/common/dds_writer.h"

namespace {

// The rectangle's pixels as 0xAARRGGBB, still premultiplied (for opaque output that is the colour over
// black).
std::vector<uint32_t> CutRectangle(const uint8_t* pixels, int stride, int x, int y, int width, int height) {
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // Copying whole rows as bytes keeps Cairo's native-endian words intact, so each element
        // reads back as 0xAARRGGBB on any byte order; x*4 is the byte offset of the first pixel in
        // the row.
        std::memcpy(&out[static_cast<size_t>(row) * width], pixels + (y + row) * stride + x * 4,
                    static_cast<size_t>(width) * 4);
    }
    return out;
}

uint32_t Unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    auto channel = [&](int shift) {
        // Rounded division undoes the premultiply: alpha 128 with a stored 64 gives
        // (64*255+64)/128 = 128, and min clamps any result above 255.
        return std::min(255U, (((p >> shift) & 0xFF) * 255 + a / 2) / a) << shift;
    };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

void PutLe16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

// BITMAPFILEHEADER + BITMAPINFOHEADER for a bottom-up picture.
std::vector<uint8_t> BmpHeaders(int width, int height, int bits, uint32_t palette_entries,
                                uint32_t image_size) {
    std::vector<uint8_t> out;
    // Pixel data starts after the 14-byte file header, the 40-byte info header and 4 bytes per
    // palette entry: at 54 for 24-bit, and at 1078 with 256 entries.
    uint32_t offset = 14 + 40 + palette_entries * 4;
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, offset + image_size);
    PutLe32(out, 0);
    PutLe32(out, offset);
    PutLe32(out, 40);
    PutLe32(out, static_cast<uint32_t>(width));
    // A positive height marks the rows as stored bottom-up, which is why both encoders write the
    // last row first.
    PutLe32(out, static_cast<uint32_t>(height));
    PutLe16(out, 1);
    PutLe16(out, static_cast<uint32_t>(bits));
    PutLe32(out, 0);  // BI_RGB
    PutLe32(out, image_size);
    PutLe32(out, 2835);  // 72 dpi
    PutLe32(out, 2835);
    PutLe32(out, palette_entries);
    PutLe32(out, 0);
    return out;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) error = "cannot write " + path;
    return static_cast<bool>(file);
}

std::vector<uint8_t> EncodeBmp24(const std::vector<uint32_t>& argb, int width, int height) {
    // Each BMP row is padded to a multiple of 4 bytes: width 5 needs 15 bytes and is padded to 16.
    int row_bytes = (width * 3 + 3) & ~3;
    std::vector<uint8_t> out =
        BmpHeaders(width, height, 24, 0, static_cast<uint32_t>(row_bytes) * static_cast<uint32_t>(height));
    for (int row = height - 1; row >= 0; --row) {
        for (int col = 0; col < width; ++col) {
            uint32_t p = argb[static_cast<size_t>(row) * width + col];
            // Writing the low byte first gives blue, green, red, the BMP pixel order; alpha is
            // dropped.
            out.push_back(static_cast<uint8_t>(p));
            out.push_back(static_cast<uint8_t>(p >> 8));
            out.push_back(static_cast<uint8_t>(p >> 16));
        }
        out.resize(out.size() + static_cast<size_t>(row_bytes - width * 3), 0);
    }
    return out;
}

// Median cut over the picture's colours: split the box with the widest channel at its weighted median
// until there are 256 boxes; each box's weighted mean is a palette entry.
std::vector<uint32_t> MedianCutPalette(const std::vector<uint32_t>& argb) {
    std::map<uint32_t, uint32_t> counts;
    // Pixels are counted by RGB alone, so colours that differ only in alpha count as one colour.
    for (uint32_t p : argb) ++counts[p & 0xFFFFFF];
    using Entry = std::pair<uint32_t, uint32_t>;
    std::vector<std::vector<Entry>> boxes(1, std::vector<Entry>(counts.begin(), counts.end()));
    // k=0, 1 and 2 pick red, green and blue.
    auto channel = [](uint32_t c, int k) { return static_cast<int>((c >> (16 - 8 * k)) & 0xFF); };
    while (boxes.size() < 256) {
        int best_box = -1, best_channel = 0, best_range = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            // A single colour cannot be split. Any box of two or more distinct colours has a range
            // above zero in some channel, so the loop stops only at 256 boxes or when every box
            // holds one colour.
            if (boxes[b].size() < 2) continue;
            for (int k = 0; k < 3; ++k) {
                auto [lo, hi] = std::minmax_element(boxes[b].begin(), boxes[b].end(),
                                                    [&](const Entry& l, const Entry& r) {
                                                        return channel(l.first, k) < channel(r.first, k);
                                                    });
                int range = channel(hi->first, k) - channel(lo->first, k);
                // The strict comparison keeps the earliest box and channel when ranges tie.
                if (range > best_range) {
                    best_range = range;
                    best_box = static_cast<int>(b);
                    best_channel = k;
                }
            }
        }
        if (best_box < 0) break;
        std::vector<Entry>& box = boxes[best_box];
        std::stable_sort(box.begin(), box.end(), [&](const Entry& l, const Entry& r) {
            return channel(l.first, best_channel) < channel(r.first, best_channel);
        });
        uint64_t total = 0;
        for (const Entry& e : box) total += e.second;
        uint64_t running = 0;
        size_t split = 1;
        // The split falls after the first colour at which the running weight reaches half, and
        // never at either end, so both halves are non-empty: weights 1, 1, 6 give split 2, keeping
        // {1, 1} and moving {6} to a new box.
        for (size_t i = 0; i + 1 < box.size(); ++i) {
            running += box[i].second;
            split = i + 1;
            if (running * 2 >= total) break;
        }
        std::vector<Entry> upper(box.begin() + static_cast<std::ptrdiff_t>(split), box.end());
        box.resize(split);
        boxes.push_back(std::move(upper));
    }
    std::vector<uint32_t> palette;
    for (const std::vector<Entry>& box : boxes) {
        std::array<uint64_t, 3> sum{};
        uint64_t weight = 0;
        for (const Entry& e : box) {
            for (int k = 0; k < 3; ++k) sum[k] += static_cast<uint64_t>(channel(e.first, k)) * e.second;
            weight += e.second;
        }
        uint32_t colour = 0;
        for (int k = 0; k < 3; ++k)
            colour |= static_cast<uint32_t>((sum[k] + weight / 2) / weight) << (16 - 8 * k);
        palette.push_back(colour);
    }
    return palette;
}

std::vector<uint8_t> EncodeBmp8(const std::vector<uint32_t>& argb, int width, int height) {
    std::vector<uint32_t> palette = MedianCutPalette(argb);
    // Each row holds one index byte per pixel and is padded to 4 bytes: width 5 takes 8 bytes.
    int row_bytes = (width + 3) & ~3;
    std::vector<uint8_t> out =
        BmpHeaders(width, height, 8, 256, static_cast<uint32_t>(row_bytes) * static_cast<uint32_t>(height));
    // Entries are written as 0x00RRGGBB little-endian, which gives the bytes blue, green, red,
    // zero; unused slots are black.
    for (size_t i = 0; i < 256; ++i) PutLe32(out, i < palette.size() ? palette[i] : 0);
    std::map<uint32_t, uint8_t> nearest;
    // Each distinct colour searches the palette once by squared RGB distance and takes the first
    // closest entry; the answer is cached in nearest.
    auto index_of = [&](uint32_t colour) {
        auto it = nearest.find(colour);
        if (it != nearest.end()) return it->second;
        int best = 0;
        long best_distance = -1;
        for (size_t i = 0; i < palette.size(); ++i) {
            long distance = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                long d = static_cast<long>((colour >> shift) & 0xFF) -
                         static_cast<long>((palette[i] >> shift) & 0xFF);
                distance += d * d;
            }
            if (best_distance < 0 || distance < best_distance) {
                best_distance = distance;
                best = static_cast<int>(i);
            }
        }
        return nearest[colour] = static_cast<uint8_t>(best);
    };
    for (int row = height - 1; row >= 0; --row) {
        for (int col = 0; col < width; ++col)
            out.push_back(index_of(argb[static_cast<size_t>(row) * width + col] & 0xFFFFFF));
        out.resize(out.size() + static_cast<size_t>(row_bytes - width), 0);
    }
    return out;
}

bool WriteJpeg(const std::string& path, const std::vector<uint32_t>& argb, int width, int height,
               std::string& error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 92, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    // Scanlines go top-down one at a time through a reused row buffer, converted to R, G, B bytes.
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t* src = &argb[static_cast<size_t>(cinfo.next_scanline) * width];
        for (int col = 0; col < width; ++col) {
            row[col * 3] = static_cast<uint8_t>(src[col] >> 16);
            row[col * 3 + 1] = static_cast<uint8_t>(src[col] >> 8);
            row[col * 3 + 2] = static_cast<uint8_t>(src[col]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // fclose can flush buffered data, so its result decides success.
    bool ok = std::fclose(file) == 0;
    if (!ok) error = "cannot write " + path;
    return ok;
}

// argb is what Cairo keeps: premultiplied, one 32-bit word a pixel.
bool WritePng(const std::string& path, std::vector<uint32_t>& argb, int width, int height,
              std::string& error) {
    // The surface wraps argb's memory directly, which is why argb is not const and must outlive
    // the surface; the stride is width*4 because the rows are packed.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(argb.data()), CAIRO_FORMAT_ARGB32, width, height, width * 4);
    bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) error = "cannot write " + path;
    return ok;
}

}  // namespace

bool PictureFileFormatByName(const std::string& name, PictureFileFormat& format) {
    // "bmp" is the 24-bit form and "bmp8" the paletted one; an unknown name returns false and
    // leaves format as it was.
    static const std::map<std::string, PictureFileFormat> kNames = {{"dds", PictureFileFormat::Dds},
                                                                    {"bmp", PictureFileFormat::Bmp24},
                                                                    {"bmp8", PictureFileFormat::Bmp8},
                                                                    {"jpg", PictureFileFormat::Jpeg},
                                                                    {"png", PictureFileFormat::Png}};
    auto it = kNames.find(name);
    if (it == kNames.end()) return false;
    format = it->second;
    return true;
}

bool WritePictureFile(const std::string& path, PictureFileFormat format, const uint8_t* pixels, int stride,
                      int x, int y, int width, int height, std::string& error) {
    std::vector<uint32_t> argb = CutRectangle(pixels, stride, x, y, width, height);
    switch (format) {
        case PictureFileFormat::Dds:
            // The A8R8G8B8 DDS data is written with straight alpha, so each word is
            // unpremultiplied first.
            for (uint32_t& p : argb) p = Unpremultiply(p);
            if (!WriteDdsFile(path, width, height, argb.data(), DdsFormat::A8R8G8B8)) {
                error = "cannot write " + path;
                return false;
            }
            return true;
        case PictureFileFormat::Bmp24:
            return WriteBytes(path, EncodeBmp24(argb, width, height), error);
        case PictureFileFormat::Bmp8:
            return WriteBytes(path, EncodeBmp8(argb, width, height), error);
        case PictureFileFormat::Jpeg:
            return WriteJpeg(path, argb, width, height, error);
        case PictureFileFormat::Png:
            return WritePng(path, argb, width, height, error);
    }
    // Reached only for a value outside the enumerators.
    return false;
}
