#pragma once
// The font files the game writes with, found at their usual Linux places, and opened per pixel
// size: "start" is Noto Sans, "asian" is Noto Sans CJK, DejaVu Sans is the last resort.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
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
    // The face at a pixel size, opened when first asked; nullptr when its file cannot be read.
    TtfFont* open(Face face, int px, uint64_t frame);
    // Closes the sizes used least lately while more than a few dozen are open.
    void endFrame(uint64_t frame);

  private:
    struct File {
        std::string path; // "" when not found
        long index = 0;   // face within a collection
        std::vector<char> bytes;
        bool read = false;
        bool failed = false;
    };
    struct Open {
        TtfFont* font = nullptr;
        uint64_t lastUsed = 0;
    };
    bool readFile(File& file);

    std::array<File, kFaceCount> files_;
    std::array<std::vector<Face>, 4> chains_; // start/asian x regular/bold
    std::unordered_map<int, Open> open_;      // key: face * 4096 + px
    std::unordered_set<std::string> unknownNames_;
};

} // namespace mk::sdl
