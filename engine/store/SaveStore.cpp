/*
 * Keeps the save data in memory and writes the whole of it to one file whenever a save is due.
 * Starting the store sets the path and format and loads the file; reads then search the lists in
 * memory, while writes change them and pass through one shared template that decides whether to
 * save. Every save goes through writeFile, which uses the state flags to hold back, move a damaged
 * file away first or replace the file. The unsaved flag drops only after a successful replacement
 * or a fresh start, so a failed save stays pending.
 */
#include "engine/store/SaveStore.h"
#include "engine/platform/Host.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveFile.h"
#include "engine/store/SaveFormat.h"
#include "engine/store/Scramble.h"
#include <cmath>
#include <cstring>
#include <optional>
#include <utf8.h>

namespace mk {
namespace fs = std::filesystem;
namespace {

// Integer entries are stored as std::int32_t but read and written through int with no range check,
// which is lossless only while the sizes match.
static_assert(sizeof(int) == sizeof(std::int32_t), "the store's integers are 32-bit");

// Gives a pointer into the list, const when the list is const, or null when the key is absent.
// With duplicate keys the first entry wins. Appending to the list may invalidate the pointer.
template <class List> auto findEntry(List& list, std::string_view key) -> decltype(&list.front()) {
    for (auto& entry : list)
        if (entry.key == key) return &entry;
    return nullptr;
}

template <class T> bool sameValue(const T& a, const T& b) {
    return a == b;
}
template <> bool sameValue<float>(const float& a, const float& b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0; // 0.0 and -0.0 are different values to the file
}

bool isUtf8(std::string_view text) {
    return utf8::is_valid(text.begin(), text.end());
}

std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

} // namespace

fs::path SaveStoreConfig::fullPath() const {
    return (folder.empty() ? defaultDataDir() : folder) / fileName;
}

// Built on the first call and not started by it: until start runs, reads give defaults and writes
// are refused.
SaveStore& SaveStore::shared() {
    static SaveStore store;
    return store;
}

void SaveStore::start(const SaveStoreConfig& config) {
    const fs::path newPath = config.fullPath();
    if (config.fileName.empty()) {
        logError("Save store: cannot start without a file name; the store stays as it was");
        return;
    }
    // Pending changes are saved first, while path_ and format_ still describe the old file. If
    // that works, the start goes on as usual, and with an unchanged path it loads back what was
    // just written.
    if (started_ && unsaved_ && !writeFile()) {
        // Same file and the save failed: only the settings change. Data, flags and startCount_
        // stay, so readers do not take this for a fresh load.
        if (newPath == path_) {
            config_ = config;
            format_ = {config.scramble, toUtf16Units(config.scrambleKey)};
            logWarning("Save store: " + path_.string() +
                       (fileUnreadable_
                            ? " could not be read when the store started and is still left as it is; "
                              "this session's changes stay in memory instead of reloading the file"
                            : " still lacks changes that could not be saved; they are kept in memory "
                              "instead of reloading the file"));
            return;
        }
        logError("Save store: changes to " + path_.string() + " could not be saved before switching to " +
                 newPath.string() + " and are dropped");
    }

    ++startCount_;
    config_ = config;
    path_ = newPath;
    format_ = {config.scramble, toUtf16Units(config.scrambleKey)};
    if (config_.scramble && format_.key.empty())
        logWarning("Save store: scrambling is on but the scramble key is empty; the file is not scrambled");
    // Everything known about the previous file is reset before loading. batches_ is left out on
    // purpose: Batch objects still open will each count it down when they end.
    data_ = SaveData{};
    started_ = true;
    unsaved_ = false;
    failing_ = false;
    needsMoveAside_ = false;
    fileUnreadable_ = false;

    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
    if (ec)
        logError("Save store: cannot create the folder " + path_.parent_path().string() + ": " +
                 ec.message());
    // Cleaning up comes before load because load may itself save, and leftovers may be removed
    // only while no save is under way.
    removeStaleTemporaryFiles();
    load();
}

void SaveStore::removeStaleTemporaryFiles() {
    for (const fs::path& stale : mk::removeStaleTemporaryFiles(path_))
        logInfo("Save store: removed " + stale.string() + ", left by a save that was cut off");
}

void SaveStore::load() {
    std::string bytes, error;
    switch (readWholeFile(path_, maxFileBytes, bytes, error)) {
    case FileReadResult::Missing:
        logInfo("Save store: no file at " + path_.string() + " yet; writing an empty store");
        // Marked unsaved before the attempt, so if this first write fails the empty store still
        // counts as pending and a later save tries again.
        unsaved_ = true;
        writeFile();
        return;
    case FileReadResult::TooLarge:
        setAsideAndStartEmpty(error + " (a real save is a few kilobytes)");
        return;
    case FileReadResult::NotRegular:
        setAsideAndStartEmpty(error);
        return;
    case FileReadResult::Unreadable:
        logError("Save store: the file " + path_.string() + " " + error +
                 "; it is left exactly as it is and nothing will be saved over it, so the progress in it is "
                 "kept. This session runs on an empty store in memory; make the file readable and start "
                 "the game again");
        // unsaved_ stays false here, so another start with no writes in between tries to read the
        // file again. After a write, a start on the same path keeps the changes in memory instead.
        fileUnreadable_ = true;
        return;
    case FileReadResult::Ok:
        break;
    }
    SaveData loaded;
    if (!decodeSaveFile(bytes, format_, loaded, error)) {
        setAsideAndStartEmpty(error);
        return;
    }
    data_ = std::move(loaded);
}

void SaveStore::setAsideAndStartEmpty(const std::string& reason) {
    logError("Save store: the file " + path_.string() + " " + reason + "; the store starts empty");
    data_ = SaveData{};
    // The flag has to be set before writeFile, which does the actual move. If the move fails the
    // flag stays set, so each later save tries the move again before it may write anything.
    needsMoveAside_ = true;
    unsaved_ = true;
    writeFile();
}

// Logs the first failure of a series; later ones stay quiet until a save works again.
bool SaveStore::failSave(const std::string& message) {
    if (!failing_) logError(message);
    failing_ = true;
    return false;
}

// The checks run from the strictest down: an unreadable file stops everything, a damaged one must
// be out of the way, and only then is the data encoded and measured. Each early return leaves
// unsaved_ as it was.
bool SaveStore::writeFile() {
    if (fileUnreadable_)
        return failSave("Save store: not saving to " + path_.string() +
                        ": it could not be read when the store started and is kept as it is; changes stay "
                        "in memory only");
    if (needsMoveAside_) {
        std::string error;
        std::error_code ec;
        // The damaged file may have gone since it was found, and then there is nothing to move.
        // symlink_status looks at the link itself, so a link that leads nowhere still counts as
        // present and is moved.
        if (fs::symlink_status(path_, ec).type() == fs::file_type::not_found) {
            needsMoveAside_ = false;
        } else if (const auto aside = moveFileAside(path_, error)) {
            logWarning("Save store: kept the damaged file as " + aside->string());
            needsMoveAside_ = false;
        } else {
            return failSave("Save store: cannot move the damaged file " + path_.string() + " aside (" +
                            error + "); it is left untouched and the store is kept in memory only");
        }
    }
    const std::string bytes = encodeSaveFile(data_, format_);
    // The limit applies to the encoded bytes, since scrambling can make the text longer. Exactly
    // 262144 bytes still pass, matching the cap that load hands to readWholeFile.
    if (bytes.size() > maxFileBytes)
        return failSave("Save store: not saving to " + path_.string() + ": the save would be " +
                        std::to_string(bytes.size()) + " bytes, over the limit of " +
                        std::to_string(maxFileBytes) +
                        " bytes it could be read back with; the file keeps its "
                        "last whole state and changes stay in memory");
    std::string error;
    if (!replaceFileAtomically(path_, bytes, error))
        return failSave("Save store: cannot save " + path_.string() + " (" + error +
                        "); the file keeps its last whole state and changes stay in memory");
    if (failing_) logInfo("Save store: saving to " + path_.string() + " works again");
    failing_ = false;
    unsaved_ = false;
    return true;
}

bool SaveStore::save() {
    if (refusedBeforeStart("save", "")) return false;
    return writeFile();
}

// An empty key, as save passes, leaves the " of ..." part out of the message.
bool SaveStore::refusedBeforeStart(std::string_view operation, std::string_view key) const {
    if (started_) return false;
    logError("Save store: must be started first (" + std::string(operation) +
             (key.empty() ? std::string() : " of " + quoted(key)) + " refused)");
    return true;
}

// Changes memory first and the file second, so a failed save loses nothing. The public writers
// must have checked the key and value before calling this.
template <class T> void SaveStore::write(std::vector<SaveEntry<T>>& list, std::string_view key, T value) {
    auto* entry = findEntry(list, key);
    if (entry) {
        // While other changes are pending, writing an equal value does not return early: it goes
        // on to the save below and so retries one that failed.
        if (sameValue(entry->value, value) && !unsaved_) return; // the file has it already
        entry->value = std::move(value);
    } else {
        list.push_back({std::string(key), std::move(value)});
    }
    unsaved_ = true;
    // With a batch open the change is only marked; the destructor of the last batch saves it.
    if (config_.autoSave && batches_ == 0) writeFile();
}

SaveStore::Batch::~Batch() {
    // The count drops first, whatever the other conditions say. With two nested batches the inner
    // end takes it from 2 to 1 and saves nothing; the outer end reaches 0 and saves once. The
    // store must outlive its batches.
    if (--store_.batches_ == 0 && store_.started_ && store_.unsaved_ && store_.config_.autoSave)
        store_.writeFile();
}

// Each kind has its own list, so one key can hold an integer and a string side by side, and
// reading it as another kind gives the default.
int SaveStore::readInt(std::string_view key, int defaultValue) const {
    if (refusedBeforeStart("read of an integer", key)) return defaultValue;
    const auto* entry = findEntry(data_.ints, key);
    return entry ? entry->value : defaultValue;
}

std::string SaveStore::readString(std::string_view key, std::string_view defaultValue) const {
    if (refusedBeforeStart("read of a string", key)) return std::string(defaultValue);
    const auto* entry = findEntry(data_.strings, key);
    return entry ? entry->value : std::string(defaultValue);
}

bool SaveStore::readBool(std::string_view key, bool defaultValue) const {
    if (refusedBeforeStart("read of a true/false value", key)) return defaultValue;
    const auto* entry = findEntry(data_.bools, key);
    return entry ? entry->value : defaultValue;
}

float SaveStore::readFloat(std::string_view key, float defaultValue) const {
    if (refusedBeforeStart("read of a float", key)) return defaultValue;
    const auto* entry = findEntry(data_.floats, key);
    return entry ? entry->value : defaultValue;
}

void SaveStore::writeInt(std::string_view key, int value) {
    if (refusedBeforeStart("write of an integer", key)) return;
    if (!isUtf8(key)) return logError("Save store: refused an integer write whose key is not UTF-8");
    write<std::int32_t>(data_.ints, key, value);
}

// Invalid UTF-8 is refused before it reaches memory: toUtf16Units replaces bad sequences while
// scrambling, so such text could come back changed.
void SaveStore::writeString(std::string_view key, std::string_view value) {
    if (refusedBeforeStart("write of a string", key)) return;
    if (!isUtf8(key)) return logError("Save store: refused a string write whose key is not UTF-8");
    if (!isUtf8(value))
        return logError("Save store: refused the write of " + quoted(key) + ": value is not UTF-8");
    write<std::string>(data_.strings, key, std::string(value));
}

void SaveStore::writeBool(std::string_view key, bool value) {
    if (refusedBeforeStart("write of a true/false value", key)) return;
    if (!isUtf8(key)) return logError("Save store: refused a true/false write whose key is not UTF-8");
    write<bool>(data_.bools, key, value);
}

void SaveStore::writeFloat(std::string_view key, float value) {
    if (refusedBeforeStart("write of a float", key)) return;
    if (!isUtf8(key)) return logError("Save store: refused a float write whose key is not UTF-8");
    // Checked before the list is touched, so one bad float cannot get into memory and spoil later
    // saves of the whole store.
    if (!std::isfinite(value))
        return logError("Save store: refused the write of " + quoted(key) +
                        ": JSON holds no infinite or NaN float");
    write<float>(data_.floats, key, value);
}

} // namespace mk
