' Index, Alter Script: an index whose name, uniqueness, kind or method
' changed is dropped and added again in one ALTER TABLE.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Details
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    ' The server names a primary key's index PRIMARY, whatever the model
    ' calls it, and makes and drops it with the key, whose script alters it
    ' (a change of database renames it so).
    If MyPrimaryKeyIndex(Obj) Then Exit Sub
    If Not (MyChanged(Obj, "Name") Or MyChanged(Obj, "Unique") Or MyChanged(Obj, "FULLTEXT") Or MyChanged(Obj, "Storage Type")) Then Exit Sub
    Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & vbCrLf & vbTab & "DROP INDEX " & MyIdent(OriginalObjectName(Obj), Options, Context)
    Details = Obj.Evaluate("Details Script")
    If Details <> "" Then Document.Write "," & vbCrLf & vbTab & "ADD " & Details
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

' Whether the index is the one the table's primary key makes.
Function MyPrimaryKeyIndex(Index)
    Dim Key
    MyPrimaryKeyIndex = False
    If Not Index.HasProperty("Key") Then Exit Function
    Set Key = Index.Property("Key").AsObject
    If Key Is Nothing Then Exit Function
    If Key.TypeName = "Relation" Or Not Key.HasProperty("Type") Then Exit Function
    MyPrimaryKeyIndex = Key.Property("Type").AsInteger = 1
End Function
