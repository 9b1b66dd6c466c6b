// PlayerPrefs: the player's saved settings and progress, typed key/value pairs kept in a crash-safe store.
#pragma once

#include <string>
#include <vector>

// Reads come from memory and always see every earlier write. Writes are batched and committed in
// one transaction at the end of the frame, at quit and when the app goes to the background, so
// nothing needs an explicit Save. Main thread only.
//
// Each key holds one type; a read with another type gives the default. With no store open the
// values live in memory only (the first write says so in the log).
class PlayerPrefs {
public:
    // Opens (creating it and its folder if needed) the store at path and loads it. A damaged store
    // is moved aside and reported, and a fresh one started. Returns false, with a logged error and
    // the reason in *error, when the store cannot be used (in use by another process, no access...).
    // Values set while no store was open are dropped.
    static bool Open(const std::string& path, std::string* error = nullptr);
    // Commits what is pending, closes the store and releases it for other processes; clears the values.
    static void Close();
    static bool IsOpen();
    // Path of the open store, empty when none is open.
    static std::string OpenPath();
    // $XDG_DATA_HOME/harrow-strike-force/prefs.db, or ~/.local/share/harrow-strike-force/prefs.db.
    static std::string DefaultPath();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    // Every key held now, sorted (for reports and tools that compare the store before and after).
    static std::vector<std::string> Keys();
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Commits pending writes now.
    static void Save();
    // Same as Save; false when the commit failed (the writes stay pending and are retried next
    // frame) or no store is open.
    static bool Flush();
    // Keys changed since the last commit (several writes to one key count once; a DeleteAll counts
    // one). Zero when no store is open.
    static int PendingWrites();
    // Gives up the changes that could not be committed: reads see again what the store holds.
    // Returns how many were given up (as PendingWrites counts them).
    static int DiscardUnsaved();
    // The changes the last Close could not save (0 when it saved everything).
    static int UnsavedAtLastClose();
};
