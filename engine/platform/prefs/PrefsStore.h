// The SQLite file behind PlayerPrefs: process lock, damage checks, loading and batched commits.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace prefs {

// monostate marks a key deleted since the last commit.
using Value = std::variant<std::monostate, int, float, std::string>;

struct Entry {
    Value value;
    bool dirty = false; // changed since the last commit
};
using Table = std::unordered_map<std::string, Entry>;
using Slot = Table::value_type;

class Store {
public:
    // Locks the store at path against other processes, checks it (moving a damaged file aside and
    // starting afresh) and loads its rows into *table. Null with the reason in *error on failure.
    static std::unique_ptr<Store> Open(const std::string& path, Table* table, std::string* error);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // One transaction: every row goes first when clearAll, then each changed slot is written
    // (monostate deletes it). On failure nothing is written and *error says why.
    bool Commit(bool clearAll, const std::vector<Slot*>& changes, std::string* error);

    // In a forked child: let go of the parent's database and lock without closing or releasing them.
    void Forget();

    const std::string& path() const { return path_; }

private:
    Store() = default;
    bool Prepare(std::string* error);
    // Writes the rows salvaged from a damaged store into the fresh one and into *table.
    void Recover(Table& rows, int rejected, bool stopped, Table* table);
    void CloseDatabase();

    std::string path_;
    int lockFd_ = -1;     // the name's lock file
    int fileLockFd_ = -1; // the database file itself, whatever name it is reached by
    bool forgotten_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
};

} // namespace prefs
