// Navigation-mesh cache files: a header with the key and a checksum, then the tile grid and tiles.
#include "engine/nav/detour/NavCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace nav_detail {
namespace {

// Stores built meshes on disk so that a build with the same key can be loaded instead of repeated.
// WriteNavCache lays out the payload field by field, hashes it and puts a fixed header in front.
// ReadNavCache checks size, header, key and hash in that order, then parses the payload with a
// bounded Reader. Both must agree on the order and width of the fields, so changing either side
// calls for a new kFormat. Values are stored in the machine's own byte order.
constexpr char kMagic[8] = {'H', 'R', 'W', 'N', 'A', 'V', 'M', 0};
constexpr uint32_t kFormat = 1;
// Anything bigger is not one of ours.
constexpr uint64_t kMaxFileBytes = 1ull << 30;

// Written and read as raw memory. The reserved word fills the gap before the 64-bit fields, so the
// 40 bytes hold no padding with undefined content.
struct Header {
    char magic[8];
    uint32_t format;
    uint32_t reserved;
    uint64_t key;
    uint64_t payloadBytes;
    uint64_t payloadHash;
};

// Copies the object's raw bytes, so T must be a plain value or an array of them; origin goes in as
// 12 bytes.
template <typename T> void Put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads forward through a byte range, refusing to run past its end.
struct Reader {
    const char* p;
    const char* end;
    template <typename T> bool Get(T& v) {
        // Compares with the bytes left rather than moving the pointer first, so a failed read
        // leaves p where it was.
        if (static_cast<size_t>(end - p) < sizeof v) return false;
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        return true;
    }
};

// An unset variable and an empty one look the same to the caller, which then tries the next
// choice.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace

std::string NavCacheDirectory(const std::string& override) {
    if (!override.empty()) return override;
    if (std::string env = Env("HARROW_NAV_CACHE"); !env.empty()) return env;
    if (std::string xdg = Env("XDG_CACHE_HOME"); !xdg.empty()) return xdg + "/harrow-strike-force/navmesh";
    if (std::string home = Env("HOME"); !home.empty()) return home + "/.cache/harrow-strike-force/navmesh";
    // With no directory, Install neither reads nor writes a player cache file.
    return {};
}

std::string NavCacheFile(const std::string& directory, uint64_t key) {
    char name[32];
    // Sixteen hex digits with leading zeros: key 0x2a becomes 000000000000002a.navmesh, 24
    // characters that fit the buffer.
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return directory + "/" + name;
}

CacheRead ReadNavCache(const std::string& file, uint64_t key, NavTiles& out, std::string& problem) {
    std::error_code ec;
    // The error_code form returns false on failure, so a path that can't be examined counts as
    // missing.
    if (!std::filesystem::is_regular_file(file, ec)) return CacheRead::Missing;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size < sizeof(Header) || size > kMaxFileBytes) {
        problem = "its size is wrong";
        return CacheRead::Damaged;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a file that failed to open, which leaves the stream neither good nor at its end.
    if (!in.good() && !in.eof()) {
        problem = "it couldn't be read";
        return CacheRead::Damaged;
    }
    Header h;
    // Checked again on the bytes really read, as the file may have changed since its size was
    // asked.
    if (bytes.size() < sizeof h) {
        problem = "it is shorter than its header";
        return CacheRead::Damaged;
    }
    std::memcpy(&h, bytes.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat) {
        problem = "it isn't a navigation mesh of this version";
        return CacheRead::Damaged;
    }
    if (h.key != key) {
        problem = "it holds another build";
        return CacheRead::Damaged;
    }
    const char* payload = bytes.data() + sizeof h;
    // The length is compared first, so the hash never runs past the buffer on a wrong
    // payloadBytes.
    if (h.payloadBytes != bytes.size() - sizeof h || HashBytes(payload, h.payloadBytes) != h.payloadHash) {
        problem = "its contents don't match their checksum";
        return CacheRead::Damaged;
    }

    // Parsed into a local, so the caller's tiles stay untouched unless the whole file is accepted.
    NavTiles t;
    Reader r{payload, payload + h.payloadBytes};
    int32_t count = 0;
    bool ok = r.Get(t.origin) && r.Get(t.tileWidth) && r.Get(t.tileHeight) && r.Get(t.maxTiles) && r.Get(t.maxPolys) &&
              r.Get(count);
    ok = ok && count >= 0 && count <= t.maxTiles;
    for (int32_t i = 0; ok && i < count; ++i) {
        uint32_t n = 0;
        // Empty tiles are refused, which matches BuildNavTiles: it leaves them out of the list.
        ok = r.Get(n) && n > 0 && n <= static_cast<uint64_t>(r.end - r.p);
        if (!ok) break;
        t.tiles.emplace_back(reinterpret_cast<const unsigned char*>(r.p),
                             reinterpret_cast<const unsigned char*>(r.p) + n);
        r.p += n;
    }
    // Bytes left over after the last tile are refused as well as missing ones.
    if (!ok || r.p != r.end) {
        problem = "its tile list is cut short";
        return CacheRead::Damaged;
    }
    out = std::move(t);
    return CacheRead::Loaded;
}

bool WriteNavCache(const std::string& file, uint64_t key, const NavTiles& t, std::string& error) {
    std::string payload;
    Put(payload, t.origin);
    Put(payload, t.tileWidth);
    Put(payload, t.tileHeight);
    Put(payload, static_cast<int32_t>(t.maxTiles));
    Put(payload, static_cast<int32_t>(t.maxPolys));
    Put(payload, static_cast<int32_t>(t.tiles.size()));
    for (const auto& tile : t.tiles) {
        Put(payload, static_cast<uint32_t>(tile.size()));
        payload.append(reinterpret_cast<const char*>(tile.data()), tile.size());
    }
    Header h;
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.reserved = 0;
    h.key = key;
    h.payloadBytes = payload.size();
    h.payloadHash = HashBytes(payload.data(), payload.size());

    std::error_code ec;
    const std::filesystem::path path(file);
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "the directory couldn't be made (" + ec.message() + ")";
        return false;
    }
    // The temporary file sits beside its target so the rename stays on one file system, and the
    // process id keeps two running games from writing the same one.
    const std::string temp = file + ".tmp" + std::to_string(static_cast<long>(getpid()));
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(&h), sizeof h);
        f.write(payload.data(), static_cast<std::streamsize>(payload.size()));
        // Closed before the test because buffered data may only fail when it is flushed.
        f.close();
        if (!f) {
            std::filesystem::remove(temp, ec);
            error = "it couldn't be written";
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        error = "it couldn't be moved into place";
        return false;
    }
    return true;
}

} // namespace nav_detail
