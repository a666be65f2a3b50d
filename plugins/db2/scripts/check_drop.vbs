' Table and Column Check Constraint, Drop Script: ALTER TABLE ... DROP CHECK
' and the name before the change; nothing for a not-null check.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table
    Set Table = Db2TableOf(Obj)
    If Table Is Nothing Then Exit Sub
    If GlobalNamespacePropText(Obj, "Type") = "NotNull" Then Exit Sub
    Document.Write "ALTER TABLE " & Db2OriginalName(Table, Options, Context) & " DROP CHECK " & Db2Ident(OriginalObjectName(Obj), Options, Context) & Delim(Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function Db2Ident(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        Db2Ident = """" & Replace(Name, """", """""") & """"
    Else
        Db2Ident = Name
    End If
End Function

' The object's name before the change, after its schema of then when schema
' names are generated.
Function Db2OriginalName(Obj, Options, Context)
    Dim Schema
    Db2OriginalName = Db2Ident(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then Db2OriginalName = Db2Ident(Schema, Options, Context) & "." & Db2OriginalName
End Function

' The table (or view) that owns the object, directly or through a column;
' for a deleted or moved object the one that owned it.
Function Db2TableOf(Obj)
    Dim Current
    Set Current = Obj.OldOwner
    If Current Is Nothing Then Set Current = Obj.Owner
    Do While Not Current Is Nothing
        If InStr("|Table|View|Materialized View|Materialized Query|", "|" & Current.TypeName & "|") > 0 Then Exit Do
        Set Current = Current.Owner
    Loop
    Set Db2TableOf = Current
End Function
