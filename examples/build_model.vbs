' Builds a small order model from outside the program and saves it: three
' tables with primary keys, and a relation from ORDERS to its CUSTOMER.
'
'   build/bin/qm-script examples/build_model.vbs orders.nbx
'
' A file name ending in ".xml" is saved in the XML form, any other in the
' binary form.
Option Explicit

If WScript.Arguments.Count <> 1 Then
    WScript.StdErr.WriteLine "usage: qm-script build_model.vbs <model file>"
    WScript.Quit 2
End If

Dim fw, model, root
Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.CreateModel()
Set root = model.AsObject

' A value of the property's type, ready to be set on an object.
Function NewValue(objectType, propertyName)
    Set NewValue = model.CreatePropertyValue(objectType, propertyName)
End Function

Sub SetText(obj, propertyName, text)
    Dim value
    Set value = NewValue(obj.TypeName, propertyName)
    value.FromString text
    If Not obj.SetProperty(propertyName, value) Then Err.Raise 5, , "cannot set " & propertyName & " of " & obj.Name
End Sub

' A table with its columns; the first column is the primary key.
Function NewTable(name, columnNames)
    Dim table, column, key, member, i
    Set table = fw.CreateObject("Table", root)
    SetText table, "Name", name
    Set key = fw.CreateObject("Key Constraint", table)
    SetText key, "Name", "PK_" & name
    SetText key, "Type", "1"  ' primary
    For i = 0 To UBound(columnNames)
        Set column = fw.CreateObject("Column", table)
        SetText column, "Name", columnNames(i)
        If i = 0 Then
            ' A list property takes one more element per SetProperty.
            Set member = NewValue("Relation", "Parent Table")  ' a reference to an object
            member.FromObject column
            If Not key.SetProperty("Columns", member) Then Err.Raise 5, , "cannot set the key of " & name
        End If
    Next
    Set NewTable = table
End Function

model.BeginTransaction "Build the order model"
Dim customer, orders, product, relation, parent
Set customer = NewTable("CUSTOMER", Array("CUSTOMER_ID", "NAME"))
Set product = NewTable("PRODUCT", Array("PRODUCT_ID", "TITLE"))
Set orders = NewTable("ORDERS", Array("ORDER_ID", "ORDERED_ON"))

' The relation belongs to its child table; the parent's primary key
' migrates into it as a foreign key.
Set relation = fw.CreateObject("Relation", orders)
SetText relation, "Type", "1"  ' non-identifying
Set parent = NewValue("Relation", "Parent Table")
parent.FromObject customer
If Not relation.SetProperty("Parent Table", parent) Then Err.Raise 5, , "cannot relate ORDERS to CUSTOMER"
Set parent = NewValue("Relation", "Parent Key")
parent.FromObject customer.ChildByName("Key Constraint", "PK_CUSTOMER")
If Not relation.SetProperty("Parent Key", parent) Then Err.Raise 5, , "cannot migrate the key of CUSTOMER"
model.EndTransaction

fw.SaveModel WScript.Arguments(0), model
