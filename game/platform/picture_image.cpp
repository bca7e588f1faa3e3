// Picture files as the texture loader takes them: DDS through our own decoder, BMP through SDL, JPEG
// through libjpeg, each enlarged to power-of-two sides.

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

// jpeglib.h leaves it to its includer to declare FILE and size_t first.
#include <jpeglib.h>

#include "game/platform/little_endian.h"
#include "game/platform/picture.h"

namespace {

enum class FileKind { kUnknown, kDds, kBmp, kJpeg };

FileKind KindOf(const uint8_t* data, size_t size) {
    if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0) return FileKind::kDds;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return FileKind::kBmp;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return FileKind::kJpeg;
    return FileKind::kUnknown;
}

bool SideOk(long side) {
    return side > 0 && side <= kMaxPictureSide;
}

int32_t ReadSigned32(const uint8_t* p) {
    return static_cast<int32_t>(ReadLe32(p));
}

// The decoders allocate from the header's size before reading any pixel, so the size is checked here first.
// An uncompressed picture (plain rows, or rows with colour masks) must also hold every row it declares: the
// image library makes the whole declared picture even from a file that ends after its header.
bool BmpSizeOk(const uint8_t* data, size_t size) {
    if (size < 26) return false;
    const uint32_t infoSize = ReadLe32(data + 14);
    long width = 0, height = 0;
    int bits = 0;
    uint32_t compression = 0;
    if (infoSize == 12) {
        width = ReadLe16(data + 18);
        height = ReadLe16(data + 20);
        bits = ReadLe16(data + 24);
    } else {
        if (size < 34) return false;
        width = ReadSigned32(data + 18);
        const long signed_height = ReadSigned32(data + 22);
        height = signed_height < 0 ? -signed_height : signed_height;
        bits = ReadLe16(data + 28);
        compression = ReadLe32(data + 30);
    }
    if (!SideOk(width) || !SideOk(height)) return false;
    constexpr uint32_t kPlainRows = 0, kMaskedRows = 3;
    if (compression == kPlainRows || compression == kMaskedRows) {
        const uint64_t row_bytes = (static_cast<uint64_t>(width) * static_cast<uint64_t>(bits) + 31) / 32 * 4;
        const uint64_t first_row = ReadLe32(data + 10);
        if (bits == 0 || first_row + row_bytes * static_cast<uint64_t>(height) > size) return false;
    }
    return true;
}

bool JpegSizeOk(const uint8_t* data, size_t size) {
    size_t pos = 2;
    while (pos + 4 <= size) {
        if (data[pos] != 0xFF) return false;
        const uint8_t marker = data[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
            pos += 2;
            continue;
        }
        const size_t length = static_cast<size_t>(data[pos + 2] << 8 | data[pos + 3]);
        if (length < 2) return false;
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (length < 7 || pos + 9 > size) return false;
            return SideOk(data[pos + 5] << 8 | data[pos + 6]) && SideOk(data[pos + 7] << 8 | data[pos + 8]);
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame header
        pos += 2 + length;
    }
    return false;
}

bool DecodeBmp(const uint8_t* data, size_t size, Picture& out) {
    if (size > static_cast<size_t>(INT32_MAX)) return false;
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (source == nullptr) return false;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(SDL_LoadBMP_RW(source, 1), SDL_FreeSurface);
    if (!loaded || !SideOk(loaded->w) || !SideOk(loaded->h)) return false;

    // Converted straight into the picture's pixels, as a copy: nothing is blended.
    out.width = loaded->w;
    out.height = loaded->h;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> argb(
        SDL_CreateRGBSurfaceWithFormatFrom(out.pixels.data(), out.width, out.height, 32, out.width * 4,
                                           SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!argb || SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE) != 0 ||
        SDL_SetColorKey(loaded.get(), SDL_FALSE, 0) != 0 ||
        SDL_BlitSurface(loaded.get(), nullptr, argb.get(), nullptr) != 0) {
        return false;
    }
    return true;
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the decoder,
// which then gives up. Only plain data lives in the decoder's frame, so nothing is skipped by the jump.
struct JpegErrors {
    jpeg_error_mgr manager;  // first, so that the library's pointer to it points to the whole
    std::jmp_buf fail;
};

[[noreturn]] void FailJpeg(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->fail, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

// Decodes into `out`, which the caller clears when this fails. Each pixel comes out as blue, green, red and
// a filler byte, which is 0xXXRRGGBB read as one little-endian number.
bool DecodeJpeg(const uint8_t* data, size_t size, Picture& out) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = FailJpeg;
    errors.manager.output_message = IgnoreJpegMessage;  // warnings about damaged data are not errors
    jpeg_create_decompress(&info);
    if (setjmp(errors.fail) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;  // grey pictures too; four-channel (CMYK) ones are refused
    jpeg_start_decompress(&info);
    if (!SideOk(static_cast<long>(info.output_width)) || !SideOk(static_cast<long>(info.output_height))) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out.pixels.data() +
                                                  static_cast<size_t>(info.output_scanline) * out.width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// BMP and JPEG pictures carry no transparency the game uses: any alpha a BMP may hold is ignored.
void MakeOpaque(Picture& picture) {
    for (uint32_t& pixel : picture.pixels) pixel |= 0xFF000000u;
}

void PadToPowerOfTwo(Picture& picture) {
    const int width = static_cast<int>(std::bit_ceil(static_cast<unsigned>(picture.width)));
    const int height = static_cast<int>(std::bit_ceil(static_cast<unsigned>(picture.height)));
    if (width == picture.width && height == picture.height) return;
    std::vector<uint32_t> padded(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < picture.height; ++y) {
        const auto from = picture.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width;
        std::copy(from, from + picture.width, padded.begin() + static_cast<ptrdiff_t>(y) * width);
    }
    picture.width = width;
    picture.height = height;
    picture.pixels = std::move(padded);
}

}  // namespace

bool DecodePicture(const uint8_t* data, size_t size, Picture& out) {
    out = Picture{};
    if (data == nullptr) return false;
    bool ok = false;
    switch (KindOf(data, size)) {
        case FileKind::kDds:
            ok = DecodeDds(data, size, out);
            break;
        case FileKind::kBmp:
            ok = BmpSizeOk(data, size) && DecodeBmp(data, size, out);
            MakeOpaque(out);
            break;
        case FileKind::kJpeg:
            ok = JpegSizeOk(data, size) && DecodeJpeg(data, size, out);
            MakeOpaque(out);
            break;
        case FileKind::kUnknown:
            break;
    }
    if (!ok) {
        out = Picture{};
        return false;
    }
    PadToPowerOfTwo(out);
    return true;
}

bool LoadPictureFile(const char* path, Picture& out) {
    out = Picture{};
    if (path == nullptr) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return false;
    const long size = std::ftell(file.get());
    // Nothing larger can hold a picture within the side limit.
    constexpr long kMaxFileSize = 4L * kMaxPictureSide * kMaxPictureSide + (1L << 20);
    if (size <= 0 || size > kMaxFileSize || std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return false;
    return DecodePicture(bytes.data(), bytes.size(), out);
}
