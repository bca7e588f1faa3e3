/*
 * Measures free space with statvfs, walking up from path to its nearest existing ancestor, and
 * clamps available blocks times fragment size to the int64 maximum.
 */
#include "setup/platform/disk_space.h"

#include <sys/statvfs.h>

#include <limits>

std::int64_t FreeDiskBytes(const std::string& path) {
    std::string probe = path;
    while (!probe.empty()) {
        struct statvfs info {};
        if (statvfs(probe.c_str(), &info) == 0) {
            unsigned long long bytes = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
            unsigned long long limit =
                static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
            return static_cast<std::int64_t>(bytes > limit ? limit : bytes);
        }
        while (!probe.empty() && probe.back() == '/') probe.pop_back();
        std::string::size_type cut = probe.find_last_of('/');
        if (cut == std::string::npos) return -1;
        // E.g. "/opt/new/" fails, loses its slash and is cut to "/opt", then "/"; a relative path
        // with no slash left gives -1.
        probe = probe.substr(0, cut == 0 ? 1 : cut);
    }
    return -1;
}
