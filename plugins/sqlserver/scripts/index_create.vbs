' Index, Create Script: CREATE [UNIQUE] [SPATIAL] [CLUSTERED] [COLUMNSTORE]
' INDEX with its members, included columns, filter and options. Nothing for
' an index that is not generated, has no members, or whose key's kind is not
' generated as an index.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Key, Text, Members, Included, Item, Column, Physical
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    If Obj.Children("Index Member").Count = 0 Then Exit Sub
    Set Key = SqsRef(Obj, "Key")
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
    Members = SqsIndexMembers(Obj, "," & vbCrLf & vbTab, Not GlobalNamespacePropBool(Obj, "SPATIAL", False), Options, Context)
    If Members = "" Then Exit Sub
    Text = "CREATE"
    If GlobalNamespacePropBool(Obj, "Unique", False) Then Text = Text & " UNIQUE"
    If GlobalNamespacePropBool(Obj, "SPATIAL", False) Then Text = Text & " SPATIAL"
    If GlobalNamespacePropBool(Obj, "CLUSTERED", False) Then Text = Text & " CLUSTERED"
    If GlobalNamespacePropBool(Obj, "COLUMNSTORE", False) Then Text = Text & " COLUMNSTORE"
    Text = Text & " INDEX " & SqsIdent(Obj.Name, Options, Context) & " ON " & SqsName(Table, Options, Context) & vbCrLf & "(" & vbCrLf & vbTab & Members & vbCrLf & ")"
    If Obj.HasProperty("Included Columns") Then
        Included = ""
        For Each Item In Obj.Property("Included Columns").AsVector
            Set Column = Item.AsObject
            If Not Column Is Nothing Then
                If GlobalNamespacePropBool(Column, "Generate", True) Then
                    If Included <> "" Then Included = Included & ","
                    Included = Included & SqsIdent(Column.Name, Options, Context)
                End If
            End If
        Next
        If Included <> "" Then Text = Text & vbCrLf & vbTab & "INCLUDE (" & Included & ")"
    End If
    If GlobalNamespacePropText(Obj, "Where Filter Expression") <> "" Then Text = Text & vbCrLf & vbTab & "WHERE " & Obj.Property("Where Filter Expression").AsString
    If GlobalNamespacePropText(Obj, "Tesselation Scheme") <> "" Then Text = Text & vbCrLf & vbTab & "USING " & Obj.Property("Tesselation Scheme").AsString
    If GlobalNamespaceOption(Options, "Generate Index Storage") Then
        Physical = Obj.Evaluate("Physical Properties")
        If Physical <> "" Then Text = Text & Replace(Physical, vbCrLf, vbCrLf & vbTab)
    End If
    Document.Write SqsHeader("---", "CREATE INDEX", Obj.Name, Options)
    Document.Write Text & Delim(Options)
End Sub

' The name as an identifier: between the family's quotes (brackets when the
' options say so, else double quotes), the closing quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function SqsIdent(Name, Options, Context)
    Dim Quote
    Quote = GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or IsReservedWord(Name)
    If InStr(Name, "]") > 0 Or InStr(Name, """") > 0 Or InStr(Name, "[") > 0 Then Quote = True
    If Not Quote Then
        SqsIdent = Name
    ElseIf GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
        SqsIdent = "[" & Replace(Name, "]", "]]") & "]"
    Else
        SqsIdent = """" & Replace(Name, """", """""") & """"
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function SqsName(Obj, Options, Context)
    Dim Schema
    SqsName = SqsIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then SqsName = SqsIdent(Schema, Options, Context) & "." & SqsName
End Function

' Three header lines when headers are generated.
Function SqsHeader(Dashes, Label, Name, Options)
    SqsHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        SqsHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function SqsRef(Obj, PropName)
    Set SqsRef = Nothing
    If Obj.HasProperty(PropName) Then Set SqsRef = Obj.Property(PropName).AsObject
End Function

' The members of an index as a key or an index lists them: each the quoted
' column (or its expression), with its sort order unless left out.
Function SqsIndexMembers(Index, Separator, WithOrder, Options, Context)
    Dim Member, Column, Text, Item
    Text = ""
    If Index Is Nothing Then
        SqsIndexMembers = ""
        Exit Function
    End If
    For Each Member In Index.Children("Index Member")
        Item = ""
        Set Column = SqsRef(Member, "Column")
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then Item = SqsIdent(Column.Name, Options, Context)
        ElseIf GlobalNamespacePropText(Member, "Expression Value") <> "" Then
            Item = SqsIdent(Member.Property("Expression Value").AsString, Options, Context)
        End If
        If Item <> "" Then
            If WithOrder And GlobalNamespacePropText(Member, "Sort Order") <> "" Then Item = Item & " " & Member.Property("Sort Order").AsString
            If Text <> "" Then Text = Text & Separator
            Text = Text & Item
        End If
    Next
    SqsIndexMembers = Text
End Function
