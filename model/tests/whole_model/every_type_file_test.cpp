// A model that holds an object of every concrete type the containment rules
// reach from the model root, each with every property of its type set to a
// value that is not the default, is written in both file forms and read back
// unchanged; values of non-persistent properties never reach a file; the XML
// form is well-formed for an outside reader (xmllint).
//
// What this cannot cover, by construction: types that no containment rule
// reaches from the root (listed by the test's output, and fewer as the type
// definitions grow), the Library type (2), which makes a model of its own,
// properties a read-only hook guards (they cannot be set), Id Map values of
// datatype 1003, whose content the files do not keep yet, and domain values
// (Meta Datatype, Meta Filter, Ids Filter, Model) that are set empty and
// compared by their text form only.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "domain_framework.h"
#include "hooks/database_objects/property_read_only.h"
#include "hooks/objects/object.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/binary_io.h"
#include "opf/enumerated_values.h"
#include "opf/framework.h"
#include "opf/guid.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/xml_document.h"

namespace {

bool is_true(const std::shared_ptr<opf::abstract_property>& value) {
    const auto* flag = dynamic_cast<const opf::bool_property*>(value.get());
    return flag != nullptr && flag->value();
}

bool non_persistent(const opf::meta_property& p) { return is_true(p.attribute_value(5)); }

// A property the type's read-only hook keeps from the ordinary property set:
// setting it would be refused, and the refusal rolls the open transaction back.
bool read_only(const opf::meta_object& type, std::uint32_t property_id) {
    const auto* hook = dynamic_cast<const nbx::database_objects::NSPropertyReadOnly*>(
        type.semantic(nbx::database_objects::NSPropertyReadOnly::semantic_id));
    return hook != nullptr && std::find(hook->property_ids().begin(), hook->property_ids().end(), property_id) !=
                                  hook->property_ids().end();
}

// The physical-order property of a type whose hooks make it a view of its
// child order: nothing is stored, and a list naming anything but the
// object's own children is refused.
bool child_order_view(const opf::meta_object& type, std::uint32_t property_id) {
    return property_id == 34 &&
           type.semantic(nbx::objects::NBXObject::ns_physorder_pre_prop_set::semantic_id) != nullptr;
}

// An index member's column: its hook accepts only a column of the member's
// own index's table, which no arbitrary target is.
bool own_table_column_only(const opf::meta_object& type, std::uint32_t property_id) {
    return type.id() == nbx::meta_type::index_member && property_id == 62;
}

// A materialized view log's own set hook refuses a value its rules do not
// allow it at that moment (a subpartitioning type, a partition quantity
// without hash partitioning, ...), where other types merely drop one.
bool refused_by_log(const opf::object& o, std::uint32_t property_id) {
    return o.type() == nbx::meta_type::materialized_view_log && !nbx::NBXObject::allowsPropToBeSet(&o, property_id);
}

// Values the hooks of a type accept only from a small set: a tablespace's
// page size (4K, 8K, 16K or 32K) and an object privilege's kind, which
// indexes the privilege keyword table; and the values of an enumerated
// property, the last of its list, since a file holding any other number is
// damaged.
std::unique_ptr<opf::abstract_property> value_from_a_fixed_set(const opf::meta_object& type,
                                                               std::uint32_t property_id) {
    if (property_id == 947 &&
        (type.id() == nbx::meta_type::tablespace || type.id() == nbx::meta_type::tablespace_template))
        return std::make_unique<opf::long_property>(opf::long_int(8192));
    if (type.id() == nbx::meta_type::object_privilege && property_id == 1282)
        return std::make_unique<opf::int_property>(7);
    const opf::enumerated_values* listed = opf::find_enumerated_values(type.id(), property_id);
    const opf::meta_property* p = type.property(property_id);
    if (listed == nullptr || p == nullptr) return nullptr;
    // A Generated Always As Row of 1 or 2 makes a period column, which its
    // table's rules take for its Row Start or Row End Column: 0 keeps the
    // column apart from those rules, as every other value here is.
    const std::int32_t last = property_id == 1390 ? 0 : listed->values().back();
    switch (p->datatype()) {
    case opf::datatype::short_int: return std::make_unique<opf::short_property>(static_cast<std::int16_t>(last));
    case opf::datatype::integer: return std::make_unique<opf::int_property>(last);
    case opf::datatype::long_int: return std::make_unique<opf::long_property>(opf::long_int(last));
    default: return nullptr;
    }
}

// Text forms of domain values that differ from an empty value.
const std::map<std::uint32_t, std::string> domain_samples = {
    {10, "10,-20"},     {11, "1,2,3,4"},
    {12, "blob"},       {13, "1.000000,-0.500000,0.000000,0.000000,1.000000,1234.250000"},
    {15, "6,X"},        {16, "6,2,True,30,False,True,False"},
    {17, "-3,go"},      {18, "6"},
    {19, "7,abc"},      {21, "6,2,True,30,False,True,False,True"},
    {23, "3,10\n4,12"},
};

// A value of the property's datatype that is not its default.
std::unique_ptr<opf::abstract_property> value_for(const opf::meta_property& p, opf::object* target,
                                                  std::uint32_t serial) {
    namespace dt = opf::datatype;
    const std::shared_ptr<opf::abstract_property> fallback = p.attribute_value(7);
    const auto number = [&](std::int64_t n) {
        std::string text;
        if (fallback) fallback->to_string(text);
        return text == std::to_string(n) ? n + 1 : n;
    };
    switch (p.datatype()) {
    case dt::boolean: return std::make_unique<opf::bool_property>(!is_true(fallback));
    case dt::short_int: return std::make_unique<opf::short_property>(static_cast<std::int16_t>(number(7)));
    case dt::integer: return std::make_unique<opf::int_property>(static_cast<std::int32_t>(number(70000 + serial)));
    case dt::long_int: return std::make_unique<opf::long_property>(opf::long_int(static_cast<std::int32_t>(number(9))));
    case dt::long_long: return std::make_unique<opf::long_long_property>(number(5000000000LL + serial));
    case dt::real: return std::make_unique<opf::double_property>(2.5);
    case dt::string: return std::make_unique<opf::string_property>("value " + std::to_string(serial) + " <&>\"'");
    case dt::object_reference: return std::make_unique<opf::reference_property>(target);
    case dt::model_id: return std::make_unique<opf::model_id_property>(opf::guid::generate());
    case dt::vector: {
        auto list = std::make_unique<opf::vector_property>();
        list->push_back(new opf::string_property("element " + std::to_string(serial)));
        list->push_back(new opf::int_property(static_cast<std::int32_t>(serial)));
        return list;
    }
    case dt::id_map: return nullptr;  // not kept by the files yet
    default: break;
    }
    std::unique_ptr<opf::abstract_property> value(opf::framework::instance().create_property(p.datatype()));
    if (value == nullptr) return nullptr;
    if (const auto sample = domain_samples.find(p.datatype()); sample != domain_samples.end())
        value->from_string(sample->second);
    return value;
}

// Every object of the tree with its type, id and local values in text form;
// without the values a file does not keep when asked.
void describe(const opf::object& o, bool persistent_only, std::ostringstream& out, int depth) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.type() << '#' << o.id();
    const opf::meta_object* type = opf::framework::instance().meta_model().meta_object(o.type());
    opf::property_map values;
    o.local_properties(values);
    for (const auto& [id, value] : values) {
        if (const opf::meta_property* p = type->property(id); persistent_only && p != nullptr && non_persistent(*p))
            continue;
        std::string text;
        if (const auto* ref = dynamic_cast<const opf::reference_property*>(value.get()))
            text = '@' + std::to_string(ref->value() != nullptr ? ref->value()->id() : 0);
        else
            value->to_string(text);
        out << ' ' << id << '=' << text;
    }
    out << '\n';
    for (const opf::object* child : o.children()) describe(*child, persistent_only, out, depth + 1);
}

