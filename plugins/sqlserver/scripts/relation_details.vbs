' Relation and View Relation, Details Script: [CONSTRAINT <name>] FOREIGN KEY
' with the child columns, REFERENCES the parent table and its columns, the
' delete and update rules and NOT FOR REPLICATION. Nothing unless the
' relation, its parent and at least one pair of columns are generated.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Parent, Member, Child, ParentColumn, Childs, Parents, Text
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set Parent = SqsRef(Obj, "Parent Table")
    If Parent Is Nothing Then Exit Sub
    If Not GlobalNamespacePropBool(Parent, "Generate", True) Then Exit Sub
    If SqsRef(Obj, "Parent Key") Is Nothing And SqsRef(Obj, "Parent Index") Is Nothing Then Exit Sub
    Childs = ""
    Parents = ""
    For Each Member In Obj.Children("Member")
        Set Child = SqsRef(Member, "Child Column")
        Set ParentColumn = SqsRef(Member, "Parent Column")
        If Not Child Is Nothing And Not ParentColumn Is Nothing Then
            If GlobalNamespacePropBool(Child, "Generate", True) And GlobalNamespacePropBool(ParentColumn, "Generate", True) Then
                If Childs <> "" Then
                    Childs = Childs & ", "
                    Parents = Parents & ", "
                End If
                Childs = Childs & SqsIdent(Child.Name, Options, Context)
                Parents = Parents & SqsIdent(ParentColumn.Name, Options, Context)
            End If
        End If
    Next
    If Childs = "" Then Exit Sub
    Text = ""
    If GlobalNamespaceOption(Options, "Generate FK Constraint Name") And GenerateName(Obj) Then Text = "CONSTRAINT " & SqsIdent(Obj.Name, Options, Context) & " "
    Text = Text & "FOREIGN KEY (" & Childs & ")" & vbCrLf & vbTab & vbTab & "REFERENCES " & SqsName(Parent, Options, Context) & "(" & Parents & ")"
    Text = Text & SqsRule(Obj, "Delete Rule", "ON DELETE ") & SqsRule(Obj, "Update Rule", "ON UPDATE ")
    If GlobalNamespacePropBool(Obj, "Not For Replication", False) Then Text = Text & vbCrLf & vbTab & vbTab & "NOT FOR REPLICATION"
    Document.Write Text
End Sub

' ON DELETE or ON UPDATE and the action the rule names: the server's NO
' ACTION stands for Restrict as well.
Function SqsRule(Rel, PropName, Prefix)
    Dim Action
    SqsRule = ""
    Select Case UCase(GlobalNamespacePropText(Rel, PropName))
        Case "RESTRICT", "NO ACTION"
            Action = "NO ACTION"
        Case "CASCADE"
            Action = "CASCADE"
        Case "SET NULL"
            Action = "SET NULL"
        Case "SET DEFAULT"
            Action = "SET DEFAULT"
        Case Else
            Exit Function
    End Select
    SqsRule = vbCrLf & vbTab & vbTab & Prefix & Action
End Function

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

' The object a reference property names; Nothing when it names none.
Function SqsRef(Obj, PropName)
    Set SqsRef = Nothing
    If Obj.HasProperty(PropName) Then Set SqsRef = Obj.Property(PropName).AsObject
End Function
