// The database datatype record: its constructors and its text form.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "domain_test_framework.h"
#include "nbx/domain_values.h"
#include "opf/framework.h"
#include "opf/meta_model.h"

namespace {

using namespace nbx;

TEST(MetaDatatype, ANewRecordHasItsDefaults) {
    const NBXMetaDatatype d;
    EXPECT_EQ(d.text(), ",,False,False,0,0,0,False,False,0,0,False,False,0,0,False,True,False,(),(),()");
    EXPECT_TRUE(d.canBeUsedForIndex());
    EXPECT_FALSE(d.isLob());
    EXPECT_EQ(d.metaObj(), nullptr);
    const auto* version = reinterpret_cast<const opf::meta_object*>(&d);
    EXPECT_EQ(NBXMetaDatatype(version).metaObj(), version);
    EXPECT_EQ(NBXMetaDatatype(version).text(), d.text());
}

TEST(MetaDatatype, TheCatalogsConstructorStoresEveryField) {
    NBXMetaDatatype d(nullptr, "VARCHAR2", "SYS", true, true, 1, 20, 4294967296LL, false, true, 3, 38, true, false, -2,
                      127, true);
    EXPECT_EQ(d.text(),
              "VARCHAR2,SYS,True,True,1,20,4294967296,False,True,3,38,True,False,-2,127,True,True,False,(),(),()");
    d.setCanBeUsedForIndex(false);
    d.setIsLob(true);
    d.addAltName("VARCHAR");
    d.addLenQualifier("BYTE");
    d.addLenQualifier("CHAR");
    d.represents().emplace_back(2, 30);
    EXPECT_EQ(d.text(),
              "VARCHAR2,SYS,True,True,1,20,4294967296,False,True,3,38,True,False,-2,127,True,False,True,"
              "(VARCHAR,),(BYTE,CHAR,),(2,30,)");
    const NBXMetaDatatype copy = d;
    EXPECT_EQ(copy.text(), d.text());
    EXPECT_EQ(meta_datatype_property(d).as_string(), d.text());
}

TEST(MetaDatatype, RepresentsLooksAtTheKindsOnly) {
    NBXMetaDatatype d;
    EXPECT_FALSE(d.represents(OPF_ABSTRACT_META_DATATYPE{1}));
    d.represents().emplace_back(3, 7);
    d.represents().emplace_back(5, 0);
    EXPECT_TRUE(d.represents(OPF_ABSTRACT_META_DATATYPE{5}));
    EXPECT_TRUE(d.represents(OPF_ABSTRACT_META_DATATYPE{3}));
    EXPECT_FALSE(d.represents(OPF_ABSTRACT_META_DATATYPE{7}));
}

}  // namespace
