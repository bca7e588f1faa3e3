/*
 * Builds the text of a freedesktop launcher, writes it atomically, makes it executable and asks
 * gio to mark it trusted. QuoteExecArgument applies two layers: Exec's own quoting first, then the
 * string-type escaping that EscapeString also gives the other fields.
 */
#include "setup/platform/desktop_launcher.h"

#include <sys/stat.h>

#include "setup/platform/atomic_file.h"
#include "setup/platform/escaped_text.h"
#include "setup/platform/process_launch.h"

namespace {

// Escapes of the Desktop Entry string type.
std::string EscapeString(const std::string& text) {
    std::string out = EscapeBackslashed(text);
    // A leading blank would be trimmed by readers.
    if (!out.empty() && out[0] == ' ') out.replace(0, 1, "\\s");
    return out;
}

}  // namespace

std::string QuoteExecArgument(const std::string& argument) {
    const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    // An empty argument gets quotes so that it still counts as one argument.
    bool needs_quotes = argument.empty() || argument.find_first_of(reserved) != std::string::npos;
    std::string out;
    for (char c : argument) {
        if (c == '%') {
            // A literal % is doubled, quoted or not.
            out += "%%";
            continue;
        }
        // Inside the quotes these four get a backslash; e.g. a$b with a blank added becomes "a
        // \$b", and EscapeString then doubles that backslash in the file.
        if (needs_quotes && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        out += c;
    }
    return EscapeString(needs_quotes ? "\"" + out + "\"" : out);
}

bool WriteDesktopLauncher(const std::string& link_path, const std::string& name, const std::string& target,
                          const std::string& working_folder, const std::string& icon) {
    std::string text =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=" +
        EscapeString(name) +
        "\n"
        "Exec=" +
        QuoteExecArgument(target) +
        "\n"
        "Path=" +
        EscapeString(working_folder) +
        "\n"
        "Terminal=false\n";
    if (!icon.empty()) text += "Icon=" + EscapeString(icon) + "\n";
    if (!WriteFileAtomically(link_path, text)) return false;
    if (chmod(link_path.c_str(), 0755) != 0) return false;
    // Best effort: without it GNOME asks before the first start; other desktops do not know the flag.
    int gio = StartProgram({"gio", "set", link_path, "metadata::trusted", "true"}, "", true);
    // gio's exit status is not looked at: true stands once the chmod has succeeded.
    if (gio > 0) WaitForProgram(gio);
    return true;
}
