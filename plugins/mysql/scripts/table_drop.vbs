' Table, Drop Script: DROP TABLE IF EXISTS and the name before the change.
' A create script with "Drop Tables" drops each table before it makes it
' (CREATE TABLE IF NOT EXISTS): on a database without the table the script
' runs all the same.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write "DROP TABLE IF EXISTS " & MyOriginalName(Obj, Options, Context) & Delim(Options)
End Sub

' The name as an identifier: in backquotes, a backquote inside doubled, when
' the options ask for quoted names or the name needs them.
Function MyIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or IsReservedWord(Name) Then
        MyIdent = "`" & Replace(Name, "`", "``") & "`"
    Else
        MyIdent = Name
    End If
End Function

' The object's name before the change, after its database of then when
' schema names are generated.
Function MyOriginalName(Obj, Options, Context)
    Dim Schema
    MyOriginalName = MyIdent(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then MyOriginalName = MyIdent(Schema, Options, Context) & "." & MyOriginalName
End Function
