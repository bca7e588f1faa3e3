#include "setup/engine/safe_delete.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "setup/engine/folder_walk.h"

KDeleteResult DeleteInstalledFile(const std::string& folder, const std::string& path) {
    std::vector<std::string> parts;
    if (!PartsBelow(folder, path, parts)) return KDeleteResult::NotOurs;
    // A folder swapped for a link on the way cannot redirect us.
    KFd dir(OpenFolderBelow(folder, parts, parts.size() - 1, false));
    // A folder on the way that is missing holds nothing; one that is a link is not ours.
    if (dir.Get() < 0) return errno == ENOENT ? KDeleteResult::Gone : KDeleteResult::NotOurs;
    struct stat st {};
    const char* name = parts.back().c_str();
    if (fstatat(dir.Get(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) return KDeleteResult::Gone;
    if ((S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) && unlinkat(dir.Get(), name, 0) == 0)
        return KDeleteResult::Gone;
    return KDeleteResult::Left;
}
