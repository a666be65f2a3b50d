' Function, Index, Procedure and View, Drop Script: DROP and the kind with
' the name; an index is dropped ON its table, as the database takes it, and
' not at all when a key makes it.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Key
    If Obj.TypeName = "Index" Then
        Set Key = AccRef(Obj, "Key")
        If Not Key Is Nothing Then Exit Sub
        If Obj.Owner Is Nothing Then Exit Sub
        Document.Write "DROP INDEX " & AccIdent(Obj.Name, Options, Context) & " ON " & AccName(Obj.Owner, Options, Context) & Delim(Options)
        Exit Sub
    End If
    Document.Write "DROP " & UCase(Obj.TypeName) & " " & AccName(Obj, Options, Context) & Delim(Options)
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

' The object a reference property names; Nothing when it names none.
Function AccRef(Obj, PropName)
    Set AccRef = Nothing
    If Obj.HasProperty(PropName) Then Set AccRef = Obj.Property(PropName).AsObject
End Function
