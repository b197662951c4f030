/*
 * Turns save data into compact JSON and back, accepting only one fixed shape on the way in.
 * Writing appends the four lists to a single string. Reading lets the JSON parser drive a small
 * state machine: where_ tells which level of the document is open, kind_ which list, and field_
 * which member of an entry awaits its value. Each event either moves that state on or records a
 * reason and returns false, which ends the parse. Entries gather in a scratch SaveData that
 * replaces the caller's only once the whole text has been accepted.
 */
#include "engine/store/SaveData.h"
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace mk {
namespace {

// JSON string with the escapes the format needs; the text is UTF-8 already and stays as it is.
void appendString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the control
        // character test below; the unsigned copy prevents that.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void appendValue(std::string& out, const std::string& value) {
    appendString(out, value);
}
void appendValue(std::string& out, bool value) {
    out += value ? "true" : "false";
}
void appendValue(std::string& out, std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters. to_chars writes no terminating zero, so
    // the end pointer gives the length.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}
// The shortest text that reads back as the same float; whole numbers keep a ".0" to read as floats.
void appendValue(std::string& out, float value) {
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const std::string_view text(digits, std::size_t(end - digits));
    out += text;
    // 1.0f comes out as "1" and becomes "1.0"; 0.5 and 1e+20 already read as floats and stay as
    // they are.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// The name goes out without escaping, so it has to be plain text. An empty list still writes its
// member, as "IntData":[], because the reader requires all four.
template <class T>
void appendList(std::string& out, std::string_view name, const std::vector<SaveEntry<T>>& list) {
    out += '"';
    out += name;
    out += "\":[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"Key\":";
        appendString(out, list[i].key);
        out += ",\"Value\":";
        appendValue(out, list[i].value);
        out += '}';
    }
    out += ']';
}

// The order must match listNames: key() turns an index into that array into a Kind, and seen_ and
// keys_ are indexed the same way.
enum class Kind { String, Int, Float, Bool };

// Doubles below this round to a finite float: FLT_MAX plus half a unit in its last place.
const double floatRoundingLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
constexpr std::array<std::string_view, 4> listNames{"StringData", "IntData", "FloatData", "BoolData"};

// Walks the parser's events and accepts only the save file's shape; stops at the first deviation, so
// neither deep nesting nor a large wrong document is ever built in memory.
class SaveTextReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    SaveTextReader(SaveData& out, std::size_t textSize) : out_(out), textSize_(textSize) {}

    std::string error;
    bool cutShort = false; // the text ended before the save did

    bool complete() const { return where_ == Where::Done; }

    // No list accepts a null, so this ends the parse in any state; value() only picks the fitting
    // reason.
    bool null() override { return value(Value::Null); }
    bool boolean(bool v) override {
        bool_ = v;
        return value(Value::Bool);
    }
    // The number is stored before value() runs, because the range check in valueFits() reads it
    // from integer_.
    bool number_integer(number_integer_t v) override {
        integer_ = v;
        return value(Value::Integer);
    }
    bool number_unsigned(number_unsigned_t v) override {
        // Clamped rather than wrapped: 18446744073709551615 would wrap to -1 and pass as a 32-bit
        // integer, while the clamped value is still too large for IntData.
        integer_ = v > number_unsigned_t(std::numeric_limits<std::int64_t>::max())
                       ? std::numeric_limits<std::int64_t>::max()
                       : std::int64_t(v);
        return value(Value::Integer);
    }
    bool number_float(number_float_t v, const string_t&) override {
        float_ = v;
        return value(Value::Float);
    }
    bool string(string_t& v) override {
        string_ = std::move(v);
        return value(Value::String);
    }
    bool binary(binary_t&) override { return fail("holds binary data"); }

    bool start_object(std::size_t) override {
        if (where_ == Where::Before) {
            where_ = Where::Root;
            return true;
        }
        // Each entry starts with cleared flags, otherwise one lacking a Value would pass on the
        // strength of the entry before it.
        if (where_ == Where::List) {
            where_ = Where::Entry;
            hasKey_ = hasValue_ = false;
            field_ = Field::None;
            return true;
        }
        return fail(where_ == Where::Entry ? "has an entry with a nested object"
                                           : "has an object out of place");
    }
    bool key(string_t& name) override {
        if (where_ == Where::Root) {
            // The lists may come in any order, but each only once; seen_ also serves the
            // completeness check when the root object closes.
            for (std::size_t i = 0; i < listNames.size(); ++i) {
                if (name != listNames[i]) continue;
                if (seen_[i]) return fail("repeats the member \"" + name + "\"");
                seen_[i] = true;
                kind_ = Kind(i);
                where_ = Where::AwaitList;
                return true;
            }
            return fail("has an unknown member \"" + name + "\"");
        }
        // Only Key and Value are accepted, once each. field_ then stays set until value() has
        // consumed what follows the name.
        if (where_ == Where::Entry && field_ == Field::None) {
            if (name == "Key" && !hasKey_) {
                field_ = Field::Key;
                return true;
            }
            if (name == "Value" && !hasValue_) {
                field_ = Field::Value;
                return true;
            }
            return fail("has an entry in \"" + std::string(listName()) +
                        "\" with an unknown or repeated member \"" + name + "\"");
        }
        return fail("has a member out of place");
    }
    bool end_object() override {
        if (where_ == Where::Entry) {
            if (!hasKey_ || !hasValue_)
                return fail("has an entry in \"" + std::string(listName()) + "\" without \"" +
                            (hasKey_ ? "Value" : "Key") + "\"");
            // The entry is stored only here, when both members are known to be present and
            // checked.
            addEntry();
            where_ = Where::List;
            return true;
        }
        if (where_ == Where::Root) {
            // An empty list may not be left out: a document of just {} fails on "StringData".
            for (std::size_t i = 0; i < listNames.size(); ++i)
                if (!seen_[i]) return fail("lacks the member \"" + std::string(listNames[i]) + "\"");
            where_ = Where::Done;
            return true;
        }
        return fail("has an object out of place");
    }
    bool start_array(std::size_t) override {
        if (where_ == Where::AwaitList) {
            where_ = Where::List;
            return true;
        }
        return fail(where_ == Where::Before ? "is not a JSON object" : "has an array out of place");
    }
    bool end_array() override {
        // Arrays open only as one of the four lists, so closing one leads back to the root object.
        if (where_ != Where::List) return fail("has an array out of place");
        where_ = Where::Root;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // The first reason stands; a later parser message would only hide it.
        if (!error.empty()) return false;
        // A position at or past the end of the text is taken to mean that the input ran out, which
        // callers can tell apart from damage in the middle.
        if (position >= textSize_) {
            cutShort = true;
            error =
                "is cut short: it ends at byte " + std::to_string(textSize_) + " before the save is complete";
        } else {
            error = "is not valid JSON (at byte " + std::to_string(position) + "): " + e.what();
        }
        return false;
    }

  private:
    enum class Where { Before, Root, AwaitList, List, Entry, Done };
    enum class Field { None, Key, Value };
    enum class Value { Null, Bool, Integer, Float, String };

    // Meaningful only once key() has set kind_; the states that use it in a message are reached
    // after that.
    std::string_view listName() const { return listNames[std::size_t(kind_)]; }

    // Returns false in every case, so a handler can return its result directly and thereby stop
    // the parser.
    bool fail(std::string reason) {
        if (error.empty()) error = std::move(reason);
        return false;
    }

    // Shared end point of all scalar events. A scalar is legal only inside an entry, right after a
    // member name; the checks before that point choose the message for each wrong place.
    bool value(Value type) {
        if (where_ == Where::AwaitList)
            return fail("has \"" + std::string(listName()) + "\" that is not an array");
        if (where_ == Where::List)
            return fail("has an item in \"" + std::string(listName()) + "\" that is not an object");
        if (where_ != Where::Entry || field_ == Field::None) return fail("is not a JSON object");
        if (field_ == Field::Key) {
            if (type != Value::String)
                return fail("has an entry in \"" + std::string(listName()) + "\" whose Key is not a string");
            key_ = std::move(string_);
            hasKey_ = true;
        } else {
            if (!valueFits(type))
                return fail("has an entry in \"" + std::string(listName()) + "\" whose Value is not " +
                            kindDescription());
            valueType_ = type;
            hasValue_ = true;
        }
        // Back to None, so that key() accepts the next member of the entry.
        field_ = Field::None;
        return true;
    }

    bool valueFits(Value type) const {
        switch (kind_) {
        case Kind::String:
            return type == Value::String;
        case Kind::Bool:
            return type == Value::Bool;
        case Kind::Int:
            // The comparison is made in 64 bits, before addEntry() narrows the number: 2147483648
            // is refused here instead of turning negative there.
            return type == Value::Integer && integer_ >= std::numeric_limits<std::int32_t>::min() &&
                   integer_ <= std::numeric_limits<std::int32_t>::max();
        case Kind::Float:
            // A whole number without a fraction arrives as an integer event, so 3 is accepted in
            // FloatData and stored as 3.0f.
            if (type == Value::Integer) return true;
            // Anything that rounds to a finite float: the shortest text of FLT_MAX reads back a hair above
            // it.
            return type == Value::Float && std::isfinite(float_) && std::fabs(float_) < floatRoundingLimit;
        }
        return false;
    }

    const char* kindDescription() const {
        switch (kind_) {
        case Kind::String:
            return "a string";
        case Kind::Int:
            return "a 32-bit integer";
        case Kind::Float:
            return "a finite 32-bit number";
        case Kind::Bool:
            return "true or false";
        }
        return "";
    }

    template <class T> void addTo(std::vector<SaveEntry<T>>& list, T value) {
        // insert() copies key_, which has to happen before the next line moves it into the list.
        // Each kind has its own set, so one key may appear in both IntData and BoolData.
        if (!keys_[std::size_t(kind_)].insert(key_).second) return; // reads find the first; keep it
        list.push_back({std::move(key_), std::move(value)});
    }

    void addEntry() {
        switch (kind_) {
        case Kind::String:
            addTo(out_.strings, std::move(string_));
            break;
        case Kind::Int:
            addTo(out_.ints, std::int32_t(integer_));
            break;
        case Kind::Float:
            // valueType_ tells which of the two number fields this entry filled; the other may
            // still hold a number from an earlier entry.
            addTo(out_.floats, valueType_ == Value::Integer ? float(integer_) : float(float_));
            break;
        case Kind::Bool:
            addTo(out_.bools, bool_);
            break;
        }
    }

    SaveData& out_;
    std::size_t textSize_;
    Where where_ = Where::Before;
    Field field_ = Field::None;
    Kind kind_ = Kind::String;
    std::array<bool, 4> seen_{};
    // Keys already stored, one set per kind, so finding a duplicate does not need a scan of the
    // list.
    std::array<std::unordered_set<std::string>, 4> keys_;
    bool hasKey_ = false, hasValue_ = false;
    Value valueType_ = Value::Null;
    std::string key_, string_;
    std::int64_t integer_ = 0;
    double float_ = 0;
    bool bool_ = false;
};

} // namespace

