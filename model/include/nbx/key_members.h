#pragma once
// What a drop of columns onto an index or a key constraint does: whether
// each column may be a member, and making it one.

namespace opf {
class object;
}  // namespace opf

namespace nbx {

class NBXKeyMembers {
public:
    NBXKeyMembers() = delete;

    static bool canBeIndexMember(const opf::object* column);
    static bool canBeKeyMember(const opf::object* column);
    // Run in the caller's transaction; false when refused.
    [[nodiscard]] static bool addIndexMember(opf::object* index, opf::object* column);
    [[nodiscard]] static bool addKeyMember(opf::object* key, opf::object* column);
};

}  // namespace nbx
