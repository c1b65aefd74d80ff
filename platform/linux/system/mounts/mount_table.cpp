#include "mounts/mount_table.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>

namespace mount_table {

std::string Unescaped(std::string_view field)
{
    auto code = [](std::string_view digits, int base, unsigned& value) {
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
        return error == std::errc() && end == digits.data() + digits.size();
    };
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        unsigned value;
        std::string_view rest = field.substr(i + 1);
        if (field[i] == '\\' && rest.size() >= 3 && rest[0] == 'x' && code(rest.substr(1, 2), 16, value)) {
            out += static_cast<char>(value);
            i += 3;
        } else if (field[i] == '\\' && rest.size() >= 3 && code(rest.substr(0, 3), 8, value)) {
            out += static_cast<char>(value);
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

namespace {

// A number of the table; -1 for a field that is not one.
long Number(std::string_view field)
{
    long value = -1;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size() ? value : -1;
}

// The user a FUSE file system is mounted for, as its options tell ("user_id=1000").
long FuseUser(std::string_view options)
{
    while (!options.empty()) {
        const size_t comma = options.find(',');
        const std::string_view option = options.substr(0, comma);
        if (option.starts_with("user_id="))
            return Number(option.substr(8));
        options.remove_prefix(comma == std::string_view::npos ? options.size() : comma + 1);
    }
    return -1;
}

// The folder that holds this one; "/" for "/".
std::string_view ParentFolder(std::string_view folder)
{
    const size_t slash = folder.rfind('/');
    return slash == 0 || slash == std::string_view::npos ? "/" : folder.substr(0, slash);
}

}  // namespace

bool IsOpticalDrive(std::string_view name)
{
    return name.starts_with("sr");
}

std::vector<Mount> ParseMountInfo(std::string_view text)
{
    std::vector<Mount> mounts;
    while (!text.empty()) {
        size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

        std::vector<std::string_view> fields;
        for (size_t at = 0; at < line.size();) {
            size_t space = line.find(' ', at);
            if (space == std::string_view::npos)
                space = line.size();
            fields.push_back(line.substr(at, space - at));
            at = space + 1;
        }
        auto separator = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 6 || separator == fields.end() || fields.end() - separator < 2 ||
            separator - fields.begin() < 6)
            continue;
        const std::string_view source = fields.end() - separator > 2 ? *(separator + 2) : "";
        const std::string_view options = fields.end() - separator > 3 ? *(separator + 3) : "";
        const std::string fsType(*(separator + 1));
        mounts.push_back({std::string(fields[2]), Unescaped(fields[4]), fsType, Unescaped(source),
                          fsType.starts_with("fuse") ? FuseUser(options) : -1, static_cast<int>(Number(fields[0])),
                          static_cast<int>(Number(fields[1]))});
    }
    return mounts;
}

std::vector<Mount> Reachable(std::vector<Mount> mounts)
{
    const size_t count = mounts.size();
    // A mount is covered by a later one on the same mount, on its folder or
    // on a folder above it: the table lists mounts in the order they were
    // made. Each mount's children in turn, the latest first.
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return mounts[a].parent < mounts[b].parent; });
    std::vector<bool> covered(count), topped(count);
    std::unordered_set<std::string_view> later;
    for (size_t first = 0; first < count;) {
        size_t end = first;
        while (end < count && mounts[order[end]].parent == mounts[order[first]].parent)
            ++end;
        later.clear();
        for (size_t at = end; at-- > first;) {
            const std::string& point = mounts[order[at]].mountPoint;
            for (std::string_view folder = point;; folder = ParentFolder(folder)) {
                if (later.contains(folder)) {
                    covered[order[at]] = true;
                    break;
                }
                if (folder == "/")
                    break;
            }
            later.insert(point);
        }
        first = end;
    }
    std::unordered_map<int, size_t> byId;
    byId.reserve(count);
    for (size_t i = 0; i < count; ++i)
        byId.emplace(mounts[i].id, i);
    // One mounted on its root (its folder again) covers all of it, and is reached in its place.
    for (size_t i = 0; i < count; ++i)
        if (auto parent = byId.find(mounts[i].parent);
            parent != byId.end() && parent->second != i && !covered[i] &&
            mounts[parent->second].mountPoint == mounts[i].mountPoint)
            topped[parent->second] = true;
    // Reached when nothing on the way from the root is covered; the root's
    // own parent is not in the table.
    std::vector<signed char> passable(count, -1);
    const auto isPassable = [&](size_t i, auto& self) -> bool {
        if (passable[i] < 0) {
            passable[i] = 0;  // a loop in a damaged table leads nowhere
            auto parent = byId.find(mounts[i].parent);
            passable[i] = !covered[i] && (parent == byId.end() || self(parent->second, self));
        }
        return passable[i] == 1;
    };
    std::vector<Mount> reachable;
    reachable.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (isPassable(i, isPassable) && !topped[i])
            reachable.push_back(std::move(mounts[i]));
    return reachable;
}

}  // namespace mount_table
