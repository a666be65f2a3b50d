' Key Constraint, Create Script: ALTER TABLE ... ADD with the key clause.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Clause, Table
    Clause = Obj.Evaluate("Details Script")
    If Clause = "" Then Exit Sub
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Document.Write OdbcHeader("CREATE KEY CONSTRAINT", Obj.Name, Options)
    Document.Write "ALTER TABLE " & OdbcName(Table, Options, Context) & " ADD " & vbCrLf & vbTab & Clause & Delim(Options)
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

' The object's name, after its schema when it has one and schema names are
' generated.
Function OdbcName(Obj, Options, Context)
    Dim Schema
    OdbcName = OdbcIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then OdbcName = OdbcIdent(Schema, Options, Context) & "." & OdbcName
End Function

' Three header lines when headers are generated.
Function OdbcHeader(Label, Name, Options)
    OdbcHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then OdbcHeader = "--" & vbCrLf & "-- " & Label & ": " & CommentText(Name) & vbCrLf & "--" & vbCrLf
End Function
