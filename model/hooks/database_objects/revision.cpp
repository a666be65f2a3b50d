#include "hooks/database_objects/revision.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/util.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::database_objects {

namespace {

constexpr std::uint32_t revision_name = 1;
constexpr std::uint32_t revision_date = 1186;
constexpr std::uint32_t change_description = 1189;
constexpr std::uint32_t change_object = 1191;

std::string revisionNameIn(const opf::property_ptr_shared& value) {
    const auto* name = dynamic_cast<const opf::string_property*>(value.get());
    return name != nullptr ? name->value() : std::string();
}

// The description follows a rename of the object it is about, in every
// spelling: plain and in double quotes.
bool followRename(opf::object* revision, const opf::property_set_message& change) {
    const opf::property_ptr_shared old_value = change.old_value();
    if (old_value == nullptr) return true;
    const std::string old_name = revisionNameIn(old_value);
    const std::string new_name = revisionNameIn(change.new_value());
    replacement_list replacements;
    buildQualifiedNameReplacements(replacements, {new_name}, old_name, 0, 0, "\"");
    std::string description = opf::value_of<std::string>(*revision, change_description);
    (void)replaceWholeWords(description, replacements);  // set also when nothing was replaced
    return revision->set_property(change_description, opf::string_property(description));
}

}  // namespace

bool NBXRevision::isRevision(std::uint32_t type) { return type == meta_type::revision; }
bool NBXRevision::isRevision(const opf::object* o) { return o != nullptr && isRevision(o->type()); }

std::string NBXRevision::dateText(std::int64_t seconds_since_1970) {
    static constexpr std::array<const char*, 7> days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto t = static_cast<std::time_t>(seconds_since_1970);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr || local.tm_wday < 0 || local.tm_wday > 6 || local.tm_mon < 0 ||
        local.tm_mon > 11)
        return {};
    char text[64];
    const int written =
        std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %d\n", days[local.tm_wday], months[local.tm_mon],
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
    if (written <= 0 || static_cast<std::size_t>(written) >= sizeof text) return {};
    return text;
}

bool NBXRevision::ns_obj_create::do_it(opf::object* o) {
    return o->set_property(revision_date, opf::long_long_property(static_cast<std::int64_t>(std::time(nullptr))));
}

bool NBXRevision::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (!msg.flag_a()) return true;
    if (msg.kind() == opf::message_kind::obj_pre_delete) {
        opf::object* doomed = msg.object();
        if (doomed != nullptr && doomed->is_attached(o)) return doomed->remove_observer(o);
        return true;
    }
    if (msg.kind() != opf::message_kind::property_set) return true;
    const auto* change = msg.as_property_set();
    if (change == nullptr || change->property_id() != revision_name) return true;
    return followRename(o, *change);
}

bool NBXRevision::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                          const opf::abstract_property* new_value, const opf::shared_value&,
                                          opf::object*, opf::object*) {
    if (property_id != change_object) return true;
    const auto* reference = dynamic_cast<const opf::reference_property*>(new_value);
    opf::object* changed = reference != nullptr ? reference->value() : nullptr;
    if (changed == nullptr || changed->is_attached(o)) return true;
    return changed->add_observer(o);
}

bool NBXRevision::ns_post_prop_get_as_string::do_it(opf::object*, std::uint32_t property_id, std::string& text,
                                                    opf::shared_value& value) {
    if (property_id != revision_date) return true;
    const auto* date = dynamic_cast<const opf::long_long_property*>(value.get());
    if (date == nullptr) return true;
    std::string shown = dateText(date->value());
    if (!shown.empty()) text = std::move(shown);
    return true;
}

}  // namespace nbx::database_objects