std::string toSaveText(const SaveData& data) {
    std::string out;
    // Four empty lists take 59 characters, which the 64 covers. The 48 per entry is an estimate:
    // 19 go to the braces, names and quotes around a key, the rest to key and value. Longer
    // entries just make the string grow.
    out.reserve(64 + 48 * (data.strings.size() + data.ints.size() + data.floats.size() + data.bools.size()));
    out += '{';
    appendList(out, "StringData", data.strings);
    out += ',';
    appendList(out, "IntData", data.ints);
    out += ',';
    appendList(out, "FloatData", data.floats);
    out += ',';
    appendList(out, "BoolData", data.bools);
    out += '}';
    return out;
}

bool parseSaveText(std::string_view text, SaveData& out, std::string& error, bool* cutShort) {
    // Parsing into a local keeps the caller's data unchanged when the text fails halfway.
    SaveData parsed;
    SaveTextReader reader(parsed, text.size());
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    // Written on success too, as false. It also stays false when a wrong shape stops the parse
    // before the missing end is reached.
    if (cutShort) *cutShort = reader.cutShort;
    // The parser's success alone is not enough; the root object must also have closed with all its
    // lists seen.
    if (!ok || !reader.complete()) {
        error = reader.error.empty() ? "is not a save store" : reader.error;
        return false;
    }
    out = std::move(parsed);
    return true;
}

} // namespace mk
