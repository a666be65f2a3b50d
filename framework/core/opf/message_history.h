#pragma once
// The change history of one model. Observers attached to the history itself
// hear the end of every transaction.

namespace opf {

class observer;

class message_history {
public:
    virtual bool attach(observer* o) = 0;
    virtual bool detach(observer* o) = 0;

protected:
    message_history() = default;
    ~message_history() = default;
};

}  // namespace opf
