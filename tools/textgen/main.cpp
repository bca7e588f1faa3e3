// textgen: the game's messages and glyph sheets.
//
//   textgen build SOURCE GRP_DIR TABLE MAP   glyph pages mes_N.dds into GRP_DIR, the message table, the map
//   textgen english SOURCE NAMES GRP_DIR TABLE
//                                            the English edition: its glyph page mes_0.dds and name sheet
//                                            kana.dds into GRP_DIR, its message table
//   textgen names OUT_DDS                    the name glyph sheet
//   textgen decode TABLE MAP                 prints the table as source records, through the character map

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/common/dds_writer.h"
#include "tools/common/whole_file.h"
#include "tools/textgen/glyph_sheet.h"
#include "tools/textgen/latin_table.h"
#include "tools/textgen/message_source.h"
#include "tools/textgen/message_table.h"

namespace {

// Any old file is truncated. fail() is read after close, so a failed open, write or flush each
// give false.
bool WriteFile(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    return !out.fail();
}

// Prints the message and returns 1, the exit code main passes on for any failed step.
int Fail(const std::string& message) {
    std::cerr << "textgen: " << message << '\n';
    return 1;
}

// Renders the glyphs into the layout's cells and writes them as an A8R8G8B8 DDS of the layout's
// width and height.
bool WriteSheet(const std::string& path, const std::u32string& glyphs, const GlyphSheetLayout& layout) {
    const std::vector<uint32_t> argb = RenderGlyphSheet(glyphs, layout);
    return WriteDdsFile(path, layout.width, layout.height, argb.data(), DdsFormat::A8R8G8B8);
}

// The Japanese build parses the source, assigns each page's codes and encodes the table before
// anything is written, so a bad source leaves the output files untouched. A later write failure
// can still leave earlier files written.
int Build(const std::string& source_path, const std::string& grp_dir, const std::string& table_path,
          const std::string& map_path) {
    std::string content;
    if (!ReadWholeFile(source_path, content)) return Fail("cannot read " + source_path);
    std::vector<MessageSource> messages;
    GlyphPages pages;
    std::vector<int32_t> table;
    std::string error;
    if (!ParseMessageSource(content, messages, error)) return Fail(source_path + ": " + error);
    if (!AssignGlyphCodes(messages, pages, error) || !EncodeMessageTable(messages, pages, table, error)) {
        return Fail(source_path + ": " + error);
    }
    // Only pages that some message names get a sheet, named mes_N.dds after the page number.
    for (const auto& [page, glyphs] : pages) {
        const std::string path = grp_dir + "/mes_" + std::to_string(page) + ".dds";
        if (!WriteSheet(path, glyphs, MessagePageLayout())) return Fail("cannot write " + path);
    }
    const std::vector<uint8_t> bytes = SerializeMessageTable(table);
    if (!WriteFile(table_path, bytes.data(), bytes.size())) return Fail("cannot write " + table_path);
    // The map keeps each page's glyphs in code order; decode needs it to turn codes back into
    // characters.
    const std::string map = FormatGlyphPages(pages);
    if (!WriteFile(map_path, map.data(), map.size())) return Fail("cannot write " + map_path);
    return 0;
}

// The English build parses both sources, then collects the page's letters and advances, then
// encodes every message, then renders the name sheet. Files are written only after all of these
// succeed.
int BuildEnglish(const std::string& source_path, const std::string& names_path, const std::string& grp_dir,
                 const std::string& table_path) {
    std::string content;
    std::string names_content;
    if (!ReadWholeFile(source_path, content)) return Fail("cannot read " + source_path);
    if (!ReadWholeFile(names_path, names_content)) return Fail("cannot read " + names_path);
    std::vector<MessageSource> messages;
    std::vector<NameSource> names;
    std::string error;
    if (!ParseMessageSource(content, messages, error, MessageScript::Latin))
        return Fail(source_path + ": " + error);
    if (!ParseNameSource(names_content, names, error)) return Fail(names_path + ": " + error);

    LatinPage page;
    if (!CollectLatinGlyphs(messages, page.glyphs, error)) return Fail(source_path + ": " + error);
    // Rendering fills page.advances, which EncodeLatinMessage uses to measure words, so it must
    // come before the loop below.
    const std::vector<uint32_t> page_pixels = RenderLatinPage(page.glyphs, page.advances);
    // Every message is checked before any fault is reported, so that one build lists them all.
    std::vector<std::vector<int32_t>> codes(messages.size());
    std::vector<std::string> faults;
    for (size_t i = 0; i < messages.size(); ++i) {
        // error is reused by each call, so its text is copied into faults at once.
        if (!EncodeLatinMessage(messages[i], page, codes[i], error)) faults.push_back(error);
    }
    if (!faults.empty()) {
        for (const std::string& fault : faults)
            std::cerr << "textgen: " << source_path << ": " << fault << '\n';
        return 1;
    }
    std::vector<NameStrip> strips;
    const std::vector<uint32_t> name_pixels = RenderNameSheetWithWords(names, strips, error);
    // An empty picture is taken as failure, with error holding the reason.
    if (name_pixels.empty()) return Fail(names_path + ": " + error);

    const GlyphSheetLayout page_layout = MessagePageLayout();
    const GlyphSheetLayout name_layout = NameSheetLayout();
    // The English edition has one message page, so its letters go to mes_0.dds, the page the
    // parser leaves every English message on.
    const std::string page_path = grp_dir + "/mes_0.dds";
    const std::string name_path = grp_dir + "/kana.dds";
    if (!WriteDdsFile(page_path, page_layout.width, page_layout.height, page_pixels.data(),
                      DdsFormat::A8R8G8B8))
        return Fail("cannot write " + page_path);
    if (!WriteDdsFile(name_path, name_layout.width, name_layout.height, name_pixels.data(),
                      DdsFormat::A8R8G8B8))
        return Fail("cannot write " + name_path);
    // The English table goes through the same little-endian serializer as the Japanese one.
    const std::vector<uint8_t> bytes = SerializeMessageTable(LatinTable(messages, codes, page, strips));
    if (!WriteFile(table_path, bytes.data(), bytes.size())) return Fail("cannot write " + table_path);
    return 0;
}

// Reads a Japanese table and its character map and prints each record as a source line. Any parse
// or lookup fault stops it before anything is printed.
int Decode(const std::string& table_path, const std::string& map_path) {
    std::string bytes;
    std::string map;
    if (!ReadWholeFile(table_path, bytes)) return Fail("cannot read " + table_path);
    if (!ReadWholeFile(map_path, map)) return Fail("cannot read " + map_path);
    std::vector<int32_t> table;
    GlyphPages pages;
    std::vector<MessageSource> messages;
    std::string error;
    if (!ParseMessageTable(std::vector<uint8_t>(bytes.begin(), bytes.end()), table, error) ||
        !ParseGlyphPages(map, pages, error) || !DecodeMessageTable(table, pages, messages, error)) {
        return Fail(error);
    }
    for (const MessageSource& message : messages) std::cout << FormatMessageSource(message) << '\n';
    return 0;
}

}  // namespace

// The subcommand and the exact argument count must both match. Anything else prints the usage and
// exits with 2, while a failed step exits with 1.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 5 && args[0] == "build") return Build(args[1], args[2], args[3], args[4]);
    if (args.size() == 2 && args[0] == "names") {
        if (!WriteSheet(args[1], NameSheetGlyphs(), NameSheetLayout()))
            return Fail("cannot write " + args[1]);
        return 0;
    }
    if (args.size() == 5 && args[0] == "english") return BuildEnglish(args[1], args[2], args[3], args[4]);
    if (args.size() == 3 && args[0] == "decode") return Decode(args[1], args[2]);
    std::cerr
        << "usage: textgen build SOURCE GRP_DIR TABLE MAP | textgen english SOURCE NAMES GRP_DIR TABLE | "
           "textgen names OUT_DDS | textgen decode TABLE MAP\n";
    return 2;
}