std::string description(opf::model& m, bool persistent_only) {
    std::ostringstream out;
    describe(*m.as_object(), persistent_only, out, 0);
    return out.str();
}

// Objects whose type marks a property non-persistent and that hold a value of it.
std::vector<std::string> stored_non_persistent(const opf::object& o) {
    std::vector<std::string> found;
    const opf::meta_object* type = opf::framework::instance().meta_model().meta_object(o.type());
    opf::property_map values;
    o.local_properties(values);
    for (const auto& entry : values)
        if (const opf::meta_property* p = type->property(entry.first); p != nullptr && non_persistent(*p))
            found.push_back(std::to_string(o.type()) + '/' + std::to_string(entry.first));
    for (const opf::object* child : o.children())
        for (std::string& f : stored_non_persistent(*child)) found.push_back(std::move(f));
    return found;
}

// The model under test, built once for the program: an object of every
// concrete type reached from the root, every property set.
class every_type_model {
public:
    every_type_model() {
        opf::framework& fw = nbx_test::domain_framework();
        root_ = fw.create_object(1, nullptr);
        if (root_ == nullptr) return;
        opf::model& m = *root_->model();
        m.begin_transaction("Every type");
        std::deque<opf::object*> owners{root_};
        std::set<std::uint32_t> made{1};
        std::vector<opf::object*> objects{root_};
        while (!owners.empty()) {
            opf::object* owner = owners.front();
            owners.pop_front();
            const opf::meta_object* type = fw.meta_model().meta_object(owner->type());
            for (const opf::meta_composition* child : type->all_child_types()) {
                const std::uint32_t id = child->id();
                const opf::meta_object* child_type = fw.meta_model().meta_object(id);
                if (child_type == nullptr || child_type->is_abstract() || id == 2 || !made.insert(id).second) continue;
                // The root keeps its one script category; another goes into the user's own.
                opf::object* place = id == 68 && owner == root_
                                         ? opf::child_by_name(root_->child_at(68, 0), "User Defined", 68, true)
                                         : owner;
                opf::object* o = fw.create_object(id, place);
                if (o == nullptr) {
                    refused_ += " " + std::to_string(id);
                    continue;
                }
                owners.push_back(o);
                objects.push_back(o);
            }
        }
        std::uint32_t serial = 0;
        for (opf::object* o : objects) {
            const opf::meta_object* type = fw.meta_model().meta_object(o->type());
            for (const opf::meta_property* p : type->all_properties()) {
                if (p->is_user_defined() || read_only(*type, p->id()) || child_order_view(*type, p->id()) ||
                    own_table_column_only(*type, p->id()) || refused_by_log(*o, p->id()))
                    continue;
                std::unique_ptr<opf::abstract_property> value = value_from_a_fixed_set(*type, p->id());
                if (value == nullptr) value = value_for(*p, root_, ++serial);
                if (o == root_ && p->id() == 966) value = std::make_unique<opf::long_property>(8192);  // a page size
                if (value == nullptr || !o->set_property(p->id(), *value)) {
                    unset_ += " " + std::to_string(o->type()) + '/' + std::to_string(p->id());
                    continue;
                }
                if (non_persistent(*p)) ++non_persistent_values_;
            }
        }
        m.end_transaction();
        for (const opf::meta_object* t : fw.meta_model().meta_object_list())
            if (!t->is_abstract() && !made.count(t->id())) unreached_ += " " + std::to_string(t->id());
    }
    ~every_type_model() {
        if (root_ != nullptr) {
            EXPECT_TRUE(opf::framework::instance().delete_object(root_));
        }
    }
    every_type_model(const every_type_model&) = delete;
    every_type_model& operator=(const every_type_model&) = delete;

