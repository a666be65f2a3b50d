#pragma once
// While a page writes its own controls their change signals are not edits:
// the guard marks the page as refreshing for its scope and puts the mark
// back as it was (refreshes nest).

#include "framework/prop_page.h"

namespace qm::pages::indexes {

class RefreshGuard {
public:
    explicit RefreshGuard(CnubixPropPage& page) : page_(page), was_(page.isRefreshing()) { page.setRefreshing(true); }
    ~RefreshGuard() { page_.setRefreshing(was_); }
    RefreshGuard(const RefreshGuard&) = delete;
    RefreshGuard& operator=(const RefreshGuard&) = delete;

private:
    CnubixPropPage& page_;
    bool was_;
};

}  // namespace qm::pages::indexes
