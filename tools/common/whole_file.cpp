/*
 * Reads the file in binary mode into `content`, replacing it; false if it cannot be opened or a
 * hard read error occurs.
 */
#include "tools/common/whole_file.h"

#include <fstream>
#include <iterator>

bool ReadWholeFile(const std::string& path, std::string& content) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}
