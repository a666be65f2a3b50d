' Table, Rename To Temporary Script: before a table is built again, the
' named constraints and the indexes of its former state are dropped (their
' names are wanted by the new table) and the table is renamed to its
' temporary copy, which keeps the rows.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Child, Column, Key
    For Each Child In SqsOriginals(Obj, "Relation")
        If GenerateName(Child) Then Document.Write Child.DropStatement
    Next
    For Each Child In SqsOriginals(Obj, "Key Constraint")
        If GenerateName(Child) Then Document.Write Child.DropStatement
    Next
    For Each Child In SqsOriginals(Obj, "Index")
        Set Key = SqsRef(Child, "Key")
        If Key Is Nothing Then
            Document.Write Child.DropStatement
        ElseIf Key.TypeName <> "Key Constraint" Then
            Document.Write Child.DropStatement
        End If
    Next
    For Each Child In SqsOriginals(Obj, "Check Constraint")
        If GenerateName(Child) Then Document.Write Child.DropStatement
    Next
    For Each Column In SqsOriginals(Obj, "Column")
        For Each Child In SqsOriginals(Column, "Check Constraint")
            If GenerateName(Child) Then Document.Write Child.DropStatement
        Next
        For Each Child In SqsOriginals(Column, "Default")
            If GenerateName(Child) And GlobalNamespacePropText(Child, "Default Expression") <> "" Then Document.Write Child.DropStatement
        Next
    Next
    Document.Write "EXEC sp_rename " & SqsRenameTarget(SqsOriginalSchema(Obj), OriginalObjectName(Obj)) & ", " & SqsLiteral(SqsTempName(Obj)) & Delim(Options)
End Sub

' The object's schema before the change.
Function SqsOriginalSchema(Obj)
    SqsOriginalSchema = ""
    If Obj.HasOriginalProperty("Schema") Then
        SqsOriginalSchema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        SqsOriginalSchema = Obj.Property("Schema").AsString
    End If
End Function

' A Unicode string literal that ends where the text ends (SqlLiteral).
Function SqsLiteral(Text)
    SqsLiteral = "N" & SqlLiteral(Text)
End Function

' The first argument of sp_rename: the schema's and the object's names in
' brackets (a closing bracket doubled), the whole as a string literal, so
' that no name can end the literal or the statement.
Function SqsRenameTarget(Schema, Name)
    Dim Target
    Target = "[" & Replace(Name, "]", "]]") & "]"
    If Schema <> "" Then Target = "[" & Replace(Schema, "]", "]]") & "]." & Target
    SqsRenameTarget = SqsLiteral(Target)
End Function

' The object a reference property names; Nothing when it names none.
Function SqsRef(Obj, PropName)
    Set SqsRef = Nothing
    If Obj.HasProperty(PropName) Then Set SqsRef = Obj.Property(PropName).AsObject
End Function

' The children of a type the object had before the change; its children now
' outside an alter script.
Function SqsOriginals(Obj, TypeName)
    Dim Children
    Children = Empty
    If IsObject(Obj.OriginalChildren(TypeName)) Then Set Children = Obj.OriginalChildren(TypeName)
    If IsObject(Children) Then
        Set SqsOriginals = Children
    Else
        Set SqsOriginals = Obj.Children(TypeName)
    End If
End Function

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to the server's 128 characters; a cut name ends in the
' table's id, so that two long names that begin alike stay apart.
Function SqsTempName(Table)
    SqsTempName = "QM_TEMP_" & Table.Name
    If Len(SqsTempName) > 128 Then SqsTempName = Left(SqsTempName, 119) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function
