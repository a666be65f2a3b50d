// The model-to-database compare mappings: look-ups, the store, and the
// binary block against its bytes, which drops entries for objects the open
// model no longer holds.

#include <gtest/gtest.h>

#include "nbx/compare_mappings.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/model.h"

namespace {

using nbx::NBXDBCompareMappings;
using nbx::NBXModelToDatabaseCompare;

opf::guid fixedGuid() {
    opf::guid g;
    g.data1 = 0x04030201;
    g.data2 = 0x0605;
    g.data3 = 0x0807;
    g.data4 = {9, 10, 11, 12, 13, 14, 15, 16};
    return g;
}

std::string u32(std::uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff), static_cast<char>((v >> 16) & 0xff),
            static_cast<char>(v >> 24)};
}
std::string str(const std::string& s) { return u32(static_cast<std::uint32_t>(s.size())) + s; }

class CompareMappings : public ::testing::Test {
protected:
    void TearDown() override { NBXDBCompareMappings::instance().clean(); }
    NBXDBCompareMappings& store = NBXDBCompareMappings::instance();
};

TEST_F(CompareMappings, LookUpsAddReplaceAndRemove) {
    NBXModelToDatabaseCompare mapping(fixedGuid(), "ORCL", 62);
    EXPECT_TRUE(mapping.addIdToNameMapping(7, "first", "SECOND"));
    EXPECT_TRUE(mapping.addIdToNameMapping(7, "first", "OTHER"));
    std::string first = "x";
    std::string second = "y";
    ASSERT_TRUE(mapping.retrieveIdToNameMapping(7, first, second));
    EXPECT_EQ(second, "OTHER");
    EXPECT_FALSE(mapping.retrieveIdToNameMapping(8, first, second));
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "") << "an unknown id empties both strings";
    EXPECT_TRUE(mapping.removeIdToNameMapping(7));
    EXPECT_FALSE(mapping.removeIdToNameMapping(7));
    EXPECT_TRUE(mapping.addNameToIdMapping("S.T", 9));
    std::uint32_t id = 0;
    EXPECT_FALSE(mapping.retrieveNameToIdMapping("s.t", id)) << "path names are case-sensitive";
    ASSERT_TRUE(mapping.retrieveNameToIdMapping("S.T", id));
    EXPECT_EQ(id, 9u);
    NBXModelToDatabaseCompare moved = std::move(mapping);
    EXPECT_FALSE(mapping.retrieveNameToIdMapping("S.T", id)) << "a move leaves the source empty";
    EXPECT_EQ(mapping.databaseName(), "");
    EXPECT_EQ(moved.databaseName(), "ORCL");
}

TEST_F(CompareMappings, TheStoreKeepsOneMappingPerModelDatabaseAndType) {
    NBXModelToDatabaseCompare* a = store.addNewMapping(fixedGuid(), "ORCL", 62);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(store.addNewMapping(fixedGuid(), "ORCL", 62), nullptr);
    NBXModelToDatabaseCompare* b = store.addNewMapping(fixedGuid(), "ORCL", 61);
    NBXModelToDatabaseCompare* c = store.addNewMapping(opf::guid{}, "ORCL", 62);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(store.retrieveMapping(fixedGuid(), "ORCL", 62), a);
    EXPECT_EQ(store.retrieveMapping(fixedGuid(), "orcl", 62), nullptr);
    std::vector<NBXModelToDatabaseCompare*> found{c};
    EXPECT_EQ(store.retrieveModelMappings(fixedGuid(), found), 3u) << "appended to what the vector held";
    a->addIdToNameMapping(1, "a", "b");
    store.cloneModelMappings(opf::guid{}, fixedGuid());
    std::vector<NBXModelToDatabaseCompare*> clones;
    ASSERT_EQ(store.retrieveModelMappings(opf::guid{}, clones), 3u);
    std::string first;
    std::string second;
    EXPECT_TRUE(clones[1]->retrieveIdToNameMapping(1, first, second));
    store.removeModelMappings(fixedGuid());
    EXPECT_EQ(store.retrieveMapping(fixedGuid(), "ORCL", 62), nullptr);
    EXPECT_TRUE(store.removeMapping(c));
    EXPECT_FALSE(store.removeMapping(c));
}

