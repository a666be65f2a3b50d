#pragma once
// The script source of a front-end plug-in: the built-in generation scripts
// of one database family, each under its script path, such as
// "Scripts\Database\Oracle\Table\Create Script.vbs" (backslashes, as the
// plug-ins key them on every platform). The front-end framework implements
// it in every plug-in; the domain library calls it (it writes the master
// script files), and sits below the front-end framework, so the interface is
// declared here where both see it. It holds no data.

#include <string>

namespace dbf {

class database_scripts {
public:
    database_scripts() = default;
    database_scripts(const database_scripts&) = default;
    database_scripts& operator=(const database_scripts&) = default;
    virtual ~database_scripts() = default;

    // The text generation runs for the path: a file the user keeps at that
    // path wins over the built-in text. False when there is none; `text` is
    // emptied first.
    virtual bool script_text(const std::string& path, std::string& text) const = 0;
    // The built-in text of exactly this path, never a file: what the master
    // script files are written from. False when the plug-in has none; `text`
    // is emptied first.
    virtual bool master_script_text(const std::string& path, std::string& text) const = 0;
};

}  // namespace dbf
