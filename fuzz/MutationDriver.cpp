// A seeded mutation loop for the fuzz targets where libFuzzer is not at hand (g++ builds): starts from
// the seed files, mutates them byte-wise, by format tokens and by splicing, lets a mutant join the
// seeds now and then so mutations pile up, and stops after a number of inputs or seconds. A single allocation
// over 64 MB counts as a fault, like libFuzzer's -malloc_limit_mb=64. Usage: <target> [-runs=N]
// [-max_total_time=S] [-seed=N] [-max_len=N] SEED_FOLDER...
#include "FuzzTarget.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace {

// The limit itself is still allowed: a request for exactly 67108864 bytes passes, and one byte
// more aborts.
constexpr std::size_t allocationLimit = 64u * 1024u * 1024u;

// Both replaced forms of operator new end here, so the limit covers the strings and containers of
// the fuzz target and of this driver alike. Memory taken by a direct call to malloc is not
// measured.
void* allocate(std::size_t size) {
    if (size > allocationLimit) {
        std::fprintf(stderr, "fuzz: an allocation of %zu bytes, over the 64 MB limit\n", size);
        std::abort();
    }
    // malloc(0) may return null, which would look like exhausted memory, while operator new has to
    // return a usable pointer even for zero bytes. A size of 0 therefore asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    // Running out of memory below the limit throws as the standard operator does, so code that
    // handles bad_alloc still gets its chance; only an oversized request aborts.
    throw std::bad_alloc();
}

// Pieces of the formats the targets read, spliced in whole so mutations reach deeper than bytes.
const std::vector<std::string> tokens = {"{",
                                         "}",
                                         "[",
                                         "]",
                                         ",",
                                         ":",
                                         "\"",
                                         "\\",
                                         "\\u0000",
                                         "\\ud800",
                                         "\\udc00",
                                         "\"Key\"",
                                         "\"Value\"",
                                         "\"StringData\"",
                                         "\"IntData\"",
                                         "\"FloatData\"",
                                         "\"BoolData\"",
                                         "true",
                                         "false",
                                         "null",
                                         "2147483647",
                                         "-2147483648",
                                         "2147483648",
                                         "1e39",
                                         "-0.0",
                                         "1e-50",
                                         "\"window\"",
                                         "\"width\"",
                                         "\"height\"",
                                         "\"fullscreen\"",
                                         "\"scrambleKey\"",
                                         "\"dataFolder\"",
                                         "\"storePageUrl\"",
                                         "\"showFrameRate\"",
                                         "16384",
                                         "\xC3",
                                         "\xF0\x9F\x98",
                                         "\xED\xA0\x80",
                                         "\xFF",
                                         std::string(1, '\0'),
                                         "/*",
                                         "\xEF\xBB\xBF"};

// Takes the input by value, so the seed it was copied from stays as it was. One to six steps run
// in a row, each on the result of the one before. The corpus must hold at least one entry, because
// the splice step divides by its size.
std::string mutate(std::string input, const std::vector<std::string>& corpus, std::mt19937& random,
                   std::size_t maxLength) {
    const int steps = 1 + int(random() % 6);
    for (int step = 0; step < steps; ++step) {
        // The position runs from 0 to the size itself, so an insertion can also land at the end.
        // Steps that need an existing byte wrap it with at % size: for 5 bytes, position 5 becomes
        // index 0.
        const std::size_t at = input.empty() ? 0 : random() % (input.size() + 1);
        switch (random() % 8) {
        case 0: // flip a bit
            if (!input.empty()) input[at % input.size()] ^= char(1u << (random() % 8));
            break;
        case 1: // set a byte
            if (!input.empty()) input[at % input.size()] = char(random());
            break;
        case 2: // insert random bytes
            // This is one random byte repeated one to eight times, not a mix of different bytes.
            input.insert(at, std::string(1 + random() % 8, char(random())));
            break;
        case 3: { // delete a range
            // The length is at most 32 and never reaches past the end, and it may be 0. With 10
            // bytes and index 8, two bytes remain, so 0, 1 or 2 are deleted.
            const std::size_t length =
                input.empty() ? 0
                              : random() % (1 + std::min<std::size_t>(input.size() - at % input.size(), 32));
            if (!input.empty()) input.erase(at % input.size(), length);
            break;
        }
        case 4: { // repeat a range, for deep nesting and long texts
            if (input.empty()) break;
            const std::size_t from = at % input.size();
            // substr stops at the end of the text, so the piece may be shorter than drawn. It is a
            // copy, and one step adds at most 16 * 64 = 1024 bytes in front of the original range.
            const std::string piece = input.substr(from, 1 + random() % 16);
            const std::size_t times = 1 + random() % 64;
            std::string repeated;
            for (std::size_t i = 0; i < times; ++i)
                repeated += piece;
            input.insert(from, repeated);
            break;
        }
        case 5: // a format token
            input.insert(at, tokens[random() % tokens.size()]);
            break;
        case 6: { // splice with another seed
            // This may be the very seed the input came from, which is harmless as the input is a
            // separate copy.
            const std::string& other = corpus[random() % corpus.size()];
            if (other.empty()) break;
            const std::size_t from = random() % other.size();
            // The first part of the input is kept and a slice of the other seed replaces the rest.
            // With at 3 and a 10-byte seed read from 6, the result is 3 bytes plus 0 to 4 more.
            input = input.substr(0, at) + other.substr(from, random() % (other.size() - from + 1));
            break;
        }
        default: // cut short
            input.resize(at);
            break;
        }
    }
    // The length is checked only here, so the steps may overshoot it in between and a later cut or
    // deletion can still bring the text back under it.
    if (input.size() > maxLength) input.resize(maxLength);
    return input;
}

