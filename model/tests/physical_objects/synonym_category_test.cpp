// Synonyms find the object they name and keep reference, text, public and
// schema exclusive; subtype categories make their parent relation, go when
// their last subtype relation goes, and leave identifying relations behind
// (or roll the subtypes up, or the supertype down) when a logical model
// becomes physical; the table rules take away DB2
// dimensions, key sequences and MySQL partition expressions that stop applying.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "hooks/database_objects/subcat_type.h"
#include "hooks/database_objects/synonym.h"
#include "hooks/keys/key_constraint.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/synonyms.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace {

namespace type = nbx::meta_type;
using nbx::NBXObject;
using nbx::database_objects::NBXSubcatType;
using nbx::database_objects::NBXSynonym;

constexpr std::uint32_t synonym_category_test_oracle_11g = 62;
constexpr std::uint32_t synonym_category_test_sql_server_2012 = 306;
constexpr std::uint32_t synonym_category_test_db2_luw_97 = 252;
constexpr std::uint32_t logical = 321;

constexpr std::uint32_t synonym_category_test_schema_ref = 54;
constexpr std::uint32_t referenced_object = 135;
constexpr std::uint32_t referenced_object_text = 555;
constexpr std::uint32_t is_public = 554;

struct synonym_model : nbx_test::kind_model {
    explicit synonym_model(std::uint32_t kind) : kind_model(kind) {
        app = m.create(type::schema, nullptr, "App");
        other = m.create(type::schema, nullptr, "Other");
        synonym = m.create(type::synonym, nullptr, "SYN");
    }
    opf::object* table(const char* name, opf::object* schema) {
        opf::object* t = m.create(type::table, nullptr, name);
        if (schema != nullptr) m.set(t, synonym_category_test_schema_ref, opf::reference_property(schema));
        return t;
    }
    opf::object* app = nullptr;
    opf::object* other = nullptr;
    opf::object* synonym = nullptr;
};

TEST(Synonym, RefObjectMatchesNamesIgnoringCaseAndNeedsOneMatch) {
    synonym_model s(synonym_category_test_oracle_11g);
    opf::object* orders = s.table("Orders", s.app);
    EXPECT_EQ(NBXSynonym::refObject(s.synonym, "APP", "ORDERS"), orders);
    EXPECT_EQ(NBXSynonym::refObject(s.synonym, "", "orders"), orders);
    EXPECT_EQ(NBXSynonym::refObject(s.synonym, "Other", "Orders"), nullptr);
    s.table("Orders", s.other);
    EXPECT_EQ(NBXSynonym::refObject(s.synonym, "", "Orders"), nullptr) << "two tables of the name";
    opf::object* view = s.m.create(type::view, nullptr, "Orders");
    EXPECT_EQ(NBXSynonym::refObject(s.synonym, "", "Orders"), view) << "the search goes on to views";
    EXPECT_EQ(NBXSynonym::refObject(s.synonym, "", "SYN"), nullptr) << "never the synonym itself";
}

TEST(Synonym, CandidatesPerFamily) {
    synonym_model db2(synonym_category_test_db2_luw_97);
    opf::object* proc = db2.m.create(type::procedure, nullptr, "P");
    EXPECT_EQ(NBXSynonym::refObject(db2.synonym, "", "P"), nullptr);
    std::vector<opf::object*> all;
    NBXSynonym::allPossibleRefObjects(db2.synonym, all);
    for (const opf::object* o : all) {
        EXPECT_NE(o, proc);
        EXPECT_NE(o, db2.synonym);
        EXPECT_NE(o->type(), type::type);
    }
    synonym_model oracle(synonym_category_test_oracle_11g);
    opf::object* t = oracle.table("T", nullptr);
    opf::object* second = oracle.m.create(type::synonym, nullptr, "OTHER_SYN");
    std::vector<opf::object*> listed;
    NBXSynonym::allPossibleRefObjects(oracle.synonym, listed);
    EXPECT_NE(std::find(listed.begin(), listed.end(), t), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), second), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), oracle.synonym), listed.end());
    for (const opf::object* o : listed) EXPECT_FALSE(NBXObject::boolProp(o, 471, false)) << "no built-in type";
}

