/*
 * Looks for the font files once, at construction, and builds the order in which faces are tried
 * for a text; a font is opened only when first asked for. A caller gets a list of faces by font
 * name and weight, then opens a face from it at the size wanted. Each face has one font object
 * that is resized in place, so an earlier pointer to it changes size too. SDL_ttf must be running
 * from the first open until this object is destroyed.
 */
#include "backends/sdl/FontLibrary.h"
#include "engine/platform/Log.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <filesystem>

namespace mk::sdl {
namespace {

// Noto Sans CJK collections hold JP, KR, SC, TC, HK in this order; each covers Chinese, Japanese
// and Korean, and the Simplified Chinese one is used.
constexpr long kCjkFace = 2;

// The index picks a face inside a collection file and is 0 for a plain font; folders are searched
// in order and the first match wins.
struct FaceInfo {
    const char* label;
    const char* file;
    long index;
    std::vector<const char*> folders;
};

const FaceInfo& info(Face face) {
    static const std::vector<const char*> noto = {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/noto",
                                                  "/usr/share/fonts/google-noto", "/usr/local/share/fonts"};
    static const std::vector<const char*> cjk = {
        "/usr/share/fonts/opentype/noto", "/usr/share/opentype/noto", "/usr/share/fonts/noto-cjk",
        "/usr/share/fonts/google-noto-cjk", "/usr/local/share/fonts"};
    static const std::vector<const char*> dejavu = {"/usr/share/fonts/truetype/dejavu",
                                                    "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                                                    "/usr/local/share/fonts"};
    // Rows are found by the number of the Face, so they must stay in the same order as that enum.
    static const FaceInfo faces[kFaceCount] = {
        {"Noto Sans", "NotoSans-Regular.ttf", 0, noto},
        {"Noto Sans Bold", "NotoSans-Bold.ttf", 0, noto},
        {"Noto Sans CJK", "NotoSansCJK-Regular.ttc", kCjkFace, cjk},
        {"Noto Sans CJK Bold", "NotoSansCJK-Bold.ttc", kCjkFace, cjk},
        {"DejaVu Sans", "DejaVuSans.ttf", 0, dejavu},
        {"DejaVu Sans Bold", "DejaVuSans-Bold.ttf", 0, dejavu},
    };
    return faces[int(face)];
}

} // namespace

FontLibrary::FontLibrary() {
    std::string missing;
    for (int f = 0; f < kFaceCount; ++f) {
        const FaceInfo& face = info(Face(f));
        files_[size_t(f)].index = face.index;
        for (const char* folder : face.folders) {
            // Passing an error code makes a folder that cannot be read count as one without the
            // file, instead of throwing.
            std::error_code error;
            const std::filesystem::path path = std::filesystem::path(folder) / face.file;
            if (std::filesystem::is_regular_file(path, error)) {
                files_[size_t(f)].path = path.string();
                break;
            }
        }
        if (files_[size_t(f)].path.empty()) missing += std::string(missing.empty() ? "" : ", ") + face.file;
    }
    // Rows are start, start bold, asian and asian bold, as chain() numbers them. Each goes through
    // its own weight first and then the other, so a text can still find a font when one weight is
    // missing.
    const Face order[4][kFaceCount] = {
        {Face::StartRegular, Face::AsianRegular, Face::LastRegular, Face::StartBold, Face::AsianBold,
         Face::LastBold},
        {Face::StartBold, Face::AsianBold, Face::LastBold, Face::StartRegular, Face::AsianRegular,
         Face::LastRegular},
        {Face::AsianRegular, Face::StartRegular, Face::LastRegular, Face::AsianBold, Face::StartBold,
         Face::LastBold},
        {Face::AsianBold, Face::StartBold, Face::LastBold, Face::AsianRegular, Face::StartRegular,
         Face::LastRegular},
    };
    for (int c = 0; c < 4; ++c)
        for (Face face : order[c])
            if (!files_[size_t(face)].path.empty()) chains_[size_t(c)].push_back(face);
    // Every row names the same faces, so if the first chain is empty they all are.
    if (chains_[0].empty())
        logError("no font file found (Noto Sans, Noto Sans CJK, DejaVu Sans); texts are not drawn");
    else if (!missing.empty())
        logWarning("missing font files: " + missing + "; their texts fall back to the other fonts");
}

FontLibrary::~FontLibrary() {
    for (File& file : files_)
        if (file.font) TTF_CloseFont(file.font);
}

const std::vector<Face>& FontLibrary::chain(const std::string& font, bool bold) {
    const bool asian = font == "asian";
    // The insert comes last, so only unknown names are stored and each is warned about once; an
    // empty name quietly means "start".
    if (!asian && font != "start" && !font.empty() && unknownNames_.insert(font).second)
        logWarning("unknown font \"" + font + "\"; writing with \"start\"");
    // Asian bold, for example, gives 2 + 1 = 3, the last row.
    return chains_[size_t((asian ? 2 : 0) + (bold ? 1 : 0))];
}

TtfFont* FontLibrary::open(Face face, int px) {
    px = std::clamp(px, 1, 4095);
    File& file = files_[size_t(face)];
    if (file.font) {
        // If resizing fails, the font is still returned at its old size, and px keeps that size so
        // the next call tries again.
        if (file.px != px && TTF_SetFontSize(file.font, px) == 0) file.px = px;
        return file.font;
    }
    // A failed open is remembered, so the error is logged once and not for every text.
    if (file.path.empty() || file.failed) return nullptr;
    // Read from the file as glyphs are needed: only the tables in use are held in memory.
    auto openAt = [&](long index) {
        SDL_RWops* rw = SDL_RWFromFile(file.path.c_str(), "rb");
        // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails.
        return rw ? TTF_OpenFontIndexRW(rw, 1, px, index) : nullptr;
    };
    file.font = openAt(file.index);
    // A file without the expected face may still open at its first one.
    if (!file.font && file.index != 0) file.font = openAt(0);
    if (!file.font) {
        logError("cannot open font " + file.path + ": " + TTF_GetError());
        file.failed = true;
        return nullptr;
    }
    file.px = px;
    return file.font;
}

} // namespace mk::sdl
