#pragma once
// Scripts (meta type 67) and script categories (68): the VBScript texts that
// DDL generation and the user's own scripts run, in a tree of categories
// under the model root whose first level is "Scripts". A script's text is
// its stored Text, else the model's text cache, else its script file, else
// (a database script) the built-in script of the model's database plug-in.
//
// Script files live in the user's scripts folder (NBXModel::userScriptsFolder),
// which stands for the leading "Scripts" of a script path: the path
// "Scripts\User Defined\Mine.vbs" is the file "User Defined/Mine.vbs" there.
// Every piece of a path must be a plain name (no separator, "." or ".."), so
// no name of a model can reach outside that folder; folders and files are
// looked up ignoring letter case. A file is read with CR LF as LF and written
// as the text followed by one LF; a text longer than max_script_length is
// refused with a message.

#include <cstddef>
#include <cstdint>
#include <string>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx {

// Per model: each script's text read from outside, and whether each script
// or category is valid (a script without a record counts as valid). Nothing
// here is saved or undone. A model that is not registered answers false.
class NBXScriptInfo {
public:
    NBXScriptInfo() = delete;
    static bool addModelInfo(const opf::model* m);
    static bool removeModelInfo(const opf::model* m);
    static bool isScriptOrScriptCatValid(const opf::object* o);
    static bool setScriptOrScriptCatAsValid(const opf::object* o, bool valid);
    // True when the record holds a text that is not empty.
    static bool scriptText(const opf::object* script, std::string& text);
    static bool setScriptText(const opf::object* script, const std::string& text);
    static bool removeScriptText(const opf::object* script);
    // Whether the open lookup run (NBXScriptLookupRun) already found no
    // text for the script; false while no run is open.
    static bool textMissingInThisRun(const opf::object* script);
    // Records that the open lookup run found no text for the script; false
    // (nothing kept) while no run is open.
    static bool setTextMissingInThisRun(const opf::object* script);
    // A number that moves whenever a kept text or validity mark of any
    // model changes, or a model's records come or go: a text worked out
    // from a script stays right while this and its model's change stamp
    // stay the same.
    static std::uint64_t keptTextsVersion();
};

// While one lives, a script whose text was looked for and not found (no
// file in the user's scripts folder, no built-in text of the plug-in) is not
// looked for again: a DDL generation run opens one, as it reads the same
// missing Pre and Post Scripts for every object it writes. Each run looks
// afresh, so a file the user adds between two runs is found by the next.
// Runs nest; the outermost one's end ends the run.
class NBXScriptLookupRun {
public:
    NBXScriptLookupRun();
    ~NBXScriptLookupRun();
    NBXScriptLookupRun(const NBXScriptLookupRun&) = delete;
    NBXScriptLookupRun& operator=(const NBXScriptLookupRun&) = delete;
};

// Per model: which database script produces each (object type, property).
class NBXDatabaseScriptInfo {
public:
    NBXDatabaseScriptInfo() = delete;
    static bool addModelInfo(const opf::model* m);
    static bool removeModelInfo(const opf::model* m);
    // Records the script (0 for null) under the pair, replacing an earlier record.
    static bool addDatabaseScript(const opf::model* m, std::uint32_t type, std::uint32_t property,
                                  const opf::object* script);
    // True with `script` set when the record names a script that still exists;
    // false otherwise (`script` is nulled only when there is no record).
    static bool databaseScript(const opf::model* m, std::uint32_t type, std::uint32_t property, opf::object*& script);
};

// Registers a new or loaded model with both caches, with empty records: a
// model that was never unregistered (one freed without being closed) leaves
// nothing behind for another model at its address.
void registerWithScriptCaches(const opf::model* m);

// After a model is read from a file of meta-model version major.minor:
// registers it with both caches, completes the script categories of its
// database (keeping what the file holds) and loads "User Defined" from disk,
// in the transaction "Post Model Load" unless the caller has one open. A
// step that cannot be done leaves the model as usable as the file made it.
void setUpScriptsOfLoadedModel(opf::model* m, std::int32_t major, std::int32_t minor);

class NBXScript {
public:
    NBXScript() = delete;

    // The longest script text read from a file or a built-in resource.
    static constexpr std::size_t max_script_length = 100000;