// A typed text names a model object: owner and name split at the last dot.
struct TypedNameCase {
    const char* text;
    const char* found;  // "app", "other", "view", or null for no object
};
const TypedNameCase kTypedNames[] = {
    {"app.orders", "app"},    {"OTHER.ORDERS", "other"}, {"Orders", nullptr},  // two tables of the name
    {"Lines", "view"},        {"App.Lines", nullptr},    // the view has no schema
    {"x.app.orders", nullptr}, {"", nullptr},            {".", nullptr},
    {"app.", nullptr},        {"SYN", nullptr},          // never the synonym itself
};

TEST(Synonym, ATypedOwnerDotNameFindsTheOneObjectOfThatSchema) {
    synonym_model s(synonym_category_test_oracle_11g);
    opf::object* inApp = s.table("Orders", s.app);
    opf::object* inOther = s.table("Orders", s.other);
    opf::object* view = s.m.create(type::view, nullptr, "LINES");
    for (const TypedNameCase& c : kTypedNames) {
        SCOPED_TRACE(c.text);
        const std::string found = c.found == nullptr ? "" : c.found;
        const opf::object* expected = found == "app" ? inApp : found == "other" ? inOther : found == "view" ? view : nullptr;
        EXPECT_EQ(nbx::NBXSynonyms::refObjectOfText(s.synonym, c.text), expected);
    }
}

TEST(Synonym, ThePublicListOffersWhatTheSynonymMayNameButNeverItself) {
    synonym_model s(synonym_category_test_oracle_11g);
    opf::object* table = s.table("B_TABLE", s.app);
    opf::object* view = s.m.create(type::view, nullptr, "A_VIEW");
    opf::object* other = s.m.create(type::synonym, nullptr, "OTHER_SYN");
    const std::vector<opf::object*> listed = nbx::NBXSynonyms::allPossibleRefObjects(s.synonym);
    for (const opf::object* wanted : {table, view, other})
        EXPECT_NE(std::find(listed.begin(), listed.end(), wanted), listed.end()) << opf::object_name(wanted);
    EXPECT_EQ(std::find(listed.begin(), listed.end(), s.synonym), listed.end());
    EXPECT_TRUE(nbx::NBXSynonyms::isSynonym(s.synonym));
    EXPECT_FALSE(nbx::NBXSynonyms::isSynonym(table));
    EXPECT_TRUE(nbx::NBXSynonyms::allPossibleRefObjects(nullptr).empty());
}

TEST(Synonym, ReferenceAndTextPublicAndSchemaAreExclusive) {
    synonym_model s(synonym_category_test_oracle_11g);
    opf::object* t = s.table("T", s.app);
    ASSERT_TRUE(s.m.set(s.synonym, referenced_object_text, opf::string_property("X.Y")));
    ASSERT_TRUE(s.m.set(s.synonym, referenced_object, opf::reference_property(t)));
    EXPECT_FALSE(s.synonym->has_local_property(referenced_object_text));
    std::string shown;
    ASSERT_TRUE(s.synonym->get_property_as_string(referenced_object, shown));
    EXPECT_EQ(shown, NBXObject::metaName(t) + ": " + NBXObject::qualifiedDbName(t));
    ASSERT_TRUE(s.m.set(s.synonym, referenced_object_text, opf::string_property("X.Y")));
    EXPECT_FALSE(s.synonym->has_local_property(referenced_object));

    ASSERT_TRUE(s.m.set(s.synonym, synonym_category_test_schema_ref, opf::reference_property(s.app)));
    ASSERT_TRUE(s.m.set(s.synonym, is_public, opf::bool_property(true)));
    EXPECT_FALSE(s.synonym->has_local_property(synonym_category_test_schema_ref));
    ASSERT_TRUE(s.m.set(s.synonym, synonym_category_test_schema_ref, opf::reference_property(s.app)));
    EXPECT_FALSE(s.synonym->has_local_property(is_public));

    synonym_model sqlserver(synonym_category_test_sql_server_2012);
    ASSERT_TRUE(sqlserver.m.set(sqlserver.synonym, is_public, opf::bool_property(true)));
    ASSERT_TRUE(
        sqlserver.m.set(sqlserver.synonym, synonym_category_test_schema_ref, opf::reference_property(sqlserver.app)));
    EXPECT_TRUE(sqlserver.synonym->has_local_property(is_public));
}

