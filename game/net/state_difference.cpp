/*
 * Finds the fields in which two state texts differ. FieldsOf parses each text as JSON, with a
 * depth limit, and Flatten turns it into pairs of path and value text. DifferingFields then
 * matches our pairs against theirs by path, and whatever is left unmatched on their side comes
 * last.
 */
#include "game/net/state_difference.h"

#include <map>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;
using Fields = std::vector<std::pair<std::string, std::string>>;

// The game's states are a few levels deep; what lies deeper in another machine's text is left out, so that
// no text can make the comparison recurse without end.
constexpr int kDeepestField = 16;

void Flatten(const Json& value, const std::string& path, Fields& fields) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            Flatten(member, path.empty() ? key : path + "." + key, fields);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            Flatten(value[i], path + "[" + std::to_string(i) + "]", fields);
    } else {
        // A value is kept as its JSON text, so 1200 and "1200" differ. An empty object or array
        // adds no field at all.
        fields.emplace_back(path, value.dump());
    }
}

Fields FieldsOf(const std::string& text) {
    Fields fields;
    const Json::parser_callback_t shallow = [](int depth, Json::parse_event_t, Json&) {
        // Returning false for anything deeper than kDeepestField makes the parser discard it.
        return depth <= kDeepestField;
    };
    // With exceptions off, text that does not parse comes back as a discarded value rather than
    // throwing.
    const Json parsed = Json::parse(text, shallow, false);
    if (parsed.is_discarded()) {
        // Text that is not JSON becomes one field holding the whole text.
        fields.emplace_back("(text)", text);
    } else {
        Flatten(parsed, "", fields);
    }
    return fields;
}

}  // namespace

std::vector<std::string> DifferingFields(const std::string& ours, const std::string& theirs) {
    const Fields our_fields = FieldsOf(ours);
    std::map<std::string, std::string> their_fields;
    // emplace keeps the first value if a path repeats.
    for (const auto& [path, value] : FieldsOf(theirs)) their_fields.emplace(path, value);
    std::vector<std::string> lines;
    for (const auto& [path, value] : our_fields) {
        const auto theirs_found = their_fields.find(path);
        if (theirs_found == their_fields.end()) {
            lines.push_back(path + ": " + value + " | (missing)");
            continue;
        }
        if (theirs_found->second != value)
            lines.push_back(path + ": " + value + " | " + theirs_found->second);
        // Matched paths are removed, so only the fields we lack remain for the last loop.
        their_fields.erase(theirs_found);
    }
    // These come in the map's sorted path order, not in their text's order.
    for (const auto& [path, value] : their_fields) lines.push_back(path + ": (missing) | " + value);
    return lines;
}
