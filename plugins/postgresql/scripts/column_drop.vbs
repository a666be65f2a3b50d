' Column, Drop Script: ALTER TABLE <table> DROP COLUMN <name> CASCADE.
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
    Document.Write "ALTER TABLE " & PgName(Table, Options, Context) & " DROP COLUMN " & PgIdent(OriginalObjectName(Obj), Options, Context) & " CASCADE" & Delim(Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function PgIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        PgIdent = """" & Replace(Name, """", """""") & """"
    Else
        PgIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function PgName(Obj, Options, Context)
    Dim Schema
    PgName = PgIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then PgName = PgIdent(Schema, Options, Context) & "." & PgName
End Function
