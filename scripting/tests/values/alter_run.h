#pragma once
// A small alter run: a model whose last transaction renamed a column,
// commented another, gave a third a comment of its own in place of its
// domain's, created a fourth and deleted two tables (one with a column), and
// the summary of that transaction, whose change records
// alter-script templates walk.

#include <cstdint>
#include <memory>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/scripts.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "script_test_model.h"

namespace tpx_test {

struct AlterRun {
    static constexpr std::uint32_t kComment = 39;
    static constexpr std::uint32_t kCreateScript = 242;
    static constexpr std::uint32_t kPartitioningKeyColumn = 385;
    static constexpr std::uint32_t kScriptText = 339;

    AlterRun() {
        // The database's generic create script of tables.
        opf::object* createScript =
            nbx::NBXScript::findDbScriptByProperty(&m.model(), nbx::meta_type::table, kCreateScript);
        ok = createScript != nullptr && m.set(createScript, kScriptText, opf::string_property("CREATE generic"));
        table = m.create(nbx::meta_type::table, nullptr, "T");
        renamed = m.create(nbx::meta_type::column, table, "A");
        commented = m.create(nbx::meta_type::column, table, "B");
        dropped = m.create(nbx::meta_type::table, nullptr, "U");
        droppedColumn = m.create(nbx::meta_type::column, dropped, "X");
        scripted = m.create(nbx::meta_type::table, nullptr, "V");
        domain = m.create(nbx::meta_type::column_template, nullptr, "Money");
        inheriting = m.create(nbx::meta_type::column, table, "I");
        ok = ok && table && renamed && commented && dropped && droppedColumn && scripted && domain && inheriting &&
             m.set(domain, kComment, opf::string_property("from the domain")) &&
             inheriting->add_inherits_from(domain) && m.set(renamed, kComment, opf::string_property("was")) &&
             m.set(dropped, kPartitioningKeyColumn, opf::reference_property(droppedColumn)) &&
             m.set(scripted, kCreateScript, opf::string_property("CREATE recorded"));
        m.commit();
        if (!ok) return;
        droppedId = dropped->id();
        droppedColumnId = droppedColumn->id();
        scriptedId = scripted->id();

        const opf::tran_begin_message* begin = m.model().begin_transaction("Alter");
        ok = m.set(renamed, 1, opf::string_property("A2")) && m.set(commented, kComment, opf::string_property("now")) &&
             m.set(inheriting, kComment, opf::string_property("its own"));
        created = m.create(nbx::meta_type::column, table, "C");
        ok = ok && created != nullptr && opf::framework::instance().delete_object(dropped) &&
             opf::framework::instance().delete_object(scripted);
        m.commit();
        summary = m.model().transaction_delta(begin);
        ok = ok && summary != nullptr;
    }

    // The record of the object with `id`: among the created, modified and
    // deleted records and the records of their children.
    opf::delta_detail* recordOf(std::uint32_t id) const {
        if (summary == nullptr) return nullptr;
        for (const auto& list : {summary->created(), summary->modified(), summary->deleted()}) {
            if (opf::delta_detail* found = recordAmong(list, id)) return found;
        }
        return nullptr;
    }

    static opf::delta_detail* recordAmong(const std::vector<opf::delta_detail*>& records, std::uint32_t id) {
        for (opf::delta_detail* record : records) {
            if (record->object_id() == id) return record;
            std::vector<opf::delta_detail*> children;
            if (const auto* deleted = dynamic_cast<const opf::detail_delete*>(record)) children = deleted->children();
            if (const auto* made = dynamic_cast<const opf::detail_create*>(record)) children = made->children();
            if (opf::delta_detail* found = recordAmong(children, id)) return found;
        }
        return nullptr;
    }

    object_test_model m;
    bool ok = false;
    opf::object* table = nullptr;
    opf::object* renamed = nullptr;
    opf::object* commented = nullptr;
    opf::object* created = nullptr;
    opf::object* dropped = nullptr;
    opf::object* droppedColumn = nullptr;
    opf::object* scripted = nullptr;
    opf::object* domain = nullptr;
    opf::object* inheriting = nullptr;  // its Comment came from the domain before the span
    // Ids of the objects the transaction deleted, taken while they lived.
    std::uint32_t droppedId = 0;
    std::uint32_t droppedColumnId = 0;
    std::uint32_t scriptedId = 0;
    std::shared_ptr<opf::delta> summary;
};

}  // namespace tpx_test
