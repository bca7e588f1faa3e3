/*
 * Splits text at each separator character, so n separators give n + 1 pieces.
 */
#include "setup/platform/split_text.h"

std::vector<std::string> SplitAtAny(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    std::string_view::size_type start = 0;
    while (true) {
        std::string_view::size_type end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        // Resuming just past the separator makes adjacent separators yield an empty piece.
        start = end + 1;
    }
}
