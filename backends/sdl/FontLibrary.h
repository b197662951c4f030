#pragma once
// The font files the game writes with, found at their usual Linux places: "start" is Noto Sans,
// "asian" is Noto Sans CJK, DejaVu Sans is the last resort. Each face is opened once, when first
// asked, and set to the pixel size each text asks: a face's tables (megabytes for the CJK ones) are
// held once, not once per size.
#include <array>
#include <string>
#include <unordered_set>
#include <vector>

struct _TTF_Font;

namespace mk::sdl {

using TtfFont = _TTF_Font;

enum class Face { StartRegular, StartBold, AsianRegular, AsianBold, LastRegular, LastBold };
inline constexpr int kFaceCount = 6;

class FontLibrary {
  public:
    FontLibrary(); // finds the files and logs the ones missing; TTF must be initialised
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The faces to try for each character, best first: the named font's, then the other font's,
    // then DejaVu, the same weight before the other. Empty when no font file exists at all.
    // An empty name is "start"; an unknown one is logged once and written as "start".
    const std::vector<Face>& chain(const std::string& font, bool bold);
    // The face set to a pixel size, opened when first asked; nullptr when its file cannot be read.
    // It stays at that size until the face is next asked for at another one.
    TtfFont* open(Face face, int px);

  private:
    struct File {
        std::string path; // "" when not found
        long index = 0;   // face within a collection
        TtfFont* font = nullptr;
        int px = 0; // the size the font is set to
        bool failed = false;
    };

    std::array<File, kFaceCount> files_;
    std::array<std::vector<Face>, 4> chains_; // start/asian x regular/bold
    std::unordered_set<std::string> unknownNames_;
};

} // namespace mk::sdl
