#pragma once
// What the links an object carries lead to (the frame's OpenObjectLink
// follows them).

namespace opf {
class object;
}

namespace qm::shell {

// Whether the holder's link leads somewhere: an object that still lives,
// or a file or an address that is not empty.
bool hasObjectLink(const opf::object* holder);

}  // namespace qm::shell
