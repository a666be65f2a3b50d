#pragma once
// What qm-script reads of a table's column orders from a saved model file:
// three lines, each of names followed by a blank: the logical order ("Column
// PK nonPK Order"), the stored (child) order and the primary key's columns.

#include <QString>
#include <QStringList>

#include "support/script_read_back.h"

namespace qm::pages::grids {

inline QStringList columnOrdersReadBack(const QString& modelPath, const QString& table) {
    const QByteArray script = QByteArray(R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
For Each t In model.AsObject.Children("Table")
  If t.Name = ")") + table.toUtf8() + R"(" Then
    s = ""
    For Each c In t.Property("Column PK nonPK Order").AsVector
      s = s & c.AsObject.Name & " "
    Next
    WScript.Echo s
    s = ""
    For Each c In t.Children("Column")
      s = s & c.Name & " "
    Next
    WScript.Echo s
    For Each k In t.Children("Key Constraint")
      If k.Property("Type").AsString = "Primary" Then
        s = ""
        For Each c In k.Property("Columns").AsVector
          s = s & c.AsObject.Name & " "
        Next
        WScript.Echo s
      End If
    Next
  End If
Next
)";
    return shell::testing::scriptReadBack(QStringLiteral(QM_SCRIPT_PATH), script, modelPath);
}

}  // namespace qm::pages::grids