TEST(Synonym, CompletenessNeedsAReference) {
    synonym_model s(synonym_category_test_oracle_11g);
    std::string reasons = "before";
    EXPECT_FALSE(NBXObject::isComplete(s.synonym, &reasons, false));
    EXPECT_EQ(reasons, "before\n" + NBXObject::metaName(s.synonym) + " SYN has no reference object defined.");
    ASSERT_TRUE(s.m.set(s.synonym, referenced_object_text, opf::string_property("X.Y")));
    EXPECT_TRUE(NBXObject::isComplete(s.synonym, nullptr, false));
}

TEST(SubcatType, ACategoryMakesItsParentRelationAndDefaultsToNoTransform) {
    nbx_test::kind_model k(logical);
    opf::object* super = k.m.create(type::table, nullptr, "Party");
    opf::object* category = k.m.create(type::category, super, "C");
    ASSERT_NE(category, nullptr);
    opf::object* parent_relation = category->child_at(type::subcat_parent_relation, 0);
    ASSERT_NE(parent_relation, nullptr);
    EXPECT_EQ(NBXObject::referenceProp(parent_relation, 57), super);
    EXPECT_EQ(NBXObject::shortProp(category, 1259, 9), 0);
    EXPECT_EQ(NBXSubcatType::parentTable(category), super);
    EXPECT_TRUE(NBXSubcatType::isSubcatType(category));
}

TEST(SubcatType, LeavingALogicalDesignTurnsSubtypeRelationsIdentifying) {
    nbx_test::kind_model k(logical);
    opf::object* super = k.m.create(type::table, nullptr, "Party");
    opf::object* sub = k.m.create(type::table, nullptr, "Person");
    opf::object* category = k.m.create(type::category, super, "C");
    opf::object* relation = k.m.create(type::relation, sub, "R");
    ASSERT_TRUE(k.m.set(relation, 1254, opf::short_property(6)));
    ASSERT_TRUE(k.m.set(relation, 57, opf::reference_property(category)));
    if (opf::vector_prop_size(category, 100) == 0) {
        ASSERT_TRUE(category->append_vecprop_element(100, opf::reference_property(relation)));
    }
    k.m.commit();
    EXPECT_TRUE(NBXSubcatType::onDatabaseChangedPass2(category, synonym_category_test_oracle_11g,
                                                      synonym_category_test_oracle_11g))
        << "physical to physical";
    EXPECT_EQ(NBXObject::referenceProp(relation, 57), category);
    k.m.begin();
    ASSERT_TRUE(NBXSubcatType::onDatabaseChangedPass2(category, synonym_category_test_oracle_11g, logical));
    k.m.commit();
    EXPECT_EQ(NBXObject::referenceProp(relation, 57), super);
    EXPECT_EQ(NBXObject::shortProp(relation, 1254, 0), 2);
    EXPECT_NE(category->state(), opf::state_normal) << "the emptied category goes";
}

// A supertype Party with the subtypes Person and Company of one category;
// Company has an alternate key over its VAT column and is the parent of a
// relation to Invoice.
struct subtype_model {
    explicit subtype_model(std::int16_t transform) {
        party = k.m.create(type::table, nullptr, "Party");
        k.m.create(type::column, party, "Label");
        person = k.m.create(type::table, nullptr, "Person");
        k.m.create(type::column, person, "Birth");
        company = k.m.create(type::table, nullptr, "Company");
        opf::object* vat = k.m.create(type::column, company, "VAT");
        opf::object* key = k.m.create(type::key_constraint, company, "AK_VAT");
        EXPECT_TRUE(nbx::keys::NBXKeyConstraint::addColumn(key, vat));
        invoice = k.m.create(type::table, nullptr, "Invoice");
        opf::object* billed = k.m.create(type::relation, invoice, "Billed");
        EXPECT_TRUE(k.m.set(billed, 57, opf::reference_property(company)));
        category = k.m.create(type::category, party, "Kind");
        EXPECT_TRUE(k.m.set(category, 1259, opf::short_property(transform)));
        for (opf::object* subtype : {person, company}) {
            opf::object* relation = k.m.create(type::relation, subtype);
            EXPECT_TRUE(k.m.set(relation, 1254, opf::short_property(6)));
            EXPECT_TRUE(k.m.set(relation, 57, opf::reference_property(category)));
            if (opf::vector_prop_object_position(category, relation, 100) == opf::not_found) {
                EXPECT_TRUE(category->append_vecprop_element(100, opf::reference_property(relation)));
            }
        }
        k.m.commit();
    }

