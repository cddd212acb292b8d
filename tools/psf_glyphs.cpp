// SPDX-License-Identifier: GPL-2.0-or-later
// Generator of the code page 437 glyph tables: picks, for every CP437 code,
// the glyph of its Unicode character from two PSF1 console fonts and writes
// them out as the C++ arrays declared in core/adapter/font.h. The tables are
// kept in core/adapter/font_glyphs.cpp; tools/update_font_glyphs.sh makes
// them again.
//
// Usage: psf_glyphs FONT8.psf.gz FONT16.psf.gz OUT.cpp

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Unicode code point of each CP437 character; 0 stands for the blank glyph.
// Eight code points a row, as the code page is laid out.
// clang-format off
constexpr std::array<std::uint16_t, 256> cp437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

constexpr std::uint16_t replacementCharacter = 0xFFFD;

struct Font {
    int height = 0;
    std::vector<std::vector<std::uint8_t>> glyphs;
    std::map<std::uint16_t, std::size_t> glyphOfCharacter;  // single characters only
};

bool fail(const std::string& path, const std::string& reason) {
    std::cerr << "psf_glyphs: " << path << ": " << reason << '\n';
    return false;
}

bool readExactly(gzFile file, void* buffer, unsigned length) {
    return gzread(file, buffer, length) == static_cast<int>(length);
}

bool readUnicodeTable(gzFile file, Font& font) {
    for (std::size_t glyph = 0; glyph < font.glyphs.size(); ++glyph) {
        bool inSequence = false;
        for (;;) {
            unsigned char bytes[2];
            if (!readExactly(file, bytes, 2)) {
                return false;
            }
            const auto value = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
            if (value == 0xFFFF) {
                break;
            }
            if (value == 0xFFFE) {
                inSequence = true;
            } else if (!inSequence) {
                font.glyphOfCharacter.emplace(value, glyph);
            }
        }
    }
    return true;
}

bool readFont(const std::string& path, int expectedHeight, Font& font) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) {
        return fail(path, "cannot be opened");
    }
    unsigned char header[4];
    bool ok = readExactly(file, header, 4);
    if (!ok || header[0] != 0x36 || header[1] != 0x04) {
        gzclose(file);
        return fail(path, "not a PSF1 font");
    }
    const unsigned mode = header[2];
    font.height = header[3];
    if (font.height != expectedHeight) {
        gzclose(file);
        return fail(path, "has " + std::to_string(font.height) + "-pixel glyphs, " + std::to_string(expectedHeight) +
                              " needed");
    }
    if ((mode & 0x06U) == 0) {
        gzclose(file);
        return fail(path, "has no Unicode table");
    }
    font.glyphs.assign((mode & 0x01U) != 0 ? 512 : 256, std::vector<std::uint8_t>(header[3]));
    for (auto& glyph : font.glyphs) {
        ok = ok && readExactly(file, glyph.data(), header[3]);
    }
    ok = ok && readUnicodeTable(file, font);
    gzclose(file);
    return ok || fail(path, "is truncated");
}

// Glyph rows for each CP437 code; codes that fell back are appended to `missing`.
std::vector<std::vector<std::uint8_t>> selectGlyphs(const Font& font, std::vector<int>& missing) {
    const std::vector<std::uint8_t> blank(static_cast<std::size_t>(font.height), 0);
    const auto replacement = font.glyphOfCharacter.find(replacementCharacter);
    const auto& fallback = replacement != font.glyphOfCharacter.end() ? font.glyphs[replacement->second] : blank;
    std::vector<std::vector<std::uint8_t>> selected;
    for (int code = 0; code < 256; ++code) {
        const std::uint16_t character = cp437[static_cast<std::size_t>(code)];
        if (character == 0) {
            selected.push_back(blank);
            continue;
        }
        const auto found = font.glyphOfCharacter.find(character);
        if (found != font.glyphOfCharacter.end()) {
            selected.push_back(font.glyphs[found->second]);
        } else {
            selected.push_back(fallback);
            missing.push_back(code);
        }
    }
    return selected;
}

// The codes the programs write: printable ASCII (the panel, the messages,
// the echo of the zoom entry) and the arrows 24 and 25 of the panel.
bool writtenByThePrograms(int code) {
    return (code >= 32 && code <= 126) || code == 24 || code == 25;
}

// Only a glyph that the programs would show is worth a word: the console
// fonts lack some of the code page's other symbols, which nothing draws.
void warnAboutMissing(const std::string& path, const std::vector<int>& missing, bool hasReplacement) {
    std::vector<int> shown;
    std::copy_if(missing.begin(), missing.end(), std::back_inserter(shown), writtenByThePrograms);
    if (shown.empty()) {
        return;
    }
    std::cerr << "psf_glyphs: warning: " << path << " has no glyph for the CP437 codes";
    for (const int code : shown) {
        std::cerr << ' ' << code;
    }
    std::cerr << ", which the programs write"
              << (hasReplacement ? "; using its U+FFFD glyph\n" : "; leaving them blank\n");
}

void writeTable(std::ostream& out, const std::string& name, const std::vector<std::vector<std::uint8_t>>& glyphs) {
    out << "const std::uint8_t " << name << "[256][" << glyphs.front().size() << "] = {\n";
    for (std::size_t code = 0; code < glyphs.size(); ++code) {
        out << "    {";
        for (std::size_t row = 0; row < glyphs[code].size(); ++row) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%s0x%02X", row == 0 ? "" : ", ", glyphs[code][row]);
            out << hex;
        }
        out << "},  // " << code << '\n';
    }
    out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: psf_glyphs FONT8.psf.gz FONT16.psf.gz OUT.cpp\n";
        return 2;
    }
    const std::string paths[2] = {argv[1], argv[2]};
    const int heights[2] = {8, 16};
    const std::string names[2] = {"glyphs8x8", "glyphs8x16"};
    std::vector<std::vector<std::uint8_t>> tables[2];
    for (int i = 0; i < 2; ++i) {
        Font font;
        if (!readFont(paths[i], heights[i], font)) {
            return 1;
        }
        std::vector<int> missing;
        tables[i] = selectGlyphs(font, missing);
        warnAboutMissing(paths[i], missing, font.glyphOfCharacter.count(replacementCharacter) != 0);
    }

    const std::string outPath = argv[3];
    std::ofstream out(outPath);
    // The file names alone, so that the tables do not depend on where the fonts were found.
    out << "// Generated by tools/psf_glyphs.cpp from the console fonts\n// "
        << std::filesystem::path(paths[0]).filename().string() << " and "
        << std::filesystem::path(paths[1]).filename().string()
        << " of console-setup: do not edit.\n"
           "// Their VGA glyphs are Copyright 2000, 2001 Dmitry Bolkhovityanov, under the\n"
           "// permissive terms quoted in data/package/copyright.\n"
        << "#include \"font.h\"\n\nnamespace ringcore {\n\n";
    for (int i = 0; i < 2; ++i) {
        writeTable(out, names[i], tables[i]);
        out << '\n';
    }
    out << "}  // namespace ringcore\n";
    out.close();
    if (!out) {
        std::cerr << "psf_glyphs: " << outPath << ": cannot be written\n";
        return 1;
    }
    return 0;
}
