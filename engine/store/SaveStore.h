#pragma once
// A key-value store of strings, 32-bit integers, floats and true/false values, kept in memory and
// mirrored in one (optionally scrambled) JSON file.
#include "engine/store/SaveData.h"
#include "engine/store/SaveFormat.h"
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace mk {

struct SaveStoreConfig {
    std::filesystem::path folder; // empty: the platform's data folder
    std::string fileName;
    bool autoSave = true; // every write saves the whole file before it returns
    bool scramble = true;
    std::string scrambleKey; // a file reads back only with the key it was written with

    // The folder (the data folder when none is given) joined with the file name.
    std::filesystem::path fullPath() const;
};

class SaveStore {
  public:
    // A full save of the game is a few kilobytes; a file larger than this is no save of ours and is moved
    // aside unread, and a save that would grow past it is refused rather than written.
    static constexpr std::uintmax_t maxFileBytes = 256u * 1024u;

    // The one store every scene of the process reads and writes.
    static SaveStore& shared();

    SaveStore() = default;
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Takes the configuration, drops what memory holds and loads the file: a missing file becomes an
    // empty store on disk; a file whose content cannot be unscrambled or parsed (or no file at all, such
    // as a folder or a FIFO) is logged, moved aside (never deleted) and replaced by an empty store. A file
    // that cannot be read now (permissions, a disk error) is logged and left exactly as it is: the store
    // starts empty in memory and saves nothing over it. Temporary files a killed save left are removed.
    // Changes that an earlier save could not write are kept rather than dropped when the file stays the
    // same.
    void start(const SaveStoreConfig& config);
    bool isStarted() const { return started_; }
    // Counts the starts, so a reader can tell a freshly loaded store from the one it saw before.
    std::uint64_t startCount() const { return startCount_; }
    const SaveStoreConfig& config() const { return config_; }

    // Reads give the entry of the key in that kind's list, or the caller's default. Before start they
    // are refused with a log line and give the default.
    int readInt(std::string_view key, int defaultValue) const;
    std::string readString(std::string_view key, std::string_view defaultValue) const;
    bool readBool(std::string_view key, bool defaultValue) const;
    float readFloat(std::string_view key, float defaultValue) const;

    // Writes replace an existing entry in place or append a new one, then save (with auto-save on).
    // Writing the value a key already has, while the file is up to date, leaves the file alone.
    // Before start they are refused with a log line and change nothing.
    void writeInt(std::string_view key, int value);
    void writeString(std::string_view key, std::string_view value);
    void writeBool(std::string_view key, bool value);
    void writeFloat(std::string_view key, float value);

    // Writes the whole store to its file now; auto-save does this after every write. A failed save is
    // logged, the file keeps its last whole state and memory keeps every change for the next save.
    bool save();

    // True while memory holds changes the file does not have yet.
    bool hasUnsavedChanges() const { return unsaved_; }

    // True when the file could not be read at the last start and is being left alone: nothing is saved.
    bool isHoldingBackSaves() const { return fileUnreadable_; }

    // While one lives, auto-save waits: the writes made meanwhile reach the file together, in one save,
    // when the last batch ends. A step that writes many keys then costs one save, and the file holds
    // either all of them or none.
    class Batch {
      public:
        explicit Batch(SaveStore& store) : store_(store) { ++store_.batches_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        SaveStore& store_;
    };

  private:
    bool refusedBeforeStart(std::string_view operation, std::string_view key) const;
    template <class T> void write(std::vector<SaveEntry<T>>& list, std::string_view key, T value);
    void load();
    void removeStaleTemporaryFiles();
    void setAsideAndStartEmpty(const std::string& reason);
    bool writeFile();
    bool failSave(const std::string& message);

    SaveStoreConfig config_;
    std::filesystem::path path_;
    SaveFormat format_;
    SaveData data_;
    bool started_ = false;
    std::uint64_t startCount_ = 0;
    bool unsaved_ = false;
    int batches_ = 0;             // open batches; auto-save waits for the last to end
    bool failing_ = false;        // the last save failed; the next success is logged
    bool needsMoveAside_ = false; // a damaged file still sits at the path and must be moved before a save
    bool fileUnreadable_ = false; // the file could not be read; it must never be written over
};

} // namespace mk
