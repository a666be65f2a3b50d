#include "hooks/database_objects/oracle_lob_storage.h"

#include "hooks/columns/column.h"
#include "hooks/columns/domain.h"
#include "hooks/database_objects/storage_object_ids.h"
#include "hooks/relations/live_change.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::database_objects {

namespace {

bool observes(const opf::object* o, const opf::object* subject) {
    for (const opf::subject* s : o->observed_subjects()) {
        if (s == static_cast<const opf::subject*>(subject)) return true;
    }
    return false;
}

}  // namespace

bool NBXOracleLobStorage::isOracleLobStorage(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::lob_storage;
}

opf::object* NBXOracleLobStorage::lobItem(const opf::object* o) {
    return NBXObject::referenceProp(o, storage_prop::lob_item);
}

bool NBXOracleLobStorage::initializeDefaultTemplate(opf::object* o) {
    if (o == nullptr || !columns::initializeBuiltinTemplate(o)) return false;
    return o->set_property(storage_prop::generate, opf::bool_property(false));
}

// The storage follows its column; any substantive change makes it generated.
bool NBXOracleLobStorage::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                  const opf::abstract_property*, const opf::shared_value&, opf::object*,
                                                  opf::object*) {
    if (property_id == storage_prop::lob_item) {
        opf::object* item = lobItem(o);
        if (item != nullptr && !observes(o, item) && !item->add_observer(o)) return false;
    }
    if (property_id == storage_prop::name || property_id == storage_prop::generate ||
        property_id == storage_prop::lob_item)
        return true;
    return NBXObject::setPropertyIfDifferent(o, storage_prop::generate, opf::bool_property(true));
}

// The storage goes with the storage it inherits from, and when its column
// no longer holds a LOB.
bool NBXOracleLobStorage::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (!relations::isLiveChange(o, msg)) return true;
    opf::object* source = msg.object();
    if (source == nullptr) return true;
    if (msg.kind() == opf::message_kind::obj_pre_delete) {
        if (isOracleLobStorage(source) && o->inherits_from(source, false)) {
            (void)opf::framework::instance().delete_object(o);  // a storage that stays is reported by validation
        }
        return true;
    }
    if (msg.kind() != opf::message_kind::property_set || source != lobItem(o)) return true;
    const auto& set = dynamic_cast<const opf::property_set_message&>(msg);
    if (set.property_id() == storage_prop::datatype && !columns::NBXColumn::isLobItem(source)) {
        (void)opf::framework::instance().delete_object(o);
    }
    return true;
}

}  // namespace nbx::database_objects
