' Relation, Details Script: [CONSTRAINT <name>] FOREIGN KEY [<index>]
' (<columns>) REFERENCES <parent> (<columns>) with its match type and rules.
' Nothing unless the relation and its parent table are generated and one of
' its members pairs two generated columns.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim ParentTable, Member, Child, Parent, ChildColumns, ParentColumns, Text, Index
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set ParentTable = MyRef(Obj, "Parent Table")
    If ParentTable Is Nothing Then Exit Sub
    If MyRef(Obj, "Parent Key") Is Nothing And MyRef(Obj, "Parent Index") Is Nothing Then Exit Sub
    If Not GlobalNamespacePropBool(ParentTable, "Generate", True) Then Exit Sub
    ChildColumns = ""
    ParentColumns = ""
    For Each Member In Obj.Children("Member")
        Set Child = MyRef(Member, "Child Column")
        Set Parent = MyRef(Member, "Parent Column")
        If Not Child Is Nothing And Not Parent Is Nothing Then
            If GlobalNamespacePropBool(Child, "Generate", True) And GlobalNamespacePropBool(Parent, "Generate", True) Then
                If ChildColumns <> "" Then
                    ChildColumns = ChildColumns & ", "
                    ParentColumns = ParentColumns & ", "
                End If
                ChildColumns = ChildColumns & MyIdent(Child.Name, Options, Context)
                ParentColumns = ParentColumns & MyIdent(Parent.Name, Options, Context)
            End If
        End If
    Next
    If ChildColumns = "" Then Exit Sub
    Text = ""
    If GlobalNamespaceOption(Options, "Generate FK Constraint Name") And GenerateName(Obj) Then Text = "CONSTRAINT " & MyIdent(Obj.Name, Options, Context) & " "
    Text = Text & "FOREIGN KEY "
    Set Index = MyRef(Obj, "Index")
    If Not Index Is Nothing Then
        If GenerateName(Index) Then Text = Text & MyIdent(Index.Name, Options, Context) & " "
    End If
    Text = Text & "(" & ChildColumns & ")" & vbCrLf & vbTab & vbTab & "REFERENCES " & MyName(ParentTable, Options, Context) & " (" & ParentColumns & ")"
    If GlobalNamespacePropText(Obj, "Match Type") <> "" Then Text = Text & vbCrLf & vbTab & vbTab & UCase(Obj.Property("Match Type").AsString)
    If GlobalNamespacePropText(Obj, "Delete Rule") <> "" Then Text = Text & vbCrLf & vbTab & vbTab & "ON DELETE " & UCase(Obj.Property("Delete Rule").AsString)
    If GlobalNamespacePropText(Obj, "Update Rule") <> "" Then Text = Text & vbCrLf & vbTab & vbTab & "ON UPDATE " & UCase(Obj.Property("Update Rule").AsString)
    Document.Write Text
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

' The object a reference property names; Nothing when it names none.
Function MyRef(Obj, PropName)
    Set MyRef = Nothing
    If Obj.HasProperty(PropName) Then Set MyRef = Obj.Property(PropName).AsObject
End Function
