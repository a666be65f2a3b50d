' Table, Rename To Temporary Script: the named relations, keys and checks of
' the table's former state and its indexes that no key makes are dropped,
' then the table is renamed to its temporary copy, which keeps the rows.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Child, Key, Former
    ' Everything is named as it was: the table may have a new name already
    ' in the model.
    Former = OdbcOriginalName(Obj, Options, Context)
    Document.Write OdbcHeader("COPY TO TEMPORARY TABLE", Obj.Name, Options)
    For Each Child In OdbcOriginals(Obj, "Relation")
        If GenerateName(Child) Then Document.Write "ALTER TABLE " & Former & " DROP CONSTRAINT " & OdbcIdent(OriginalObjectName(Child), Options, Context) & Delim(Options)
    Next
    For Each Child In OdbcOriginals(Obj, "Key Constraint")
        If Child.Property("Type").AsInteger = 1 Then
            Document.Write "ALTER TABLE " & Former & " DROP PRIMARY KEY" & Delim(Options)
        ElseIf GenerateName(Child) Then
            Document.Write "ALTER TABLE " & Former & " DROP CONSTRAINT " & OdbcIdent(OriginalObjectName(Child), Options, Context) & Delim(Options)
        End If
    Next
    For Each Child In OdbcOriginals(Obj, "Index")
        Set Key = OdbcRef(Child, "Key")
        If Key Is Nothing Then Document.Write "DROP INDEX " & OdbcIdent(OriginalObjectName(Child), Options, Context) & Delim(Options)
    Next
    Document.Write "ALTER TABLE " & Former & " RENAME TO " & OdbcIdent(OdbcTempName(Obj), Options, Context) & Delim(Options)
End Sub

' The name in double quotes, a quote inside doubled, when the options ask
' for quoted names or the name needs them.
Function OdbcIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        OdbcIdent = """" & Replace(Name, """", """""") & """"
    Else
        OdbcIdent = Name
    End If
End Function

' The object's name before the change, after its schema of then.
Function OdbcOriginalName(Obj, Options, Context)
    Dim Schema
    OdbcOriginalName = OdbcIdent(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then OdbcOriginalName = OdbcIdent(Schema, Options, Context) & "." & OdbcOriginalName
End Function

' Three header lines when headers are generated.
Function OdbcHeader(Label, Name, Options)
    OdbcHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then OdbcHeader = "--" & vbCrLf & "-- " & Label & ": " & CommentText(Name) & vbCrLf & "--" & vbCrLf
End Function

' The object a reference property names; Nothing when it names none.
Function OdbcRef(Obj, PropName)
    Set OdbcRef = Nothing
    If Obj.HasProperty(PropName) Then Set OdbcRef = Obj.Property(PropName).AsObject
End Function

' The children of a type the object had before the change.
Function OdbcOriginals(Obj, TypeName)
    Dim Children
    Children = Empty
    If IsObject(Obj.OriginalChildren(TypeName)) Then Set Children = Obj.OriginalChildren(TypeName)
    If IsObject(Children) Then
        Set OdbcOriginals = Children
    Else
        Set OdbcOriginals = Obj.Children(TypeName)
    End If
End Function

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to 256 characters ending in the table's id.
Function OdbcTempName(Table)
    OdbcTempName = "QM_TEMP_" & Table.Name
    If Len(OdbcTempName) > 256 Then OdbcTempName = Left(OdbcTempName, 247) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function
