// The two per-model script caches: texts and validity marks of scripts and
// categories by object id, and the database script of each (object type,
// property). Few models are open at once, so each table is a short list
// searched by model; the maps are ordered by their integer keys.
//
// The database scripts of a model belong to the script family of its
// database kind: the table keeps the kind its records were found for, and
// forgets them when the model's kind has moved to another family, however
// the kind was changed (an edit, its undo or redo).

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "nbx/database.h"
#include "nbx/model.h"
#include "nbx/scripts.h"
#include "opf/model.h"
#include "opf/object.h"

namespace nbx {
namespace {

template <class Map>
class per_model_table {
public:
    bool add(const opf::model* m) {
        if (m == nullptr || find(m) != nullptr) return false;
        entries_.emplace_back(m, std::make_unique<Map>());
        return true;
    }
    bool remove(const opf::model* m) {
        for (auto e = entries_.begin(); e != entries_.end(); ++e)
            if (e->first == m) {
                entries_.erase(e);
                return true;
            }
        return false;
    }
    Map* find(const opf::model* m) {
        for (auto& [model, map] : entries_)
            if (model == m) return map.get();
        return nullptr;
    }

private:
    std::vector<std::pair<const opf::model*, std::unique_ptr<Map>>> entries_;
};

struct script_record {
    std::string text;
    bool valid = true;
    // The lookup run in which no text was found for the script; 0 for none.
    std::uint64_t missing_in_run = 0;
};
using script_map = std::map<std::uint32_t, script_record>;
struct database_script_map {
    std::uint32_t kind = 0;  // the database kind the records were found for
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> records;
};

// The lookup runs: how deep they nest, and the serial number of the
// outermost one open (0 while none is).
struct script_lookup_runs {
    std::uint32_t depth = 0;
    std::uint64_t serial = 0;
    std::uint64_t last_serial = 0;
};
script_lookup_runs& lookup_runs() {
    static script_lookup_runs runs;
    return runs;
}

per_model_table<script_map>& scripts() {
    static per_model_table<script_map> table;
    return table;
}

per_model_table<database_script_map>& database_scripts() {
    static per_model_table<database_script_map> table;
    return table;
}

std::uint64_t& kept_texts_version() {
    static std::uint64_t version = 1;
    return version;
}

script_map* map_of(const opf::object* o) { return o != nullptr ? scripts().find(o->model()) : nullptr; }

// The model's database-script records, emptied first when its database kind
// is now of another script family.
database_script_map* database_map_of(const opf::model* m) {
    database_script_map* map = database_scripts().find(m);
    if (map == nullptr) return nullptr;
    const std::uint32_t kind = NBXModel::databaseType(m);
    if (kind != map->kind && !NBXDatabase::sameScriptFamily(kind, map->kind)) map->records.clear();
    map->kind = kind;
    return map;
}

}  // namespace

void registerWithScriptCaches(const opf::model* m) {
    (void)NBXScriptInfo::removeModelInfo(m);  // false when it was not registered, as it should be
    (void)NBXDatabaseScriptInfo::removeModelInfo(m);
    (void)NBXScriptInfo::addModelInfo(m);
    (void)NBXDatabaseScriptInfo::addModelInfo(m);
}

bool NBXScriptInfo::addModelInfo(const opf::model* m) {
    ++kept_texts_version();
    return scripts().add(m);
}
bool NBXScriptInfo::removeModelInfo(const opf::model* m) {
    ++kept_texts_version();
    return scripts().remove(m);
}

std::uint64_t NBXScriptInfo::keptTextsVersion() { return kept_texts_version(); }

bool NBXScriptInfo::isScriptOrScriptCatValid(const opf::object* o) {
    const script_map* map = map_of(o);
    if (map == nullptr) return false;
    const auto record = map->find(o->id());
    return record == map->end() || record->second.valid;
}

bool NBXScriptInfo::setScriptOrScriptCatAsValid(const opf::object* o, bool valid) {
    script_map* map = map_of(o);
    if (map == nullptr) return false;
    ++kept_texts_version();
    (*map)[o->id()].valid = valid;
    return true;
}

bool NBXScriptInfo::scriptText(const opf::object* script, std::string& text) {
    const script_map* map = map_of(script);
    if (map == nullptr) return false;
    const auto record = map->find(script->id());
    if (record == map->end()) return false;
    text = record->second.text;
    return !text.empty();
}

bool NBXScriptInfo::setScriptText(const opf::object* script, const std::string& text) {
    script_map* map = map_of(script);
    if (map == nullptr) return false;
    ++kept_texts_version();
    (*map)[script->id()].text = text;
    return true;
}

bool NBXScriptInfo::removeScriptText(const opf::object* script) {
    script_map* map = map_of(script);
    ++kept_texts_version();
    return map != nullptr && map->erase(script->id()) != 0;
}

bool NBXScriptInfo::textMissingInThisRun(const opf::object* script) {
    const std::uint64_t run = lookup_runs().serial;
    const script_map* map = run != 0 ? map_of(script) : nullptr;
    if (map == nullptr) return false;
    const auto record = map->find(script->id());
    return record != map->end() && record->second.missing_in_run == run;
}

bool NBXScriptInfo::setTextMissingInThisRun(const opf::object* script) {
    const std::uint64_t run = lookup_runs().serial;
    script_map* map = run != 0 ? map_of(script) : nullptr;
    if (map == nullptr) return false;
    (*map)[script->id()].missing_in_run = run;
    return true;
}

NBXScriptLookupRun::NBXScriptLookupRun() {
    script_lookup_runs& runs = lookup_runs();
    if (runs.depth++ == 0) runs.serial = ++runs.last_serial;
}

NBXScriptLookupRun::~NBXScriptLookupRun() {
    script_lookup_runs& runs = lookup_runs();
    if (--runs.depth == 0) runs.serial = 0;
}

bool NBXDatabaseScriptInfo::addModelInfo(const opf::model* m) {
    if (!database_scripts().add(m)) return false;
    database_scripts().find(m)->kind = NBXModel::databaseType(m);
    return true;
}
bool NBXDatabaseScriptInfo::removeModelInfo(const opf::model* m) { return database_scripts().remove(m); }

bool NBXDatabaseScriptInfo::addDatabaseScript(const opf::model* m, std::uint32_t type, std::uint32_t property,
                                              const opf::object* script) {
    database_script_map* map = database_map_of(m);
    if (map == nullptr) return false;
    map->records[{type, property}] = script != nullptr ? script->id() : 0;
    return true;
}

bool NBXDatabaseScriptInfo::databaseScript(const opf::model* m, std::uint32_t type, std::uint32_t property,
                                           opf::object*& script) {
    database_script_map* map = database_map_of(m);
    const auto record = map != nullptr ? map->records.find({type, property}) : decltype(map->records)::iterator{};
    if (map == nullptr || record == map->records.end()) {
        script = nullptr;
        return false;
    }
    if (record->second == 0) return false;
    opf::object* found = m->find_object(record->second);
    if (found == nullptr) return false;
    script = found;
    return true;
}

}  // namespace nbx
