// Type definitions of Oracle profiles.

#include "meta/definitions/definitions.h"

#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Profile Template (346)
void define_profile_template() {
    type_definer(346)
        .bases({58, 106})
        .attributes({on(1020), on(1501), on(1014)})
        .kinds({346})
        .properties({
            {1356, "SESSIONS_PER_USER", opf::datatype::string, "", {on(1501)}},
            {1357, "CPU_PER_SESSION", opf::datatype::string, "", {on(1501)}},
            {1358, "CPU_PER_CALL", opf::datatype::string, "", {on(1501)}},
            {1359, "CONNECT_TIME", opf::datatype::string, "", {on(1501)}},
            {1360, "IDLE_TIME", opf::datatype::string, "", {on(1501)}},
            {1361, "LOGICAL_READS_PER_SESSION", opf::datatype::string, "", {on(1501)}},
            {1362, "LOGICAL_READS_PER_CALL", opf::datatype::string, "", {on(1501)}},
            {1363, "COMPOSITE_LIMIT", opf::datatype::string, "", {on(1501)}},
            {1364, "PRIVATE_SGA", opf::datatype::string, "", {on(1501)}},
            {1365, "FAILED_LOGIN_ATTEMPTS", opf::datatype::string, "", {on(1501)}},
            {1366, "PASSWORD_LIFE_TIME", opf::datatype::string, "", {on(1501)}},
            {1367, "PASSWORD_REUSE_TIME", opf::datatype::string, "", {on(1501)}},
            {1368, "PASSWORD_REUSE_MAX", opf::datatype::string, "", {on(1501)}},
            {1369, "PASSWORD_LOCK_TIME", opf::datatype::string, "", {on(1501)}},
            {1370, "PASSWORD_GRACE_TIME", opf::datatype::string, "", {on(1501)}},
            {1371, "PASSWORD_VERIFY_FUNCTION", opf::datatype::string, "", {on(1501)}},
        });
}

// Profile (345)
void define_profile() { type_definer(345).bases({346}).attributes({on(1002), on(1049), on(1024)}); }

}  // namespace nbx::definitions
