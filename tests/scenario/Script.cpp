/*
 * Turns script text into a list of commands. Each line that is not blank and not a comment is
 * split into arguments. A `file` command, or `expect file` with one more argument, also takes the
 * raw lines that follow it up to an `end` line. The first error stops parsing and sets
 * `script.error`, prefixed with the line number counted from 1.
 */
#include "Script.h"

#include <sstream>

namespace scenario {

// Blanks and tabs separate arguments, and a leading double quote starts a quoted one with escapes:
// `type "a b\n"` gives "type" and "a b" followed by a newline. A quote inside an unquoted word is
// kept as it is.
bool SplitArguments(const std::string& line, std::vector<std::string>& args, std::string& error) {
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= n) return true;
        std::string arg;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    arg += c;
                    continue;
                }
                // A backslash that ends the line leaves `closed` false, so it is reported as
                // unterminated.
                if (i >= n) break;
                switch (line[i++]) {
                    case '"':
                        arg += '"';
                        break;
                    case '\\':
                        arg += '\\';
                        break;
                    case 'n':
                        arg += '\n';
                        break;
                    case 'r':
                        arg += '\r';
                        break;
                    case 't':
                        arg += '\t';
                        break;
                    default:
                        error = "unknown escape in quoted argument";
                        return false;
                }
            }
            if (!closed) {
                error = "unterminated quoted argument";
                return false;
            }
            // `"a"b` is an error rather than being joined into one argument.
            if (i < n && line[i] != ' ' && line[i] != '\t') {
                error = "text directly after a quoted argument";
                return false;
            }
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t') arg += line[i++];
        }
        args.push_back(std::move(arg));
    }
}

Script ParseScript(const std::string& text) {
    Script script;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        // Strips the carriage return of CRLF line endings.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(std::move(l));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const std::size_t first = l.find_first_not_of(" \t");
        // Only a `#` as the first non-blank character makes a comment.
        if (first == std::string::npos || l[first] == '#') continue;
        Command cmd;
        cmd.line = static_cast<int>(i + 1);
        std::string error;
        if (!SplitArguments(l, cmd.args, error)) {
            script.error = "line " + std::to_string(cmd.line) + ": " + error;
            return script;
        }
        // `args[0]` exists because the line has a non-blank character. `file NAME` with up to two
        // more arguments takes a block.
        const bool block =
            (cmd.args[0] == "file" && cmd.args.size() >= 2 && cmd.args.size() <= 4) ||
            (cmd.args.size() == 3 && cmd.args[0] == "expect" && cmd.args[1] == "file");
        if (block) {
            std::size_t j = i + 1;
            // The end marker must be exactly "end" with nothing around it; block lines are kept
            // verbatim, blank and `#` lines included.
            for (; j < lines.size() && lines[j] != "end"; ++j) cmd.block.push_back(lines[j]);
            if (j >= lines.size()) {
                script.error = "line " + std::to_string(cmd.line) + ": block without \"end\"";
                return script;
            }
            // The loop's increment then steps past the `end` line.
            i = j;
        }
        script.commands.push_back(std::move(cmd));
    }
    return script;
}

}  // namespace scenario