// Gives the number after the name if the argument starts with it, otherwise the fallback. Callers
// pass the present value as fallback, so one argument can be tried against every flag and only the
// matching one changes. A name with no digits after it gives 0.
long flagValue(const char* arg, const char* name, long fallback) {
    const std::size_t length = std::strlen(name);
    return std::strncmp(arg, name, length) == 0 ? std::strtol(arg + length, nullptr, 10) : fallback;
}

} // namespace

// These replacements hold for the whole program. As the memory comes from malloc, every matching
// delete below has to hand it to free.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The compiler may call the sized forms instead of the plain ones; free needs no size, so it is
// ignored.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    // A negative run count or time means that limit is not set.
    long runs = -1, seconds = -1, seed = 1, maxLength = 16384;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] == '-') {
            runs = flagValue(arg, "-runs=", runs);
            seconds = flagValue(arg, "-max_total_time=", seconds);
            seed = flagValue(arg, "-seed=", seed);
            maxLength = flagValue(arg, "-max_len=", maxLength);
            continue; // other libFuzzer flags mean nothing here
        }
        std::error_code ec;
        // With the error code passed in, a folder that cannot be opened gives an empty range
        // instead of an exception, so it simply adds no seeds. Subfolders are not entered.
        for (const auto& item : std::filesystem::directory_iterator(arg, ec)) {
            std::ifstream in(item.path(), std::ios::binary);
            corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    // One empty seed keeps the choices by random() % corpus.size() from dividing by zero; the
    // insertion steps can grow a text from it.
    if (corpus.empty()) corpus.emplace_back();
    // With neither limit the loop below would never end. If only a time is given, the run count
    // stays negative and the clock alone decides.
    if (runs < 0 && seconds < 0) runs = 10000;
    std::mt19937 random{std::uint32_t(seed)};
    const auto began = std::chrono::steady_clock::now();
    long done = 0;
    // The seeds count as runs but are not held to the limits: with 30 seeds and -runs=20, all 30
    // are run and no mutant follows.
    for (const std::string& input : corpus) { // every seed as it is first
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        ++done;
    }
    // Whichever set limit is reached first ends the loop. The clock is read between inputs, so a
    // slow input can overrun the time.
    while ((runs < 0 || done < runs) &&
           (seconds < 0 || std::chrono::steady_clock::now() - began < std::chrono::seconds(seconds))) {
        std::string input = mutate(corpus[random() % corpus.size()], corpus, random, std::size_t(maxLength));
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        ++done;
        // About one mutant in 16 joins, up to 4096 entries, which keeps memory bounded. This comes
        // after the run because the move gives the text away.
        if (random() % 16 == 0 && corpus.size() < 4096) corpus.push_back(std::move(input));
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // A fault aborts the process, so reaching this line means that none was met.
    std::printf("fuzz: %ld inputs in %.1f s, no fault (seed %ld)\n", done, took, seed);
    return 0;
}
