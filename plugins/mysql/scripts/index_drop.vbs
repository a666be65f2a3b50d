' Index, Drop Script: ALTER TABLE <table> DROP INDEX <name>; nothing for an
' index a key makes whose kind of index is switched off.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table
    If MyIndexSwitchedOff(Obj, Options) Then Exit Sub
    Set Table = MyTableOf(Obj)
    If Table Is Nothing Then Exit Sub
    Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & " DROP INDEX " & MyIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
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

' The table the object belongs to (before the change when it moved);
' Nothing without one.
Function MyTableOf(Obj)
    Dim Current
    Set Current = Obj.OldOwner
    If Current Is Nothing Then Set Current = Obj.Owner
    Do While Not Current Is Nothing
        If Current.TypeName = "Table" Then Exit Do
        Set Current = Current.Owner
    Loop
    Set MyTableOf = Current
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
