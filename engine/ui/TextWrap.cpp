#include "engine/ui/TextWrap.h"
#include <utf8.h>

namespace mk {
namespace {

// A piece of text no line break falls inside: a word, a run of spaces, one character of a script
// without spaces, or a line break of the text.
struct Token {
    enum class Kind { Word, Space, Break } kind = Kind::Word;
    std::string text;
    bool bold = false;
    bool joined = false; // no break before it: it goes on with the word before (a change of weight)
    bool alone = false;  // a character of a script without spaces: nothing joins it from behind
    bool hyphen = false; // it follows a soft hyphen: a break before it ends the line with a hyphen
};

// Closing marks of the scripts without spaces never begin a line.
bool closesLine(char32_t c) {
    switch (c) {
    case U'\u3001': // 、
    case U'\u3002': // 。
    case U'\uFF0C': // ，
    case U'\uFF0E': // ．
    case U'\uFF1A': // ：
    case U'\uFF1B': // ；
    case U'\uFF01': // ！
    case U'\uFF1F': // ？
    case U'\uFF09': // ）
    case U'\u300D': // 」
    case U'\u300F': // 』
    case U'\u30FC': // ー
        return true;
    default:
        return false;
    }
}

// Whether a word piece ends in a hyphen of its own (then a break after it needs no other).
bool afterHyphenMark(const Token& token) {
    return !token.text.empty() && token.text.back() == '-';
}

std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        auto it = run.text.begin();
        const auto end = run.text.end();
        bool firstInRun = true;
        // A soft hyphen (U+00AD) inside a word, or a hyphen after its first letter, lets the word
        // break there; the soft hyphen itself is never written.
        bool afterSoftHyphen = false, afterHyphen = false;
        while (it != end) {
            const auto start = it;
            char32_t cp = U'?';
            try {
                cp = char32_t(utf8::next(it, end));
            } catch (const utf8::exception&) { // a broken byte stays where it is, as a letter
                it = start + 1;
            }
            const std::string piece(start, it);
            Token* last = tokens.empty() ? nullptr : &tokens.back();
            if (cp == U'\u00AD') {
                afterSoftHyphen = last && last->kind == Token::Kind::Word;
                continue;
            }
            const bool brokenWord = afterSoftHyphen || afterHyphen;
            afterSoftHyphen = afterHyphen = false;
            if (cp == U'\n') {
                tokens.push_back({Token::Kind::Break, piece, run.bold});
            } else if (cp == U' ') {
                if (last && last->kind == Token::Kind::Space && last->bold == run.bold)
                    last->text += piece;
                else
                    tokens.push_back({Token::Kind::Space, piece, run.bold});
            } else {
                const bool alone = breaksAnywhere(cp);
                const bool afterWord = last && last->kind == Token::Kind::Word;
                if (afterWord && !alone && !last->alone && !firstInRun && !brokenWord) {
                    last->text += piece;
                } else {
                    Token token{Token::Kind::Word, piece, run.bold};
                    token.alone = alone;
                    token.hyphen = brokenWord && !afterHyphenMark(*last);
                    // A word that changes weight mid-way, or a closing mark, stays with what it follows.
                    token.joined = afterWord && !brokenWord &&
                                   ((firstInRun && !alone && !last->alone) || closesLine(cp));
                    tokens.push_back(std::move(token));
                }
                afterHyphen = cp == U'-' && afterWord;
            }
            firstInRun = false;
        }
    }
    return tokens;
}

void append(std::vector<TextRun>& line, const std::string& text, bool bold) {
    if (text.empty()) return;
    if (!line.empty() && line.back().bold == bold)
        line.back().text += text;
    else
        line.push_back({text, bold});
}

} // namespace

bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || // CJK radicals, punctuation, kana, unified ideographs
           (c >= 0xAC00 && c <= 0xD7AF) || // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) || // CJK compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) || // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF); // CJK extensions
}

std::vector<TextRun> wrapRuns(const std::vector<TextRun>& runs, float width, const LineMeasure& measure) {
    const std::vector<Token> tokens = tokenize(runs);
    std::vector<TextRun> out;
    std::vector<TextRun> line;    // the line being filled, as laid out so far
    std::vector<TextRun> pending; // spaces waiting for the next word
    bool lineHasWord = false;

    auto newLine = [&] {
        for (const TextRun& r : line)
            append(out, r.text, r.bold);
        append(out, "\n", out.empty() ? false : out.back().bold);
        line.clear();
        pending.clear();
        lineHasWord = false;
    };

    for (std::size_t i = 0; i < tokens.size();) {
        const Token& token = tokens[i];
        if (token.kind == Token::Kind::Break) {
            newLine();
            ++i;
            continue;
        }
        if (token.kind == Token::Kind::Space) {
            if (lineHasWord) append(pending, token.text, token.bold);
            ++i;
            continue;
        }
        // A word with the pieces joined to it (a change of weight mid-word).
        std::vector<TextRun> word;
        std::size_t next = i;
        do {
            append(word, tokens[next].text, tokens[next].bold);
            ++next;
        } while (next < tokens.size() && tokens[next].joined);

        std::vector<TextRun> candidate = line;
        for (const TextRun& r : pending)
            append(candidate, r.text, r.bold);
        for (const TextRun& r : word)
            append(candidate, r.text, r.bold);
        // A word with soft hyphens breaks at them only when it is wider than a whole line: one that
        // does not fit after what the line holds starts the next line whole, as any other word.
        const bool brokenAfter = next < tokens.size() && tokens[next].hyphen;
        if (lineHasWord && brokenAfter && !token.hyphen) {
            std::vector<TextRun> whole = candidate;
            for (std::size_t k = next; k < tokens.size() && (tokens[k].hyphen || tokens[k].joined); ++k)
                append(whole, tokens[k].text, tokens[k].bold);
            if (measure(whole) > width) {
                newLine();
                line = word;
                lineHasWord = true;
                i = next;
                continue;
            }
        }
        // Where the word may break next, the line must have room for the hyphen too.
        std::vector<TextRun> needed = candidate;
        if (brokenAfter) append(needed, "-", token.bold);
        if (lineHasWord && measure(needed) > width) {
            if (token.hyphen) append(line, "-", token.bold);
            newLine();
            for (const TextRun& r : word)
                append(line, r.text, r.bold);
        } else {
            line = std::move(candidate);
            pending.clear();
        }
        lineHasWord = true;
        i = next;
    }
    for (const TextRun& r : line)
        append(out, r.text, r.bold);
    // Trailing spaces of the text are kept as written (they change nothing drawn).
    for (const TextRun& r : pending)
        append(out, r.text, r.bold);
    return out;
}

} // namespace mk