    opf::model* model() const { return root_ != nullptr ? root_->model() : nullptr; }
    const std::string& unreached() const { return unreached_; }
    const std::string& refused() const { return refused_; }
    const std::string& unset() const { return unset_; }
    int non_persistent_values() const { return non_persistent_values_; }

private:
    opf::object* root_ = nullptr;
    std::string unreached_, refused_, unset_;
    int non_persistent_values_ = 0;
};

// An empty model to read a file into, closed at the end.
class empty_model {
public:
    empty_model() : root_(opf::framework::instance().do_create_object(1, nullptr, false)) {}
    ~empty_model() { EXPECT_TRUE(opf::framework::instance().delete_object(root_)); }
    empty_model(const empty_model&) = delete;
    empty_model& operator=(const empty_model&) = delete;
    opf::model& operator*() const { return *root_->model(); }

private:
    opf::object* root_;
};

class EveryTypeFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() { built = new every_type_model; }
    static void TearDownTestSuite() {
        delete built;
        built = nullptr;
    }
    static every_type_model* built;
};
every_type_model* EveryTypeFile::built = nullptr;

TEST_F(EveryTypeFile, EveryReachedTypeIsCreatedAndEveryPropertySet) {
    ASSERT_NE(built->model(), nullptr);
    EXPECT_EQ(built->refused(), "") << "types whose creation was refused";
    EXPECT_EQ(built->unset(), "") << "type/property pairs left without a value";
    EXPECT_GT(built->non_persistent_values(), 0);
    std::cout << "[ info ] concrete types no containment reaches from the root:" << built->unreached() << '\n';
}

