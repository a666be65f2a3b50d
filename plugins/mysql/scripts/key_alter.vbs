' Key Constraint, Alter Script: a key whose name, columns or kind changed is
' dropped and added again in one ALTER TABLE. A primary key has no name of
' its own on the server: its rename alone changes nothing there.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Clause
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    If Not (MyChanged(Obj, "Name") Or MyChanged(Obj, "Columns") Or MyChanged(Obj, "Type")) Then Exit Sub
    If MyWasPrimary(Obj) And Obj.Property("Type").AsInteger = 1 And Not MyChanged(Obj, "Columns") Then Exit Sub
    Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & vbCrLf & vbTab
    If MyWasPrimary(Obj) Then
        Document.Write "DROP PRIMARY KEY"
    Else
        Document.Write "DROP KEY " & MyIdent(OriginalObjectName(Obj), Options, Context)
    End If
    Clause = Obj.Evaluate("Details Script")
    If Clause <> "" Then Document.Write "," & vbCrLf & vbTab & "ADD " & Clause
    Document.Write Delim(Options)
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

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function MyChanged(Obj, PropName)
    Dim Props, Prop
    MyChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            MyChanged = True
            Exit Function
        End If
    Next
End Function

' Whether the key was a primary key before the change.
Function MyWasPrimary(Key)
    MyWasPrimary = False
    If Key.HasOriginalProperty("Type") Then
        MyWasPrimary = (Key.OriginalProperty("Type").AsInteger = 1)
    ElseIf Key.HasProperty("Type") Then
        MyWasPrimary = (Key.Property("Type").AsInteger = 1)
    End If
End Function
