#pragma once
// The descriptors of the controls at the top of object pages: the name row,
// the NOT NULL, Generate, primary key and unique check boxes and the
// datatype row. Key boxes change every selected column, in one transaction.

#include "prop_vis_generic.h"

namespace qm::pages {

// The name row: the edit 1808, its label 1169 and the Generate Name box 1073.
// A name is never copied onto several objects: with more than one edited
// object the edit is refused.
class CPPPropVisProp_Name : public CPPPropVis_EditString {
public:
    CPPPropVisProp_Name();
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
    void hide(CPPPropVisHandler& handler) override;
};

// NOT NULL of columns: shown on every column, disabled where the column must
// be NOT NULL.
class CPPPropVis_NotNull : public CPPPropVis_BoolCheckbox {
public:
    CPPPropVis_NotNull() : CPPPropVis_BoolCheckbox(38, 1193, true, -1) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
};

// Generate: whether the objects are written to the database's DDL.
class CPPPropVisProp_Generate : public CPPPropVis_BoolCheckbox {
public:
    CPPPropVisProp_Generate() : CPPPropVis_BoolCheckbox(76, 1573, true, -1) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
};

// Primary key membership (441) of the selected columns, with the link 1722
// to the key.
class CPPPropVis_PKCheck : public CPPPropVis {
public:
    static constexpr int keyLinkId = 1722;
    CPPPropVis_PKCheck() : CPPPropVis(441, 1048) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
    void hide(CPPPropVisHandler& handler) override;
};

// Alternate key membership (443) of the selected columns.
class CPPPropVis_UKCheck : public CPPPropVis {
public:
    CPPPropVis_UKCheck() : CPPPropVis(443, 1088) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
};

// The template combo 1877 with its label 1317: what the objects inherit
// from, changed in one transaction "Change Inheritence"; a foreign-key
// column keeps its name.
class CPPPropVisProp_Inherits : public CPPPropVis {
public:
    static constexpr int labelId = 1317;
    CPPPropVisProp_Inherits() : CPPPropVis(671, 1877) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
};

// "Default Tablespace" of a tablespace page: checked when the first object
// is the model's default tablespace (the model's property 426).
class CPPPropVis_DefaultTablespaceCheck : public CPPPropVis {
public:
    CPPPropVis_DefaultTablespaceCheck() : CPPPropVis(426, 1819) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
};

// The USING check box of DB2 for z/OS storage (property 990): checked while
// a USING clause is kept, STOGROUP when it is turned on, none when off.
class CPPPropVisPropDB2zOSUsingClause : public CPPPropVis {
public:
    CPPPropVisPropDB2zOSUsingClause() : CPPPropVis(990, 1774) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
};

// The USING group of DB2 for z/OS storage (1736): VCAT with its catalog,
// STOGROUP with its storage group, quantities and Erase. Shown while the
// objects take a catalog (991) or a storage group (992); within it, the
// catalog's and the storage group's controls only where their property
// applies. The buttons and combos apply through their own descriptors.
class CPPPropVisPropDB2zOSUsingGbx : public CPPPropVis {
public:
    CPPPropVisPropDB2zOSUsingGbx() : CPPPropVis(990, 1736) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    void hide(CPPPropVisHandler& handler) override;
};

// The descending box of an index member: checked for sort order 1.
class CPPPropVis_IndexMemberDescendingCheck : public CPPPropVis {
public:
    CPPPropVis_IndexMemberDescendingCheck() : CPPPropVis(1003, 1889) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
};

// The datatype row: the combo 1042 of the model's types and the length,
// precision and scale parts the chosen datatype takes.
class CPPPropVisProp_Datatype : public CPPPropVis {
public:
    CPPPropVisProp_Datatype() : CPPPropVis(236, 1042) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
    void hide(CPPPropVisHandler& handler) override;
};

}  // namespace qm::pages
