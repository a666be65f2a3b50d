#pragma once

// What a run of quillmarsh-ddl said on stderr, without its progress lines.
// Progress shows only once a run has lasted, so a run on a loaded machine
// (the sanitizer build under a parallel test run) writes lines that a quick
// run does not; the tests judge the rest, which every run writes alike.

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

// A progress line: the program's name, then the step the generator announced
// last (each ends in "..."), then the share done, each part possibly absent.
inline bool ddlIsProgressLine(std::string line) {
    const std::string name = "quillmarsh-ddl:";
    if (!line.starts_with(name)) return false;
    line.erase(0, name.size());
    if (line.starts_with(" error: ") || line.starts_with(" warning: ")) return false;
    const std::size_t space = line.rfind(' ');
    if (line.ends_with('%') && space != std::string::npos) {
        const std::string share = line.substr(space + 1, line.size() - space - 2);
        const bool digits = std::all_of(share.begin(), share.end(), [](char c) { return std::isdigit(c) != 0; });
        if (share.empty() || share.size() > 3 || !digits || std::stoi(share) > 100) return false;
        line.resize(space);
    }
    return line.empty() || (line.size() > 4 && line.front() == ' ' && line.ends_with("..."));
}

inline std::string ddlStderrWithoutProgress(const std::string& text) {
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (ddlIsProgressLine(line)) continue;
        kept += line;
        if (!in.eof()) kept += '\n';
    }
    return kept;
}