    // The script engine library when the program has loaded it (never
    // searched for by name), kept; null when it is not loaded (the next call
    // tries again).
    static void* LoadScriptLibrary();

    static bool isScript(const opf::object* o);
    static std::string text(const opf::object* script);
    [[nodiscard]] static bool setText(opf::object* script, const std::string& text);
    static bool externalScript(const opf::object* script);
    [[nodiscard]] static bool setAsExternalScript(opf::object* script, bool external);
    static bool databaseScript(const opf::object* script);
    [[nodiscard]] static bool setAsDatabaseScript(opf::object* script, bool database);
    // The script named exactly "GlobalNamespace".
    static bool isGlobalNamespace(const opf::object* script);
    // Appends the script path: the owner's category path, the name and ".vbs".
    static void path(const opf::object* script, std::string& out);

    // Reads the file of a script path; false with `error` set when it cannot
    // be read, the path is not a plain path below "Scripts", or the text is
    // longer than max_script_length.
    static bool readScriptFromFile(const std::string& path, std::string& text, std::string& error);
    // The file of a script path in the user's scripts folder, every piece of
    // the path checked as readScriptFromFile does; false when no folder is set
    // or the path cannot name a place inside it.
    static bool scriptFilePath(const std::string& path, std::string& file);
    // Writes the script's text to its file (making the folders), forgets the
    // cached text and deletes the stored Text in a transaction of its own.
    static bool writeScriptToFile(opf::object* script, std::string& error);

    // The script at a path of category names and the script's name
    // ("Scripts\User Defined\Mine", no ".vbs"), ignoring letter case; null when none.
    static opf::object* findScriptByPath(opf::model* m, const std::string& path);
    static opf::object* findDbScriptByName(opf::model* m, std::uint32_t type, const std::string& name);
    static opf::object* findDbScriptByProperty(opf::model* m, std::uint32_t type, std::uint32_t property);
    // The Text of that database script; empty when there is none. Valid until the next call.
    static const std::string& getGenericScriptText(opf::model* m, std::uint32_t type, std::uint32_t property);
    static bool hasGenericScriptText(opf::model* m, std::uint32_t type, std::uint32_t property);

    // The built-in script text `id` of the current script resources: the
    // bytes up to the first NUL or "##"; false (text empty) when there is no
    // such resource or the text is longer than max_script_length.
    static bool loadScriptFromResource(int id, std::string& text);

    // False for a script or category marked invalid; then, with a message,
    // appends a line naming it " is invalid.".
    static bool complete(const opf::object* o, std::string* message);

    // The text a read of the script's Text finds when the script stores none
    // (the Text hook's body); false when there is none.
    static bool computedText(const opf::object* script, std::string& text);
};

// The built-in script texts a module holds: resource ids and their bytes.
// A module makes its table current before its texts are loaded, as the
// program does with the plug-in of the model's database.
struct script_resource {
    int id;
    const char* bytes;
    std::size_t size;
};
struct script_resource_table {
    const script_resource* entries = nullptr;
    std::size_t count = 0;
};
// The table loadScriptFromResource reads; answers the one it replaces.
const script_resource_table* setCurrentScriptResources(const script_resource_table* table);

class NBXScriptCat {
public:
    NBXScriptCat() = delete;

    static bool isScriptCat(const opf::object* o);
    // Appends the category path: each category's name from "Scripts" down, each followed by a backslash.
    static void path(const opf::object* category, std::string& out);
    static bool externalScriptCat(const opf::object* category);
    [[nodiscard]] static bool setAsExternalScriptCat(opf::object* category, bool external);
    // Makes the category's folder (and missing folders above it).
    static bool writeScriptCatToFile(const opf::object* category, std::string& error);
    // Writes the category's folder, its scripts and its sub-categories.
    static bool writeRecursivelyScriptCatToFile(opf::object* category, std::string& error);
    static opf::object* findDbScriptCategory(opf::model* m, std::uint32_t type);
    // Finds or makes "User Defined" under the root script category and loads it from its folder.
    static bool loadUserDefinedScripts(opf::object* category, std::string& error);
    static bool categoryExists(const opf::object* category);
    // Mirrors the category's folder: a category per folder, an external
    // script per ".vbs" file (any letter case); what exists is kept.
    static bool loadScriptsFromFolder(opf::object* category, std::string& error);
};

}  // namespace nbx
