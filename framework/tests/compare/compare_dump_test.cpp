// The diagnostic dump of the compare engine's maps, text for text.

#include <cstdio>
#include <string>

#include "compare/compare_fixture.h"

namespace {

using namespace opf;
using namespace opf_test::compare;
namespace type = opf_test::type;

std::string dumped(const std::function<void(std::FILE*)>& write) {
    std::FILE* file = std::tmpfile();
    write(file);
    std::string text;
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.push_back(static_cast<char>(c));
    std::fclose(file);
    return text;
}

struct CompareDumpTest : compare_models {};

TEST_F(CompareDumpTest, DumpWritesEveryMapWithItsHeading) {
    object* orders = table(left_model, "ORDERS", {"ID"});
    object* id = orders->children()[0];
    object* gone = table(right_model, "GONE");
    object* other = table(right_model, "OTHER");
    compare_now();
    engine->id_map().insert(orders->id(), gone->id());
    engine->id_map().insert(id->id(), other->id());
    edit(right_model.model(), [&] { EXPECT_TRUE(framework::instance().delete_object(gone)); });
    // (Every transaction begin empties the merge state.)
    impl().merge_state().uncommitted_left_right[id] = other;
    impl().merge_state().uncommitted_right_left[other] = id;

    const std::string t = std::to_string(orders->id());
    const std::string c = std::to_string(id->id());
    const std::string g = std::to_string(gone->id());
    const std::string o = std::to_string(other->id());
    const std::string expected =
        "\n\nTITLE Compare Matched Objects\n\n"
        "1 Model: \t****\t1 Model: \n"
        "\n\nTITLE Compare ID Map\n\n"
        "Compare id map - ID Map\n" +
        t + " Table: ORDERS\t****\t" + g + " : NULL\n" + c + " Column: ORDERS.ID\t****\t" + o +
        " Table: OTHER\n"
        "\n\nCompare id map Reverse ID Map\n" +
        g + " : NULL\t****\t" + t + " Table: ORDERS\n" + o + " Table: OTHER\t****\t" + c +
        " Column: ORDERS.ID\n"
        "\n\nTITLE uncommitedMatchedObjects - map\n\n" +
        c + " Column: ORDERS.ID\t****\t" + o +
        " Table: OTHER\n"
        "\n\nTITLE uncommitedMatchedObjects - reverse map\n\n" +
        o + " Table: OTHER\t****\t" + c +
        " Column: ORDERS.ID\n"
        "\n\nTITLE m_matchedLeftRightObjects - map\n\n"
        "1 Model: \t****\t1 Model: \n"
        "\n\nTITLE m_matchedLeftRightObjects - reverse map\n\n"
        "1 Model: \t****\t1 Model: \n";
    EXPECT_EQ(dumped([&](std::FILE* f) { engine->dump_id_maps(f, "TITLE"); }), expected);
}

TEST_F(CompareDumpTest, TitlesAreTextNotFormats) {
    compare_id_map ids;
    ids.insert(4000000000u, 7);
    EXPECT_EQ(dumped([&](std::FILE* f) { compare::dump_id_map(f, nullptr, nullptr, "100%s", ids); }),
              "100%s - ID Map\n"
              "4000000000 : NULL\t****\t7 : NULL\n"
              "\n\n100%s Reverse ID Map\n"
              "7 : NULL\t****\t4000000000 : NULL\n");
}

}  // namespace
