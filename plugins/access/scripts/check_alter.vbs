' Column and Table Check Constraint, Alter Script: the check is dropped
' under its former name and created again.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table
    Set Table = TableOwner(Obj)
    If Table Is Nothing Then Exit Sub
    If GlobalNamespaceOption(Options, "Generate Headers") Then Document.Write "---" & vbCrLf & "--- RECREATE CHECK CONSTRAINT: " & CommentText(Obj.Name) & vbCrLf & "---" & vbCrLf
    Document.Write "ALTER TABLE " & AccName(Table, Options, Context) & " DROP CONSTRAINT " & AccIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options) & vbCrLf
    Document.Write Obj.CreateStatement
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
