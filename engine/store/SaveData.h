#pragma once
// The contents of a save store: four lists of entries, one per value kind, each in the order its keys
// were first written, and the JSON text the file holds them in.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

template <class T> struct SaveEntry {
    std::string key;
    T value{};
};

struct SaveData {
    std::vector<SaveEntry<std::string>> strings;
    std::vector<SaveEntry<std::int32_t>> ints;
    std::vector<SaveEntry<float>> floats;
    std::vector<SaveEntry<bool>> bools;

    bool empty() const { return strings.empty() && ints.empty() && floats.empty() && bools.empty(); }
};

// The file's text: one JSON object without whitespace, members "StringData", "IntData", "FloatData",
// "BoolData" in that order, each an array of {"Key":..,"Value":..} in list order.
std::string toSaveText(const SaveData& data);

// Reads the file's text. Anything but that exact shape (missing or unknown members, a Value of the
// wrong kind, an integer beyond 32 bits, a float beyond float range, nesting, trailing text) fails with
// a reason; `cutShort` (when given) tells whether the text simply ended too early. A key repeated within
// one list keeps its first entry, as a read would find it.
bool parseSaveText(std::string_view text, SaveData& out, std::string& error, bool* cutShort = nullptr);

} // namespace mk
