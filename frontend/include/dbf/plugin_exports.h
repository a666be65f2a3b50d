#pragma once
// The three factories every front-end plug-in exports, made once: each call
// makes a new object for a kind the family serves and nothing for any other
// kind. A plug-in defines its extern "C" exports by calling these.

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <memory>

#include "nbx/database.h"
#include "opf/meta_filter.h"

namespace dbf {

class parser;
class database_scripts;
class schema_generation;

template <typename Parser, typename Generator, typename Scripts, bool (*Serves)(std::uint32_t)>
struct plugin_exports {
    static bool serves(std::int32_t kind) { return kind > 0 && Serves(static_cast<std::uint32_t>(kind)); }

    static void parser_instance(std::int32_t kind, boost::shared_ptr<parser>* out) {
        if (out != nullptr && serves(kind)) *out = boost::make_shared<Parser>(static_cast<unsigned>(kind));
    }
    // The generator gets the meta filter of its kind (without internal and
    // deprecated elements), which it owns.
    static schema_generation* sg_database_instance(std::int32_t kind) {
        if (!serves(kind)) return nullptr;
        auto generator = std::make_unique<Generator>(static_cast<unsigned>(kind));
        generator->set_meta_filter(nbx::NBXDatabase::databaseMetaFilter(static_cast<std::uint32_t>(kind), true));
        return generator.release();
    }
    static void database_script_instance(std::int32_t kind, boost::shared_ptr<database_scripts>* out) {
        if (out != nullptr && serves(kind)) *out = boost::make_shared<Scripts>();
    }
};

}  // namespace dbf
