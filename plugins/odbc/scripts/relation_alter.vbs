' Relation, Alter Script: the relation is dropped from its former table and
' created again.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table
    Set Table = Obj.OldOwner
    If Table Is Nothing Then Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Document.Write "ALTER TABLE " & OdbcOriginalName(Table, Options, Context) & " DROP CONSTRAINT " & OdbcIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
    Document.Write Obj.CreateStatement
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
