#include "delta_fixture.h"

#include <stdexcept>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"

namespace tpx_test {
namespace {

void require(bool done, const char* what) {
    if (!done) throw std::logic_error(std::string("delta fixture: ") + what);
}

opf::delta_detail* findIn(const std::vector<opf::delta_detail*>& details, std::uint32_t type, const std::string& name) {
    for (opf::delta_detail* detail : details) {
        if (detail == nullptr) continue;
        if (detail->object_type() == type && detail->object_name() == name) return detail;
        std::vector<opf::delta_detail*> children;
        if (const auto* created = dynamic_cast<const opf::detail_create*>(detail)) children = created->children();
        if (const auto* deleted = dynamic_cast<const opf::detail_delete*>(detail)) children = deleted->children();
        if (opf::delta_detail* found = findIn(children, type, name)) return found;
    }
    return nullptr;
}

}  // namespace

delta_fixture::delta_fixture() {
    namespace type = nbx::meta_type;
    orders = m.create(type::table, nullptr, "Orders");
    m.create(type::column, orders, "Id");
    amount = m.create(type::column, orders, "Amount");
    note = m.create(type::column, orders, "Note");
    opf::object* stale = m.create(type::column, orders, "Stale");
    opf::object* legacy = m.create(type::table, nullptr, "Legacy");
    m.create(type::column, legacy, "L1");
    m.create(type::column, legacy, "L2");
    archive = m.create(type::table, nullptr, "Archive");
    roamer = m.create(type::column, archive, "Roamer");
    require(stale != nullptr && roamer != nullptr, "building the model");
    m.commit();

    opf::model& model = m.model();
    opf::framework& framework = opf::framework::instance();
    const opf::tran_begin_message* span = model.begin_transaction("Span");
    fresh = m.create(type::table, nullptr, "Fresh");
    require(m.create(type::column, fresh, "F1") != nullptr, "creating Fresh");
    require(m.set(amount, opf::property_id::name, opf::string_property("Total")), "renaming Amount");
    require(orders->set_child_order(amount, 2), "moving Amount");
    require(framework.delete_object(stale), "deleting Stale");
    added = m.create(type::column, orders, "Added");
    require(roamer->set_owner(fresh), "moving Roamer");
    require(framework.delete_object(legacy), "deleting Legacy");
    require(added != nullptr, "adding Added");
    model.end_transaction();
    summary = model.transaction_delta(span);
    require(summary != nullptr, "summing up the span");
}

opf::delta_detail* delta_fixture::created(std::uint32_t type, const std::string& name) const {
    return findIn(summary->created(), type, name);
}
opf::delta_detail* delta_fixture::modified(std::uint32_t type, const std::string& name) const {
    return findIn(summary->modified(), type, name);
}
opf::delta_detail* delta_fixture::deleted(std::uint32_t type, const std::string& name) const {
    return findIn(summary->deleted(), type, name);
}

running_script::running_script(tpx::TPXClientContext& context) : previous_(tpx::TPXClientContext::currentContext) {
    tpx::TPXClientContext::currentContext = &context;
}

running_script::~running_script() { tpx::TPXClientContext::currentContext = previous_; }

}  // namespace tpx_test