    static std::vector<std::string> childNames(const opf::object* table, std::uint32_t child_type) {
        std::vector<std::string> names;
        for (std::uint32_t i = 0; i < table->num_children_of_type(child_type); ++i) {
            names.push_back(opf::object_name(table->child_at(child_type, i)));
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool gone(const opf::object* o) { return o->state() != opf::state_normal; }

    nbx_test::kind_model k{logical};
    opf::object* party = nullptr;
    opf::object* person = nullptr;
    opf::object* company = nullptr;
    opf::object* invoice = nullptr;
    opf::object* category = nullptr;
};

TEST(SubcatType, RollUpMergesTheSubtypesIntoTheSupertype) {
    subtype_model s(1);
    s.k.m.begin();
    ASSERT_TRUE(NBXSubcatType::onDatabaseChangedPass2(s.category, synonym_category_test_oracle_11g, logical));
    s.k.m.commit();

    EXPECT_TRUE(subtype_model::gone(s.person));
    EXPECT_TRUE(subtype_model::gone(s.company));
    EXPECT_TRUE(subtype_model::gone(s.category)) << "its subtype list emptied";
    ASSERT_FALSE(subtype_model::gone(s.party));
    const auto columns = subtype_model::childNames(s.party, type::column);
    for (const char* taken : {"Label", "Birth", "VAT"}) {
        EXPECT_NE(std::find(columns.begin(), columns.end(), taken), columns.end()) << taken;
    }
    for (const opf::object* subtype : {s.person, s.company}) {
        EXPECT_FALSE(s.party->inherits_from(subtype, false)) << "the supertype keeps what it took as its own";
    }
    EXPECT_EQ(s.party->num_children_of_type(type::key_constraint), 1u) << "Company's alternate key came along";

    // Invoice's relation to Company now has a counterpart from Party.
    bool relatedToParty = false;
    for (std::uint32_t i = 0; i < s.invoice->num_children_of_type(type::relation); ++i) {
        const opf::object* relation = s.invoice->child_at(type::relation, i);
        if (!subtype_model::gone(relation) && NBXObject::referenceProp(relation, 57) == s.party) relatedToParty = true;
    }
    EXPECT_TRUE(relatedToParty);
}

TEST(SubcatType, RollDownMergesTheSupertypeIntoEachSubtype) {
    subtype_model s(2);
    s.k.m.begin();
    ASSERT_TRUE(NBXSubcatType::onDatabaseChangedPass2(s.category, synonym_category_test_oracle_11g, logical));
    s.k.m.commit();

    EXPECT_TRUE(subtype_model::gone(s.party));
    for (const opf::object* subtype : {s.person, s.company}) {
        ASSERT_FALSE(subtype_model::gone(subtype));
        const auto columns = subtype_model::childNames(subtype, type::column);
        EXPECT_NE(std::find(columns.begin(), columns.end(), "Label"), columns.end()) << opf::object_name(subtype);
        EXPECT_FALSE(subtype->inherits_from(s.party, false)) << opf::object_name(subtype);
    }
}

// The user's change of database runs the transformation.
TEST(SubcatType, ChangingALogicalModelToOracleRollsTheSubtypesUp) {
    subtype_model s(1);
    ASSERT_NE(s.k.m.useDatabase(synonym_category_test_oracle_11g), nullptr);
    s.k.m.commit();
    EXPECT_TRUE(subtype_model::gone(s.person));
    EXPECT_TRUE(subtype_model::gone(s.company));
    const auto columns = subtype_model::childNames(s.party, type::column);
    EXPECT_NE(std::find(columns.begin(), columns.end(), "VAT"), columns.end());
}

// The id maps of a change of database kind, installed for the life of the
// guard and taken away on every way out of a test.
struct installed_conversion_maps {
    explicit installed_conversion_maps(const opf::model& m) {
        std::vector<opf::object*> objects;
        m.all_objects(objects);
        for (const opf::object* o : objects) {
            if (o == nullptr) continue;
            forward.emplace(o->id(), o->id());
            reverse.emplace(o->id(), o->id());
        }
        nbx::NBXModel::setConversionIDMaps(&forward, &reverse);
    }
    ~installed_conversion_maps() { nbx::NBXModel::setConversionIDMaps(nullptr, nullptr); }
    installed_conversion_maps(const installed_conversion_maps&) = delete;
    installed_conversion_maps& operator=(const installed_conversion_maps&) = delete;

    static bool holds(const nbx::NBXModel::ConversionIdMap& map, std::uint32_t key, std::uint32_t value) {
        const auto [first, last] = map.equal_range(key);
        return std::any_of(first, last, [value](const auto& entry) { return entry.second == value; });
    }
    // The new object stands for the old one, which no longer stands for itself.
    void expectReplaced(std::uint32_t old_id, std::uint32_t new_id) const {
        EXPECT_TRUE(holds(forward, new_id, old_id)) << old_id << " -> " << new_id;
        EXPECT_TRUE(holds(reverse, old_id, new_id)) << old_id << " -> " << new_id;
        EXPECT_FALSE(holds(forward, old_id, old_id)) << old_id;
        EXPECT_FALSE(holds(reverse, old_id, old_id)) << old_id;
    }

    nbx::NBXModel::ConversionIdMap forward;
    nbx::NBXModel::ConversionIdMap reverse;
};

opf::object* liveChildNamed(const opf::object* owner, std::uint32_t child_type, const std::string& name) {
    for (std::uint32_t i = 0; i < owner->num_children_of_type(child_type); ++i) {
        opf::object* child = owner->child_at(child_type, i);
        if (child->state() == opf::state_normal && opf::object_name(child) == name) return child;
    }
    return nullptr;
}

// Rolling up inside a change of database kind: each child the supertype
// takes over from a subtype, and each relation copied to it, stands for the
// original in the conversion's id maps.
TEST(SubcatType, ARollUpRecordsWhatItCopiesInTheConversionIdMaps) {
    subtype_model s(1);
    const std::uint32_t birth = s.person->child_at(type::column, 0)->id();
    const std::uint32_t vat = s.company->child_at(type::column, 0)->id();
    const std::uint32_t billed = s.invoice->child_at(type::relation, 0)->id();
    installed_conversion_maps maps(s.k.m.model());
    s.k.m.begin();
    ASSERT_TRUE(NBXSubcatType::onDatabaseChangedPass2(s.category, synonym_category_test_oracle_11g, logical));
    s.k.m.commit();

    const opf::object* taken_birth = liveChildNamed(s.party, type::column, "Birth");
    const opf::object* taken_vat = liveChildNamed(s.party, type::column, "VAT");
    ASSERT_NE(taken_birth, nullptr);
    ASSERT_NE(taken_vat, nullptr);
    maps.expectReplaced(birth, taken_birth->id());
    maps.expectReplaced(vat, taken_vat->id());
    const opf::object* billed_copy = nullptr;
    for (std::uint32_t i = 0; i < s.invoice->num_children_of_type(type::relation); ++i) {
        const opf::object* relation = s.invoice->child_at(type::relation, i);
        if (relation->id() != billed && NBXObject::referenceProp(relation, 57) == s.party) billed_copy = relation;
    }
    ASSERT_NE(billed_copy, nullptr);
    maps.expectReplaced(billed, billed_copy->id());
}

// Rolling down: the supertype's column in each subtype stands for the
// supertype's, and a copied relation for the original and for the subtype
// relation it was made for.
TEST(SubcatType, ARollDownRecordsWhatItCopiesInTheConversionIdMaps) {
    subtype_model s(2);
    opf::object* referrer = s.k.m.create(type::table, nullptr, "Referrer");
    opf::object* to_party = s.k.m.create(type::relation, referrer, "ToParty");
    ASSERT_TRUE(s.k.m.set(to_party, 57, opf::reference_property(s.party)));
    s.k.m.commit();
    const std::uint32_t label = s.party->child_at(type::column, 0)->id();
    std::vector<std::uint32_t> subtype_relations;
    for (const opf::object* subtype : {s.person, s.company}) {
        for (std::uint32_t i = 0; i < subtype->num_children_of_type(type::relation); ++i) {
            const opf::object* relation = subtype->child_at(type::relation, i);
            if (NBXObject::referenceProp(relation, 57) == s.category) subtype_relations.push_back(relation->id());
        }
    }
    ASSERT_EQ(subtype_relations.size(), 2u);

    installed_conversion_maps maps(s.k.m.model());
    s.k.m.begin();
    ASSERT_TRUE(NBXSubcatType::onDatabaseChangedPass2(s.category, synonym_category_test_oracle_11g, logical));
    s.k.m.commit();

    std::size_t copies = 0;
    std::vector<std::string> copy_names;
    for (const opf::object* subtype : {s.person, s.company}) {
        const opf::object* taken_label = liveChildNamed(subtype, type::column, "Label");
        ASSERT_NE(taken_label, nullptr) << opf::object_name(subtype);
        EXPECT_TRUE(maps.holds(maps.forward, taken_label->id(), label)) << opf::object_name(subtype);
        EXPECT_TRUE(maps.holds(maps.reverse, label, taken_label->id())) << opf::object_name(subtype);
    }
    EXPECT_FALSE(maps.holds(maps.forward, label, label));
    for (std::uint32_t i = 0; i < referrer->num_children_of_type(type::relation); ++i) {
        const opf::object* relation = referrer->child_at(type::relation, i);
        if (relation == to_party || relation->state() != opf::state_normal) continue;
        ++copies;
        copy_names.push_back(opf::object_name(relation));
        EXPECT_TRUE(maps.holds(maps.forward, relation->id(), to_party->id()));
        const bool for_a_subtype =
            std::any_of(subtype_relations.begin(), subtype_relations.end(),
                        [&](std::uint32_t q) { return maps.holds(maps.forward, relation->id(), q); });
        EXPECT_TRUE(for_a_subtype) << opf::object_name(relation);
    }
    EXPECT_EQ(copies, 2u) << "one copy of the relation to the supertype per subtype";
    // Both subtype relations are called "Relation 1" (each in its own
    // table); the two copies under one table still get names of their own.
    ASSERT_EQ(copy_names.size(), 2u);
    EXPECT_FALSE(opf::equals_no_case(copy_names[0], copy_names[1])) << copy_names[0];
}

// The recorder is there only while a transformation runs: later inheritance
// in the same conversion records nothing, and without maps nothing is kept.
TEST(SubcatType, TheCopyRecorderGoesWithItsTransformation) {
    subtype_model s(1);
    opf::object* base = s.k.m.create(type::table, nullptr, "Base");
    s.k.m.create(type::column, base, "Stamp");
    opf::object* heir = s.k.m.create(type::table, nullptr, "Heir");
    s.k.m.commit();
    installed_conversion_maps maps(s.k.m.model());
    s.k.m.begin();
    ASSERT_TRUE(NBXSubcatType::onDatabaseChangedPass2(s.category, synonym_category_test_oracle_11g, logical));
    const std::size_t recorded = maps.forward.size();
    ASSERT_TRUE(heir->add_inherits_from(base));
    s.k.m.commit();
    ASSERT_NE(liveChildNamed(heir, type::column, "Stamp"), nullptr) << "deep inheritance copied the column";
    EXPECT_EQ(maps.forward.size(), recorded);
    EXPECT_EQ(maps.reverse.size(), recorded);
}

// A refused step makes the change fail; its transaction then takes back all
// of the transformation.
TEST(SubcatType, ARolledBackTransformationLeavesTheModelAsItWas) {
    for (const std::int16_t transform : {std::int16_t{1}, std::int16_t{2}}) {
        subtype_model s(transform);
        s.k.m.begin();
        ASSERT_TRUE(NBXSubcatType::onDatabaseChangedPass2(s.category, synonym_category_test_oracle_11g, logical));
        s.k.m.model().rollback_transaction();
        for (const opf::object* table : {s.party, s.person, s.company, s.category}) {
            EXPECT_FALSE(subtype_model::gone(table)) << transform << " " << opf::object_name(table);
        }
        EXPECT_EQ(subtype_model::childNames(s.party, type::column), (std::vector<std::string>{"Label"}));
    }
}

// A roll-up is all or nothing: when the supertype cannot take one subtype in
// (here the subtype is built on the supertype, so taking it in would make
// the supertype inherit from itself), the user's change of database is
// refused and every subtype stays with its columns, the one taken in before
// the refusal too.
TEST(SubcatType, ARollUpThatCannotTakeASubtypeInDeletesNoSubtype) {
    struct refusal {
        const char* what;
        bool person_on_party;
        bool company_on_party;
    };
    for (const refusal& r : {refusal{"the first subtype", true, false}, refusal{"the second subtype", false, true},
                             refusal{"both subtypes", true, true}}) {
        SCOPED_TRACE(r.what);
        subtype_model s(1);
        s.k.m.begin();
        if (r.person_on_party) {
            ASSERT_TRUE(s.person->add_inherits_from(s.party));
        }
        if (r.company_on_party) {
            ASSERT_TRUE(s.company->add_inherits_from(s.party));
        }
        s.k.m.commit();
        const std::string before = s.k.m.bytesWithoutIdCounter();

        // As the program's change of database runs it.
        opf::model& m = s.k.m.model();
        m.begin_transaction("Convert Database Type");
        const bool changed = nbx::NBXModel::createAndSetDatabase(&m, synonym_category_test_oracle_11g) != nullptr;
        if (m.in_transaction()) m.end_transaction();

        EXPECT_FALSE(changed);
        EXPECT_EQ(nbx::NBXModel::databaseType(&m), logical);
        for (const opf::object* table : {s.party, s.person, s.company, s.category}) {
            EXPECT_FALSE(subtype_model::gone(table)) << opf::object_name(table);
        }
        EXPECT_NE(liveChildNamed(s.person, type::column, "Birth"), nullptr);
        EXPECT_NE(liveChildNamed(s.company, type::column, "VAT"), nullptr);
        EXPECT_TRUE(s.k.m.bytesWithoutIdCounter() == before) << "the model is as it was";
    }
}

TEST(TableRules, DB2OrganizationTakesAwayDimensionsAndKeySequences) {
    nbx_test::kind_model k(synonym_category_test_db2_luw_97);
    opf::object* table = k.m.create(type::table, nullptr, "T");
    ASSERT_TRUE(k.m.set(table, 371, opf::short_property(5)));
    opf::object* dimension = k.m.create(type::dimension, table, "D");
    ASSERT_NE(dimension, nullptr);
    ASSERT_TRUE(k.m.set(table, 371, opf::short_property(6)));
    EXPECT_NE(dimension->state(), opf::state_normal);
    opf::object* key_sequence = k.m.create(type::key_sequence, table, "K");
    ASSERT_NE(key_sequence, nullptr);
    ASSERT_TRUE(k.m.set(table, 371, opf::short_property(1)));
    EXPECT_NE(key_sequence->state(), opf::state_normal);
}

TEST(TableRules, AMySQLPartitionKeyColumnTakesAwayThePartitionExpression) {
    nbx_test::kind_model k(196);
    opf::object* table = k.m.create(type::table, nullptr, "T");
    opf::object* column = k.m.create(type::column, table, "C");
    opf::object* expression = k.m.create(type::table_partition_expression, table, "E");
    ASSERT_NE(expression, nullptr);
    ASSERT_TRUE(k.m.set(table, 385, opf::reference_property(column)));
    EXPECT_NE(expression->state(), opf::state_normal);
}

}  // namespace
