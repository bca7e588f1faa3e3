/*
 * Stateless helpers for the folder page: a verdict on free space, the free bytes of a path, a
 * padded number for the size labels, and the check on the install path.
 */
#include "setup/wizard/folder_check.h"

#include <vector>

#include "setup/engine/paths.h"
#include "setup/platform/disk_space.h"
#include "setup/platform/special_folders.h"
#include "setup/platform/split_text.h"

int SpaceCode(std::int64_t free_bytes, std::uint64_t needed_bytes) {
    if (free_bytes >= static_cast<std::int64_t>(needed_bytes)) return 0;
    // A free count of -1 (unreadable) gives 1. A free count of 0 gives 2 only when something is
    // needed: 0 free and 0 needed gives 0.
    return free_bytes != 0 ? 1 : 2;
}

std::int64_t FreeBytesFor(const std::string& path) {
    return !path.empty() && path[0] == '/' ? FreeDiskBytes(path) : 0;
}

std::string GroupedNumber(std::int64_t value) {
    constexpr int kDigits = 19;
    // Negating in unsigned arithmetic keeps INT64_MIN from overflowing.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    digits.insert(0, kDigits - digits.size(), '0');
    std::string::size_type first = digits.find_first_not_of('0');
    if (first == std::string::npos) first = kDigits - 1;

    std::string out = value < 0 ? "-" : "";
    for (int p = 0; p < kDigits; ++p) {
        // For 1234567, the digits are padded to 19 and first is 12. The separators at p 13 and 16
        // become commas and the earlier ones become spaces, giving 18 spaces and then 1,234,567. A
        // value of 0 keeps its last digit, and a '-' comes before the padding.
        if (p > 0 && (kDigits - p) % 3 == 0)
            out += static_cast<std::string::size_type>(p) <= first ? ' ' : ',';
        out += static_cast<std::string::size_type>(p) < first ? ' ' : digits[p];
    }
    return out;
}

bool PassesPathCheck(const std::string& path) {
    for (std::string::size_type i = 0; i < path.size(); ++i) {
        char c = path[i];
        if (IsSeparator(c) && i + 1 < path.size() && IsSeparator(path[i + 1])) return false;
        if (c == ':') {
            bool drive = i == 1 &&
                         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                         i + 1 < path.size() && IsSeparator(path[i + 1]);
            if (!drive) return false;
        }
        if (std::string("\"*?<>|").find(c) != std::string::npos) return false;
    }
    // Hidden folders such as ~/.local are ordinary parents here, so a dot is refused only where it
    // can do harm: in the folder the install makes its own, and as "." or "..".
    std::string own = RemoveTrailingSeparator(path);
    std::vector<std::string> names = SplitAtAny(own, "\\/");
    for (const std::string& name : names) {
        if (name == "." || name == "..") return false;
    }
    // A trailing separator has already been removed, so for /opt/game/ the name checked here is
    // game.
    if (names.back().find('.') != std::string::npos) return false;
    return !IsProtectedFolder(own);
}
