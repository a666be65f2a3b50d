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
    Document.Write AccHeader("CREATE KEY CONSTRAINT", Obj.Name, Options)
    Document.Write "ALTER TABLE " & AccName(Table, Options, Context) & " ADD " & vbCrLf & vbTab & Clause & Delim(Options)
End Sub

' The name between the family's quotes (brackets when the options say so,
' else back quotes), the closing quote inside doubled, when the options ask
' for quoted names or the name needs them.
Function AccIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or InStr(Name, "]") > 0 Then
        If GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
            AccIdent = "[" & Replace(Name, "]", "]]") & "]"
        Else
            AccIdent = "`" & Replace(Name, "`", "``") & "`"
        End If
    Else
        AccIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function AccName(Obj, Options, Context)
    Dim Schema
    AccName = AccIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then AccName = AccIdent(Schema, Options, Context) & "." & AccName
End Function

' Three header lines when headers are generated.
Function AccHeader(Label, Name, Options)
    AccHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then AccHeader = "--" & vbCrLf & "-- " & Label & ": " & CommentText(Name) & vbCrLf & "--" & vbCrLf
End Function
