#pragma once
// Change messages. The history layer derives one class per kind of change;
// here only the root that observers receive.

namespace opf {

class message {
public:
    message() = default;
    message(const message&) = default;
    message& operator=(const message&) = default;
    virtual ~message() = default;
};

}  // namespace opf