enum class file_form { binary, xml };

// Writes the model in the form and reads the file into `into`; the XML text
// is kept in `xml_text`.
// A Model value read from a file opens the model it holds, which stays open
// in the framework until something closes it. A test closes those that
// reading opened once it is done with them (declare it before the models the
// test reads into, so that it goes last).
class models_opened_while_reading {
public:
    models_opened_while_reading() : before_(opf::framework::instance().models()) {}
    ~models_opened_while_reading() {
        opf::framework& fw = opf::framework::instance();
        for (opf::model* m : fw.models()) {
            if (std::find(before_.begin(), before_.end(), m) == before_.end()) {
                EXPECT_TRUE(fw.delete_object(m->as_object()));
            }
        }
    }
    models_opened_while_reading(const models_opened_while_reading&) = delete;
    models_opened_while_reading& operator=(const models_opened_while_reading&) = delete;

private:
    std::vector<opf::model*> before_;
};

::testing::AssertionResult round_trip(opf::model& from, file_form form, opf::model& into, std::string& xml_text) {
    std::string reason;
    bool read = false;
    if (form == file_form::binary) {
        opf::binary_output out;
        if (!from.write(out, false, 0, false, nullptr)) return ::testing::AssertionFailure() << "not written";
        const std::string bytes = out.take();
        opf::binary_input in(std::string_view{bytes});
        read = into.read(in, nullptr, &reason);
    } else {
        opf::xml_document doc = opf::xml_document::create("model");
        opf::binary_output unused;
        if (!from.write(unused, false, 0, false, doc.root())) return ::testing::AssertionFailure() << "not written";
        xml_text = doc.serialize(true);
        std::string error;
        const opf::xml_document parsed = opf::xml_document::parse(xml_text, error);
        if (!parsed) return ::testing::AssertionFailure() << "not well-formed: " << error;
        opf::binary_input none(nullptr, 0);
        read = into.read(none, parsed.root(), &reason);
    }
    if (!read) return ::testing::AssertionFailure() << "refused: " << reason;
    return ::testing::AssertionSuccess();
}

class EveryTypeFileForm : public EveryTypeFile, public ::testing::WithParamInterface<file_form> {};

TEST_P(EveryTypeFileForm, ReadsBackUnchangedWithoutNonPersistentValues) {
    ASSERT_NE(built->model(), nullptr);
    const models_opened_while_reading nested;
    empty_model copy;
    std::string xml_text;
    ASSERT_TRUE(round_trip(*built->model(), GetParam(), *copy, xml_text));
    EXPECT_EQ(stored_non_persistent(*(*copy).as_object()), std::vector<std::string>{});
    EXPECT_EQ(description(*copy, false), description(*built->model(), true));
    // The values left out were there to be left out.
    EXPECT_NE(description(*built->model(), false), description(*built->model(), true));
}

INSTANTIATE_TEST_SUITE_P(BothForms, EveryTypeFileForm, ::testing::Values(file_form::binary, file_form::xml),
                         [](const auto& info) { return info.param == file_form::binary ? "Binary" : "Xml"; });

// An outside XML reader accepts the file as it is written.
TEST_F(EveryTypeFile, XmlFormPassesXmllint) {
    ASSERT_NE(built->model(), nullptr);
    ASSERT_EQ(std::system("xmllint --version > /dev/null 2>&1"), 0) << "xmllint is missing (tools/install-deps.sh)";
    const models_opened_while_reading nested;
    empty_model unused_copy;
    std::string xml_text;
    ASSERT_TRUE(round_trip(*built->model(), file_form::xml, *unused_copy, xml_text));
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("every_type_" + std::to_string(::getpid()) + ".xml");
    std::ofstream(file, std::ios::binary) << xml_text;
    const int status = std::system(("xmllint --noout '" + file.string() + "'").c_str());
    std::filesystem::remove(file);
    EXPECT_EQ(status, 0);
}

}  // namespace
