// The naming options of each model, kept until a message about its root.

#include "naming/kept_options.h"

#include <map>
#include <memory>

#include "naming/naming_ids.h"
#include "naming/per_model.h"
#include "nbx/database.h"
#include "nbx/domain_values.h"
#include "opf/guid.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "services/object_facts.h"

namespace nbx::naming {

void special_characters::replaceIn(std::string& name) const {
    for (char& c : name)
        if (listed[static_cast<unsigned char>(c)]) c = '_';
}

bool special_characters::changes(std::string_view name) const {
    for (const char c : name)
        if (c != '_' && listed[static_cast<unsigned char>(c)]) return true;
    return false;
}

const special_characters& kept_options::specialsOf(std::uint32_t kind) {
    static std::map<std::uint32_t, std::unique_ptr<special_characters>> byKind;
    std::unique_ptr<special_characters>& slot = byKind[kind];
    if (slot == nullptr) {
        slot = std::make_unique<special_characters>();
        slot->text = NBXDatabase::specialCharacters(kind);
        for (const char c : slot->text) slot->listed[static_cast<unsigned char>(c)] = true;
        slot->digits_stay = !slot->changes("0123456789");
    }
    return *slot;
}

namespace {

class model_options final : public model_root_observer {
public:
    explicit model_options(opf::model& m) : model_root_observer(m) {}

    bool notify(opf::subject&, const opf::message& msg) override;

    const model_naming_options& current() {
        if (known_ && model_.model_id() != model_id_) known_ = false;
        if (!known_) read();
        return options_;
    }
    const type_naming_options& ofType(std::uint32_t type);
    // The options as current() last found them.
    const model_naming_options& known() const { return options_; }

private:
    void read();

    bool known_ = false;
    opf::guid model_id_;
    model_naming_options options_;
    // By type id: 1 + the place of the type's options in options_.types, 0
    // for a type not asked about yet. Every name made or set asks. A type id
    // beyond the meta model's usual range is looked for among the types.
    static constexpr std::uint32_t placed_types = 1u << 16;
    std::vector<std::uint32_t> place_of_type_;
};

constinit per_model<model_options> kept;

per_model<model_options>& optionsRegistry() { return kept; }

model_options& optionsOf(opf::model& m) { return optionsRegistry().of(m); }

bool model_options::notify(opf::subject&, const opf::message& msg) {
    if (optionsRegistry().forgetOnClose(model_, msg)) return true;
    switch (msg.kind()) {
    case opf::message_kind::tran_begin:
    case opf::message_kind::tran_end:
        // A bracket as it is made changes nothing; a replayed one is an undo or a redo.
        if (!msg.flag_a()) known_ = false;
        return true;
    case opf::message_kind::child_add:
    case opf::message_kind::child_pre_remove:
    case opf::message_kind::child_remove:
    case opf::message_kind::child_order:
    case opf::message_kind::observer_add:
    case opf::message_kind::observer_remove:
        // The root's children and observers: no option (each new table is one).
        return true;
    default:
        // A change of the root, made or replayed: any option may be another now.
        known_ = false;
        return true;
    }
}

void model_options::read() {
    const opf::object* root = model_.as_object();
    model_id_ = model_.model_id();
    options_.state = opf::value_of<std::int16_t>(*root, model_state, 0);
    options_.allow_special_chars = opf::value_of<bool>(*root, allow_special_chars, true);
    options_.name_case = opf::value_of<std::int32_t>(*root, name_case, 0);
    options_.database_kind = services::databaseKind(&model_);
    options_.specials = &kept_options::specialsOf(options_.database_kind);
    options_.types.clear();
    place_of_type_.clear();
    known_ = true;
}

// The meta attribute as opf::bool_meta_attribute reads it for an object of the type.
bool metaFlag(opf::model& m, std::uint32_t type, std::uint32_t attribute, bool fallback) {
    const opf::meta_object* meta = m.meta_model().meta_object(type);
    if (meta == nullptr) return fallback;
    const auto value = meta->attribute_value(attribute);
    const auto* flag = dynamic_cast<const opf::bool_property*>(value.get());
    return flag != nullptr ? flag->value() : fallback;
}

const type_naming_options& model_options::ofType(std::uint32_t type) {
    const model_naming_options& options = current();
    if (type < place_of_type_.size() && place_of_type_[type] != 0) return options.types[place_of_type_[type] - 1];
    if (type >= placed_types)
        for (const type_naming_options& known : options.types)
            if (known.type == type) return known;
    type_naming_options fresh;
    fresh.type = type;
    fresh.options_apply = metaFlag(model_, type, apply_database_naming_option, false);
    const opf::value_ref list = model_.as_object()->read_property(unique_name_options);
    if (const opf::vector_property* records = list.as_vector()) {
        for (const opf::abstract_property* element : records->elements()) {
            const auto* typed = opf::value_as<unique_name_option_property>(element);
            if (typed == nullptr || typed->value().objectType != type) continue;
            fresh.has_record = true;
            fresh.record = typed->value();
            break;
        }
    }
    fresh.display_name = services::metaNameObj(&model_, type, options.database_kind);
    fresh.display_name_plain = !options.specials->changes(fresh.display_name);
    options_.types.push_back(std::move(fresh));
    if (type < placed_types) {
        if (type >= place_of_type_.size()) place_of_type_.resize(std::size_t{type} + 1);
        place_of_type_[type] = static_cast<std::uint32_t>(options_.types.size());
    }
    return options_.types.back();
}

}  // namespace

const model_naming_options& kept_options::of(opf::model& m) { return optionsOf(m).current(); }

const type_naming_options& kept_options::ofType(opf::model& m, std::uint32_t type) { return optionsOf(m).ofType(type); }

kept_options::both kept_options::ofModelAndType(opf::model& m, std::uint32_t type) {
    model_options& kept = optionsOf(m);
    const type_naming_options& ofType = kept.ofType(type);
    return {kept.known(), ofType};
}

}  // namespace nbx::naming
