/*
 * Walks a folder tree recursively to list its folders, its files and their byte total. It then
 * maps the listed paths onto another root by cutting the source root's length from each.
 */
#include "setup/engine/tree.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "setup/engine/paths.h"

void ListTree(const std::string& root, std::vector<std::string>& folders, std::vector<std::string>& files,
              std::uint64_t* total) {
    if (root.empty()) return;
    std::string base = AddTrailingSeparator(root);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(base.c_str()), closedir);
    if (!dir) return;
    while (const dirent* entry = readdir(dir.get())) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string path = base + name;
        struct stat st {};
        // lstat keeps links from being followed; an entry that lstat cannot read is listed as a
        // file.
        bool known = lstat(path.c_str(), &st) == 0;
        if (known && S_ISDIR(st.st_mode)) {
            // Recursing before adding the folder puts each folder after everything below it.
            ListTree(path + "/", folders, files, total);
            folders.push_back(path + "/");
            continue;
        }
        files.push_back(path);
        // A link counts as what it copies to: the file it points at.
        if (total != nullptr && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            *total += static_cast<std::uint64_t>(st.st_size);
        }
    }
}

void MapTree(const std::string& source_root, const std::string& destination_root,
             const std::vector<std::string>& source_folders, const std::vector<std::string>& source_files,
             std::vector<std::string>& destination_folders, std::vector<std::string>& destination_files) {
    // The prefix is cut by its length and never compared, so entries must begin with source_root,
    // as ListTree gives them.
    std::size_t cut = AddTrailingSeparator(source_root).size();
    std::string base = AddTrailingSeparator(destination_root);
    auto map = [&](const std::vector<std::string>& from, std::vector<std::string>& to) {
        to.clear();
        for (const std::string& entry : from)
            to.push_back(base + (entry.size() > cut ? entry.substr(cut) : ""));
    };
    map(source_folders, destination_folders);
    map(source_files, destination_files);
}
