' Index, Create Script: CREATE [UNIQUE] [FULLTEXT] INDEX on the table's
' generated members. Nothing for an index that is not generated, has no
' members, or whose key's kind is not generated as an index.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Key, Table, Member, Column, Members, Text, Item
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set Key = OdbcRef(Obj, "Key")
    If Not Key Is Nothing Then
        If Key.TypeName = "Key Constraint" Then
            If Key.Property("Type").AsInteger = 1 And Not GlobalNamespaceOption(Options, "Generate PK Index") Then Exit Sub
            If Key.Property("Type").AsInteger <> 1 And Not GlobalNamespaceOption(Options, "Generate UK Index") Then Exit Sub
        ElseIf Key.TypeName = "Relation" Then
            If Not GlobalNamespaceOption(Options, "Generate FK Index") Then Exit Sub
        End If
    End If
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Members = ""
    For Each Member In Obj.Children("Index Member")
        Set Column = OdbcRef(Member, "Column")
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then
                Item = OdbcIdent(Column.Name, Options, Context)
                If GlobalNamespacePropText(Member, "Sort Order") <> "" Then Item = Item & " " & Member.Property("Sort Order").AsString
                Members = OdbcAppendLine(Members, Item)
            End If
        End If
    Next
    If Members = "" Then Exit Sub
    Text = "CREATE"
    If GlobalNamespacePropBool(Obj, "Unique", False) Then Text = Text & " UNIQUE"
    If GlobalNamespacePropBool(Obj, "FULLTEXT", False) Then Text = Text & " FULLTEXT"
    Text = Text & " INDEX " & OdbcIdent(Obj.Name, Options, Context)
    If GlobalNamespacePropText(Obj, "Storage Type") <> "" Then Text = Text & " USING " & Obj.Property("Storage Type").AsString
    Document.Write OdbcHeader("CREATE INDEX", Obj.Name, Options)
    Document.Write Text & " ON " & OdbcName(Table, Options, Context) & vbCrLf & "(" & vbCrLf & Members & vbCrLf & ")" & Delim(Options)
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

' The object a reference property names; Nothing when it names none.
Function OdbcRef(Obj, PropName)
    Set OdbcRef = Nothing
    If Obj.HasProperty(PropName) Then Set OdbcRef = Obj.Property(PropName).AsObject
End Function

' The body so far and one more of its lines after a tab, joined by "," and
' a line end; an empty line adds nothing.
Function OdbcAppendLine(Body, Line)
    OdbcAppendLine = Body
    If Line = "" Then Exit Function
    If Body <> "" Then OdbcAppendLine = Body & "," & vbCrLf
    OdbcAppendLine = OdbcAppendLine & vbTab & Line
End Function
