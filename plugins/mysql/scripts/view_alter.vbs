' View, Alter Script: a renamed view is dropped under its former name and
' created again; otherwise its comment, which the server keeps for views as
' the comment of a table.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    If MyChanged(Obj, "Name") Then
        Document.Write "DROP VIEW " & MyOriginalName(Obj, Options, Context) & Delim(Options)
        Document.Write Obj.CreateStatement
    End If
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

' The object's name before the change, after its database of then when
' schema names are generated.
Function MyOriginalName(Obj, Options, Context)
    Dim Schema
    MyOriginalName = MyIdent(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then MyOriginalName = MyIdent(Schema, Options, Context) & "." & MyOriginalName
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