TEST_F(CompareMappings, TheBlockHasItsBytes) {
    NBXModelToDatabaseCompare* mapping = store.addNewMapping(fixedGuid(), "DB", 305);
    mapping->addIdToNameMapping(20, "f2", "S2");
    mapping->addIdToNameMapping(3, "f", "S");
    mapping->addNameToIdMapping("b", 3);
    mapping->addNameToIdMapping("a", 20);
    opf::binary_output out;
    ASSERT_TRUE(store.write(out, fixedGuid()));
    const std::string golden = u32(1) +
                               std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10", 16) +
                               str("DB") + u32(305) + u32(2) + u32(3) + str("f") + str("S") + u32(20) + str("f2") +
                               str("S2") + u32(2) + str("a") + u32(20) + str("b") + u32(3);
    EXPECT_EQ(out.bytes(), golden);

    opf::binary_output none;
    ASSERT_TRUE(store.write(none, opf::guid{}));
    EXPECT_EQ(none.bytes(), u32(0)) << "a model without mappings writes the count 0";
}

TEST_F(CompareMappings, ReadingKeepsOnlyObjectsTheOpenModelHolds) {
    nbx_test::object_test_model m;
    opf::object* kept = m.create(nbx::meta_type::table, nullptr, "KEPT");
    opf::object* gone = m.create(nbx::meta_type::table, nullptr, "GONE");
    m.commit();
    const opf::guid id = m.model().model_id();
    NBXModelToDatabaseCompare* mapping = store.addNewMapping(id, "DB", 62);
    mapping->addIdToNameMapping(kept->id(), "k", "KEPT_DB");
    mapping->addIdToNameMapping(gone->id(), "g", "GONE_DB");
    mapping->addNameToIdMapping("S.KEPT", kept->id());
    mapping->addNameToIdMapping("S.GONE", gone->id());
    opf::binary_output out;
    ASSERT_TRUE(store.write(out, id));
    const std::uint32_t goneId = gone->id();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(gone));
    m.commit();
    store.clean();

    opf::binary_input in(out.bytes());
    ASSERT_TRUE(store.read(in));
    EXPECT_TRUE(in.at_end());
    NBXModelToDatabaseCompare* read = store.retrieveMapping(id, "DB", 62);
    ASSERT_NE(read, nullptr);
    std::string first;
    std::string second;
    EXPECT_TRUE(read->retrieveIdToNameMapping(kept->id(), first, second));
    EXPECT_EQ(second, "KEPT_DB");
    EXPECT_FALSE(read->retrieveIdToNameMapping(goneId, first, second));
    std::uint32_t found = 0;
    EXPECT_TRUE(read->retrieveNameToIdMapping("S.KEPT", found));
    EXPECT_FALSE(read->retrieveNameToIdMapping("S.GONE", found));

    opf::binary_input again(out.bytes());
    ASSERT_TRUE(store.read(again));
    std::vector<NBXModelToDatabaseCompare*> twice;
    EXPECT_EQ(store.retrieveModelMappings(id, twice), 2u) << "reading a block twice gives two mappings";
}

TEST_F(CompareMappings, ATruncatedBlockAddsNothingAndFails) {
    NBXModelToDatabaseCompare* mapping = store.addNewMapping(fixedGuid(), "DB", 62);
    mapping->addIdToNameMapping(1, "f", "S");
    opf::binary_output out;
    ASSERT_TRUE(store.write(out, fixedGuid()));
    store.clean();
    for (std::size_t cut = 0; cut < out.bytes().size(); ++cut) {
        const std::string part = out.bytes().substr(0, cut);
        opf::binary_input in(part);
        EXPECT_FALSE(store.read(in)) << "cut at " << cut;
        std::vector<NBXModelToDatabaseCompare*> none;
        EXPECT_EQ(store.retrieveModelMappings(fixedGuid(), none), 0u);
    }
    const std::string huge = u32(0xffffffffu);
    opf::binary_input in(huge);
    EXPECT_FALSE(store.read(in)) << "a count the stream cannot hold";
}

}  // namespace
