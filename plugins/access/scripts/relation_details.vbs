' Relation, Details Script: [CONSTRAINT <name>] FOREIGN KEY (...) REFERENCES
' the parent table (...) with its rules. Nothing unless the relation, its
' parent, its parent key and a pair of columns are generated.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Parent, ParentKey, Member, Child, ParentColumn, Childs, Parents, Text
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set Parent = AccRef(Obj, "Parent Table")
    Set ParentKey = AccRef(Obj, "Parent Key")
    If Parent Is Nothing Or ParentKey Is Nothing Then Exit Sub
    If Not GlobalNamespacePropBool(Parent, "Generate", True) Or Not GlobalNamespacePropBool(ParentKey, "Generate", True) Then Exit Sub
    Childs = ""
    Parents = ""
    For Each Member In Obj.Children("Member")
        Set Child = AccRef(Member, "Child Column")
        Set ParentColumn = AccRef(Member, "Parent Column")
        If Not Child Is Nothing And Not ParentColumn Is Nothing Then
            If GlobalNamespacePropBool(Child, "Generate", True) And GlobalNamespacePropBool(ParentColumn, "Generate", True) Then
                If Childs <> "" Then
                    Childs = Childs & ", "
                    Parents = Parents & ", "
                End If
                Childs = Childs & AccIdent(Child.Name, Options, Context)
                Parents = Parents & AccIdent(ParentColumn.Name, Options, Context)
            End If
        End If
    Next
    If Childs = "" Then Exit Sub
    Text = ""
    If GlobalNamespaceOption(Options, "Generate FK Constraint Name") And GenerateName(Obj) Then Text = "CONSTRAINT " & AccIdent(Obj.Name, Options, Context) & " "
    Text = Text & "FOREIGN KEY (" & Childs & ")" & vbCrLf & vbTab & vbTab & "REFERENCES " & AccName(Parent, Options, Context) & " (" & Parents & ")"
    If GlobalNamespacePropText(Obj, "Delete Rule") <> "" Then Text = Text & vbCrLf & vbTab & vbTab & "ON DELETE " & UCase(Obj.Property("Delete Rule").AsString)
    If GlobalNamespacePropText(Obj, "Update Rule") <> "" Then Text = Text & vbCrLf & vbTab & vbTab & "ON UPDATE " & UCase(Obj.Property("Update Rule").AsString)
    Document.Write Text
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
