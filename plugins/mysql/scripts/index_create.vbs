' Index, Create Script: CREATE [UNIQUE] [FULLTEXT] INDEX <name> [USING
' <method>] ON <table> (<members>), a member that holds the first characters
' of its column with their number after it. Nothing for an index that is not
' generated, one a key makes whose kind of index is switched off, or one
' without members.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Member, Column, Members, Text, Prefix
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    If MyIndexSwitchedOff(Obj, Options) Then Exit Sub
    If Not Obj.HasChildrenByType("Index Member") Then Exit Sub
    Members = ""
    For Each Member In Obj.Children("Index Member")
        Set Column = MyRef(Member, "Column")
        If Not Column Is Nothing And GlobalNamespacePropBool(Member, "Generate", True) Then
            If Members <> "" Then Members = Members & ","
            Members = Members & vbCrLf & vbTab & MyIdent(Column.Name, Options, Context)
            Prefix = GlobalNamespacePropText(Member, "Prefix Length")
            If Prefix <> "" And Prefix <> "0" Then Members = Members & "(" & Prefix & ")"
            If GlobalNamespacePropBool(Member, "Descending", False) Then Members = Members & " DESC"
        End If
    Next
    Text = MyHeader("--", "CREATE INDEX", Obj.Name, Options) & "CREATE"
    If GlobalNamespacePropBool(Obj, "Unique", False) Then Text = Text & " UNIQUE"
    If GlobalNamespacePropBool(Obj, "FULLTEXT", False) Then Text = Text & " FULLTEXT"
    Text = Text & " INDEX " & MyIdent(Obj.Name, Options, Context)
    If GlobalNamespacePropText(Obj, "Storage Type") <> "" Then Text = Text & " USING " & Obj.Property("Storage Type").AsString
    Text = Text & " ON " & MyName(Obj.Owner, Options, Context) & vbCrLf & "(" & Members & vbCrLf & ")"
    Document.Write Text & Delim(Options)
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

' The object's name, after its database when it has one and schema names are
' generated.
Function MyName(Obj, Options, Context)
    Dim Schema
    MyName = MyIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then MyName = MyIdent(Schema, Options, Context) & "." & MyName
End Function

' Three header lines when headers are generated.
Function MyHeader(Dashes, Label, Name, Options)
    MyHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        MyHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function MyRef(Obj, PropName)
    Set MyRef = Nothing
    If Obj.HasProperty(PropName) Then Set MyRef = Obj.Property(PropName).AsObject
End Function

' Whether the index is one a key makes whose kind of index is switched off.
Function MyIndexSwitchedOff(Index, Options)
    Dim Key
    MyIndexSwitchedOff = False
    Set Key = MyRef(Index, "Key")
    If Key Is Nothing Then Exit Function
    If Key.TypeName = "Relation" Then
        MyIndexSwitchedOff = Not GlobalNamespaceOption(Options, "Generate FK Index")
    ElseIf Key.Property("Type").AsInteger = 1 Then
        MyIndexSwitchedOff = Not GlobalNamespaceOption(Options, "Generate PK Index")
    Else
        MyIndexSwitchedOff = Not GlobalNamespaceOption(Options, "Generate UK Index")
    End If
End Function
