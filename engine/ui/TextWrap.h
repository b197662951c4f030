#pragma once
// Breaks a text into lines that fit a width: at spaces, and between the characters of scripts that
// write no spaces (Chinese, Japanese, Korean), so a long translation wraps before it shrinks.
#include "engine/platform/Host.h"
#include <functional>
#include <vector>

namespace mk {

// The width of one line of runs at the size being tried.
using LineMeasure = std::function<float(const std::vector<TextRun>&)>;

// The runs with line breaks put in where a line would grow wider than `width`; the spaces at a break
// are dropped. Breaks already in the text stay. A word may also break after a hyphen of its own, or
// at a soft hyphen (U+00AD), which then shows as a hyphen at the line's end; soft hyphens are never
// written out otherwise. A word wider than `width` with no such place keeps a line of its own.
std::vector<TextRun> wrapRuns(const std::vector<TextRun>& runs, float width, const LineMeasure& measure);

// True for a code point of a script whose lines may break between any two characters.
bool breaksAnywhere(char32_t codePoint);

} // namespace mk
